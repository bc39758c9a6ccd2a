// The notice: Windows' task dialog (common controls 6, which the manifest asks for), with no
// icon and one "OK".
#include <windows.h>
// windows.h first: the common controls' header builds on its types.
#include <commctrl.h>

#include <system_error>

#include "toolkit/application_title.h"
#include "toolkit/message_box.h"
#include "toolkit/monitor_rule.h"
#include "toolkit/win32/modal_box.h"
#include "toolkit/win32/wide.h"

namespace toolkit {
namespace {

raster::Rect rect(const RECT& r) { return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)}; }

// Esc asks the box for IDCANCEL, which Wine's task dialog ignores where it has no "Cancel"
// button of its own: the close button's WM_CLOSE, which closes it everywhere, stands in for it.
LRESULT CALLBACK escapeCloses(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
        return SendMessageW(box, WM_CLOSE, 0, 0);
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(box, escapeCloses, id);
    return DefSubclassProc(box, message, wParam, lParam);
}

// Centred in the work area of the monitor nearest the window that opened the box (the
// panel, when one of its buttons did), before the box is first drawn.
void centre(HWND box, HWND opener) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const HMONITOR nearest = opener ? MonitorFromWindow(opener, MONITOR_DEFAULTTONEAREST)
                                    : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    RECT frame;
    if (!GetMonitorInfoW(nearest, &monitor) || !GetWindowRect(box, &frame)) return;
    const raster::Rect size = rect(frame);
    const Point at = centredIn(rect(monitor.rcWork), size.width, size.height);
    SetWindowPos(box, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HRESULT CALLBACK created(HWND box, UINT notification, WPARAM, LPARAM, LONG_PTR opener) {
    if (notification != TDN_CREATED) return S_OK;
    SetWindowSubclass(box, escapeCloses, 0, 0);
    centre(box, HWND(opener));
    return S_OK;
}

}  // namespace

void showNotice(StringView text) {
    const win32::ModalScope modal;
    const String shown = shownBoxText(text, win32::BoxMeasure());
    const String title = applicationTitle();
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = modal.owner();
    // Esc and the close button close it as "OK" does.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = win32::wide(title);
    config.pszContent = win32::wide(shown);
    config.nDefaultButton = IDOK;
    config.pfCallback = created;
    config.lpCallbackData = LONG_PTR(modal.opener());
    // How it was closed is not asked: every way means the same.
    const HRESULT result = TaskDialogIndirect(&config, nullptr, nullptr, nullptr);
    if (FAILED(result)) throw std::system_error(int(result), std::system_category(), "the notice could not be shown");
}

}  // namespace toolkit
