#include "app/window_arrangement.h"

#include <QApplication>
#include <QWindow>
#include <utility>

#include "app/x11_window.h"

WindowArrangement::WindowArrangement(Tscorboard& board, Tbcontrol& panel) : board_(board), panel_(panel) {
    // A tool window that is transient for the board is minimised and restored with it,
    // and stays above it when it leaves the always-on-top layer.
    panel_.setWindowFlag(Qt::Tool);
    board_.winId();
    panel_.winId();
    panel_.windowHandle()->setTransientParent(board_.windowHandle());

    board_.setMonitorOf([]() -> const QWidget* { return QApplication::activeWindow(); });
    board_.setShowPanel([this] { panel_.Show(); });
    board_.installEventFilter(this);
    panel_.installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { restack(); });
}

void WindowArrangement::start() { panel_.Show(); }

bool WindowArrangement::eventFilter(QObject* watched, QEvent* event) {
    // A tool window does not count for quitting, so the board ends the program itself.
    if (watched == &board_ && event->type() == QEvent::Close) QCoreApplication::quit();
    // The panel is mapped before the board, so the window manager may not have known the
    // board yet when it read whose the panel is; it is told again once the board is on
    // screen, which its first paint shows.
    if (watched == &board_ && event->type() == QEvent::Paint && !panelTiedToBoard_) {
        panelTiedToBoard_ = true;
        x11::setTransientFor(panel_, board_);
    }
    if (watched != &panel_) return false;
    switch (event->type()) {
    // Qt asks for a window's activation only once the window is mapped. Shown before the
    // panel was on screen, the board could be activated first and then lose the focus
    // to the panel; shown now, it is activated after it and stays the active window.
    case QEvent::Paint:
        if (std::exchange(boardShown_, true)) break;
        board_.Show();
        // The board is mapped over the panel. A window manager keeps the panel above it; on a
        // display with none, only this keeps the panel from lying hidden under the board.
        panel_.raise();
        break;
    case QEvent::Show:
        x11::setSkipTaskbar(panel_);
        break;
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        panelBlocked_ = event->type() == QEvent::WindowBlocked;
        restack();
        break;
    default:
        break;
    }
    return false;
}

void WindowArrangement::restack() {
    const bool onTop = QGuiApplication::applicationState() == Qt::ApplicationActive && !panelBlocked_;
    if (panel_.stayOnTop() != onTop) panel_.setStayOnTop(onTop);
}
