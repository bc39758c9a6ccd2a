#include "app/window_arrangement.h"

#include <windows.h>

#include <optional>

#include "toolkit/guard.h"
#include "toolkit/win32/form_window.h"

// Both forms are owned by the application's hidden window, which carries the program's one
// taskbar entry. An owner minimised by its system command (the taskbar's, or ours) hides the
// windows it owns and shows those it hid again when it is restored, so minimising the program
// is minimising that window: the board's minimise is turned into that command, and a panel
// the operator had closed is not among those brought back. ShowWindow alone would minimise
// the owner and leave both forms on screen.
class WindowArrangement::Rules {
public:
    Rules(Tscorboard& board, Tbcontrol& panel);
    void start();
    void bringForward();

private:
    std::optional<LRESULT> boardMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> panelMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void restack();
    void placePanelJustAboveBoard();

    Tscorboard& scorboard_;
    Tbcontrol& bcontrol_;
    HWND board_;  // their windows
    HWND panel_;
    bool programActive_ = true;  // the program is the active one (WM_ACTIVATEAPP)
    bool boxOpen_ = false;       // one of our modal boxes, which disables both forms
    bool panelOnTop_ = true;     // in the top layer: the panel is made stay-on-top
};

WindowArrangement::WindowArrangement(Tscorboard& board, Tbcontrol& panel)
    : rules_(std::make_unique<Rules>(board, panel)) {}

WindowArrangement::~WindowArrangement() = default;

void WindowArrangement::start() { rules_->start(); }

void WindowArrangement::bringForward(std::uint32_t) { rules_->bringForward(); }

namespace {

// What the board posts itself once the application's window has been restored, for the
// board to take the keyboard once Windows has shown the forms again.
constexpr UINT activateBoardMessage = WM_APP + 1;

bool isMinimise(WPARAM command) { return (command & 0xFFF0) == SC_MINIMIZE; }

}  // namespace

WindowArrangement::Rules::Rules(Tscorboard& board, Tbcontrol& panel)
    : scorboard_(board),
      bcontrol_(panel),
      board_(toolkit::win32::window(board)),
      panel_(toolkit::win32::window(panel)) {
    // The board opens on the monitor of the active window, which may be one of our boxes.
    toolkit::win32::setMonitorOf(scorboard_, [] { return GetActiveWindow(); });
    scorboard_.setShowPanel([this] { bcontrol_.Show(); });
    toolkit::win32::setMessageHook(scorboard_, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return boardMessage(message, wParam, lParam);
    });
    toolkit::win32::setMessageHook(bcontrol_, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return panelMessage(message, wParam, lParam);
    });
}

// The panel goes up first, so its shown handler starts the game clock before the board is
// drawn; then the board, which becomes the active window, the panel above it. A start asked
// to be maximised (a shortcut's "Run: Maximized") maximises the board, the main window; one
// asked to be minimised starts the whole program minimised, as its taskbar entry alone.
void WindowArrangement::Rules::start() {
    bcontrol_.Show();
    STARTUPINFOW asked{};
    asked.cb = sizeof asked;
    GetStartupInfoW(&asked);
    const WORD show = (asked.dwFlags & STARTF_USESHOWWINDOW) ? asked.wShowWindow : WORD(SW_SHOWNORMAL);
    switch (show) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        scorboard_.showIfHidden();
        SendMessageW(toolkit::win32::applicationWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case SW_SHOWMAXIMIZED:
        scorboard_.Show();
        ShowWindow(board_, SW_SHOWMAXIMIZED);
        break;
    default:
        scorboard_.Show();
        break;
    }
}

std::optional<LRESULT> WindowArrangement::Rules::boardMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    case WM_SYSCOMMAND:
        if (!isMinimise(wParam)) break;
        SendMessageW(toolkit::win32::applicationWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return 0;
    case WM_SHOWWINDOW:
        if (wParam && lParam == SW_PARENTOPENING) PostMessageW(board_, activateBoardMessage, 0, 0);
        break;
    case activateBoardMessage:
        SetForegroundWindow(board_);
        return 0;
    case WM_ACTIVATEAPP:
        programActive_ = wParam != FALSE;
        restack();
        break;
    case WM_ENABLE:
        boxOpen_ = wParam == FALSE;
        restack();
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<LRESULT> WindowArrangement::Rules::panelMessage(UINT message, WPARAM, LPARAM) {
    if (message != WM_CLOSE) return std::nullopt;
    // Closing the panel hides it where it is; it comes back there. The keyboard stays with
    // the program's other window rather than going to whatever lies below.
    const bool hadKeyboard = GetActiveWindow() == panel_;
    ShowWindow(panel_, SW_HIDE);
    if (hadKeyboard && IsWindowVisible(board_)) SetForegroundWindow(board_);
    return 0;
}

// The panel is in the top layer while the program is active and no box of ours is open;
// otherwise directly above the board, where other programs' windows, and the box, may cover it.
void WindowArrangement::Rules::restack() {
    const bool onTop = programActive_ && !boxOpen_;
    if (onTop == panelOnTop_) return;
    panelOnTop_ = onTop;
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(panel_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    if (!onTop) placePanelJustAboveBoard();
}

// Windows stacks a window below the one it is placed after: the panel goes after the window
// directly above the board, or to the top of the normal layer where the board is topmost of it
// (a window placed after one of the top layer would join that layer).
void WindowArrangement::Rules::placePanelJustAboveBoard() {
    HWND above = GetWindow(board_, GW_HWNDPREV);
    if (above == panel_) return;
    if (!above || (GetWindowLongPtrW(above, GWL_EXSTYLE) & WS_EX_TOPMOST)) above = HWND_TOP;
    SetWindowPos(panel_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// As a click on the board, and the board takes the keyboard, which the later start has let
// this program take; a minimised program is restored first, as from its taskbar entry, which
// brings back the forms its minimise hid. While one of our boxes is open, the box takes it.
void WindowArrangement::Rules::bringForward() {
    const HWND application = toolkit::win32::applicationWindow();
    if (IsIconic(application)) SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    toolkit::runGuarded([this] { bcontrol_.showIfHidden(); });
    SetForegroundWindow(boxOpen_ ? GetLastActivePopup(application) : board_);
}
