#pragma once
// Digest lists written by an independent decoder (assets/digests.txt, pngsuite/digests.txt)
// and our decoded pixels in the same layout, so the two can be compared.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "raster/image.h"

namespace testsupport {

// <file> <width> <height> <mode> <sha256 of the raw pixels>
struct DigestLine {
    std::string file;
    int width = 0;
    int height = 0;
    std::string mode;  // "RGBA" or "RGB"
    std::string digest;
};

// What a failing test shows of its line.
inline void PrintTo(const DigestLine& line, std::ostream* out) { *out << line.file; }

// sample <file> <x> <y> <channel values in the picture's mode>
struct SampleLine {
    std::string file;
    int x = 0;
    int y = 0;
    std::vector<int> values;
};

struct DigestList {
    std::vector<DigestLine> pictures;
    std::vector<SampleLine> samples;
};

// Empty when the file cannot be read; lines starting with '#' are comments.
DigestList readDigestList(const std::string& path);

// The channels of one pixel as a digest list writes them: R G B, then A for RGBA.
std::vector<int> channels(raster::Pixel p, bool withAlpha);

// The SHA-256 of the picture's raw RGB or RGBA bytes, rows top down.
std::string pixelDigest(const raster::Image& image, bool withAlpha);

// The decoded picture is the line's: its size, whether it has alpha, and the digest of its pixels.
::testing::AssertionResult matchesDigest(const raster::Image& image, const DigestLine& line);

}  // namespace testsupport
