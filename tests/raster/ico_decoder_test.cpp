// The icon's pixels are checked against an independent decoder in builtin_pictures_test.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "assets/assets.h"
#include "decode_error_matcher.h"
#include "raster/ico_decoder.h"

namespace raster {
namespace {

// A fresh mutable copy, so each case edits only its own bytes.
std::vector<std::uint8_t> iconBytes() {
    const auto bytes = assets::appIcon();
    return {bytes.begin(), bytes.end()};
}

TEST(DecodeIco, MaskedPixelsComeOutTransparent) {
    std::vector<std::uint8_t> bytes = iconBytes();
    // The mask's first stored row is the image's bottom row; set its first bit.
    const std::size_t maskAt = 22 + 40 + 1024 + 228 * 225;
    bytes[maskAt] = 0x80;
    const Image icon = decodeIco(bytes);
    EXPECT_TRUE(icon.hasAlpha);
    // Row 224 is the bottom row of the 225-row image, and the 0x80 bit is its leftmost pixel, so
    // only (0, 224) turns clear.
    EXPECT_EQ(icon.at(0, 224) >> 24, 0u);
    EXPECT_EQ(icon.at(1, 224) >> 24, 255u);
}

TEST(DecodeIco, BadBytesAreClearErrors) {
    // clang-format off
    constexpr std::size_t image = 22;  // where the bitmap starts in the real icon
    const struct {
        const char* name;
        std::optional<std::size_t> cutTo;
        std::vector<std::pair<std::size_t, std::uint8_t>> edits;
        DecodeFault fault;
        const char* message;
    } cases[] = {
        {"empty", 0, {}, DecodeFault::Truncated, "too short"},
        {"cut in the directory", 10, {}, DecodeFault::Truncated, "too short"},
        {"cut in the pixels", 30000, {}, DecodeFault::Truncated, "past the end"},
        {"a cursor, not an icon", {}, {{2, 2}}, DecodeFault::BadSignature, "not an icon"},
        {"no images", {}, {{4, 0}}, DecodeFault::MissingData, "no image"},
        {"more entries than the file holds", {}, {{4, 0}, {5, 0x10}}, DecodeFault::Truncated, "4096 entries past the end"},
        {"directory width not the image's", {}, {{6, 224}}, DecodeFault::BadHeader, "directory says 224 x 225, image is 225 x 225"},
        {"4-bit image", {}, {{image + 14, 4}}, DecodeFault::Unsupported, "8-bit"},
        {"compressed", {}, {{image + 16, 1}}, DecodeFault::Unsupported, "compressed"},
        {"odd double height", {}, {{image + 8, 0xC3}}, DecodeFault::BadHeader, "size"},
        {"16 colours, pixels using more", {}, {{image + 32, 16}, {image + 33, 0}}, DecodeFault::BadPalette, "palette index"},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = iconBytes();
        // Edits are applied before the cut; e.g. the bitmap's height field holds twice the height,
        // 450 = 0x1C2, so setting its low byte to 0xC3 makes 451, which is odd.
        for (auto [at, value] : c.edits) bytes[at] = value;
        // cutTo 0 gives the empty file; cases without cutTo keep the full length.
        if (c.cutTo) bytes.resize(*c.cutTo);
        EXPECT_THAT([&] { decodeIco(bytes); }, testsupport::throwsDecodeError("ICO", c.fault, c.message)) << c.name;
    }
}

}  // namespace
}  // namespace raster
