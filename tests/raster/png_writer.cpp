/*
 * Builds PNG files byte by byte for the decoder's tests. It filters 8-bit samples row by row with
 * the five filter types, deflates them with zlib, and frames each chunk with a big-endian length
 * and a CRC behind the fixed 8-byte start. pngChunks lays out IHDR, optional PLTE and tRNS, one
 * IDAT and IEND from a PngPicture. assemblePng turns any chunk list into a file, so tests can
 * reorder, drop or corrupt chunks before assembling.
 */
#include "png_writer.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

void appendBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(std::uint8_t(value >> shift));
    }
}

// Picks the neighbour closest to left + above - upperLeft, breaking ties toward left, then above.
// With left 55, above 190 and upper left 100: p = 145, distances 90, 45, 45, so above wins.
std::uint8_t paeth(int left, int above, int upperLeft) {
    const int p = left + above - upperLeft;
    const int pa = std::abs(p - left);
    const int pb = std::abs(p - above);
    const int pc = std::abs(p - upperLeft);
    if (pa <= pb && pa <= pc) {
        return std::uint8_t(left);
    }
    return std::uint8_t(pb <= pc ? above : upperLeft);
}

std::uint8_t prediction(std::uint8_t filter, int left, int above, int upperLeft) {
    switch (filter) {
    case 0:
        return 0;
    case 1:
        return std::uint8_t(left);
    case 2:
        return std::uint8_t(above);
    case 3:
        // Average floors the sum; the int sum cannot overflow before the division.
        return std::uint8_t((left + above) / 2);
    case 4:
        return paeth(left, above, upperLeft);
    default:
        return 0;  // a bad filter type on purpose: the bytes go out unchanged
    }
}

}  // namespace

int channelsOf(std::uint8_t colourType) {
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

Bytes ihdrData(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
               std::uint8_t interlace) {
    Bytes data;
    appendBigEndian32(data, width);
    appendBigEndian32(data, height);
    data.insert(data.end(), {bitDepth, colourType, 0, 0, interlace});
    return data;
}

Bytes filterRows(const PngPicture& picture) {
    const std::size_t bpp = std::size_t(channelsOf(picture.colourType));
    // Assumes 8-bit samples, so a pixel is bpp bytes and the left neighbour is bpp bytes back.
    const std::size_t rowBytes = picture.width * bpp;
    Bytes out;
    for (std::size_t y = 0; y < picture.height; ++y) {
        // Filters repeat over the rows: {4, 0} gives Paeth, None, Paeth, and so on.
        const std::uint8_t filter = picture.filters[y % picture.filters.size()];
        const std::uint8_t* row = picture.samples.data() + y * rowBytes;
        const std::uint8_t* above = y > 0 ? row - rowBytes : nullptr;
        out.push_back(filter);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Neighbours outside the picture count as zero, as in the first row and the first
            // pixel of each row.
            const int left = i >= bpp ? row[i - bpp] : 0;
            const int up = above ? above[i] : 0;
            const int upperLeft = above && i >= bpp ? above[i - bpp] : 0;
            // The subtraction wraps modulo 256; a decoder's wrapping addition undoes it.
            out.push_back(std::uint8_t(row[i] - prediction(filter, left, up, upperLeft)));
        }
    }
    return out;
}

Bytes zlibCompress(std::span<const std::uint8_t> data) {
    // compressBound gives a size that compress cannot overrun; out is then shrunk to the bytes
    // actually written.
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    if (compress(out.data(), &size, data.data(), uLong(data.size())) != Z_OK) {
        throw std::runtime_error("zlib compress failed");
    }
    out.resize(size);
    return out;
}

std::vector<PngChunk> pngChunks(const PngPicture& picture) {
    std::vector<PngChunk> chunks;
    // Always 8-bit with the default interlace value, which matches filterRows' byte-per-sample
    // layout.
    chunks.push_back({"IHDR", ihdrData(picture.width, picture.height, 8, picture.colourType)});
    if (!picture.palette.empty()) {
        chunks.push_back({"PLTE", picture.palette});
    }
    if (!picture.transparency.empty()) {
        chunks.push_back({"tRNS", picture.transparency});
    }
    chunks.push_back({"IDAT", zlibCompress(filterRows(picture))});
    chunks.push_back({"IEND", {}});
    return chunks;
}

Bytes assemblePng(const std::vector<PngChunk>& chunks) {
    Bytes out = {137, 80, 78, 71, 13, 10, 26, 10};
    for (const PngChunk& chunk : chunks) {
        appendBigEndian32(out, std::uint32_t(chunk.data.size()));
        const std::size_t typeStart = out.size();
        out.insert(out.end(), chunk.type.begin(), chunk.type.end());
        out.insert(out.end(), chunk.data.begin(), chunk.data.end());
        // The CRC covers the type and data, not the length field.
        const uLong crc = crc32(0L, out.data() + typeStart, uInt(out.size() - typeStart));
        appendBigEndian32(out, std::uint32_t(crc));
    }
    return out;
}

Bytes encodePng(const PngPicture& picture) { return assemblePng(pngChunks(picture)); }

Bytes patternSamples(std::uint32_t width, std::uint32_t height, int channels) {
    Bytes samples;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                samples.push_back(std::uint8_t((x * 37 + y * 101 + std::uint32_t(c) * 53) ^ (x * y * 7)));
            }
        }
    }
    return samples;
}

}  // namespace testsupport
