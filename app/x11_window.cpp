#include "app/x11_window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace x11 {
namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool hasAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t value) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, value) != atoms + count;
}

xcb_connection_t* connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The root window of the screen `window` lies on, or none.
xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

// An EWMH request about a shown window: a client message to its root window, which the
// window manager reads.
void askWindowManager(QWidget& window, const char* request, const std::array<std::uint32_t, 5>& data) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return;
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom(connection, request);
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

std::uint32_t cardinalIn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// The state in a window's WM_STATE, the window manager's (ICCCM 4.1.3.1): 0 (withdrawn)
// when it has none.
std::uint32_t wmState(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t property = atom(connection, "WM_STATE");
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, property, 0, 2), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// The window a property of type WINDOW names, or none.
xcb_window_t windowIn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The windows a property of type WINDOW lists.
std::vector<xcb_window_t> windowsIn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1u << 16), nullptr),
        &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {windows, windows + xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_window_t))};
}

// The child of the root that holds each window (its frame, or the window itself when it has
// none), or none for a window that is gone. Each level of the windows' ancestry is asked
// for at once.
std::vector<xcb_window_t> framesOf(xcb_connection_t* connection, xcb_window_t root,
                                   const std::vector<xcb_window_t>& windows) {
    std::vector<xcb_window_t> frames = windows;
    std::vector<std::size_t> climbing(windows.size());
    std::iota(climbing.begin(), climbing.end(), std::size_t(0));
    while (!climbing.empty()) {
        std::vector<xcb_query_tree_cookie_t> cookies;
        for (const std::size_t i : climbing) cookies.push_back(xcb_query_tree(connection, frames[i]));
        std::vector<std::size_t> higher;
        for (std::size_t k = 0; k < climbing.size(); ++k) {
            const std::size_t i = climbing[k];
            const ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, cookies[k], nullptr),
                                                        &std::free);
            if (!tree) {
                frames[i] = XCB_WINDOW_NONE;
            } else if (tree->parent != root) {
                frames[i] = tree->parent;
                higher.push_back(i);
            }
        }
        climbing = std::move(higher);
    }
    return frames;
}

// The windows the window manager manages, bottom to top as the X server stacks their frames.
// It is what is above what under every window manager: some list another order as their
// stacking (fluxbox's _NET_CLIENT_LIST_STACKING is the order the windows were mapped in).
std::vector<xcb_window_t> stacking(xcb_connection_t* connection, xcb_window_t root) {
    const std::vector<xcb_window_t> clients = windowsIn(connection, root, atom(connection, "_NET_CLIENT_LIST"));
    const std::vector<xcb_window_t> frames = framesOf(connection, root, clients);
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree) return {};
    // The root's children come bottom to top.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    std::vector<xcb_window_t> order;
    for (int child = 0; child < xcb_query_tree_children_length(tree.get()); ++child) {
        const auto frame = std::find(frames.begin(), frames.end(), children[child]);
        if (frame != frames.end()) order.push_back(clients[std::size_t(frame - frames.begin())]);
    }
    return order;
}

// Hears the property changes the window manager makes when it restacks or changes a
// window's state; Qt selects them on the root and on the program's own windows.
class StackingWatch : public QObject, public QAbstractNativeEventFilter {
public:
    StackingWatch(QObject& context, xcb_connection_t* connection, std::function<void()> changed)
        : QObject(&context),
          stacking_(atom(connection, "_NET_CLIENT_LIST_STACKING")),
          state_(atom(connection, "_NET_WM_STATE")),
          wmState_(atom(connection, "WM_STATE")),
          changed_(std::move(changed)) {
        qApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const xcb_atom_t property = reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom;
        // Several changes of one restack are answered once, after Qt has read them all.
        if ((property == stacking_ || property == state_ || property == wmState_) && !std::exchange(pending_, true)) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pending_ = false;
                    changed_();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    const xcb_atom_t stacking_;
    const xcb_atom_t state_;
    const xcb_atom_t wmState_;
    const std::function<void()> changed_;
    bool pending_ = false;
};

// The window that carries a window's _NET_WM_USER_TIME: the window itself, or the one its
// _NET_WM_USER_TIME_WINDOW names, as Qt keeps it where the window manager reads it there.
xcb_window_t userTimeHolder(xcb_connection_t* connection, QWidget& window) {
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t holder = windowIn(connection, id, atom(connection, "_NET_WM_USER_TIME_WINDOW"));
    return holder != XCB_WINDOW_NONE ? holder : id;
}

constexpr std::uint32_t fromApplication = 1;  // the source indication of an EWMH request

}  // namespace

