#include "raster/png_decoder.h"

#include <zlib.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "raster/png_chunks.h"
#include "raster/png_filters.h"

namespace raster {

namespace {

using png::Chunk;
using png::chunkName;
using png::chunkType;
using png::fail;

enum class ColourType : std::uint8_t { Grey = 0, Truecolour = 2, Palette = 3, GreyAlpha = 4, TruecolourAlpha = 6 };

std::size_t checkedProduct(std::size_t a, std::size_t b) {
    if (b != 0 && a > SIZE_MAX / b) {
        fail("size overflow: " + std::to_string(a) + " x " + std::to_string(b));
    }
    return a * b;
}

std::size_t channelsOf(ColourType type) {
    switch (type) {
    case ColourType::Grey:
    case ColourType::Palette:
        return 1;
    case ColourType::GreyAlpha:
        return 2;
    case ColourType::Truecolour:
        return 3;
    case ColourType::TruecolourAlpha:
        return 4;
    }
    return 0;
}

// Whether the format allows this depth for this colour type, whether or not we decode it.
bool depthAllowed(std::uint8_t colourType, std::uint8_t depth) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

struct Header {
    int width = 0;
    int height = 0;
    ColourType colourType = ColourType::Grey;
    std::size_t channels = 0;
    std::size_t rowBytes = 0;      // without the filter-type byte
    std::size_t inflatedSize = 0;  // every row with its filter-type byte
};

// zlib's inflate into a buffer of exactly the size the header predicts, fed one
// IDAT chunk at a time. It holds one byte more than predicted so that an
// overlong stream shows itself instead of stopping silently at the limit.
class Inflater {
public:
    explicit Inflater(std::size_t expected) : expected_(expected), out_(bufferSize(expected)) {
        if (inflateInit(&stream_) != Z_OK) {
            fail("zlib could not start");
        }
        stream_.next_out = out_.data();
        stream_.avail_out = uInt(out_.size());
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;  // zlib's state points back at the stream
    Inflater& operator=(const Inflater&) = delete;

    void feed(std::span<const std::uint8_t> data) {
        if (data.empty()) {
            return;
        }
        if (ended_) {
            fail("IDAT data after the end of the zlib stream");
        }
        stream_.next_in = const_cast<Bytef*>(data.data());  // zlib does not write through it
        stream_.avail_in = uInt(data.size());               // a chunk is under 2^31 bytes
        while (stream_.avail_in > 0 && !ended_) {
            step();
        }
        if (stream_.avail_in > 0) {
            fail("IDAT data after the end of the zlib stream");
        }
    }

    // The inflated rows, once the stream has ended with exactly the predicted size.
    std::span<std::uint8_t> finish() {
        if (!ended_) {
            fail("zlib stream in IDAT ends early: " + std::to_string(stream_.total_out) + " of " +
                 std::to_string(expected_) + " image bytes");
        }
        if (stream_.total_out != expected_) {
            fail("too little image data in IDAT: " + std::to_string(stream_.total_out) + " of " +
                 std::to_string(expected_) + " bytes");
        }
        return {out_.data(), expected_};
    }

private:
    // zlib counts its output space in 32 bits.
    static std::size_t bufferSize(std::size_t expected) {
        if (expected >= UINT_MAX) {
            fail("image data of " + std::to_string(expected) + " bytes is too large");
        }
        return expected + 1;
    }

    void step() {
        const int result = inflate(&stream_, Z_NO_FLUSH);
        if (stream_.total_out > expected_) {
            fail("too much image data in IDAT: more than " + std::to_string(expected_) + " bytes");
        }
        if (result == Z_STREAM_END) {
            ended_ = true;
            return;
        }
        if (result == Z_NEED_DICT) {
            fail("zlib stream in IDAT asks for a preset dictionary");
        }
        if (result != Z_OK) {
            fail(std::string("broken zlib stream in IDAT: ") + (stream_.msg ? stream_.msg : zError(result)));
        }
    }

    std::size_t expected_;
    std::vector<std::uint8_t> out_;
    z_stream stream_{};
    bool ended_ = false;
};

// Reads a PNG file chunk by chunk: one function per chunk type, picked by a flat
// dispatcher, each checking where the chunk may stand and what it may hold.
class PngReader {
public:
    explicit PngReader(std::span<const std::uint8_t> bytes) : chunks_(bytes) {}

    Image decode() {
        while (phase_ != Phase::Done) {
            if (chunks_.atEnd()) {
                failMissingChunk();
            }
            dispatch(chunks_.next());
        }
        return toImage(inflater_->finish());
    }

private:
    enum class Phase { BeforeHeader, BeforeData, InData, AfterData, Done };

