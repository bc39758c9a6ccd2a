#pragma once
// A grey form of a given size, and the whole of it composed as it would reach the screen.

#include <gtest/gtest.h>

#include "toolkit/form.h"

namespace testsupport {

constexpr raster::Pixel grey = raster::rgb(83, 83, 83);

inline raster::Image composeWhole(const toolkit::Form& form) {
    raster::Image image;
    form.compose(image, form.clientRect());
    return image;
}

template <int Width, int Height>
struct GreyForm : ::testing::Test {
    toolkit::Form form;
    GreyForm() {
        form.setColour(grey);
        form.setClientSize(Width, Height);
    }
    raster::Image composeAll() const { return composeWhole(form); }
};

}  // namespace testsupport
