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

struct EditTest : testsupport::GreyForm<300, 100> {
    Edit* edit = form.add<Edit>(raster::Rect{10, 10, 120, 23}, EditStyle{}, u"Home team");
    Edit* other = form.add<Edit>(raster::Rect{10, 40, 120, 23}, EditStyle{}, u"");
    std::vector<String> changes;  // the text each time the handler ran

    EditTest() {
        edit->setOnChange([this](const TextChange&) { changes.push_back(String(edit->text())); });
        form.showIfHidden();
        toolkit::qt::widget(form).activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&toolkit::qt::widget(form)));
        edit->setFocus();
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&qt::widget(*edit), Qt::Key(k), modifiers);
    }
    QImage shown(Edit& box) { return qt::widget(box).grab().toImage(); }
};

TEST_F(EditTest, EditsLikeAOneLineEditBox) {
    using Step = std::function<void(EditTest&)>;
    const struct {
        const char* what;
        Step step;
        const char* text;
        qsizetype caret;
    } steps[] = {
        {"the text at load, caret at its start", [](EditTest&) {}, "Home team", 0},
        {"End and type", [](EditTest& t) { t.key(Qt::Key_End), QTest::keyClicks(&qt::widget(*t.edit), "s!"); },
         "Home teams!", 11},
        {"Backspace", [](EditTest& t) { t.key(Qt::Key_Backspace); }, "Home teams", 10},
        {"Ctrl+Backspace takes a word", [](EditTest& t) { t.key(Qt::Key_Backspace, Qt::ControlModifier); }, "Home ", 5},
        {"Home, Shift+Right selects, typing replaces",
         [](EditTest& t) {
             t.key(Qt::Key_Home), t.key(Qt::Key_Right, Qt::ShiftModifier), QTest::keyClicks(&qt::widget(*t.edit), "D");
         },
         "Dome ", 1},
        {"Delete after the caret", [](EditTest& t) { t.key(Qt::Key_Delete); }, "Dme ", 1},
        {"Ctrl+A and cut",
         [](EditTest& t) { t.key(Qt::Key_A, Qt::ControlModifier), t.key(Qt::Key_X, Qt::ControlModifier); }, "", 0},
        {"paste what was cut", [](EditTest& t) { t.key(Qt::Key_V, Qt::ControlModifier); }, "Dme ", 4},
        {"a character beyond 16 bits is one for Backspace",
         [](EditTest& t) { t.edit->insert(u"\U0001F3CA"), t.key(Qt::Key_Backspace); }, "Dme ", 4},
        {"Enter and Escape type nothing", [](EditTest& t) { t.key(Qt::Key_Return), t.key(Qt::Key_Escape); }, "Dme ", 4},
    };
    for (const auto& s : steps) {
        s.step(*this);
        EXPECT_EQ(edit->text(), fromUtf8(s.text)) << s.what;
        EXPECT_EQ(edit->cursorPosition(), s.caret) << s.what;
    }
}

TEST_F(EditTest, OneLevelOfUndoTypingUndoneAsOneAndASecondUndoRedoes) {
    key(Qt::Key_End);
    QTest::keyClicks(&qt::widget(*edit), "1234");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), u"Home team");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), u"Home team1234");

    edit->selectAll();
    edit->del();
    QTest::keyClicks(&qt::widget(*edit), "x");
    edit->undo();  // only the last change comes back: the box keeps no history
    edit->undo();
    EXPECT_EQ(edit->text(), u"x");
    edit->undo();
    EXPECT_EQ(edit->text(), u"");

    edit->setText(u"Polo");
    EXPECT_FALSE(edit->isUndoAvailable());
}

TEST_F(EditTest, TheHandlerRunsOnceForEachChangeWithTheWholeText) {
    key(Qt::Key_End);
    key(Qt::Key_Left);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(changes.empty());  // moving and selecting change nothing
    QTest::keyClicks(&qt::widget(*edit), "ab");
    edit->undo();
    edit->setText(u"Polo");
    edit->setText(u"Polo");
    EXPECT_EQ(changes, (std::vector<String>{u"a", u"ab", u"Home team", u"Polo"}));
}

TEST_F(EditTest, EnteredFromTheKeyboardTheWholeTextIsSelected) {
    other->setFocus();
    QTest::keyClick(&qt::widget(*other), Qt::Key_Backtab);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), u"Home team");
    // A click puts the caret where it lands, and selects nothing.
    QTest::mouseClick(&qt::widget(*other), Qt::LeftButton);
    EXPECT_FALSE(other->hasSelectedText());
}

