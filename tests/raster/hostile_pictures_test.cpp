// Small files made to look like pictures (see hostile/README.md): each is refused with
// the fault it really has, by the check meant for it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_error_matcher.h"
#include "raster/ico_decoder.h"
#include "raster/jpeg_picture.h"
#include "raster/png_decoder.h"
#include "tests/support/read_file.h"

namespace raster {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The fault and the message text are checked together, so a file refused by a different check that
// happens to share the same fault still fails.
struct HostileFile {
    const char* file;
    DecodeFault fault;
    const char* mustMention;
};

// A failing case is shown by its file name.
void PrintTo(const HostileFile& c, std::ostream* out) { *out << c.file; }

const HostileFile hostileFiles[] = {
    {"png_cap_header_tiny_idat.png", DecodeFault::BadCompression, "ends early: 2 of 268443648"},
    {"png_trns_before_plte.png", DecodeFault::MisplacedChunk, "tRNS before PLTE"},
    {"png_grey_key_out_of_range.png", DecodeFault::BadTransparency, "colour key 256 past 8-bit samples"},
    {"png_palette_empty_trns.png", DecodeFault::BadTransparency, "tRNS chunk is empty"},
    {"jpeg_progressive_8192x8192_10000_empty_scans.jpg", DecodeFault::TooLarge, "more memory than the data"},
    {"jpeg_progressive_8192x8192_2500_empty_scans.jpg", DecodeFault::TooLarge, "more memory than the data"},
    {"jpeg_56118x735_header_warning.jpg", DecodeFault::BadData, "extraneous bytes"},
    {"jpeg_baseline_8192x8192_64x64data.jpg", DecodeFault::TooLittleData, "premature end of data segment"},
    {"ico_dir_says_32x32_bmp_1x1.ico", DecodeFault::BadHeader, "directory says 32 x 32, image is 1 x 1"},
    {"ico_dir_count_5_one_entry.ico", DecodeFault::BadHeader, "inside the directory of 5 entries"},
    {"ico_planes_7.ico", DecodeFault::BadHeader, "7 planes"},
    {"ico_bmp_1000x3.ico", DecodeFault::BadHeader, "1000 x 3 is past the 256 x 256"},
};

// The decoder for the file's kind, made to decode in full.
void decodeFully(const std::string& name, const Bytes& bytes) {
    // Chosen by extension, and any name not ending in .png or .jpg goes to the ICO decoder; for
    // JPEG, decode() runs as well, so a fault found either at construction or while decoding
    // matches.
    if (name.ends_with(".png")) {
        decodePng(bytes);
    } else if (name.ends_with(".jpg")) {
        JpegPicture(bytes).decode();
    } else {
        decodeIco(bytes);
    }
}

std::string formatOf(const std::string& name) {
    // The prefix each decoder puts on its messages, which throwsDecodeError requires before ": ".
    return name.ends_with(".png") ? "PNG" : name.ends_with(".jpg") ? "JPEG" : "ICO";
}

class HostilePicture : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostilePicture, IsRefusedWithItsFault) {
    const std::string name = GetParam().file;
    const Bytes bytes = testsupport::readFile(std::string(MARVOLT_HOSTILE_DIR) + "/" + name);
    // An unreadable file gives no bytes, and the decoder would then refuse empty input for a
    // reason other than the one this case is for.
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_THAT([&] { decodeFully(name, bytes); },
                testsupport::throwsDecodeError(formatOf(name), GetParam().fault, GetParam().mustMention));
}

// The test name is the file name up to its first dot, e.g. "png_trns_before_plte", since gtest
// names must not contain dots.
INSTANTIATE_TEST_SUITE_P(Files, HostilePicture, ::testing::ValuesIn(hostileFiles), [](const auto& info) {
    const std::string file = info.param.file;
    return file.substr(0, file.find('.'));
});

}  // namespace
}  // namespace raster
