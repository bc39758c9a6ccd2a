// Every prefix of a good file, and every single-byte corruption, must
// end in a DecodeError or a picture that agrees with its header: never a crash,
// a read past the end or an exit from inside libjpeg. Run under the sanitizers to
// catch the quiet ones.

#include <gtest/gtest.h>

#include "jpeg_writer.h"
#include "png_writer.h"
#include "raster/jpeg_picture.h"
#include "raster/png_decoder.h"

namespace raster {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A palette picture with transparency and an ancillary chunk: every kind of chunk the decoder reads.
std::vector<testsupport::PngChunk> samplePngChunks() {
    testsupport::PngPicture picture{9, 7, 3};
    for (int i = 0; i < 16; ++i) {
        picture.palette.insert(picture.palette.end(), {std::uint8_t(i * 16), std::uint8_t(255 - i), 7});
    }
    picture.transparency = {0, 64, 128};
    for (int i = 0; i < 9 * 7; ++i) {
        picture.samples.push_back(std::uint8_t(i * 5 % 16));
    }
    picture.filters = {0, 1, 2, 3, 4};
    std::vector<testsupport::PngChunk> chunks = testsupport::pngChunks(picture);
    chunks.insert(chunks.begin() + 1, {"tEXt", {'k', 0, 'v'}});
    return chunks;
}

Bytes samplePng() { return testsupport::assemblePng(samplePngChunks()); }

TEST(Robustness, EveryTruncatedPngIsAnError) {
    const Bytes file = samplePng();
    ASSERT_NO_THROW(decodePng(file));
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(length));
        EXPECT_THROW(decodePng(cut), DecodeError) << "cut at " << length << " of " << file.size();
    }
}

void decodeJpeg(const Bytes& bytes) { JpegPicture(bytes).decode(); }

TEST(Robustness, EveryTruncatedJpegIsAnError) {
    const Bytes file = testsupport::encodeJpeg(testsupport::gradientPicture(24, 16));
    ASSERT_NO_THROW(decodeJpeg(file));
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(length));
        EXPECT_THROW(decodeJpeg(cut), DecodeError) << "cut at " << length << " of " << file.size();
    }
}

void expectSize(const Image& image, std::uint32_t width, std::uint32_t height, const std::string& where) {
    EXPECT_EQ(image.width, int(width)) << where;
    EXPECT_EQ(image.height, int(height)) << where;
    EXPECT_EQ(image.pixels.size(), std::size_t(width) * height) << where;
}

TEST(Robustness, CorruptedJpegIsAnErrorOrAPictureOfItsHeadersSize) {
    const Bytes file = testsupport::encodeJpeg(testsupport::gradientPicture(24, 16));
    for (std::size_t at = 0; at < file.size(); ++at) {
        for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            Bytes broken = file;
            broken[at] ^= mask;
            try {
                const JpegPicture picture(broken);
                expectSize(picture.decode(), std::uint32_t(picture.width()), std::uint32_t(picture.height()),
                           "byte " + std::to_string(at) + " ^ " + std::to_string(mask));
            } catch (const DecodeError&) {
            }
        }
    }
}

// Corruption inside a chunk, with its CRC made good again, so that each
// chunk's own checks and the inflater see the bad bytes, not just the CRC check.
// A picture that still decodes has the size its (maybe corrupted) header says, and
// a corrupted ancillary chunk changes none of its pixels.
TEST(Robustness, CorruptedPngChunkIsAnErrorOrAPictureOfItsHeadersSize) {
    const std::vector<testsupport::PngChunk> chunks = samplePngChunks();
    const Image original = decodePng(testsupport::assemblePng(chunks));
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        for (std::size_t at = 0; at < chunks[c].data.size(); ++at) {
            for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
                std::vector<testsupport::PngChunk> broken = chunks;
                broken[c].data[at] ^= mask;
                const std::string where = chunks[c].type + " byte " + std::to_string(at) + " ^ " + std::to_string(mask);
                try {
                    const Image image = decodePng(testsupport::assemblePng(broken));
                    const Bytes& header = broken[0].data;
                    const auto word = [&](std::size_t i) {
                        return std::uint32_t(header[i]) << 24 | header[i + 1] << 16 | header[i + 2] << 8 |
                               header[i + 3];
                    };
                    expectSize(image, word(0), word(4), where);
                    if (chunks[c].type == "tEXt") {
                        EXPECT_EQ(image.pixels, original.pixels) << where;
                    }
                } catch (const DecodeError&) {
                }
            }
        }
    }
}

}  // namespace
}  // namespace raster
