#pragma once
// Where a text shorter than its box lies in it, as seen on screen.

namespace toolkit {

enum class Alignment { Left, Centre, Right };

}  // namespace toolkit
