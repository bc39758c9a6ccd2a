#include <gtest/gtest.h>

#include "tests/toolkit/line_ink.h"

namespace toolkit {
namespace {

using testsupport::inkColumns;
using testsupport::inkOf;
using testsupport::inkRows;

// GDI's underline keeps the word shaped as it is, joined, and lies under the marked letter
// alone: in Persian, the first letter at the right end.
TEST(Win32ShapedLine, AnUnderlinedPersianLetterKeepsItsWordJoined) {
    const Font font({"B Titr", 29, 700, Charset::Arabic}, 1.0);
    const String word = u"تیم";
    const int width = ShapedLine(font, word, {}, false).width();
    const auto plain = inkOf(font, word), marked = inkOf(font, word, false, {0});
    raster::Coverage extra(plain.ink.width, plain.ink.height);
    for (std::size_t i = 0; i < extra.values.size(); ++i) {
        ASSERT_GE(marked.ink.values[i], plain.ink.values[i]) << "the glyphs changed";
        extra.values[i] = std::uint8_t(marked.ink.values[i] - plain.ink.values[i]);
    }
    const auto [from, to] = inkColumns(extra);
    ASSERT_GE(from, 0) << "no underline";
    EXPECT_GT(from, plain.margin + width / 2);
    EXPECT_LT(to, plain.margin + width);
    const auto [top, bottom] = inkRows(extra);
    EXPECT_GT(top, plain.margin + font.lineHeight() / 2);
    EXPECT_LT(bottom - top, 4);
}

}  // namespace
}  // namespace toolkit
