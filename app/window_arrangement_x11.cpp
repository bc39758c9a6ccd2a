#include "app/window_arrangement.h"

#include <QApplication>
#include <QPoint>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <utility>

#include "app/x11_window.h"
#include "toolkit/guard.h"
#include "toolkit/qt/form_window.h"

class WindowArrangement::Rules : public QObject {
public:
    Rules(Tscorboard& board, Tbcontrol& panel);
    void start();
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

    Tscorboard& scorboard_;
    Tbcontrol& bcontrol_;
    QWidget& board_;  // their windows
    QWidget& panel_;
    bool panelBlocked_ = false;    // by one of our modal boxes
    bool panelAbove_ = true;       // in the always-on-top layer, as the window manager was last told
    bool panelJustShown_ = false;  // shown in the normal layer, and not yet asked into the top one
    int restacksLeft_ = 0;         // requests yet to make to put the panel just above the board
    bool boardShown_ = false;
    bool panelWithBoard_ = false;       // hidden with the board, to come back when it is restored
    std::optional<QPoint> panelPlace_;  // where the hidden panel was, until it is back there
};

WindowArrangement::WindowArrangement(Tscorboard& board, Tbcontrol& panel)
    : rules_(std::make_unique<Rules>(board, panel)) {}

WindowArrangement::~WindowArrangement() = default;

void WindowArrangement::start() { rules_->start(); }

void WindowArrangement::bringForward(std::uint32_t time) { rules_->bringForward(time); }

namespace {
constexpr int windowManagerHasDone = 200;  // ms, for what it does with the panel beside the board
}

WindowArrangement::Rules::Rules(Tscorboard& board, Tbcontrol& panel)
    : scorboard_(board), bcontrol_(panel), board_(toolkit::qt::widget(board)), panel_(toolkit::qt::widget(panel)) {
    // The panel belongs to the program, not to the board: a dialog transient for the whole
    // window group. Window managers keep it above the board and stack it with the board,
    // but minimising it takes only the panel, and it is not hidden as a tool window is
    // while another program is active. It keeps its minimise button, as any window has.
    // It is mapped in the normal layer and asked into the top one once on screen: icewm
    // keeps a window in the top layer it was mapped in, whatever it is asked later.
    panel_.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint);
    board_.winId();
    panel_.winId();
    x11::setTransientForGroup(*panel_.windowHandle());

    toolkit::qt::setMonitorOf(scorboard_, []() -> const QWidget* { return QApplication::activeWindow(); });
    scorboard_.setShowPanel([this] { bcontrol_.Show(); });
    board_.installEventFilter(this);
    panel_.installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { restack(); });
    x11::onStackingChanged(*this, [this] {
        showPanelOnceWithdrawn();
        keepPanelModeless();
        keepPanelJustAboveBoard();
    });
}

