// The built-in pictures through our decoders, against the pixel digests and
// sample values that an independent decoder wrote into assets/digests.txt.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "assets/assets.h"
#include "raster/ico_decoder.h"
#include "raster/jpeg_picture.h"
#include "raster/png_decoder.h"
#include "tests/support/pixel_digests.h"
#include "tests/support/sha256.h"

namespace raster {
namespace {

// Checks the hashing helper before the digest tests rely on it: "abc" fits one 64-byte block,
// while the 56-byte string needs a second block once the 0x80 byte and the 8-byte length are
// appended (56 + 1 + 8 = 65).
TEST(Sha256, KnownDigests) {
    const std::string abc = "abc";
    EXPECT_EQ(testsupport::sha256Hex({reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()}),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(testsupport::sha256Hex({reinterpret_cast<const std::uint8_t*>(twoBlocks.data()), twoBlocks.size()}),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// Maps a name from digests.txt to its embedded bytes and decoder: the JPEG and ICO names are
// special-cased, and any other name must be a PNG entry, because map::at throws std::out_of_range
// for an unknown name and so fails the test.
Image decoded(const std::string& file) {
    // Static, so the table is built once and shared by every call.
    static const std::map<std::string, std::function<std::span<const std::uint8_t>()>> pngs = {
        {"flag.png", assets::flagPicture},
        {"emblem.png", assets::emblemPicture},
        {"logo.png", assets::logoPicture},
        {"portrait_left.png", assets::portraitLeft},
        {"portrait_right.png", assets::portraitRight},
    };
    if (file == "background.jpg") {
        return JpegPicture(assets::boardBackground()).decode();
    }
    if (file == "app_icon.ico") {
        return decodeIco(assets::appIcon());
    }
    return decodePng(pngs.at(file)());
}

using testsupport::channels;

testsupport::DigestList readDigestList() { return testsupport::readDigestList(MARVOLT_ASSETS_DIR "/digests.txt"); }

TEST(BuiltinPictures, DecodeToTheIndependentDecodersPixels) {
    const testsupport::DigestList list = readDigestList();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(list.pictures.empty()) << "assets/digests.txt not read";
    for (const testsupport::DigestLine& picture : list.pictures) {
        EXPECT_TRUE(testsupport::matchesDigest(decoded(picture.file), picture));
    }
}

// Single pixels too, so that a digest mismatch comes with a readable difference.
TEST(BuiltinPictures, SamplePixels) {
    const testsupport::DigestList list = readDigestList();
    ASSERT_FALSE(list.samples.empty()) << "assets/digests.txt not read";
    std::map<std::string, Image> images;
    for (const testsupport::SampleLine& sample : list.samples) {
        // try_emplace decodes each file only on its first sample, and later samples of the same
        // file reuse that image; fresh is true only the first time.
        auto [at, fresh] = images.try_emplace(sample.file);
        if (fresh) {
            at->second = decoded(sample.file);
        }
        const Image& image = at->second;
        // Whether the sample lists four values decides the second argument to channels, so the
        // extracted values can be compared with the sample's list as a whole.
        EXPECT_EQ(channels(image.at(sample.x, sample.y), sample.values.size() == 4), sample.values)
            << sample.file << " at " << sample.x << ", " << sample.y;
    }
}

}  // namespace
}  // namespace raster
