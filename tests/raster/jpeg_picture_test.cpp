#include "raster/jpeg_picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "decode_error_matcher.h"
#include "jpeg_writer.h"

namespace raster {
namespace {

using Bytes = std::vector<std::uint8_t>;

int channelDifference(Pixel a, Pixel b, int shift) {
    return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
}

class JpegPictureTest : public ::testing::Test {
protected:
    const Image original = testsupport::gradientPicture(48, 32);
    const Bytes file = testsupport::encodeJpeg(original);

    // Where a marker (FF xx) first stands, past the start-of-image marker.
    std::size_t markerAt(std::uint8_t marker) const {
        for (std::size_t at = 2; at + 1 < file.size(); ++at) {
            if (file[at] == 0xFF && file[at + 1] == marker) {
                return at;
            }
        }
        return file.size();
    }
    std::size_t startOfScan() const { return markerAt(0xDA); }
};

TEST_F(JpegPictureTest, SizeComesFromTheHeaderWithoutDecoding) {
    const JpegPicture picture(file);
    EXPECT_EQ(picture.width(), 48);
    EXPECT_EQ(picture.height(), 32);
    EXPECT_EQ(picture.decodeCount(), 0);
}

TEST_F(JpegPictureTest, EachDecodeGivesTheWholePictureAgain) {
    const JpegPicture picture(file);
    const Image first = picture.decode();
    const Image second = picture.decode();
    EXPECT_EQ(picture.decodeCount(), 2);
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_EQ(first.width, 48);
    EXPECT_EQ(first.height, 32);
    EXPECT_FALSE(first.hasAlpha);
}

// JPEG loses a little, so the decoded colours are compared within a margin;
// a swapped channel or a shifted row would be far outside it.
TEST_F(JpegPictureTest, PixelsAreTheEncodedColoursAndOpaque) {
    const JpegPicture picture(file);
    const Image pixels = picture.decode();
    ASSERT_EQ(pixels.pixels.size(), original.pixels.size());
    for (std::size_t i = 0; i < pixels.pixels.size(); ++i) {
        ASSERT_EQ(pixels.pixels[i] >> 24, 0xFFu) << "pixel " << i;
        for (int shift : {0, 8, 16}) {
            ASSERT_LE(channelDifference(pixels.pixels[i], original.pixels[i], shift), 12)
                << "pixel " << i << ", channel at bit " << shift;
        }
    }
}

TEST_F(JpegPictureTest, GreyscaleComesOutAsEqualChannels) {
    const Bytes grey = testsupport::encodeGreyJpeg(original);
    const JpegPicture picture(grey);
    for (const Pixel p : picture.decode().pixels) {
        ASSERT_EQ(p >> 24, 0xFFu);
        ASSERT_EQ((p >> 16) & 0xFF, p & 0xFF);
        ASSERT_EQ((p >> 8) & 0xFF, p & 0xFF);
    }
}

auto decodeError(DecodeFault fault, const std::string& mention) {
    return testsupport::throwsDecodeError("JPEG", fault, mention);
}

// libjpeg reads a cut-off file to the end with grey filling, warning only: that must still be an error.
TEST_F(JpegPictureTest, TruncatedDataIsAnErrorWhenDecoding) {
    const Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(startOfScan() + (file.size() - startOfScan()) / 2));
    const JpegPicture picture(cut);
    EXPECT_THAT([&] { picture.decode(); }, decodeError(DecodeFault::Truncated, "Premature end"));
    EXPECT_EQ(picture.decodeCount(), 0);
    EXPECT_THAT([&] { picture.decode(); }, decodeError(DecodeFault::Truncated, "Premature end"));
}

TEST_F(JpegPictureTest, BadHeadersAreErrorsWhenMade) {
    const Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    EXPECT_THAT([&] { JpegPicture{garbage}; }, decodeError(DecodeFault::BadData, "Not a JPEG file"));
    EXPECT_THAT([&] { JpegPicture{Bytes{}}; }, decodeError(DecodeFault::BadData, "Empty input"));
    const Bytes headerCut(file.begin(), file.begin() + std::ptrdiff_t(startOfScan()));
    EXPECT_THAT([&] { JpegPicture{headerCut}; }, decodeError(DecodeFault::Truncated, "Premature end of JPEG file"));
}

// The frame header (SOF0: FF C0, length, precision, height, width) claims 60000 x 60000.
TEST_F(JpegPictureTest, AbsurdSizeIsRefusedBeforeDecoding) {
    Bytes huge = file;
    const std::size_t sof = markerAt(0xC0);
    ASSERT_LT(sof + 8, huge.size());
    for (std::size_t at : {sof + 5, sof + 7}) {
        huge[at] = 0xEA;  // 60000 = 0xEA60
        huge[at + 1] = 0x60;
    }
    EXPECT_THAT([&] { JpegPicture{huge}; }, decodeError(DecodeFault::TooLarge, "too large"));
}

// libjpeg reads every scan of a progressive file before the first row: their number is bounded.
TEST(JpegScans, AHundredDecodeAndOneMoreIsRefused) {
    const Image original = testsupport::gradientPicture(16, 16);
    EXPECT_NO_THROW(JpegPicture(testsupport::encodeProgressiveGreyJpeg(original, 100)).decode());
    const Bytes tooMany = testsupport::encodeProgressiveGreyJpeg(original, 101);
    const JpegPicture picture(tooMany);
    EXPECT_THAT([&] { picture.decode(); }, decodeError(DecodeFault::BadData, "more than 100 scans"));
}

}  // namespace
}  // namespace raster
