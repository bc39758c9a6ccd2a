// The error box: Windows' own message box, with the stop icon and one "OK".
#include <windows.h>

#include "toolkit/application_title.h"
#include "toolkit/box_text.h"
#include "toolkit/message_box.h"
#include "toolkit/win32/wide.h"

namespace toolkit {
namespace {

// The box's text as GDI lays it out in the font Windows gives message boxes.
class Measure : public BoxTextMeasure {
public:
    Measure() : dc_(CreateCompatibleDC(nullptr)) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        before_ = SelectObject(dc_, font_);
    }
    ~Measure() override {
        SelectObject(dc_, before_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    bool isMark(char16_t unit) const override {
        WORD type = 0;
        GetStringTypeW(CT_CTYPE3, reinterpret_cast<const wchar_t*>(&unit), 1, &type);
        return type & C3_NONSPACING;
    }

    int width(StringView word) const override {
        SIZE size{};
        GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(word.data()), int(word.size()), &size);
        return size.cx;
    }

    // The most units that fit, the first half of them from the start and the rest from the end.
    String elidedInMiddle(StringView word, int width) const override {
        std::size_t fits = 0;
        for (std::size_t tooMany = word.size() + 1; tooMany - fits > 1;) {
            const std::size_t kept = (fits + tooMany) / 2;
            (this->width(elided(word, kept)) <= width ? fits : tooMany) = kept;
        }
        return elided(word, fits);
    }

private:
    // `word` keeping `kept` of its units around an ellipsis; neither cut splits a character.
    String elided(StringView word, std::size_t kept) const {
        const std::size_t head = characterStart(word, (kept + 1) / 2, *this);
        const std::size_t tail = characterStart(word, word.size() - kept / 2, *this);
        return String(word.substr(0, head)) + u'\u2026' + String(word.substr(tail));
    }

    HDC dc_;
    HFONT font_;
    HGDIOBJ before_;
};

}  // namespace

// Task-modal and owned by no window: every window of the program takes no input while it is open.
void showErrorBox(StringView text) {
    MessageBoxW(nullptr, win32::wide(shownBoxText(text, Measure())), win32::wide(applicationTitle()),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

}  // namespace toolkit
