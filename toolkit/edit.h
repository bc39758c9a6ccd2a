#pragma once
// A one-line edit box in the system's style, a control above the form's painted surface.
// Its text has no length limit: whatever the operator types or pastes is kept, and what a
// keystroke, a paint or the caret's blink costs follows what the box shows, not how long
// the text is. Plain text only; one level of undo, which a second undo takes back again;
// the whole text selected when the box is entered from the keyboard.

#include <cstddef>
#include <functional>

#include "raster/image.h"
#include "toolkit/alignment.h"
#include "toolkit/control.h"
#include "toolkit/text.h"
#include "toolkit/text_change.h"

namespace toolkit {

class Form;

struct EditStyle {
    // Where a text shorter than the box lies in it, as seen on screen. A right-to-left box
    // reads its text right to left, and its arrow keys go with the reading.
    Alignment alignment = Alignment::Left;
    bool rightToLeft = false;
};

class Edit : public Control {
public:
    // Positions are in UTF-16 units of the text.
    using Position = std::ptrdiff_t;

    // designBox is in pixels at 96 dots per inch; the window system scales controls to the monitor.
    // The caret starts at the beginning, so a text longer than the box shows its start.
    Edit(Form& form, raster::Rect designBox, EditStyle style, StringView text);

    // Runs, through the error guard, after every later change of the text: typing,
    // deleting, pasting, cutting, undoing, setText; it is told what changed, so that a
    // follower of a long text need not read it all again. Setting it fires nothing for the
    // text so far.
    void setOnChange(std::function<void(const TextChange&)> handler);

    // Valid until the text changes.
    StringView text() const;
    // Replaces the whole text, the caret after it; what was there cannot be undone.
    void setText(StringView text);

    Position cursorPosition() const;
    void setCursorPosition(Position position);
    bool hasSelectedText() const;
    String selectedText() const;
    void setSelection(Position start, Position length);
    void selectAll();

    void insert(StringView text);  // over the selection
    void cut();
    void paste();
    void del();  // the selection, or the character after the caret
    void undo();
    bool isUndoAvailable() const;
};

}  // namespace toolkit