TEST_F(EditTest, PastesOnlyPlainText) {
    auto* data = new QMimeData;
    data->setHtml("<b>bold</b>");
    data->setText("A\tB & <i>");
    QGuiApplication::clipboard()->setMimeData(data);
    edit->selectAll();
    edit->paste();
    EXPECT_EQ(edit->text(), u"A\tB & <i>");
}

TEST_F(EditTest, AnInputMethodComposesWithoutChangingTheTextUntilItCommits) {
    key(Qt::Key_End);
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
    EXPECT_EQ(qt::widget(*edit).inputMethodQuery(Qt::ImCursorPosition).toInt(), 12);
}

TEST_F(EditTest, AScreenReaderReadsAndWritesTheText) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&qt::widget(*edit));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_EQ(reader->text(QAccessible::Value), "Home team");
    ASSERT_NE(reader->textInterface(), nullptr);
    EXPECT_EQ(reader->textInterface()->characterCount(), 9);
    EXPECT_EQ(reader->textInterface()->text(5, 9), "team");
    reader->editableTextInterface()->replaceText(0, 4, "Away");
    EXPECT_EQ(edit->text(), u"Away team");
    EXPECT_EQ(changes.size(), 1u);
}

// A box shows the same pixels for the end of a long text as for a short one that ends alike:
// only what it can show is laid out, and nothing of the rest leaks in.
TEST_F(EditTest, ALongTextShowsWhereTheCaretIsAsAShortOneWould) {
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
    EXPECT_EQ(long_.copy(right), short_.copy(right));
}

// The columns where a box's text has ink, inside its frame.
std::pair<int, int> inkColumns(const QImage& image) {
    int left = image.width(), right = -1;
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            if (qGray(image.pixel(x, y)) < 100) left = std::min(left, x), right = std::max(right, x);
        }
    }
    return {left, right};
}

TEST_F(EditTest, TextsShorterThanTheBoxLieAsItsAlignmentSays) {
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
        Edit box(form, raster::Rect{140, 10, 120, 23}, b.style, u"480");
        qt::widget(box).show();
        const QImage image = qt::widget(box).grab().toImage();
        const auto [left, right] = inkColumns(image);
        ASSERT_LE(left, right) << b.what;
        margins.push_back({left, image.width() - 1 - right});
    }
    EXPECT_LT(margins[0].first, 8);
    EXPECT_GT(margins[0].second, 60);
    EXPECT_LE(std::abs(margins[1].first - margins[1].second), 2);
    EXPECT_GT(margins[2].first, 60);
    EXPECT_LT(margins[2].second, 8);
}

// In a right-to-left box the arrows go as it reads: Right goes back toward the start.
TEST_F(EditTest, ArrowsInARightToLeftBoxGoAsItReads) {
    Edit box(form, raster::Rect{140, 40, 120, 23},
             EditStyle{.alignment = toolkit::Alignment::Right, .rightToLeft = true}, u"تیم");
    qt::widget(box).show();
    box.setCursorPosition(1);
    QTest::keyClick(&qt::widget(box), Qt::Key_Left);
    EXPECT_EQ(box.cursorPosition(), 2);
    QTest::keyClick(&qt::widget(box), Qt::Key_Right);
    QTest::keyClick(&qt::widget(box), Qt::Key_Right);
    EXPECT_EQ(box.cursorPosition(), 0);
}

TEST(EditLayoutTest, LaysOutOnlyAroundThePositionAndNeverSplitsAPair) {
    QString text(1 << 20, u'x');
    text[500] = QChar(0xD83C), text[501] = QChar(0xDFCA);  // one character in two halves
    EditLayout layout;
    layout.layOut(text, 400, 101, QFont(), Qt::LeftToRight);
    EXPECT_EQ(layout.start(), 299);
    EXPECT_EQ(layout.end(), 502);  // not 501, inside the pair
    EXPECT_FALSE(layout.reachesLeftEnd());
    EXPECT_FALSE(layout.reachesRightEnd());
    EXPECT_LT(layout.x(400), layout.x(401));
    EXPECT_EQ(layout.positionAt(layout.x(450)), 450);
    EXPECT_EQ(layout.next(500, false), 502);
}

}  // namespace
}  // namespace toolkit
