#include <QApplication>

#include "app/window_arrangement.h"
#include "match/match_state.h"
#include "panel/marvolt.h"
#include "scoreboard/scoreboard.h"
#ifdef _WIN32
#include "sound/windows_sound.h"
#else
#include "sound/canberra_sound.h"
#endif

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    match::MatchState state;
#ifdef _WIN32
    sound::WindowsSound sound;
#else
    // The expiry sound lies beside the program.
    sound::CanberraSound sound(QCoreApplication::applicationDirPath().toStdString() + "/fanfare.wav");
#endif

    // The board is created first, hidden: it is the main window.
    Tscorboard scorboard;
    // The panel runs FormCreate as it is built.
    Tbcontrol bcontrol(scorboard, state, sound);
    WindowArrangement arrangement(scorboard, bcontrol);

    // The panel is shown at once (FormShow starts the game clock before it is drawn),
    // then the board, which becomes the active window with the panel above it.
    arrangement.start();
    return application.exec();
}
