/*
 * Splits a PNG file into its chunks. The constructor checks the eight-byte signature and starts
 * after it. Each next() call reads one chunk's length, type and CRC at the current offset, checks
 * them, and moves past the chunk. It returns the type and a view of the data that points into the
 * caller's bytes, so that view lasts only as long as those bytes. Every failure goes through fail,
 * which throws a DecodeError.
 */
#include "raster/png_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "raster/decode_error.h"

namespace raster::png {

namespace {

constexpr std::array<std::uint8_t, 8> signature{137, 80, 78, 71, 13, 10, 26, 10};

// Length, type and CRC around each chunk's data.
constexpr std::size_t framingBytes = 12;

// The format's own cap on a chunk's length; a larger value is refused before it is compared with
// the bytes left.
constexpr std::uint32_t maxChunkLength = 0x7FFFFFFFu;

bool isLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The CRC covers the type and the data but not the length; crc32(0, Z_NULL, 0) gives zlib's
// starting value.
std::uint32_t crcOf(std::span<const std::uint8_t> typeAndData) {
    // The data is at most 2^31 - 1 + 4 bytes, which zlib's 32-bit length still takes.
    return std::uint32_t(crc32(crc32(0L, Z_NULL, 0), typeAndData.data(), uInt(typeAndData.size())));
}

}  // namespace

// The most significant byte comes first, so chunkName(chunkType("IHDR")) is "IHDR"; the bytes are
// not checked for letters.
std::string chunkName(std::uint32_t type) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        name += char(type >> shift);
    }
    return name;
}

void fail(DecodeFault fault, const std::string& what) { failDecoding("PNG", fault, what); }

std::uint32_t readBigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           std::uint32_t(bytes[3]);
}

std::uint16_t readBigEndian16(const std::uint8_t* bytes) { return std::uint16_t(bytes[0] << 8 | bytes[1]); }

ChunkReader::ChunkReader(std::span<const std::uint8_t> file) : file_(file) {
    if (file.size() < signature.size() || !std::equal(signature.begin(), signature.end(), file.begin())) {
        fail(DecodeFault::BadSignature, "not a PNG file (bad signature)");
    }
    offset_ = signature.size();
}

Chunk ChunkReader::next() {
    // offset_ only ever moves past a chunk already found to fit, so it never passes the end and
    // this subtraction cannot wrap.
    const std::size_t left = file_.size() - offset_;
    if (left < framingBytes) {
        fail(DecodeFault::Truncated, "truncated chunk header at byte " + std::to_string(offset_));
    }
    const std::uint8_t* start = file_.data() + offset_;
    const std::uint32_t length = readBigEndian32(start);
    // The type letters are checked before the length, so random bytes are reported as a bad type
    // rather than as an odd length.
    if (!std::all_of(start + 4, start + 8, isLetter)) {
        fail(DecodeFault::BadChunk, "bad chunk type bytes at byte " + std::to_string(offset_ + 4));
    }
    const std::uint32_t type = readBigEndian32(start + 4);
    if (length > maxChunkLength) {
        fail(DecodeFault::BadChunk, chunkName(type) + " chunk length " + std::to_string(length) + " is past 2^31 - 1");
    }
    // Comparing with what is left, instead of adding the length to the offset, cannot overflow;
    // with 20 bytes left, a length of 9 is refused because only 8 remain.
    if (length > left - framingBytes) {
        fail(DecodeFault::Truncated, "truncated " + chunkName(type) + " chunk: " + std::to_string(length) +
                                         " data bytes announced, " + std::to_string(left - framingBytes) + " left");
    }
    const std::span<const std::uint8_t> typeAndData(start + 4, std::size_t(length) + 4);
    if (crcOf(typeAndData) != readBigEndian32(start + 8 + length)) {
        fail(DecodeFault::BadCrc, "CRC mismatch in " + chunkName(type) + " chunk");
    }
    offset_ += framingBytes + length;
    return {type, typeAndData.subspan(4)};
}

}  // namespace raster::png
