#pragma once
// A small PNG writer for test fixtures and benchmark inputs: chunks with correct
// lengths and CRCs, rows filtered with a chosen filter type, zlib's compress.
// Kept chunk by chunk so a test can break one part of an otherwise good file.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

struct PngChunk {
    std::string type;  // four letters
    Bytes data;
};

struct PngPicture {
    PngPicture(std::uint32_t w, std::uint32_t h, std::uint8_t type, Bytes rowSamples = {})
        : width(w), height(h), colourType(type), samples(std::move(rowSamples)) {}

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t colourType = 2;
    Bytes samples;        // unfiltered 8-bit samples, row after row
    Bytes palette;        // PLTE contents, written when not empty
    Bytes transparency;   // tRNS contents, written when not empty
    Bytes filters = {0};  // row y is filtered with filters[y % filters.size()]
};

int channelsOf(std::uint8_t colourType);

Bytes ihdrData(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
               std::uint8_t interlace = 0);

// Each row behind its filter-type byte, filtered against the unfiltered row above.
Bytes filterRows(const PngPicture& picture);

Bytes zlibCompress(std::span<const std::uint8_t> data);

// IHDR, PLTE and tRNS when given, one IDAT, IEND.
std::vector<PngChunk> pngChunks(const PngPicture& picture);

// The signature, then each chunk with its length and CRC.
Bytes assemblePng(const std::vector<PngChunk>& chunks);

Bytes encodePng(const PngPicture& picture);

// Samples that differ from their neighbours in every direction, so each filter matters.
Bytes patternSamples(std::uint32_t width, std::uint32_t height, int channels);

}  // namespace testsupport