void WindowArrangement::Rules::start() {
    // The panel goes up first, so its shown handler starts the game clock before the board
    // is drawn; it does not take the keyboard, which goes to the board.
    panel_.setAttribute(Qt::WA_ShowWithoutActivating);
    panel_.show();
    panel_.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// The board is shown once the panel is on screen, which its first paint tells: a window
// manager that met the board first could give the panel the keyboard after it.
void WindowArrangement::Rules::showBoard() {
    if (std::exchange(boardShown_, true)) return;
    scorboard_.Show();
    // Mapped later, the board would cover the panel on a display with no window manager
    // to keep the panel above it. A window manager keeps it there itself, and some take
    // a raise for a wish to have the keyboard.
    if (!x11::windowManagerRuns(panel_)) panel_.raise();
}

bool WindowArrangement::Rules::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &board_) {
        // The panel is a dialog, which does not count for quitting: the board ends the program itself.
        if (event->type() == QEvent::Close) QCoreApplication::quit();
        if (event->type() == QEvent::WindowStateChange) boardStateChanged();
        return false;
    }
    switch (event->type()) {
    case QEvent::Close:
        // Qt would destroy the X window of a window the window manager closes, and a new
        // one is placed anew; the panel keeps its window, and with it its place.
        event->ignore();
        hidePanel();
        return true;
    case QEvent::Show:
        // A restore from minimised keeps what the window manager knows of the panel.
        if (event->spontaneous()) break;
        panelWithBoard_ = false;
        x11::prepareToShow(panel_);
        panelJustShown_ = true;
        break;
    case QEvent::Paint:
        // The panel is shown at start-up and by a click on the board, so the program is, or
        // is about to be, the active one.
        if (std::exchange(panelJustShown_, false)) {
            x11::setState(panel_, "_NET_WM_STATE_ABOVE", true);
            panelAbove_ = true;
        }
        showBoard();
        putPanelBack();
        break;
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        panelBlocked_ = event->type() == QEvent::WindowBlocked;
        // The box that blocks the panel is about to be mapped; it waits for its answer,
        // which a bigger or a minimised box would not change.
        if (QWindow* box = QGuiApplication::modalWindow(); box && panelBlocked_) x11::offerClosingOnly(*box);
        restack();
        break;
    default:
        break;
    }
    return false;
}

void WindowArrangement::Rules::bringForward(std::uint32_t time) {
    // Until the board is first shown, start-up is about to make it the active window.
    if (!boardShown_) return;
    // The panel comes back as a click on the board brings it, but the board is to have the
    // keyboard: a panel that asked for it too, or was raised, would get it from some window
    // managers, as its request comes when it is mapped, after the board's. Activating the
    // board brings it forward, and the panel stays above it.
    panel_.setAttribute(Qt::WA_ShowWithoutActivating);
    toolkit::runGuarded([this] { bcontrol_.showIfHidden(); });
    panel_.setAttribute(Qt::WA_ShowWithoutActivating, false);
    activateBoard(time);
    keepKeyboardOnBoard(time);
}

// Some window managers give the keyboard to the panel that comes back with the board after
// the board had it (icewm, fluxbox): once they have done, the board is given it again, on
// the same wish of the user's, unless the operator has chosen the panel meanwhile.
void WindowArrangement::Rules::keepKeyboardOnBoard(std::uint32_t time) {
    const std::uint32_t panelTime = x11::userTime(panel_);
    QTimer::singleShot(windowManagerHasDone, this, [this, time, panelTime] {
        // A board minimised meanwhile stays down.
        if (QApplication::activeWindow() == &panel_ && x11::userTime(panel_) == panelTime && !board_.isMinimized() &&
            !x11::isMinimized(board_)) {
            activateBoard(time);
        }
    });
}

void WindowArrangement::Rules::activateBoard(std::uint32_t time) {
    // With no window manager the program stacks its windows itself, the panel on top.
    if (!x11::windowManagerRuns(board_)) {
        board_.raise();
        panel_.raise();
    }
    // The panel carries the time of the last event the program saw in it, which may be
    // later than the start that asked: a window manager that prevents focus stealing
    // would then refuse the board's request as older than the panel's.
    const std::uint32_t panelTime = x11::userTime(panel_);
    if (panelTime != 0 && std::int32_t(panelTime - time) > 0) time = panelTime;
    x11::activate(board_, time);
}

// Window managers differ on whether a window transient for the group goes down and comes
// back with the board; the program asks for it where the window manager offers a minimise
// for the panel. Some offer none (mutter, for a window without a taskbar entry), or take the
// panel down with the board but leave it down when the board comes back (muffin). A closed
// panel stays hidden.
void WindowArrangement::Rules::boardStateChanged() {
    if (panelWithBoard_) {
        showPanelOnceWithdrawn();
        return;
    }
    if (panel_.isHidden()) return;
    // Qt takes a window it was asked to minimise for minimised until the window manager says
    // otherwise, which one that refused says never: shown again, the panel would be mapped
    // at once, before it says the states it is to be mapped with.
    if (board_.isMinimized() && !panel_.isMinimized() && !x11::refusesAction(panel_, "_NET_WM_ACTION_MINIMIZE")) {
        panel_.showMinimized();
    }
    if (!board_.isMinimized() && panel_.isMinimized()) panel_.showNormal();
    if (!board_.isMinimized()) keepKeyboardOnBoard(x11::userTime(board_));
    QTimer::singleShot(windowManagerHasDone, this, [this] { followBoard(); });
}

