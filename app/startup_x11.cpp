#include "app/startup.h"

#include <fontconfig/fontconfig.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/single_instance.h"

// The value Qt takes for one of its own options: the command line's "-option VALUE" (or
// "--option VALUE") before the environment variable.
static QByteArray qtOption(int argc, char** argv, const char* option, const char* variable) {
    QByteArray value = qgetenv(variable);
    for (int i = 1; i + 1 < argc; ++i) {
        const char* name = argv[i];
        if (*name == '-') ++name;
        if (*name == '-') ++name;
        if (name != argv[i] && qstrcmp(name, option) == 0) value = argv[++i];
    }
    return value;
}

// The panel floats above the board by X11's stacking; Wayland lets no client keep one
// window above another. Qt would start its Wayland platform wherever WAYLAND_DISPLAY is
// set, so unless the user names a platform the program asks for X11, which a Wayland
// session serves through XWayland.
static void preferX11(int argc, char** argv) {
    if (qtOption(argc, argv, "platform", "QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "xcb");
}

// A tick sends the X server the few pixels of the digits that changed. In shared memory each
// such flush answers with a completion event, which wakes Qt's event thread and then the main
// one: with four clocks ticking in two windows that doubled the wake-ups of an idle board.
// Through the socket the pixels cost the X server one small copy and nothing comes back. The
// user's own setting of Qt's switch stands.
static void sendPixelsThroughTheSocket() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

// Qt's X11 platform aborts the program when it cannot reach its display. Where it is the
// platform Qt will start, the display is tried first, so that a missing one is a plain
// error. Other platforms need no display.
// The trial connection is left in `probe`, to be held at least until Qt has its own (an X
// server that loses its last client resets, and drops the clients that connect meanwhile);
// it is the one that keeps the program the only one on the display.
static bool displayReachable(int argc, char** argv, XConnection& probe) {
    const QByteArray platform = qtOption(argc, argv, "platform", "QT_QPA_PLATFORM");
    if (platform != "xcb" && !platform.startsWith("xcb:")) return true;
    const QByteArray display = qtOption(argc, argv, "display", "DISPLAY");
    probe.reset(xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr));
    if (!xcb_connection_has_error(probe.get())) return true;
    if (display.isEmpty())
        std::fprintf(stderr, "marvolt: no X display to open: DISPLAY is not set\n");
    else
        std::fprintf(stderr, "marvolt: cannot open the X display \"%s\"\n", display.constData());
    return false;
}

Startup::Startup(int argc, char** argv) {
    preferX11(argc, argv);
    sendPixelsThroughTheSocket();
    XConnection probe(nullptr, &xcb_disconnect);
    if (!displayReachable(argc, argv, probe)) {
        exitStatus_ = EXIT_FAILURE;
        return;
    }
    // A second start on the display, such as a double click on the menu entry, brings the
    // running program forward and opens no window of its own.
    instance_ = std::make_unique<SingleInstance>(std::move(probe));
    if (instance_->deferred()) {
        std::fprintf(stderr, "marvolt: already running on this display; asked it to bring its board forward\n");
        exitStatus_ = EXIT_SUCCESS;
        return;
    }
    // Fontconfig reads its configuration and the caches of every font folder before Qt's first
    // font is found: several milliseconds, which a worker spends while Qt sets up. Were Qt to
    // ask first, fontconfig would read it all a second time in parallel.
    fonts_ = std::thread([] { FcInit(); });
}

Startup::~Startup() { waitForFonts(); }

void Startup::waitForFonts() {
    if (fonts_.joinable()) fonts_.join();
}

void Startup::listen(std::function<void(std::uint32_t time)> bringForward) {
    instance_->listen(std::move(bringForward));
}
