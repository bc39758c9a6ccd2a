#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "tests/toolkit/label_fixture.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/qt/font.h"
#include "toolkit/qt/glyph_shapes.h"

namespace toolkit {
namespace {

using testsupport::black;
using testsupport::grey;
using testsupport::LabelGlyphTest;
using testsupport::LabelTest;
using testsupport::white;

// A label that follows an edit box learns what each change took and brought instead of
// searching the whole text for ampersands again. However an ampersand comes or goes, at
// either end of a change, it keeps exactly what a label given the whole text keeps.
TEST_F(LabelTest, ALabelFollowingItsChangesKeepsWhatTheWholeTextGives) {
    const raster::Rect box{10, 10, 300, 40};
    const String pad(3000, u'o');  // far more than the box keeps on either side
    using Step = std::function<void(Edit&)>;
    const auto at = [](qsizetype position, const char* typed) {
        return [=](Edit& e) {
            e.setCursorPosition(position < 0 ? Edit::Position(e.text().size()) : position), e.insert(fromUtf8(typed));
        };
    };
    const auto pasteOver = [](qsizetype start, qsizetype length, const char* pasted) {
        return [=](Edit& e) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
            e.setSelection(start < 0 ? Edit::Position(e.text().size()) + start : start, length), e.paste();
        };
    };
    const struct {
        const char* what;
        Step step;
    } steps[] = {
        {"& typed at the start, marking the first character", at(0, "&")},
        {"a second & typed at the start, a shown ampersand", at(0, "&")},
        {"a lone & typed at the end", at(-1, "&")},
        {"a character typed after it, marked", at(-1, "x")},
        {"that character taken back, the & lone again", [](Edit& e) { e.setCursorPosition(e.text().size()), e.del(); }},
        {"the lone & at the end deleted", [](Edit& e) { e.setCursorPosition(e.text().size() - 1), e.del(); }},
        {"the first & deleted", [](Edit& e) { e.setCursorPosition(0), e.del(); }},
        {"a paste ending in & over a selection starting with one", pasteOver(0, 2, "o&&&")},
        {"a paste starting with & over the end", pasteOver(-3, 3, "&&x&")},
        {"an & typed in the middle, shown", at(3000 + 4, "&")},
        {"undone", [](Edit& e) { e.undo(); }},
        {"done again", [](Edit& e) { e.undo(); }},
        {"a paste of one & over the middle's marks", pasteOver(3000, 12, "&")},
        {"the whole text given anew", [&](Edit& e) { e.setText(pad + u"&Mid&&dle" + pad); }},
        {"the whole text typed over", [](Edit& e) { e.selectAll(), e.insert(u"&Home"); }},
        {"a long text with marks pasted over all of it",
         [&](Edit& e) {
             QGuiApplication::clipboard()->setText(QString::fromStdU16String(pad + u"M&id&&dle" + pad));
             e.selectAll(), e.paste();
         }},
    };
    for (Alignment alignment : {Alignment::Centre, Alignment::Left}) {
        LabelStyle style{.font = {"DejaVu Sans", 18}, .colour = white, .background = black, .alignment = alignment};
        const String start = pad + u"Middle" + pad;
        auto* follower = form.add<Label>(box, style, start);
        auto* whole = form.add<Label>(box, style, start);
        Edit edit(form, box, EditStyle{}, start);
        edit.setOnChange([&](const TextChange& change) {
            follower->setText(edit.text(), change);
            whole->setText(edit.text());
        });
        for (const auto& s : steps) {
            s.step(edit);
            ASSERT_EQ(follower->text(), whole->text()) << s.what;
            ASSERT_EQ(follower->textWidth(), whole->textWidth()) << s.what;
        }
    }
}

// A label draws its glyphs from shapes Qt drew once, each at its place within a pixel: it
// must look as Qt drawing the line itself does, at a clock's size (outlines) as at a
// panel's (hinted glyphs).
TEST_F(LabelGlyphTest, ATextLooksAsQtDrawsIt) {
    const struct {
        const char* face;
        int height;
        const char* text;
    } cases[] = {
        {"DejaVu Sans", 200, "07:59"},
        {"DejaVu Sans", 150, "1:30"},
        {"DejaVu Sans Mono", 61, "Home Team 12"},
        {"DejaVu Sans", 23, "Visitor & co"},
        {"DejaVu Sans", 11, "Period 4, minute 2"},
    };
    for (const auto& c : cases) {
        LabelStyle style{.font = {c.face, c.height}, .colour = white, .background = black, .showAccelChar = false};
        auto* label = form.add<Label>(raster::Rect{17, 9, 960, 240}, style, fromUtf8(c.text));
        const raster::Image drawn = composeAll();
        QImage expected(1000, 260, QImage::Format_RGB32);
        expected.fill(QColor::fromRgb(grey));
        {
            QPainter painter(&expected);
            painter.fillRect(17, 9, 960, 240, Qt::black);
            painter.setFont(qt::qfont(label->font()));
            painter.setPen(Qt::white);
            painter.drawText(QPointF(17, 9 + QFontMetricsF(qt::qfont(label->font())).ascent()),
                             QString::fromUtf8(c.text));
        }
        int worst = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x)
                worst = std::max(worst, std::abs(int(drawn.at(x, y) & 0xFF) - int(expected.pixel(x, y) & 0xFF)));
        EXPECT_LE(worst, 2) << c.text << " at " << c.height << " pixels";
        label->setVisible(false);
    }
}

// Names in every script keep adding shapes; what is kept for them stays bounded.
TEST_F(LabelGlyphTest, TheKeptShapesStayWithinTheirBudget) {
    auto* label = form.add<Label>(raster::Rect{0, 0, 1000, 200}, LabelStyle{.font = {"DejaVu Sans", 100}}, u"");
    for (char16_t first = 0x100; first < 0x2000; first += 32) {
        String text;
        for (char16_t c = first; c < first + 32; ++c) text += c;
        label->setText(text);
        ASSERT_LE(keptGlyphShapeBytes(), glyphShapeBudgetBytes) << "after U+" << std::hex << int(first);
    }
}

}  // namespace
}  // namespace toolkit
