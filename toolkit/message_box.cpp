#include "toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "toolkit/application_title.h"
#include "toolkit/monitor_rule.h"

namespace toolkit {
namespace {

// The monitor nearest the active window, else the primary one.
QScreen* activeScreen() {
    const QWidget* active = QApplication::activeWindow();
    return active ? monitorOf(*active) : QGuiApplication::primaryScreen();
}

class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The box knows its size only once it is being shown, and it is placed before it is
    // mapped, when the window manager has not framed it yet: it will frame it as it framed
    // the window that opened it.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* screen = activeScreen();
        if (!screen) return;
        const QWidget* opener = parentWidget();
        const QMargins frame = opener && opener->windowHandle() ? opener->windowHandle()->frameMargins() : QMargins();
        const QPoint outer = centredIn(screen->availableGeometry(), size().grownBy(frame));
        setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), size()));
    }
};

void run(QMessageBox::Icon icon, const QString& text, bool centred) {
    QWidget* parent = QApplication::activeWindow();
    QMessageBox* box = centred ? new CentredBox(icon, applicationTitle(), text, QMessageBox::Ok, parent)
                               : new QMessageBox(icon, applicationTitle(), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);  // "<b>x</b>" typed by the operator is shown as typed
    box->setWindowModality(Qt::ApplicationModal);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->exec();
}

}  // namespace

void showErrorBox(const QString& text) { run(QMessageBox::Critical, text, false); }

void showNotice(const QString& text) { run(QMessageBox::NoIcon, text, true); }

QPoint centredIn(const QRect& workArea, const QSize& size) {
    return {workArea.x() + (workArea.width() - size.width()) / 2,
            workArea.y() + (workArea.height() - size.height()) / 2};
}

}  // namespace toolkit
