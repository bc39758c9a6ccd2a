#pragma once
// Our message boxes are modal: the code that opens one waits in its nested event loop.
// A test arranges beforehand what happens once the box is up. Each face's tests have it over
// their own system's boxes.

#include <functional>

#include "tests/support/input.h"
#include "toolkit/text.h"

namespace testsupport {

// What the operator sees of a box.
struct SeenBox {
    enum class Icon { None, Stop, Other };

    toolkit::String caption, text;
    Icon icon = Icon::None;
    bool plainText = false;  // shown as it is, never read as markup
    int buttons = 0;
};

// Runs `look` on the next of our boxes as soon as it is open; the key `look` gives back
// (Enter or Escape) is then pressed in the box, and must close it.
void whenBoxOpens(std::function<Key(const SeenBox& box)> look);

}  // namespace testsupport
