#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/window_arrangement.h"
#include "match/match_state.h"
#include "panel/marvolt.h"
#include "scoreboard/scoreboard.h"
#ifdef _WIN32
#include "sound/windows_sound.h"
#else
#include "sound/canberra_sound.h"
#endif

#ifndef _WIN32
// The expiry sound lies beside the program in the build tree, and in share/marvolt/ beside
// bin/ once installed.
static std::string expirySoundPath() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    QString path = programDir.filePath("fanfare.wav");
    if (!QFileInfo::exists(path)) {
        path = QDir::cleanPath(programDir.filePath("../share/marvolt/fanfare.wav"));
    }
    return path.toStdString();
}
#endif

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName("marvolt");
    QCoreApplication::setApplicationVersion(MARVOLT_VERSION);
    // The window manager groups both windows under the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("org.marvolt.Marvolt");
    match::MatchState state;
#ifdef _WIN32
    sound::WindowsSound sound;
#else
    sound::CanberraSound sound(expirySoundPath());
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
