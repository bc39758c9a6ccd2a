#pragma once
// The display board on its own, counting the times a click on it would bring the panel back.

#include <gtest/gtest.h>

#include <cstdint>

#include "assets/assets.h"
#include "raster/jpeg_picture.h"
#include "scoreboard/scoreboard.h"
#include "tests/support/form_fixture.h"

struct BoardTest : ::testing::Test {
    Tscorboard board;
    int panelShown = 0;

    BoardTest() {
        board.setShowPanel([this] { ++panelShown; });
    }

    raster::Image composeAll() const { return testsupport::composeWhole(board); }
    const raster::Image& photo() {
        static const raster::Image pixels = raster::JpegPicture(assets::boardBackground()).decode();
        return pixels;
    }
    // The photograph's pixel under a client-area point when stretched to w x h.
    raster::Pixel photoAt(int x, int y, int w, int h) {
        const raster::Image& p = photo();
        return p.at(int(std::int64_t(x) * p.width / w), int(std::int64_t(y) * p.height / h));
    }
};
