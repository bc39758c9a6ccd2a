#pragma once
// A form's figures shown at their widest: each glyph whole in its box, as the form composes it.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/form_fixture.h"
#include "toolkit/label.h"
#include "toolkit/qt/font.h"

namespace testsupport {

struct Figure {
    toolkit::Label* label;
    const char* widest;   // the widest text the figure shows
    int coveredRows = 0;  // device rows at the top of the box that a later component paints over
};

// The first and last row of `box` in which two compositions of the form differ; {-1, -1}
// if they do not.
inline std::pair<int, int> rowsThatDiffer(const raster::Image& a, const raster::Image& b, const raster::Rect& box) {
    std::pair rows{-1, -1};
    for (int y = box.y; y < box.bottom(); ++y)
        for (int x = box.x; x < box.right(); ++x)
            if (a.at(x, y) != b.at(x, y)) {
                if (rows.first < 0) rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

// At 96 dots per inch and at 1.5 times that, each figure shows its widest text whole: all
// the rows its glyphs' ink covers are in the box, clear of its bottom edge, and drawn on the
// composed form but for the figure's covered rows, and the text is no wider than the box.
inline void expectFiguresWhole(toolkit::Form& form, std::initializer_list<Figure> figures) {
    for (double ratio : {1.0, 1.5}) {
        form.setRatio(ratio);
        for (const Figure& f : figures) f.label->setText(u"");
        const raster::Image bare = testsupport::composeWhole(form);
        for (const Figure& f : figures) f.label->setText(toolkit::fromUtf8(f.widest));
        const raster::Image shown = testsupport::composeWhole(form);
        for (const Figure& f : figures) {
            const raster::Rect& box = f.label->box();
            const QFontMetrics metrics(toolkit::qt::qfont(f.label->font()));
            const QRect glyphs = metrics.tightBoundingRect(f.widest);
            const int baseline = box.y + metrics.ascent();
            const std::pair glyphRows{baseline + glyphs.top(), baseline + glyphs.bottom()};
            const std::string what = std::string(f.widest) + " in " + std::to_string(box.width) + " x " +
                                     std::to_string(box.height) + " at " + ::testing::PrintToString(ratio);
            EXPECT_GE(glyphRows.first, box.y) << what;
            EXPECT_LT(glyphRows.second, box.bottom() - 1) << what;
            const std::pair shownRows{std::max(glyphRows.first, box.y + f.coveredRows), glyphRows.second};
            EXPECT_EQ(rowsThatDiffer(bare, shown, box), shownRows) << what;
            EXPECT_LE(f.label->textWidth(), box.width) << what;
        }
    }
}

}  // namespace testsupport
