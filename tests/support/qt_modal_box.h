#pragma once
// Our message boxes as Qt's QMessageBox, for the tests of what Qt shows of them: where the
// box lies, how its label lays the text out. tests/support/modal_box.h is what every face has.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "toolkit/qt/qstring.h"

namespace testsupport::qt {

// Runs `act` on the next message box as soon as it is shown; `act` must close it.
inline void whenBoxOpens(std::function<void(QMessageBox&)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(*box);
    });
    poll->start();
}

// What the operator saw in a box.
struct SeenBox {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
    QRect frame;

    static SeenBox of(const QMessageBox& box) {
        return {box.windowTitle(),         box.text(),         box.icon(), box.textFormat(),
                int(box.buttons().size()), box.frameGeometry()};
    }
};

}  // namespace testsupport::qt