    void dispatch(const Chunk& chunk) {
        if (phase_ == Phase::BeforeHeader && chunk.type != chunkType("IHDR")) {
            fail("first chunk is " + chunkName(chunk.type) + ", not IHDR");
        }
        if (phase_ == Phase::InData && chunk.type != chunkType("IDAT")) {
            phase_ = Phase::AfterData;
        }
        switch (chunk.type) {
        case chunkType("IHDR"):
            return readHeader(chunk.data);
        case chunkType("PLTE"):
            return readPalette(chunk.data);
        case chunkType("tRNS"):
            return readTransparency(chunk.data);
        case chunkType("IDAT"):
            return readData(chunk.data);
        case chunkType("IEND"):
            return readEnd(chunk.data);
        default:
            return skipOther(chunk);
        }
    }

    [[noreturn]] void failMissingChunk() const {
        switch (phase_) {
        case Phase::BeforeHeader:
            fail("missing IHDR chunk");
        case Phase::BeforeData:
            fail("missing IDAT chunk");
        default:
            fail("missing IEND chunk");
        }
    }

    void readHeader(std::span<const std::uint8_t> data) {
        if (phase_ != Phase::BeforeHeader) {
            fail("second IHDR chunk");
        }
        if (data.size() != 13) {
            fail("IHDR length " + std::to_string(data.size()) + ", not 13");
        }
        const std::uint32_t width = png::readBigEndian32(data.data());
        const std::uint32_t height = png::readBigEndian32(data.data() + 4);
        if (width == 0 || height == 0) {
            fail("zero size in IHDR: " + std::to_string(width) + " x " + std::to_string(height));
        }
        if (width > INT_MAX || height > INT_MAX) {
            fail("size in IHDR past 2^31 - 1");
        }
        if (std::uint64_t(width) * height > maxImagePixels) {
            fail("picture too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
        }
        readFormat(data[8], data[9]);
        readMethods(data[10], data[11], data[12]);
        header_.width = int(width);
        header_.height = int(height);
        header_.channels = channelsOf(header_.colourType);
        header_.rowBytes = checkedProduct(width, header_.channels);
        header_.inflatedSize = checkedProduct(header_.rowBytes + 1, height);
        phase_ = Phase::BeforeData;
    }

    void readFormat(std::uint8_t depth, std::uint8_t colourType) {
        if (colourType > 6 || colourType == 1 || colourType == 5) {
            fail("unknown colour type " + std::to_string(colourType));
        }
        if (!depthAllowed(colourType, depth)) {
            fail("bit depth " + std::to_string(depth) + " not allowed for colour type " + std::to_string(colourType));
        }
        if (depth != 8) {
            fail("bit depth " + std::to_string(depth) + " not supported, only 8");
        }
        header_.colourType = ColourType(colourType);
    }

    static void readMethods(std::uint8_t compression, std::uint8_t filter, std::uint8_t interlace) {
        if (compression != 0) {
            fail("unknown compression method " + std::to_string(compression));
        }
        if (filter != 0) {
            fail("unknown filter method " + std::to_string(filter));
        }
        if (interlace == 1) {
            fail("interlaced pictures not supported");
        }
        if (interlace != 0) {
            fail("unknown interlace method " + std::to_string(interlace));
        }
    }

    void readPalette(std::span<const std::uint8_t> data) {
        if (phase_ != Phase::BeforeData) {
            fail("PLTE after IDAT");
        }
        if (hasPalette_) {
            fail("second PLTE chunk");
        }
        if (header_.colourType == ColourType::Grey || header_.colourType == ColourType::GreyAlpha) {
            fail("PLTE in a greyscale picture");
        }
        if (data.empty() || data.size() % 3 != 0 || data.size() > 3 * palette_.size()) {
            fail("PLTE length " + std::to_string(data.size()) + " is not 3 to 768 in steps of 3");
        }
        hasPalette_ = true;
        if (header_.colourType != ColourType::Palette) {
            return;  // a suggested palette for truecolour: nothing to show
        }
        paletteSize_ = data.size() / 3;
        for (std::size_t i = 0; i < paletteSize_; ++i) {
            palette_[i] = rgb(data[3 * i], data[3 * i + 1], data[3 * i + 2]);
        }
    }

    void readTransparency(std::span<const std::uint8_t> data) {
        if (phase_ != Phase::BeforeData) {
            fail("tRNS after IDAT");
        }
        if (hasTransparency_) {
            fail("second tRNS chunk");
        }
        hasTransparency_ = true;
        switch (header_.colourType) {
        case ColourType::Palette:
            return readPaletteAlpha(data);
        case ColourType::Grey:
        case ColourType::Truecolour:
            return readColourKey(data);
        default:
            fail("tRNS in a picture that has an alpha channel");
        }
    }

    void readPaletteAlpha(std::span<const std::uint8_t> data) {
        if (paletteSize_ == 0) {
            fail("tRNS before PLTE");
        }
        if (data.size() > paletteSize_) {
            fail("tRNS has " + std::to_string(data.size()) + " entries for a " + std::to_string(paletteSize_) +
                 "-entry palette");
        }
        for (std::size_t i = 0; i < data.size(); ++i) {
            palette_[i] = (palette_[i] & 0x00FFFFFFu) | Pixel(data[i]) << 24;
        }
    }

    // One sample value per channel (16 bits each, whatever the depth) that
    // stands for a fully transparent pixel.
    void readColourKey(std::span<const std::uint8_t> data) {
        const std::size_t expected = 2 * header_.channels;
        if (data.size() != expected) {
            fail("tRNS length " + std::to_string(data.size()) + ", not " + std::to_string(expected));
        }
        for (std::size_t c = 0; c < header_.channels; ++c) {
            colourKey_[c] = png::readBigEndian16(data.data() + 2 * c);
        }
    }

    void readData(std::span<const std::uint8_t> data) {
        if (phase_ == Phase::AfterData) {
            fail("IDAT chunks not consecutive");
        }
        if (phase_ == Phase::BeforeData) {
            if (header_.colourType == ColourType::Palette && paletteSize_ == 0) {
                fail("palette picture without PLTE before IDAT");
            }
            inflater_.emplace(header_.inflatedSize);
            phase_ = Phase::InData;
        }
        inflater_->feed(data);
    }

    void readEnd(std::span<const std::uint8_t> data) {
        if (phase_ == Phase::BeforeData) {
            fail("missing IDAT chunk before IEND");
        }
        if (!data.empty()) {
            fail("IEND chunk not empty");
        }
        phase_ = Phase::Done;
    }

    static void skipOther(const Chunk& chunk) {
        if (png::isCritical(chunk.type)) {
            fail("unknown critical chunk " + chunkName(chunk.type));
        }
    }

    Image toImage(std::span<std::uint8_t> rows) const {
        png::unfilterRows(rows, header_.rowBytes, std::size_t(header_.height), header_.channels);
        const bool alpha = header_.colourType == ColourType::GreyAlpha ||
                           header_.colourType == ColourType::TruecolourAlpha || hasTransparency_;
        Image image(header_.width, header_.height, alpha);
        for (int y = 0; y < header_.height; ++y) {
            const std::uint8_t* in = rows.data() + std::size_t(y) * (header_.rowBytes + 1) + 1;
            convertRow(in, image.row(y));
        }
        return image;
    }

    void convertRow(const std::uint8_t* in, Pixel* out) const {
        const auto width = std::size_t(header_.width);
        switch (header_.colourType) {
        case ColourType::Grey:
            for (std::size_t x = 0; x < width; ++x) {
                out[x] = keyed(rgb(in[x], in[x], in[x]), in[x] == colourKey_[0]);
            }
            return;
        case ColourType::Truecolour:
            for (std::size_t x = 0; x < width; ++x, in += 3) {
                const bool key = in[0] == colourKey_[0] && in[1] == colourKey_[1] && in[2] == colourKey_[2];
                out[x] = keyed(rgb(in[0], in[1], in[2]), key);
            }
            return;
        case ColourType::Palette:
            for (std::size_t x = 0; x < width; ++x) {
                out[x] = paletteEntry(in[x]);
            }
            return;
        case ColourType::GreyAlpha:
            for (std::size_t x = 0; x < width; ++x, in += 2) {
                out[x] = withAlpha(rgb(in[0], in[0], in[0]), in[1]);
            }
            return;
        case ColourType::TruecolourAlpha:
            for (std::size_t x = 0; x < width; ++x, in += 4) {
                out[x] = withAlpha(rgb(in[0], in[1], in[2]), in[3]);
            }
            return;
        }
    }

    static Pixel withAlpha(Pixel colour, std::uint8_t alpha) { return (colour & 0x00FFFFFFu) | Pixel(alpha) << 24; }

    Pixel keyed(Pixel colour, bool matchesKey) const {
        return hasTransparency_ && matchesKey ? withAlpha(colour, 0) : colour;
    }

    Pixel paletteEntry(std::uint8_t index) const {
        if (index >= paletteSize_) {
            fail("palette index " + std::to_string(index) + " past the " + std::to_string(paletteSize_) +
                 "-entry palette");
        }
        return palette_[index];
    }

    png::ChunkReader chunks_;
    Phase phase_ = Phase::BeforeHeader;
    Header header_;
    std::array<Pixel, 256> palette_{};
    bool hasPalette_ = false;
    std::size_t paletteSize_ = 0;  // stays 0 for a truecolour picture's suggested palette
    bool hasTransparency_ = false;
    std::array<std::uint16_t, 3> colourKey_{};
    std::optional<Inflater> inflater_;
};

}  // namespace

Image decodePng(std::span<const std::uint8_t> bytes) { return PngReader(bytes).decode(); }

}  // namespace raster
