/*
 * Gives the toolkit's Edit control its Qt face. The constructor builds a qt::EditWidget on the
 * form's widget at the design box, and every other method forwards to that widget, found through
 * qt::widget, converting only the selected text from QString.
 */
#include "toolkit/edit.h"

#include "toolkit/qt/edit_widget.h"
#include "toolkit/qt/qstring.h"

namespace toolkit {

// The widget is handed to Control inside a Native by unique_ptr, parented to the form's widget.
Edit::Edit(Form& form, raster::Rect designBox, EditStyle style, StringView text)
    : Control(designBox, std::make_unique<Native>(
                             Native{std::make_unique<qt::EditWidget>(qt::widget(form), designBox, style, text)})) {}

void Edit::setOnChange(std::function<void(const TextChange&)> handler) {
    qt::widget(*this).setOnChange(std::move(handler));
}

StringView Edit::text() const { return qt::widget(*this).text(); }
void Edit::setText(StringView text) { qt::widget(*this).setText(text); }

Edit::Position Edit::cursorPosition() const { return qt::widget(*this).cursorPosition(); }
void Edit::setCursorPosition(Position position) { qt::widget(*this).setCursorPosition(position); }
bool Edit::hasSelectedText() const { return qt::widget(*this).hasSelectedText(); }
String Edit::selectedText() const { return qt::string(qt::widget(*this).selectedText()); }

// The anchor goes to start and the caret to start plus length, so a negative length selects
// backwards with the caret before the anchor.
void Edit::setSelection(Position start, Position length) { qt::widget(*this).setSelection(start, length); }
void Edit::selectAll() { qt::widget(*this).selectAll(); }
void Edit::insert(StringView text) { qt::widget(*this).insert(text); }
void Edit::cut() { qt::widget(*this).cut(); }
void Edit::paste() { qt::widget(*this).paste(); }
void Edit::del() { qt::widget(*this).del(); }
void Edit::undo() { qt::widget(*this).undo(); }
bool Edit::isUndoAvailable() const { return qt::widget(*this).isUndoAvailable(); }

}  // namespace toolkit