void prepareToShow(QWidget& window) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    // Qt merges its own states into what the property holds when it maps the window.
    if (state != XCB_ATOM_NONE && skipTaskbar != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
    }
    // WM_HINTS: flags, input, initial state, then six more fields (ICCCM 4.1.2.4).
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr),
        &std::free);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 9 * 4) {
        std::uint32_t hints[9];
        std::memcpy(hints, xcb_get_property_value(reply.get()), sizeof hints);
        constexpr std::uint32_t stateHint = 1u << 1, normalState = 1;
        hints[0] |= stateHint;
        hints[2] = normalState;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    }
    xcb_flush(connection);
}

void showNormalWithoutFocus(QWidget& window) {
    // Qt's xcb platform reads the property when it maps the window.
    QWindow* handle = window.windowHandle();
    handle->setProperty("_q_showWithoutActivating", true);
    window.showNormal();
    handle->setProperty("_q_showWithoutActivating", QVariant());
}

void setState(QWidget& window, const char* state, bool on) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return;
    constexpr std::uint32_t remove = 0, add = 1;
    askWindowManager(window, "_NET_WM_STATE", {on ? add : remove, atom(connection, state), 0, fromApplication, 0});
}

bool windowManagerRuns(QWidget& window) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return true;
    // EWMH: the root names a window of the window manager's, which names itself.
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t wm = windowIn(connection, rootOf(connection, xcb_window_t(window.winId())), check);
    return wm != XCB_WINDOW_NONE && windowIn(connection, wm, check) == wm;
}

void stackAbove(QWidget& window, QWidget& sibling) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return;
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t root = rootOf(connection, id);
    // The window is asked directly below the one over its sibling, which is the same place:
    // window managers lower a window where they were asked, but some take a raise for a
    // wish to be on top of its layer (xfwm4 drops the raise of the window it raised last),
    // and fluxbox stacks a restacked window below the sibling it names whatever the
    // request says. Only with nothing over the sibling is the window asked above it.
    std::uint32_t siblingId = std::uint32_t(sibling.winId());
    std::uint32_t mode = XCB_STACK_MODE_ABOVE;
    std::vector<xcb_window_t> order = stacking(connection, root);
    order.erase(std::remove(order.begin(), order.end(), id), order.end());
    if (const auto at = std::find(order.begin(), order.end(), siblingId);
        at != order.end() && std::next(at) != order.end()) {
        siblingId = *std::next(at);
        mode = XCB_STACK_MODE_BELOW;
    }
    const xcb_atom_t restack = atom(connection, "_NET_RESTACK_WINDOW");
    if (hasAtom(connection, root, atom(connection, "_NET_SUPPORTED"), restack)) {
        askWindowManager(window, "_NET_RESTACK_WINDOW", {fromApplication, siblingId, mode, 0, 0});
        return;
    }
    // A window manager that does not offer the EWMH request reads the ICCCM one (4.1.5).
    const std::uint32_t values[] = {siblingId, mode};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(connection);
}

bool hasState(QWidget& window, const char* state) {
    xcb_connection_t* connection = x11::connection();
    return connection && hasAtom(connection, xcb_window_t(window.winId()), atom(connection, "_NET_WM_STATE"),
                                 atom(connection, state));
}

