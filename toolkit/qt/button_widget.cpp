#include "toolkit/qt/button_widget.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "toolkit/guard.h"
#include "toolkit/qt/qstring.h"

namespace toolkit::qt {
namespace {

bool isSpace(int key) { return key == Qt::Key_Space || key == Qt::Key_Select; }
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// X repeats a held key as a release and a press with one time stamp. Qt marks the pair as
// a repeat only when it already holds the press as it reads the release, which a busy
// program often does not: so a released Space clicks a moment later, once no press of the
// same instant has come.
constexpr int repeatWindowMs = 30;

}  // namespace

ButtonWidget::ButtonWidget(QWidget& form, raster::Rect designBox, const QString& caption)
    : QPushButton(caption, &form) {
    setGeometry(designBox.x, designBox.y, designBox.width, designBox.height);
    spaceReleased_.setSingleShot(true);
    spaceReleased_.setInterval(repeatWindowMs);
    connect(&spaceReleased_, &QTimer::timeout, this, [this] {
        if (!isDown()) return;
        setDown(false);
        click();
    });
}

bool ButtonWidget::isRepeat(const QKeyEvent& event) const {
    if (event.isAutoRepeat() || event.key() == heldKey_) return true;
    // A time stamp of 0 is an event made up by a program, not one X read from the keyboard.
    return event.key() == releasedKey_ && event.timestamp() != 0 && event.timestamp() == releasedAt_;
}

// Space presses the button and clicks it on release, as the system's buttons do; Enter
// clicks it at once, which outside a dialog Qt's button would not do at all.
void ButtonWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (!isSpace(key) && !isEnter(key)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (isRepeat(*event)) {
        if (key == releasedKey_) spaceReleased_.stop();
        heldKey_ = key;
        return;
    }
    heldKey_ = key;
    if (isSpace(key)) {
        setDown(true);
    } else {
        click();
    }
}

void ButtonWidget::keyReleaseEvent(QKeyEvent* event) {
    const int key = event->key();
    if (!isSpace(key) && !isEnter(key)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || key != heldKey_) return;
    heldKey_ = 0;
    releasedKey_ = key;
    releasedAt_ = event->timestamp();
    if (isSpace(key) && isDown()) spaceReleased_.start();
}

void ButtonWidget::focusOutEvent(QFocusEvent* event) {
    heldKey_ = 0;
    spaceReleased_.stop();
    QPushButton::focusOutEvent(event);  // lets go of a button held down by Space
}

// Qt's own paint leaves the caption's direction to its characters, so "1+" would read
// "1+" on a right-to-left panel; the button's reading direction decides instead.
void ButtonWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace toolkit::qt

namespace toolkit {

Button::Button(Form& form, raster::Rect designBox, StringView caption)
    : Control(designBox, std::make_unique<Native>(Native{
                             std::make_unique<qt::ButtonWidget>(qt::widget(form), designBox, qt::qstring(caption))})) {}

String Button::caption() const { return qt::string(qt::widget(*this).text()); }

void Button::setOnClick(std::function<void()> handler) {
    qt::ButtonWidget& button = qt::widget(*this);
    QObject::disconnect(&button, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(&button, &QPushButton::clicked, guarded(std::move(handler)));
}

void Button::click() { qt::widget(*this).click(); }

}  // namespace toolkit
