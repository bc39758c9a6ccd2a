/*
 * Reads digest lists that another decoder wrote and turns our decoded images into the same form,
 * so a test can compare the two. `readDigestList` splits each line into a picture line or a sample
 * line. `pixelDigest` uses `channels` to write each pixel as bytes and hashes them with
 * `sha256Hex`. `matchesDigest` then sets size, alpha and digest against one picture line.
 */
#include "tests/support/pixel_digests.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "tests/support/sha256.h"

namespace testsupport {

DigestList readDigestList(const std::string& path) {
    std::ifstream in(path);
    DigestList list;
    std::string line;
    // A file that fails to open ends the loop at once, so the list comes back empty; fields
    // missing from a line keep their defaults.
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        // Only the literal first word "sample" marks a sample line; any other first word is taken
        // as a picture's file name.
        if (first == "sample") {
            SampleLine sample;
            fields >> sample.file >> sample.x >> sample.y;
            // Channel values are read until the line runs out or a field is not an integer, so RGB
            // samples get three values and RGBA samples four.
            for (int v; fields >> v;) {
                sample.values.push_back(v);
            }
            list.samples.push_back(sample);
        } else {
            DigestLine picture;
            picture.file = first;
            fields >> picture.width >> picture.height >> picture.mode >> picture.digest;
            list.pictures.push_back(picture);
        }
    }
    return list;
}

std::vector<int> channels(raster::Pixel p, bool withAlpha) {
    // The pixel is read as A in the top byte, then R, G and B below it, and comes out in R, G, B
    // order.
    std::vector<int> values = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    if (withAlpha) {
        values.push_back(int(p >> 24));
    }
    return values;
}

std::string pixelDigest(const raster::Image& image, bool withAlpha) {
    std::vector<std::uint8_t> bytes;
    for (const raster::Pixel p : image.pixels) {
        for (const int value : channels(p, withAlpha)) {
            bytes.push_back(std::uint8_t(value));
        }
    }
    return sha256Hex(bytes);
}

::testing::AssertionResult matchesDigest(const raster::Image& image, const DigestLine& line) {
    // Any mode other than "RGBA" is treated as RGB, both for the digest and for the text that is
    // compared.
    const bool withAlpha = line.mode == "RGBA";
    const auto described = [](int width, int height, bool alpha, const std::string& digest) {
        return std::to_string(width) + " x " + std::to_string(height) + (alpha ? " RGBA" : " RGB") + " " + digest;
    };
    // Our side states the image's own alpha flag but hashes in the line's mode, so an alpha
    // mismatch fails on the flag even when the digests agree.
    const std::string decoded = described(image.width, image.height, image.hasAlpha, pixelDigest(image, withAlpha));
    const std::string listed = described(line.width, line.height, withAlpha, line.digest);
    if (decoded == listed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << line.file << " decodes to " << decoded << ", not " << listed;
}

}  // namespace testsupport
