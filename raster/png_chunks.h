#pragma once
// The chunk framing of a PNG file: lengths, type names and CRCs, checked before
// any chunk's contents are looked at. Used by the PNG decoder only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "raster/decode_error.h"

namespace raster::png {

// Four type letters, first letter in the most significant byte: chunkType("IHDR").
constexpr std::uint32_t chunkType(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

std::string chunkName(std::uint32_t type);

// A lower-case first letter marks a chunk a decoder may skip.
constexpr bool isCritical(std::uint32_t type) { return (type & 0x20000000u) == 0; }

struct Chunk {
    std::uint32_t type = 0;
    std::span<const std::uint8_t> data;
};

// A DecodeError whose message starts with "PNG: ".
[[noreturn]] void fail(DecodeFault fault, const std::string& what);

std::uint32_t readBigEndian32(const std::uint8_t* bytes);
std::uint16_t readBigEndian16(const std::uint8_t* bytes);

// Walks the chunks after the signature; next() throws DecodeError for a chunk
// that does not fit in the bytes left or fails its CRC.
class ChunkReader {
public:
    explicit ChunkReader(std::span<const std::uint8_t> file);

    bool atEnd() const { return offset_ == file_.size(); }
    Chunk next();

private:
    std::span<const std::uint8_t> file_;
    std::size_t offset_ = 0;
};

}  // namespace raster::png
