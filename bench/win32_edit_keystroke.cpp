// What a keystroke at the end of the name box costs on Windows: a character typed into the
// panel's Edit1 holding 1 MiB and 10 MiB of text, then its repaint, the median of several
// against the goal of 1 ms. Google Benchmark has no mingw build here, so
// this program keeps its own clock. Run it under Wine:
//   tests/win32/wine.sh run STATE build/windows/bench/win32_edit_keystroke.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/win32/form_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void runPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void measure(toolkit::Form& form, toolkit::Edit& edit, std::size_t size, int runs) {
    toolkit::String text;
    text.reserve(size);
    while (text.size() < size) text += u"Water polo واترپلو ";
    text.resize(size);
    const Clock::time_point set = Clock::now();
    edit.setText(text);
    runPending();
    std::printf("%zu units: setText %.0f ms\n", size, ms(Clock::now() - set));
    const HWND box = toolkit::win32::window(edit);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        edit.setCursorPosition(toolkit::Edit::Position(edit.text().size()));
        UpdateWindow(box);
        const Clock::time_point start = Clock::now();
        SendMessageW(box, WM_CHAR, L'x', 1);
        UpdateWindow(box);  // the repaint the keystroke asked for
        times.push_back(ms(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    std::printf("%zu units: keystroke median %.2f ms (min %.2f, max %.2f, %d runs), goal 1 ms\n", size,
                times[times.size() / 2], times.front(), times.back(), runs);
    (void)form;
}

}  // namespace

int main() {
    toolkit::Form form;
    form.setClientSize(204, 100);
    form.setFormFont({"Segoe UI", 12, 400, toolkit::Charset::Default});
    auto* edit = form.add<toolkit::Edit>(raster::Rect{20, 8, 77, 23}, toolkit::EditStyle{}, u"Home team1");
    form.Show();
    runPending();
    edit->setFocus();
    measure(form, *edit, 12, 9);
    measure(form, *edit, std::size_t(1) << 20, 9);
    measure(form, *edit, std::size_t(10) << 20, 9);
    return 0;
}
