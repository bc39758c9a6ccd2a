#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <vector>

#include "tests/support/form_fixture.h"
#include "toolkit/button.h"
#include "toolkit/qt/widgets.h"

namespace toolkit {
namespace {

// One key event as the platform delivers it: X stamps each with the server's time, and a
// held key comes back as release and press pairs of one instant, marked as a repeat or not.
struct Key {
    QEvent::Type type;
    int key;
    quint64 time;
    bool repeat = false;
};

constexpr auto press = QEvent::KeyPress;
constexpr auto release = QEvent::KeyRelease;

// A key held from `from` to `to`, repeated every 40 ms after a 250 ms delay.
std::vector<Key> held(int key, quint64 from, quint64 to, bool markedAsRepeat) {
    std::vector<Key> events{{press, key, from}};
    for (quint64 t = from + 250; t < to; t += 40) {
        events.push_back({release, key, t, markedAsRepeat});
        events.push_back({press, key, t, markedAsRepeat});
    }
    events.push_back({release, key, to});
    return events;
}

struct ButtonTest : testsupport::GreyForm<100, 50> {
    Button* button = form.add<Button>(raster::Rect{10, 10, 60, 25}, u"1+");
    QPushButton& pushed = qt::widget(*button);  // the widget the keys reach
    int clicks = 0;

    ButtonTest() {
        button->setOnClick([this] { ++clicks; });
        form.showIfHidden();
        toolkit::qt::widget(form).activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&toolkit::qt::widget(form)));
        button->setFocus();
    }
    void send(const std::vector<Key>& events) {
        for (const Key& k : events) {
            const QString text = k.key == Qt::Key_Space ? " " : k.key == Qt::Key_Return ? "\r" : "";
            QKeyEvent event(k.type, k.key, Qt::NoModifier, text, k.repeat);
            event.setTimestamp(k.time);
            QCoreApplication::sendEvent(&pushed, &event);
        }
    }
    // Long enough for a released Space to have clicked.
    void settle() { QTest::qWait(100); }
};

TEST_F(ButtonTest, AHeldKeyClicksOnceHoweverItsRepeatsAreMarked) {
    const struct {
        const char* what;
        int key;
        bool marked;
    } cases[] = {
        {"Space, repeats marked", Qt::Key_Space, true},
        {"Space, repeats unmarked", Qt::Key_Space, false},
        {"Enter, repeats marked", Qt::Key_Return, true},
        {"Enter, repeats unmarked", Qt::Key_Return, false},
    };
    quint64 time = 1000;
    for (const auto& c : cases) {
        clicks = 0;
        send(held(c.key, time, time + 3000, c.marked));
        settle();
        EXPECT_EQ(clicks, 1) << c.what;
        time += 10000;
    }
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndEnterOnPress) {
    send({{press, Qt::Key_Space, 100}});
    settle();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(pushed.isDown());
    send({{release, Qt::Key_Space, 200}});
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(pushed.isDown());

    send({{press, Qt::Key_Enter, 300}});
    EXPECT_EQ(clicks, 2);
    send({{release, Qt::Key_Enter, 400}});
}

TEST_F(ButtonTest, EveryNewPressClicksAgain) {
    send({{press, Qt::Key_Space, 100}, {release, Qt::Key_Space, 150}});
    settle();
    send({{press, Qt::Key_Space, 300}, {release, Qt::Key_Space, 350}});
    settle();
    // Made-up events carry no time, and each is a press of its own.
    QTest::keyClick(&pushed, Qt::Key_Return);
    QTest::keyClick(&pushed, Qt::Key_Return);
    EXPECT_EQ(clicks, 4);
}

TEST_F(ButtonTest, SpaceReleasedAfterTheFocusLeftDoesNotClick) {
    send({{press, Qt::Key_Space, 100}});
    auto* other = form.add<Button>(raster::Rect{70, 10, 20, 25}, u"x");
    qt::widget(*other).show();
    other->setFocus();
    ASSERT_FALSE(button->hasFocus());
    send({{release, Qt::Key_Space, 200}});
    settle();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(pushed.isDown());
}

}  // namespace
}  // namespace toolkit
