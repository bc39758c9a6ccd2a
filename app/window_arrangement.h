#pragma once
// How the board and the panel live together on the desktop:
// - the panel floats above every window while the program is active, drops to just
//   above the board when another program is, and while one of our modal boxes is open;
// - minimising the board takes the panel along, and only the board is in the taskbar;
// - closing the board ends the program, closing the panel only hides it;
// - a click on the board's background brings the panel back.

#include <QObject>

#include "panel/marvolt.h"
#include "scoreboard/scoreboard.h"

class WindowArrangement : public QObject {
public:
    // Before either window is shown.
    WindowArrangement(Tscorboard& board, Tbcontrol& panel);

    // Shows the panel now, and the board from the event loop once the panel is on screen.
    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restack();

    Tscorboard& board_;
    Tbcontrol& panel_;
    bool panelBlocked_ = false;      // by one of our modal boxes
    bool panelTiedToBoard_ = false;  // told the window manager again, once the board was mapped
    bool boardShown_ = false;
};
