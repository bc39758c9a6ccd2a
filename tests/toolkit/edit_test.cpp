#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "tests/support/form_fixture.h"
#include "tests/support/input.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"

namespace toolkit {
namespace {

using testsupport::Ctrl;
using testsupport::Key;
using testsupport::Shift;

struct Told {
    std::size_t at;
    String removed, inserted;
    friend bool operator==(const Told&, const Told&) = default;
};

struct EditTest : testsupport::GreyForm<300, 100> {
    Edit* edit = form.add<Edit>(raster::Rect{10, 10, 120, 23}, EditStyle{}, u"Home team");
    Edit* other = form.add<Edit>(raster::Rect{10, 40, 120, 23}, EditStyle{}, u"");
    Button* button = form.add<Button>(raster::Rect{140, 10, 60, 25}, u"set");
    std::vector<String> changes;  // the text each time the handler ran
    std::vector<Told> told;       // and what it was told had changed

    EditTest() {
        edit->setOnChange([this](const TextChange& change) {
            changes.push_back(String(edit->text()));
            told.push_back({change.at, String(change.removed), String(change.inserted)});
        });
        EXPECT_TRUE(testsupport::activate(form));
        edit->setFocus();
    }
    void key(Key k, unsigned modifiers = testsupport::NoModifier) { testsupport::keyClick(*edit, k, modifiers); }
    void type(StringView text) { testsupport::typeText(*edit, text); }
};

TEST_F(EditTest, EditsLikeAOneLineEditBox) {
    using Step = std::function<void(EditTest&)>;
    const struct {
        const char* what;
        Step step;
        const char* text;
        Edit::Position caret;
    } steps[] = {
        {"the text at load, caret at its start", [](EditTest&) {}, "Home team", 0},
        {"End and type", [](EditTest& t) { t.key(Key::End), t.type(u"s!"); }, "Home teams!", 11},
        {"Backspace", [](EditTest& t) { t.key(Key::Backspace); }, "Home teams", 10},
        {"Home, Shift+Right selects, typing replaces",
         [](EditTest& t) { t.key(Key::Home), t.key(Key::Right, Shift), t.type(u"D"); }, "Dome teams", 1},
        {"Delete after the caret", [](EditTest& t) { t.key(Key::Delete); }, "Dme teams", 1},
        {"Ctrl+A and cut", [](EditTest& t) { t.key(Key::A, Ctrl), t.key(Key::X, Ctrl); }, "", 0},
        {"paste what was cut", [](EditTest& t) { t.key(Key::V, Ctrl); }, "Dme teams", 9},
        {"a character beyond 16 bits is one for Backspace",
         [](EditTest& t) { t.edit->insert(u"\U0001F3CA"), t.key(Key::Backspace); }, "Dme teams", 9},
        {"Enter and Escape type nothing", [](EditTest& t) { t.key(Key::Enter), t.key(Key::Escape); }, "Dme teams", 9},
    };
    for (const auto& s : steps) {
        s.step(*this);
        EXPECT_EQ(edit->text(), fromUtf8(s.text)) << s.what;
        EXPECT_EQ(edit->cursorPosition(), s.caret) << s.what;
    }
}

TEST_F(EditTest, OneLevelOfUndoTypingUndoneAsOneAndASecondUndoRedoes) {
    key(Key::End);
    type(u"1234");
    key(Key::Z, Ctrl);
    EXPECT_EQ(edit->text(), u"Home team");
    key(Key::Z, Ctrl);
    EXPECT_EQ(edit->text(), u"Home team1234");
    edit->setText(u"Polo");
    EXPECT_FALSE(edit->isUndoAvailable());
}

TEST_F(EditTest, TheHandlerIsToldOfEachChangeAfterCreation) {
    EXPECT_TRUE(changes.empty());  // the text at load is no change
    key(Key::End);
    key(Key::Left);
    key(Key::A, Ctrl);
    EXPECT_TRUE(changes.empty());  // moving and selecting change nothing
    type(u"ab");
    edit->undo();
    edit->setText(u"Polo");
    edit->setText(u"Polo");
    EXPECT_EQ(changes, (std::vector<String>{u"a", u"ab", u"Home team", u"Polo"}));
    EXPECT_EQ(told,
              (std::vector<Told>{
                  {0, u"Home team", u"a"}, {1, u"", u"b"}, {0, u"ab", u"Home team"}, {0, u"Home team", u"Polo"}}));
}

TEST_F(EditTest, EnteredFromTheKeyboardTheWholeTextIsSelected) {
    other->setFocus();
    testsupport::keyClick(*other, Key::Tab, Shift);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), u"Home team");
    // A click puts the caret where it lands, and selects nothing.
    edit->setText(u"Polo");
    testsupport::clickOn(*edit);
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(EditTest, TabWalksTheOrderWrappingAtBothEnds) {
    form.setTabOrder({other, button, edit});
    const struct {
        Control* from;
        unsigned modifiers;
        Control* to;
    } steps[] = {
        {other, testsupport::NoModifier, button},
        {button, testsupport::NoModifier, edit},
        {edit, testsupport::NoModifier, other},
        {other, Shift, edit},
        {edit, Shift, button},
    };
    for (const auto& s : steps) {
        s.from->setFocus();
        testsupport::keyClick(*s.from, Key::Tab, s.modifiers);
        EXPECT_TRUE(s.to->hasFocus()) << (&s - steps);
    }
}

// A word far wider than the box is one step of Ctrl and an arrow, and Ctrl+Backspace takes it
// whole.
TEST_F(EditTest, AWordWiderThanTheBoxIsOneStep) {
    const String word(150, u'x');
    edit->setText(u"Home " + word + u" team");
    key(Key::Left, Ctrl);
    EXPECT_EQ(edit->cursorPosition(), 156);
    key(Key::Left, Ctrl);
    EXPECT_EQ(edit->cursorPosition(), 5);
    key(Key::End);
    key(Key::Left, Ctrl);
    key(Key::Left);
    key(Key::Backspace, Ctrl);
    EXPECT_EQ(edit->text(), u"Home  team");
}

// Far more than a box of the system's takes unless told otherwise, and a keystroke after a
// long text was set or put in whole grows it in place, never copying all of it.
TEST_F(EditTest, TypingHasNoLengthLimit) {
    const String long_(100000, u'x');
    for (const auto put : {+[](Edit&e, StringView text) { e.setText(text); },
                           +[](Edit&e, StringView text) { e.selectAll(), e.insert(text); }}) {
        put(*edit, long_);
        const char16_t* const held = edit->text().data();
        type(u"y");
        EXPECT_EQ(edit->text().size(), long_.size() + 1);
        EXPECT_EQ(edit->text().back(), u'y');
        EXPECT_EQ(edit->text().data(), held) << "the keystroke copied the whole text";
    }
}

// What is put in may be the box's own text, or what its last change took, handed back by the
// handler: it goes in whole, however far the text grows, and the change told reads it whole.
TEST_F(EditTest, TakesInItsOwnTextAndWhatItsLastChangeTookWhole) {
    String doubled = u"Home team";
    for (int i = 0; i < 10; ++i) {
        edit->insert(edit->text());
        doubled += doubled;
        ASSERT_EQ(edit->text(), doubled) << i;
    }
    const String book(5000, u'b');
    edit->setText(book);
    bool handBack = true;
    edit->setOnChange([&](const TextChange& change) {
        if (std::exchange(handBack, false)) edit->insert(change.removed);
    });
    edit->setText(u"Polo");
    EXPECT_EQ(edit->text(), u"Polo" + book);

    // The name typed over, set back whole from what that edit took.
    edit->selectAll();
    handBack = true;
    edit->setOnChange([&](const TextChange& change) {
        if (std::exchange(handBack, false)) edit->setText(change.removed);
    });
    edit->insert(u"x");
    EXPECT_EQ(edit->text(), u"Polo" + book);
}

// In a right-to-left box the arrows go as it reads: Right goes back toward the start.
TEST_F(EditTest, ArrowsInARightToLeftBoxGoAsItReads) {
    Edit box(form, raster::Rect{140, 40, 120, 23},
             EditStyle{.alignment = toolkit::Alignment::Right, .rightToLeft = true}, u"تیم");
    box.setFocus();
    box.setCursorPosition(1);
    testsupport::keyClick(box, Key::Left);
    EXPECT_EQ(box.cursorPosition(), 2);
    testsupport::keyClick(box, Key::Right);
    testsupport::keyClick(box, Key::Right);
    EXPECT_EQ(box.cursorPosition(), 0);
}

}  // namespace
}  // namespace toolkit
