#pragma once
// The program's modal boxes. Each runs a nested event loop: running clocks keep ticking
// while it is open, and both windows take no input until it is closed. Texts are shown
// as plain text, as they are but for a long text or word, which is shortened in its middle
// with an ellipsis so that its end can be read; the caption is the program's title.

#include "toolkit/text.h"

namespace toolkit {

// A stop icon and one "OK".
void showErrorBox(StringView text);

// No icon and one default "OK"; Esc and the close button do the same. Centred in the
// work area of the monitor nearest the active window.
void showNotice(StringView text);

}  // namespace toolkit
