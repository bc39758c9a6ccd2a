#pragma once
// A form's figures shown at their widest: each glyph whole in its box, as the form composes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/form_fixture.h"
#include "tests/toolkit/line_ink.h"
#include "toolkit/label.h"

namespace testsupport {

struct Figure {
    toolkit::Label* label;
    const char* widest;   // the widest text the figure shows
    int coveredRows = 0;  // device rows at the top of the box that a later component paints over
};

// The first and last row of a figure's box in which two compositions of it differ; {-1, -1}
// if they do not.
inline std::pair<int, int> rowsThatDiffer(const raster::Image& a, const raster::Image& b, const raster::Rect& box) {
    std::pair rows{-1, -1};
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                if (rows.first < 0) rows.first = box.y + y;
                rows.second = box.y + y;
                break;
            }
    return rows;
}

// At 96 dots per inch and at 1.5 times that, each figure shows its widest text whole: all
// the rows its glyphs' ink covers are in the box, clear of its bottom edge, and drawn on the
// composed form but for the figure's covered rows, and the text is no wider than the box.
// The glyphs' rows are where the text, shaped alone in the label's font, has ink, drawn from
// the top of the box as the label draws it. Each box is composed on its own, wherever the
// window's client area ends.
inline void expectFiguresWhole(toolkit::Form& form, std::initializer_list<Figure> figures) {
    for (double ratio : {1.0, 1.5}) {
        form.setRatio(ratio);
        for (const Figure& f : figures) {
            raster::Image bare, shown;
            const raster::Rect& box = f.label->box();
            f.label->setText(u"");
            form.compose(bare, box);
            f.label->setText(toolkit::fromUtf8(f.widest));
            form.compose(shown, box);
            const testsupport::LineInk line = testsupport::inkOf(f.label->font(), toolkit::fromUtf8(f.widest));
            const std::pair ink = testsupport::inkRows(line.ink);
            const std::pair glyphRows{box.y + ink.first - line.margin, box.y + ink.second - line.margin};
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
