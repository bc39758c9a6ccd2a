#include "toolkit/monitor_rule.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

namespace toolkit {

QPoint placeOnMonitor(const QRect& window, const QRect& current, const QRect& target) {
    if (current == target) return window.topLeft();
    const QPoint offset = window.topLeft() - current.topLeft();
    QPoint moved = target.topLeft() + offset;
    // QRect's right() is the last column; one past it is where the edge may lie at most.
    const int rightEdge = target.x() + target.width();
    const int bottomEdge = target.y() + target.height();
    moved.rx() -= std::max(0, moved.x() + window.width() - rightEdge);
    moved.ry() -= std::max(0, moved.y() + window.height() - bottomEdge);
    return moved;
}

QScreen* monitorOf(const QWidget& window) {
    if (QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center())) return screen;
    return window.screen();
}

}  // namespace toolkit
