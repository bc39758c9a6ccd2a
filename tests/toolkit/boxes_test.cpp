/*
 * Shows the error box and the notice through the real toolkit and reads them back as they open.
 * Each test registers a callback with whenBoxOpens before the call that shows a box. The callback
 * records the box through SeenBox and presses a key to close it, and only then does the showing
 * call return for the checks. The error box must keep what a handler did before its throw, show
 * plain text under the application title with a critical icon, and stay on screen however long the
 * value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "tests/support/qt_modal_box.h"
#include "toolkit/application_title.h"
#include "toolkit/guard.h"
#include "toolkit/message_box.h"
#include "toolkit/monitor_rule.h"
#include "toolkit/qt/geometry.h"

namespace toolkit {
namespace {

using testsupport::qt::SeenBox;
using testsupport::qt::whenBoxOpens;

// Whatever the handler throws, a std::exception or anything else, stops at the guard.
TEST(Guard, AnErrorAbandonsTheRestOfTheHandlerKeepsWhatItChangedAndShowsTheBox) {
    const struct {
        const char* what;
        std::function<void()> fail;
        const char* shown;
    } errors[] = {
        {"a std::exception", [] { throw std::runtime_error("'<b>x</b>' is not a valid integer value"); },
         "'<b>x</b>' is not a valid integer value."},  // the markup is shown as typed
        {"an int", [] { throw 42; }, "Unknown error."},
        {"a string", [] { throw "Bad value"; }, "Unknown error."},
    };
    for (const auto& e : errors) {
        int changed = 0;
        SeenBox seen;
        // Registered before the box exists; it runs once the box opens, and the key it sends is
        // what lets runGuarded return.
        whenBoxOpens([&](QMessageBox& box) {
            seen = SeenBox::of(box);
            QTest::keyClick(&box, Qt::Key_Return);
        });
        runGuarded([&] {
            changed = 1;
            e.fail();
            changed = 2;
        });
        // 1, not 2: the throw skipped the last assignment, but the first one stands.
        EXPECT_EQ(changed, 1) << e.what;
        EXPECT_EQ(seen.text, e.shown) << e.what;
        // Plain text, so the <b> of the first case shows as typed rather than as bold.
        EXPECT_EQ(seen.format, Qt::PlainText) << e.what;
        EXPECT_EQ(seen.caption, qt::qstring(applicationTitle())) << e.what;
        EXPECT_EQ(seen.icon, QMessageBox::Critical) << e.what;
        EXPECT_EQ(seen.buttons, 1) << e.what;
    }
}

// A value typed into a seconds box may be of any length, and the box breaks its lines only
// between words: however long the value, the box shows the start and the end of what was
// typed and the whole sentence after it, each line whole, on the screen.
TEST(ErrorBox, ShowsTheWholeSentenceAfterALongValue) {
    const struct {
        const char* what;
        QString value;
    } cases[] = {
        {"2,000 digits", QString("1234567890").repeated(200)},
        {"2,000 digits of two UTF-16 units each", QString::fromUtf8("\U0001D7D9").repeated(2000)},
        {"10 MiB of short words", QString("1 ").repeated(5 << 20)},
    };
    // The third value is "1 " repeated 5 << 20 = 5,242,880 times, 10,485,760 units of one-unit
    // words.
    for (const auto& c : cases) {
        SeenBox seen;
        QRect lines, label;
        whenBoxOpens([&](QMessageBox& box) {
            seen = SeenBox::of(box);
            const QLabel* text = box.findChild<QLabel*>("qt_msgbox_label");
            label = text->contentsRect();
            // The label's text wrapped at word breaks within its contents rectangle; the checks
            // below need that wrapped block to fit inside the rectangle.
            lines = text->fontMetrics().boundingRect(label, Qt::TextWordWrap, text->text());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        runGuarded([&] { throw std::runtime_error(("'" + c.value + "' is not a valid integer value").toStdString()); });
        const QString sentence = "' is not a valid integer value.";
        // Eight units at each end; for the two-unit digits that is four whole pairs.
        EXPECT_TRUE(seen.text.startsWith("'" + c.value.left(8))) << c.what;
        EXPECT_TRUE(seen.text.endsWith(c.value.right(8) + sentence)) << c.what;
        EXPECT_TRUE(seen.text.contains(u'\u2026')) << c.what;
        // Fails if the shortening cut a surrogate pair in two.
        EXPECT_TRUE(seen.text.isValidUtf16()) << c.what;
        EXPECT_LE(lines.width(), label.width()) << c.what;
        EXPECT_LE(lines.height(), label.height()) << c.what;
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(seen.frame)) << c.what;
        EXPECT_EQ(seen.icon, QMessageBox::Critical) << c.what;
        EXPECT_EQ(seen.buttons, 1) << c.what;
    }
}

TEST(Notice, HasNoIconOneButtonAndSitsInTheMiddleOfTheWorkArea) {
    // The notice must close with Escape as well as with Return, each in its own pass.
    for (const auto key : {Qt::Key_Escape, Qt::Key_Return}) {
        SeenBox seen;
        whenBoxOpens([&](QMessageBox& box) {
            seen = SeenBox::of(box);
            QTest::keyClick(&box, key);
        });
        showNotice(u"Zendar");  // returns only once the box is closed
        EXPECT_EQ(seen.text, "Zendar");
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(seen.buttons, 1);
        EXPECT_EQ(seen.caption, qt::qstring(applicationTitle()));
        const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
        // centredIn gives the top-left that centres a frame of this size in the work area; the box
        // must sit exactly there.
        EXPECT_EQ(seen.frame.topLeft(),
                  qt::qpoint(centredIn(qt::rect(workArea), seen.frame.width(), seen.frame.height())));
    }
}

}  // namespace
}  // namespace toolkit