// Once the window manager has done what it does with the panel, and says so in its WM_STATE
// or _NET_WM_STATE: a panel it left on screen is hidden (withdrawn) with the minimised board,
// and one it left minimised beside the restored board is withdrawn, to be mapped again.
void WindowArrangement::Rules::followBoard() {
    if (panel_.isHidden() || board_.isMinimized() == x11::isMinimized(panel_)) return;
    // Qt maps a window it takes for minimised as soon as it is told otherwise, before it
    // says the states the panel is to be mapped with; so it is told while still mapped.
    panel_.setWindowState(panel_.windowState() & ~Qt::WindowMinimized);
    hidePanel();
    panelWithBoard_ = true;
    showPanelOnceWithdrawn();
}

// Mapped before the window manager has let go of it, the panel could lose the states it
// says again when it is shown, which the window manager clears as it lets go.
void WindowArrangement::Rules::showPanelOnceWithdrawn() {
    if (!panelWithBoard_ || board_.isMinimized() || !x11::isWithdrawn(panel_)) return;
    // The restored board keeps the keyboard.
    x11::showNormalWithoutFocus(panel_);
}

// Shown again, the panel comes back where it was.
void WindowArrangement::Rules::hidePanel() {
    const QPoint place = panel_.geometry().topLeft();
    panel_.hide();
    // A place the program gives is one the window manager keeps when the panel is shown
    // again; those that place it anew anyway are corrected once it is on screen.
    panel_.windowHandle()->setPosition(place);
    panelPlace_ = place;
}

void WindowArrangement::Rules::putPanelBack() {
    if (!panelPlace_) return;
    if (panel_.geometry().topLeft() != *panelPlace_) panel_.windowHandle()->setPosition(*panelPlace_);
    panelPlace_.reset();
}

void WindowArrangement::Rules::restack() {
    const bool above = QGuiApplication::applicationState() == Qt::ApplicationActive && !panelBlocked_;
    if (panel_.isHidden() || above == panelAbove_) return;
    panelAbove_ = above;
    x11::setState(panel_, "_NET_WM_STATE_ABOVE", above);
    // Out of the top layer, a window manager may put it over everything else in the normal
    // one; it belongs just above the board, where other programs may cover it.
    if (above) return;
    x11::stackAbove(panel_, board_);
    restacksLeft_ = 3;
}

// A window manager may move the panel between layers after it has read the restack that
// came with the move, and so put it over every normal window after all: once it has taken
// the panel out of the top layer, the panel is asked back just above the board until it is
// seen there, a few times at most. Some never lower it on a program's request (mutter).
void WindowArrangement::Rules::keepPanelJustAboveBoard() {
    if (panelAbove_ || restacksLeft_ == 0 || panel_.isHidden()) return;
    if (x11::hasState(panel_, "_NET_WM_STATE_ABOVE")) return;
    if (x11::stackedDirectlyAbove(panel_, board_)) {
        restacksLeft_ = 0;
        return;
    }
    --restacksLeft_;
    x11::stackAbove(panel_, board_);
}

// The panel is no modal box: a window manager that takes a window transient for the group
// for one (icewm) would keep the keyboard from the board while the panel is shown.
void WindowArrangement::Rules::keepPanelModeless() {
    if (!panel_.isHidden() && x11::hasState(panel_, "_NET_WM_STATE_MODAL")) {
        x11::setState(panel_, "_NET_WM_STATE_MODAL", false);
    }
}
