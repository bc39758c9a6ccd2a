#include "toolkit/edit.h"

#include <limits>

#include "toolkit/form.h"
#include "toolkit/guard.h"

namespace toolkit {

Edit::Edit(Form& form, raster::Rect designBox, EditStyle style, const QString& text) : QLineEdit(text, &form) {
    setGeometry(designBox.x, designBox.y, designBox.width, designBox.height);
    setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setAlignment(style.alignment | Qt::AlignAbsolute);
    setMaxLength(std::numeric_limits<int>::max());  // Qt's default would cut a paste at 32767 characters
    setCursorPosition(0);                           // a text longer than the box shows its beginning
}

void Edit::setOnChange(std::function<void()> handler) {
    disconnect(this, &QLineEdit::textChanged, nullptr, nullptr);
    connect(this, &QLineEdit::textChanged, guarded(std::move(handler)));
}

}  // namespace toolkit
