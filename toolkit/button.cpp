#include "toolkit/button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "toolkit/form.h"
#include "toolkit/guard.h"

namespace toolkit {

Button::Button(Form& form, raster::Rect designBox, const QString& caption) : QPushButton(caption, &form) {
    setGeometry(designBox.x, designBox.y, designBox.width, designBox.height);
}

void Button::setOnClick(std::function<void()> handler) {
    disconnect(this, &QPushButton::clicked, nullptr, nullptr);
    connect(this, &QPushButton::clicked, guarded(std::move(handler)));
}

// Outside a dialog Qt's button takes only Space; Enter on a focused button clicks it too.
void Button::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// Qt's own paint leaves the caption's direction to its characters, so "1+" would read
// "1+" on a right-to-left panel; the button's reading direction decides instead.
void Button::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace toolkit
