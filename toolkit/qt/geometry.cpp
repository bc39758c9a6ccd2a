/*
 * Finds a window's monitor: the screen under its frame's centre, else the screen Qt assigned it.
 */
#include "toolkit/qt/geometry.h"

#include <QGuiApplication>
#include <QWidget>

namespace toolkit::qt {

QScreen* monitorOf(const QWidget& window) {
    if (QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center())) return screen;
    return window.screen();
}

}  // namespace toolkit::qt
