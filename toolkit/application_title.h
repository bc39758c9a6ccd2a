#pragma once
// The program's title, which captions its message boxes: the executable's file name up
// to its first ".", every character after the first in lower case ("marvolt").

#include "toolkit/text.h"

namespace toolkit {

String titleFromFileName(StringView fileName);

// The title of the running program, from its executable's file name.
String applicationTitle();

}  // namespace toolkit
