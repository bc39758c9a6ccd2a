#include "toolkit/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include "toolkit/application_title.h"
#include "toolkit/box_text.h"
#include "toolkit/qt/geometry.h"
#include "toolkit/qt/qstring.h"

namespace toolkit {
namespace {

// The monitor nearest the active window, else the primary one.
QScreen* activeScreen() {
    const QWidget* active = QApplication::activeWindow();
    return active ? qt::monitorOf(*active) : QGuiApplication::primaryScreen();
}

class Measure : public BoxTextMeasure {
public:
    explicit Measure(QFontMetrics metrics) : metrics_(std::move(metrics)) {}
    bool isMark(char16_t unit) const override { return QChar(unit).isMark(); }
    int width(StringView word) const override { return metrics_.horizontalAdvance(qt::qstring(word)); }
    String elidedInMiddle(StringView word, int width) const override {
        return qt::string(metrics_.elidedText(qt::qstring(word), Qt::ElideMiddle, width));
    }

private:
    QFontMetrics metrics_;
};

class Box : public QMessageBox {
public:
    Box(Icon icon, bool centred, QWidget* parent)
        : QMessageBox(icon, qt::qstring(applicationTitle()), QString(), QMessageBox::Ok, parent), centred_(centred) {}

protected:
    // The box knows its size only once it is being shown, and it is placed before it is
    // mapped, when the window manager has not framed it yet: it will frame it as it framed
    // the window that opened it.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* screen = activeScreen();
        if (!centred_ || !screen) return;
        const QWidget* opener = parentWidget();
        const QMargins frame = opener && opener->windowHandle() ? opener->windowHandle()->frameMargins() : QMargins();
        const QSize outerSize = size().grownBy(frame);
        const QPoint outer = qt::qpoint(
            centredIn(qt::rect(screen->availableGeometry()), outerSize.width(), outerSize.height()));
        setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), size()));
    }

    // While the box waits for its answer both windows take no input, so it must stay on
    // screen: some window managers offer to minimise any dialog, and then it comes back.
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && isMinimized()) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    showNormal();
                    activateWindow();
                },
                Qt::QueuedConnection);
        }
    }

private:
    bool centred_;
};

// The keyboard goes back where it was when a box opened. The window manager gives it to a
// window of its own choosing once the box has gone, sometimes after it has done as the
// program asked: for a moment, until the operator's next key or click, any other window
// of ours it activates hands it back.
class KeyboardReturn : public QObject {
public:
    KeyboardReturn(QWidget& opener, QWidget* focus) : QObject(&opener), opener_(opener), focus_(focus) {
        giveBack();
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            // Between two windows the focus passes through none.
            if (now && now != opener_.windowHandle()) giveBack();
        });
        qApp->installEventFilter(this);
        QTimer::singleShot(1000, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) deleteLater();
        return false;
    }

private:
    void giveBack() {
        if (!opener_.isVisible()) return;
        opener_.activateWindow();
        if (focus_) focus_->setFocus();
    }

    QWidget& opener_;
    QPointer<QWidget> focus_;
};

void run(QMessageBox::Icon icon, StringView text, bool centred) {
    const QPointer<QWidget> parent = QApplication::activeWindow();
    const QPointer<QWidget> focus = parent ? parent->focusWidget() : nullptr;
    auto* box = new Box(icon, centred, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);  // "<b>x</b>" typed by the operator is shown as typed
    box->setText(qt::qstring(shownBoxText(text, Measure(box->fontMetrics()))));
    box->setWindowModality(Qt::ApplicationModal);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->exec();
    if (parent) new KeyboardReturn(*parent, focus);
}

}  // namespace

void showErrorBox(StringView text) { run(QMessageBox::Critical, text, false); }

void showNotice(StringView text) { run(QMessageBox::NoIcon, text, true); }

}  // namespace toolkit
