#include "app/single_instance.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "toolkit/guard.h"

namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Event>
ReplyPtr<Event> own(Event* event) {
    return ReplyPtr<Event>(event, &std::free);
}

// Atoms asked for together, in one round trip.
template <std::size_t N>
std::array<xcb_atom_t, N> atoms(xcb_connection_t* connection, const std::array<std::string, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    for (std::size_t i = 0; i < N; ++i) cookies[i] = xcb_intern_atom(connection, 0, names[i].size(), names[i].data());
    std::array<xcb_atom_t, N> result;
    for (std::size_t i = 0; i < N; ++i) {
        const auto reply = own(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        result[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return result;
}

xcb_window_t ownerOf(xcb_connection_t* connection, xcb_atom_t selection) {
    const auto reply = own(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

// The server's time now, which a selection is taken at and which window managers weigh an
// activation by: a zero-length append to a property of one's own window is answered by a
// PropertyNotify that carries it (ICCCM 2.1). Nothing else is selected on that window yet.
std::optional<xcb_timestamp_t> serverTime(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    while (const auto event = own(xcb_wait_for_event(connection))) {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (notify->window == window && notify->atom == property) return notify->time;
    }
    return std::nullopt;  // the connection broke
}

constexpr int claimAttempts = 3;

}  // namespace

SingleInstance::SingleInstance(XConnection connection) : connection_(std::move(connection)) {
    xcb_connection_t* c = connection_.get();
    if (!c) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return;
    // A selection is one per display, whichever screen its owner lies on.
    const auto [selection, request, stamp] = atoms<3>(
        c, {"_MARVOLT_RUNNING_" + std::to_string(getuid()), "_MARVOLT_BRING_FORWARD", "_MARVOLT_TIMESTAMP"});
    if (selection == XCB_ATOM_NONE || request == XCB_ATOM_NONE || stamp == XCB_ATOM_NONE) return;
    selection_ = selection;
    request_ = request;
    window_ = xcb_generate_id(c);
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};  // override-redirect, events
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    // A program that held the selection may end between our look and our message: then
    // the selection is free for this start to take.
    for (int attempt = 0; attempt < claimAttempts; ++attempt) {
        const std::optional<xcb_timestamp_t> time = serverTime(c, window_, stamp);
        if (!time) return;
        const xcb_window_t owner = claim(*time);
        // No owner at all: the display refused us the selection; the program runs anyway.
        if (owner == window_ || owner == XCB_WINDOW_NONE) return;
        if (askToComeForward(owner, *time)) {
            deferred_ = true;
            return;
        }
    }
}

SingleInstance::~SingleInstance() = default;

// Looking for an owner and taking the selection are one step, with the server grabbed, so
// of two starts at the same moment only one can find it free (ICCCM 2.8, as a manager
// takes its selection). The owner it then has is returned.
xcb_window_t SingleInstance::claim(xcb_timestamp_t time) {
    xcb_connection_t* c = connection_.get();
    xcb_grab_server(c);
    xcb_window_t owner = ownerOf(c, selection_);
    if (owner == XCB_WINDOW_NONE) {
        xcb_set_selection_owner(c, window_, selection_, time);
        // The server ignores a time older than the selection's last change.
        owner = ownerOf(c, selection_);
    }
    xcb_ungrab_server(c);
    xcb_flush(c);
    return owner;
}

// A message to the owner's window reaches the program that made it. It fails only when
// that window is gone.
bool SingleInstance::askToComeForward(xcb_window_t owner, xcb_timestamp_t time) {
    xcb_connection_t* c = connection_.get();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = owner;
    message.type = request_;
    message.data.data32[0] = time;
    const auto error = own(xcb_request_check(
        c, xcb_send_event_checked(c, 0, owner, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message))));
    return !error;
}

void SingleInstance::listen(std::function<void(std::uint32_t)> bringForward) {
    if (!connection_ || deferred_ || window_ == XCB_WINDOW_NONE) return;
    bringForward_ = std::move(bringForward);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_.get()), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    // What came while the selection was being claimed is already read from the socket.
    QMetaObject::invokeMethod(
        notifier_.get(), [this] { readEvents(); }, Qt::QueuedConnection);
}

void SingleInstance::readEvents() {
    xcb_connection_t* c = connection_.get();
    while (const auto event = own(xcb_poll_for_event(c))) {
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (message->window != window_ || message->type != request_ || message->format != 32) break;
            const std::uint32_t time = message->data.data32[0];
            toolkit::runGuarded([&] { bringForward_(time); });
            break;
        }
        case XCB_SELECTION_REQUEST: {
            // The selection holds no data: a conversion is refused, as ICCCM 2.2 asks.
            const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
            xcb_selection_notify_event_t refusal{};
            refusal.response_type = XCB_SELECTION_NOTIFY;
            refusal.time = request->time;
            refusal.requestor = request->requestor;
            refusal.selection = request->selection;
            refusal.target = request->target;
            refusal.property = XCB_ATOM_NONE;
            xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&refusal));
            xcb_flush(c);
            break;
        }
        default:
            break;
        }
    }
    // A broken connection keeps the socket readable; Qt's own connection ends the program.
    if (xcb_connection_has_error(c)) notifier_->setEnabled(false);
}