bool refusesAction(QWidget& window, const char* action) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return false;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t allowed = atom(connection, "_NET_WM_ALLOWED_ACTIONS");
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, allowed, XCB_ATOM_ATOM, 0, 0), nullptr),
        &std::free);
    const bool listed = reply && reply->format == 32;
    return listed && !hasAtom(connection, id, allowed, atom(connection, action));
}

bool isMinimized(QWidget& window) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return false;
    constexpr std::uint32_t iconicState = 3;
    return wmState(connection, xcb_window_t(window.winId())) == iconicState || hasState(window, "_NET_WM_STATE_HIDDEN");
}

bool isWithdrawn(QWidget& window) {
    xcb_connection_t* connection = x11::connection();
    constexpr std::uint32_t withdrawnState = 0;
    return !connection || wmState(connection, xcb_window_t(window.winId())) == withdrawnState;
}

bool stackedDirectlyAbove(QWidget& window, QWidget& sibling) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return true;
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t root = rootOf(connection, id);
    const std::vector<xcb_window_t> order = stacking(connection, root);
    if (order.empty()) return true;
    const auto above = std::find(order.begin(), order.end(), id);
    return above != order.begin() && above != order.end() && *std::prev(above) == xcb_window_t(sibling.winId());
}

void onStackingChanged(QObject& context, std::function<void()> changed) {
    if (xcb_connection_t* connection = x11::connection()) new StackingWatch(context, connection, std::move(changed));
}

void activate(QWidget& window, std::uint32_t time) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return;
    if (!windowManagerRuns(window)) {
        // The server ignores a focus change older than its last one.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window.winId()), time);
        xcb_flush(connection);
        return;
    }
    const QWidget* active = QApplication::activeWindow();
    const auto current = active ? std::uint32_t(active->winId()) : std::uint32_t(XCB_WINDOW_NONE);
    askWindowManager(window, "_NET_ACTIVE_WINDOW", {fromApplication, time, current, 0, 0});
}

std::uint32_t userTime(QWidget& window) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return 0;
    return cardinalIn(connection, userTimeHolder(connection, window), atom(connection, "_NET_WM_USER_TIME"));
}

void offerClosingOnly(QWindow& window) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return;
    const xcb_atom_t hints = atom(connection, "_MOTIF_WM_HINTS");
    // Flags, functions, decorations, input mode, status (the Motif window manager's hints).
    constexpr std::uint32_t functionsHint = 1u << 0, decorationsHint = 1u << 1;
    constexpr std::uint32_t move = 1u << 2, close = 1u << 5;
    constexpr std::uint32_t border = 1u << 1, title = 1u << 3, menu = 1u << 4;
    const std::uint32_t values[] = {functionsHint | decorationsHint, move | close, border | title | menu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), hints, hints, 32, 5, values);
    xcb_flush(connection);
}

void setTransientForGroup(QWindow& window) {
    xcb_connection_t* connection = x11::connection();
    if (!connection) return;
    const xcb_window_t root = rootOf(connection, xcb_window_t(window.winId()));
    if (root == XCB_WINDOW_NONE) return;
    // Qt writes a transient parent's window into WM_TRANSIENT_FOR before every map; the
    // root stands for the whole group. It is kept for the life of the program.
    static QWindow* const rootWindow = QWindow::fromWinId(WId(root));
    window.setTransientParent(rootWindow);
    // Qt names a window with a transient parent a dialog, which some window managers give
    // no minimise; it is a normal window first (the type Qt puts after it is then ignored).
    constexpr int normalWindowType = 0x1;
    window.setProperty("_q_xcb_wm_window_type", normalWindowType);
    // Qt writes the window type only when the flags change; a hint X11 has no use for
    // changes them without making Qt create the window anew.
    const Qt::WindowFlags flags = window.flags();
    window.setFlags(flags ^ Qt::WindowContextHelpButtonHint);
    window.setFlags(flags);
}

}  // namespace x11
