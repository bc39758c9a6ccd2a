#pragma once
// What reaches a form's window in the Win32 face: its client area's pixels as the system
// holds them, read back through the window's own device context; and what a window draws.

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "raster/image.h"
#include "toolkit/win32/form_window.h"

namespace testsupport::win32 {

// `width` x `height` pixels as `draw` puts them into a memory device context; each opaque, as
// a composed one is.
template <class Draw>
raster::Image drawnPixels(int width, int height, Draw draw) {
    raster::Image drawn(width, height);
    const HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = SelectObject(dc, bitmap);
    draw(dc);
    GdiFlush();
    std::memcpy(drawn.pixels.data(), bits, drawn.pixels.size() * sizeof(raster::Pixel));
    for (raster::Pixel& p : drawn.pixels) p |= 0xFF000000u;
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return drawn;
}

// The client area's colours, as the system holds them.
inline raster::Image shownPixels(const toolkit::Form& form) {
    const HWND window = toolkit::win32::window(form);
    RECT client{};
    GetClientRect(window, &client);
    const HDC windowDc = GetDC(window);
    raster::Image shown = drawnPixels(int(client.right), int(client.bottom), [&](HDC copy) {
        BitBlt(copy, 0, 0, int(client.right), int(client.bottom), windowDc, 0, 0, SRCCOPY);
    });
    ReleaseDC(window, windowDc);
    return shown;
}

// The first point at which `shown` differs from `composed` outside every control of the form
// (the system's buttons and edit boxes lie over the form's surface), or none.
inline std::optional<std::pair<int, int>> firstDifference(const toolkit::Form& form, const raster::Image& shown,
                                                          const raster::Image& composed) {
    std::vector<RECT> controls;
    const HWND window = toolkit::win32::window(form);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        if (IsWindowVisible(child)) controls.push_back(r);
    }
    for (int y = 0; y < std::min(shown.height, composed.height); ++y)
        for (int x = 0; x < std::min(shown.width, composed.width); ++x) {
            const POINT at{x, y};
            if (std::any_of(controls.begin(), controls.end(), [&](const RECT& r) { return PtInRect(&r, at); }))
                continue;
            if (shown.at(x, y) != composed.at(x, y)) return std::pair{x, y};
        }
    return std::nullopt;
}

}  // namespace testsupport::win32
