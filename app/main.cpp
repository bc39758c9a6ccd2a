#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "app/platform.h"
#include "app/startup.h"
#include "app/window_arrangement.h"
#include "match/match_state.h"
#include "panel/marvolt.h"
#include "scoreboard/scoreboard.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
    Startup startup(argc, argv);
    if (const std::optional<int> status = startup.exitStatus()) return *status;
    // The board's pictures are decoded on workers while the toolkit sets up.
    BoardPictures pictures = decodeBoardPictures();
    // The window manager groups both windows under the installed desktop entry and its icon.
    toolkit::Application application(argc, argv, {"marvolt", MARVOLT_VERSION, "org.marvolt.Marvolt"});
    startup.waitForFonts();
    match::MatchState state;
    const std::unique_ptr<sound::ExpirySound> sound = platform::expirySound();

    // The board is created first, hidden: it is the main window.
    Tscorboard scorboard(std::move(pictures));
    // The panel runs FormCreate as it is built.
    Tbcontrol bcontrol(scorboard, state, *sound);
    WindowArrangement arrangement(scorboard, bcontrol);

    // The panel is shown at once (FormShow starts the game clock before it is drawn),
    // then the board, which becomes the active window with the panel above it.
    arrangement.start();
    startup.listen([&arrangement](std::uint32_t time) { arrangement.bringForward(time); });
    return application.run();
}
