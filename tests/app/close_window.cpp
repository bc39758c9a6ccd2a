// Asks a window to close, as a window manager does for its close button: a WM_PROTOCOLS
// message with WM_DELETE_WINDOW. For X sessions that have no window manager to ask.
//   close_window WINDOW_ID

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Interns with only_if_exists set to 0, so the server creates the atom if it does not yet have it.
// A failed reply gives XCB_ATOM_NONE, and the reply is freed in either case.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    // With base 0, strtoul accepts decimal, 0x hexadecimal or leading-0 octal IDs. A missing
    // argument, an ID of zero or anything after the digits gives the usage message and exit code
    // 2.
    const unsigned long window = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (window == 0 || *end != '\0') {
        std::fprintf(stderr, "usage: close_window WINDOW_ID\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "close_window: cannot open the display\n");
        return 1;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the server treat the data as five 32-bit words. The second word carries the
    // timestamp, here CurrentTime.
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask, the X protocol delivers the event to the client that created the
    // window. The checked request with xcb_request_check waits for the server, so errors such as
    // BadWindow are reported here.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char*>(&message)));
    const bool refused = error != nullptr;
    if (refused) std::fprintf(stderr, "close_window: the server refused the message (error %d)\n", error->error_code);
    std::free(error);
    xcb_disconnect(connection);
    // Exit code 1 means either no display or a refused message; 0 means the server accepted the
    // event, whatever the window does with it.
    return refused ? 1 : 0;
}
