#pragma once
// How the board and the panel live together on the desktop:
// - the panel floats above every window while the program is active, drops to just
//   above the board when another program is, and while one of our modal boxes is open;
// - minimising the board takes the panel along, restoring it brings a shown panel back;
//   the panel minimises alone, and only the board is in the taskbar;
// - closing the board ends the program, closing the panel only hides it, in its place;
// - a click on the board's background brings the panel back;
// - a later start of the program brings the board forward with the panel, as a click on
//   the board, and the board becomes the active window (or our open modal box does).
// window_arrangement_x11.cpp is the X11 one, over x11_window.h; there is no Windows one yet.

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <optional>

#include "panel/marvolt.h"
#include "scoreboard/scoreboard.h"

class WindowArrangement : public QObject {
public:
    // Before either window is shown.
    WindowArrangement(Tscorboard& board, Tbcontrol& panel);

    // Shows the panel now, and the board from the event loop once the panel is on screen;
    // the board becomes the active window.
    void start();

    // What a click on the board does, then the board becomes the active window, on the
    // user's wish of `time` (a server timestamp). A minimised board is restored; while one
    // of our modal boxes is open, Qt hands the keyboard on to the box.
    void bringForward(std::uint32_t time);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boardStateChanged();
    void followBoard();
    void showPanelOnceWithdrawn();
    void hidePanel();
    void putPanelBack();
    void showBoard();
    void restack();
    void keepPanelJustAboveBoard();
    void keepPanelModeless();
    void activateBoard(std::uint32_t time);
    void keepKeyboardOnBoard(std::uint32_t time);

    Tscorboard& board_;
    Tbcontrol& panel_;
    bool panelBlocked_ = false;    // by one of our modal boxes
    bool panelAbove_ = true;       // in the always-on-top layer, as the window manager was last told
    bool panelJustShown_ = false;  // shown in the normal layer, and not yet asked into the top one
    int restacksLeft_ = 0;         // requests yet to make to put the panel just above the board
    bool boardShown_ = false;
    bool panelWithBoard_ = false;       // hidden with the minimised board, to come back with it
    bool panelToRemap_ = false;         // withdrawn beside the restored board, to be shown once let go
    std::optional<QPoint> panelPlace_;  // where the hidden panel was, until it is back there
};
