// Writes the boxes the end-to-end tests click and read on the board and the panel, as the
// forms themselves place them, as a table for bash to source (scripts/lib/program_windows.sh):
//   form_boxes OUTFILE
// The build runs it, so a moved button moves every test's click with it. Both forms are made
// and never shown, at 96 dots per inch. A box a test needs is named here, beside what it is.

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>

#include "match/match_state.h"
#include "panel/marvolt.h"
#include "scoreboard/scoreboard.h"
#include "sound/expiry_sound.h"
#include "toolkit/application.h"

namespace {

struct NamedBox {
    const char* name;
    raster::Rect box;  // designed pixels of the window's client area
    const char* what;
};

raster::Rect designed(const toolkit::Component* component) { return component->box(); }
raster::Rect designed(const toolkit::Control* control) { return control->designBox(); }

// The member's own name, so that a renamed or removed member cannot leave a stale one here.
#define BOX(form, member, what) \
    NamedBox { #member, designed(form.member), what }

void writeTable(std::ostream& out, const char* table, std::initializer_list<NamedBox> boxes) {
    out << "declare -gA " << table << "=(\n";
    for (const NamedBox& named : boxes) {
        const raster::Rect& box = named.box;
        const std::string entry = std::string("    [") + named.name + "]=\"" + std::to_string(box.x) + ' ' +
                                  std::to_string(box.y) + ' ' + std::to_string(box.width) + ' ' +
                                  std::to_string(box.height) + '"';
        out << entry << std::string(entry.size() < 32 ? 32 - entry.size() : 1, ' ') << "# " << named.what << '\n';
    }
    out << ")\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: form_boxes OUTFILE\n");
        return 2;
    }
    const std::string path = argv[1];
    toolkit::Application application(argc, argv, {"form_boxes", "", ""});
    match::MatchState state;
    sound::SilentSound sound;
    Tscorboard board;
    Tbcontrol panel(board, state, sound);
    // A component's box is at device pixels: at ratio 1 they are the designed ones.
    if (board.ratio() != 1.0 || panel.ratio() != 1.0) {
        std::fprintf(stderr, "form_boxes: the forms were made at ratio %g and %g, not at 96 dots per inch\n",
                     board.ratio(), panel.ratio());
        return 1;
    }

    // Binary, so that a Windows build's table reads in bash as the Linux one does.
    std::ofstream out(path, std::ios::binary);
    out << "# The boxes of the two windows' client areas as the forms place them, in designed pixels:\n"
           "# left top width height. Written by the build (tests/support/form_boxes.cpp).\n";
    writeTable(out, "BOARD_BOX",
               {
                   BOX(board, Label10, "venue title"),
                   BOX(board, Label1, "home score"),
                   BOX(board, Label2, "visitor score"),
                   BOX(board, Label4, "30-second shot clock"),
                   BOX(board, Label5, "20-second shot clock"),
                   BOX(board, Label11, "period"),
                   BOX(board, Label13, "minute clock"),
                   BOX(board, Label8, "home team's name"),
                   BOX(board, Label9, "visitor team's name"),
                   BOX(board, Label6, "game clock"),
               });
    writeTable(out, "PANEL_BOX",
               {
                   BOX(panel, Edit1, "home team's name"),
                   BOX(panel, Edit2, "visitor team's name"),
                   BOX(panel, Button22, "\"set name\""),
                   BOX(panel, Edit6, "venue title"),
                   BOX(panel, Button1, "\"1+\" home score"),
                   BOX(panel, Button2, "\"1-\" home score"),
                   BOX(panel, Button3, "\"1+\" visitor score"),
                   BOX(panel, Button4, "\"1-\" visitor score"),
                   BOX(panel, Button14, "\"1+\" period"),
                   BOX(panel, Button15, "\"1-\" period"),
                   BOX(panel, Label1, "home score"),
                   BOX(panel, Label2, "visitor score"),
                   BOX(panel, Label11, "period"),
                   BOX(panel, Label9, "minute clock"),
                   BOX(panel, Button17, "\"start\" minute clock"),
                   BOX(panel, Button18, "\"stop\" minute clock"),
                   BOX(panel, Button19, "\"reset\" minute clock"),
                   BOX(panel, Edit5, "minute clock's seconds"),
                   BOX(panel, Label4, "30-second shot clock"),
                   BOX(panel, Label5, "20-second shot clock"),
                   BOX(panel, Button5, "\"start 30\""),
                   BOX(panel, Button6, "\"start 20\""),
                   BOX(panel, Button7, "\"stop 30\""),
                   BOX(panel, Button8, "\"stop 20\""),
                   BOX(panel, Button10, "\"reset\" 30-second shot clock"),
                   BOX(panel, Button9, "\"reset\" 20-second shot clock"),
                   BOX(panel, Label6, "game clock"),
                   BOX(panel, Edit4, "game clock's seconds"),
                   BOX(panel, Button11, "\"start 8\""),
                   BOX(panel, Button12, "\"stop 8\""),
                   BOX(panel, Button13, "\"reset 8\""),
                   BOX(panel, Button21, "\"بدون بک گراند\", without background"),
                   BOX(panel, Button20, "\"بک گراند یک\", background one"),
                   BOX(panel, Button16, "\"display\""),
               });
    out.close();
    if (!out) {
        std::fprintf(stderr, "form_boxes: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
