#pragma once
// What a screen reader learns of an edit box of ours: an editable text, its caret and
// its selection, read and changed as it would read and change any edit box.

#include <QString>

#include "toolkit/text.h"

namespace toolkit {

namespace qt {
class EditWidget;
}

// Makes every qt::EditWidget answer screen readers; later calls do nothing.
void installEditAccessibility();

// Tell a screen reader, if one listens, that the text at `at` went from `removed` to `inserted`,
// or that the caret moved.
void announceTextChange(qt::EditWidget& edit, qsizetype at, StringView removed, StringView inserted);
void announceCaret(qt::EditWidget& edit);

}  // namespace toolkit
