/*
 * Drives an Edit through its Qt widget with real key clicks, clipboard pastes, input-method events
 * and accessibility calls, and compares grabbed pixels. A separate test checks EditLayout, which
 * lays out only a window of a very long text around a position.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

#include "tests/support/form_fixture.h"
#include "toolkit/edit.h"
#include "toolkit/qt/edit_layout.h"
#include "toolkit/qt/widgets.h"

namespace toolkit {
namespace {

// The form holds a filled box under test and an empty one that can take the focus away.
struct QtEditTest : testsupport::GreyForm<300, 100> {
    Edit* edit = form.add<Edit>(raster::Rect{10, 10, 120, 23}, EditStyle{}, u"Home team");
    Edit* other = form.add<Edit>(raster::Rect{10, 40, 120, 23}, EditStyle{}, u"");
    // Filled from the change handler, so tests can count how many changes one action reported.
    std::vector<String> changes;  // the text each time the handler ran

    QtEditTest() {
        edit->setOnChange([this](const TextChange&) { changes.push_back(String(edit->text())); });
        form.showIfHidden();
        toolkit::qt::widget(form).activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&toolkit::qt::widget(form)));
        // The edit needs the focus and an active window, or key clicks would not reach it.
        edit->setFocus();
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&qt::widget(*edit), Qt::Key(k), modifiers);
    }
    QImage shown(Edit& box) { return qt::widget(box).grab().toImage(); }
};

TEST_F(QtEditTest, CtrlBackspaceTakesAWord) {
    key(Qt::Key_End);
    // From the end of "Home team" this removes "team" but keeps the space before it.
    key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), u"Home ");
}

TEST_F(QtEditTest, PastesOnlyPlainText) {
    // setMimeData gives the clipboard ownership of this object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setHtml("<b>bold</b>");
    data->setText("A\tB & <i>");
    QGuiApplication::clipboard()->setMimeData(data);
    edit->selectAll();
    edit->paste();
    // The HTML is dropped, and the tab, ampersand and angle brackets arrive literally.
    EXPECT_EQ(edit->text(), u"A\tB & <i>");
}

TEST_F(QtEditTest, AnInputMethodComposesWithoutChangingTheTextUntilItCommits) {
    key(Qt::Key_End);
    // A preedit string with a visible cursor at offset 2. It is only composition, so the text and
    // the change list must stay untouched.
    QInputMethodEvent composing(QString::fromUtf8("تی"), {{QInputMethodEvent::Cursor, 2, 1}});
    QCoreApplication::sendEvent(&qt::widget(*edit), &composing);
    EXPECT_EQ(edit->text(), u"Home team");
    EXPECT_TRUE(changes.empty());
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("تیم"));
    QCoreApplication::sendEvent(&qt::widget(*edit), &commit);
    EXPECT_EQ(edit->text(), u"Home teamتیم");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(qt::widget(*edit).inputMethodQuery(Qt::ImSurroundingText).toString().toStdU16String(), edit->text());
    // 9 characters of "Home team" plus the 3 committed leave the cursor at 12.
    EXPECT_EQ(qt::widget(*edit).inputMethodQuery(Qt::ImCursorPosition).toInt(), 12);
}

TEST_F(QtEditTest, AScreenReaderReadsAndWritesTheText) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&qt::widget(*edit));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_EQ(reader->text(QAccessible::Value), "Home team");
    ASSERT_NE(reader->textInterface(), nullptr);
    // Nine UTF-16 units. text(5, 9) takes the offsets from start to end.
    EXPECT_EQ(reader->textInterface()->characterCount(), 9);
    EXPECT_EQ(reader->textInterface()->text(5, 9), "team");
    // Replacing "Home" must pass through the edit's own change path, reporting exactly one change.
    reader->editableTextInterface()->replaceText(0, 4, "Away");
    EXPECT_EQ(edit->text(), u"Away team");
    EXPECT_EQ(changes.size(), 1u);
}

// A box shows the same pixels for the end of a long text as for a short one that ends alike:
// only what it can show is laid out, and nothing of the rest leaks in.
TEST_F(QtEditTest, ALongTextShowsWhereTheCaretIsAsAShortOneWould) {
    const String end = u"Polo تیم team, Water polo واترپلو team";  // wider than the box
    String book;
    while (book.size() < (1 << 20)) book += u"Water polo واترپلو ";
    other->setFocus();  // drawn without focus: no caret to blink
    edit->setText(book + end);
    const QImage long_ = shown(*edit);
    edit->setText(end);
    const QImage short_ = shown(*edit);
    // The right third of the box: the end of either text, against the box's right edge.
    const QRect right(long_.width() * 2 / 3, 0, long_.width() / 3, long_.height());
    // Pixel equality shows the prefix neither shifted nor bled into the visible end.
    EXPECT_EQ(long_.copy(right), short_.copy(right));
}

// The columns where a box's text has ink, inside its frame.
std::pair<int, int> inkColumns(const QImage& image) {
    // Starting with left past right means a box without ink yields left > right, which the
    // ASSERT_LE in the test stops on.
    int left = image.width(), right = -1;
    // A 4-pixel border is skipped so the frame is not counted as ink. Only pixels darker than grey
    // 100 count.
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            if (qGray(image.pixel(x, y)) < 100) left = std::min(left, x), right = std::max(right, x);
        }
    }
    return {left, right};
}

TEST_F(QtEditTest, TextsShorterThanTheBoxLieAsItsAlignmentSays) {
    const struct {
        const char* what;
        EditStyle style;
    } boxes[] = {
        {"left", {}},
        {"centred", {.alignment = toolkit::Alignment::Centre}},
        {"right-justified, right to left", {.alignment = toolkit::Alignment::Right, .rightToLeft = true}},
    };
    std::vector<std::pair<int, int>> margins;
    for (const auto& b : boxes) {
        // Each box lives only for its loop pass.
        Edit box(form, raster::Rect{140, 10, 120, 23}, b.style, u"480");
        qt::widget(box).show();
        const QImage image = qt::widget(box).grab().toImage();
        const auto [left, right] = inkColumns(image);
        ASSERT_LE(left, right) << b.what;
        // Stores the blank columns on each side of the ink.
        margins.push_back({left, image.width() - 1 - right});
    }
    // In the 120-pixel box, left text hugs the left edge, centred text has margins within 2 pixels
    // of each other, and right-justified text mirrors the left case.
    EXPECT_LT(margins[0].first, 8);
    EXPECT_GT(margins[0].second, 60);
    EXPECT_LE(std::abs(margins[1].first - margins[1].second), 2);
    EXPECT_GT(margins[2].first, 60);
    EXPECT_LT(margins[2].second, 8);
}

TEST(EditLayoutTest, LaysOutOnlyAroundThePositionAndNeverSplitsAPair) {
    String text(1 << 20, u'x');
    text[499] = 0xD83C, text[500] = 0xDFCA;  // one character in two halves
    EditLayout layout;
    layout.layOut(text, 400, 18, QFont(), Qt::LeftToRight);  // 18 pixels reach 100 characters
    // 100 characters each side of position 400 would span 300 to 500. Index 500 is the second half
    // of the pair at 499, so the end moves to 501.
    EXPECT_EQ(layout.start(), 300);
    EXPECT_EQ(layout.end(), 501);  // not 500, inside the pair
    EXPECT_FALSE(layout.reachesLeftEnd());
    EXPECT_FALSE(layout.reachesRightEnd());
    EXPECT_LT(layout.x(400), layout.x(401));
    EXPECT_EQ(layout.positionAt(layout.x(450)), 450);
    // Stepping from 499 skips the whole pair.
    EXPECT_EQ(layout.next(499, false), 501);
}

}  // namespace
}  // namespace toolkit
