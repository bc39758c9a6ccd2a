#pragma once
// What a screen reader learns of an edit box of ours: an editable text, its caret and
// its selection, read and changed as it would read and change any edit box.

namespace toolkit {

// Makes every toolkit::Edit answer screen readers; later calls do nothing.
void installEditAccessibility();

}  // namespace toolkit
