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

struct QtButtonTest : testsupport::GreyForm<100, 50> {
    Button* button = form.add<Button>(raster::Rect{10, 10, 60, 25}, u"1+");
    QPushButton& pushed = qt::widget(*button);  // the widget the keys reach
    int clicks = 0;

    QtButtonTest() {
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

// X repeats a held key as release and press pairs of one instant, which Qt marks as a
// repeat only when it already holds the press as it reads the release.
TEST_F(QtButtonTest, AHeldKeyClicksOnceWhenItsRepeatsAreUnmarked) {
    quint64 time = 1000;
    for (int key : {int(Qt::Key_Space), int(Qt::Key_Return)}) {
        clicks = 0;
        send(held(key, time, time + 3000, false));
        settle();
        EXPECT_EQ(clicks, 1) << key;
        time += 10000;
    }
}

TEST_F(QtButtonTest, SpaceHoldsTheButtonDownUntilReleasedOrTheFocusLeaves) {
    send({{press, Qt::Key_Space, 100}});
    EXPECT_TRUE(pushed.isDown());
    send({{release, Qt::Key_Space, 200}});
    settle();
    EXPECT_FALSE(pushed.isDown());
    EXPECT_EQ(clicks, 1);

    send({{press, Qt::Key_Space, 300}});
    auto* other = form.add<Button>(raster::Rect{70, 10, 20, 25}, u"x");
    qt::widget(*other).show();
    other->setFocus();
    EXPECT_FALSE(pushed.isDown());
}

}  // namespace
}  // namespace toolkit
