#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>

#include "tests/support/form_fixture.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/qt/widgets.h"

namespace toolkit {
namespace {

using QtFormTest = testsupport::GreyForm<200, 100>;

raster::Image solid(int w, int h, raster::Pixel colour) {
    raster::Image image(w, h);
    std::fill(image.pixels.begin(), image.pixels.end(), colour);
    return image;
}

// Qt's windows are sized in logical pixels: the client area follows the ratio by itself.
TEST_F(QtFormTest, TheClientAreaFollowsTheRatio) {
    form.setRatio(1.5);
    EXPECT_EQ(form.clientRect(), (raster::Rect{0, 0, 300, 150}));
}

// Records the areas the form is asked to repaint.
struct RepaintRecorder : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A new text repaints what changed in its box, all of it and nothing outside the box; the
// same text again repaints nothing.
TEST_F(QtFormTest, ChangedTextRepaintsOnlyWhatChangedInItsBox) {
    form.add<Picture>(raster::Rect{0, 0, 200, 100}, solid(1, 1, raster::rgb(0, 0, 200)),
                      raster::FitSwitches{.stretch = true});
    const raster::Rect box{20, 30, 120, 40};
    auto* label = form.add<Label>(
        box, LabelStyle{.font = {"Sans", 24}, .colour = raster::rgb(255, 255, 255), .background = raster::rgb(0, 0, 0)},
        u"10:41");
    form.showIfHidden();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolkit::qt::widget(form)));
    QCoreApplication::processEvents();
    RepaintRecorder recorder;
    toolkit::qt::widget(form).installEventFilter(&recorder);
    // A tick, then figures that move and a text of another width.
    for (const char16_t* text : {u"10:42", u"10:41", u"9:59", u"19:59", u"19:5"}) {
        recorder.painted = {};
        const raster::Image before = testsupport::composeWhole(form);
        label->setText(text);
        const raster::Image after = testsupport::composeWhole(form);
        QCoreApplication::processEvents();
        EXPECT_FALSE(recorder.painted.isEmpty()) << toUtf8(text);
        if (StringView(text) == u"10:42") {
            EXPECT_TRUE(QRegion(box.x, box.y, box.width, box.height)
                            .subtracted(recorder.painted)
                            .contains(QPoint(box.x + 1, box.y + 1)))
                << "the digits that stayed are not repainted";
        }
        EXPECT_TRUE(recorder.painted.subtracted(QRegion(box.x, box.y, box.width, box.height)).isEmpty())
            << toUtf8(text);
        for (int y = 0; y < after.height; ++y) {
            for (int x = 0; x < after.width; ++x) {
                if (after.at(x, y) != before.at(x, y)) {
                    ASSERT_TRUE(recorder.painted.contains(QPoint(x, y))) << toUtf8(text) << " at " << x << "," << y;
                }
            }
        }
    }
    recorder.painted = {};
    label->setText(u"19:5");
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.painted.isEmpty());
    toolkit::qt::widget(form).removeEventFilter(&recorder);
}

}  // namespace
}  // namespace toolkit
