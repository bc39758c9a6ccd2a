/*
 * Decodes a PNG file into an Image. PngReader pulls chunks from a ChunkReader and sends each to a
 * reader for its type. A phase enforces the order: IHDR first, PLTE and tRNS before the data, IDAT
 * chunks in one run, IEND last. The header fixes exactly how many bytes the inflated data must
 * have. The IDAT chunks stream into an Inflater that refuses more or fewer bytes than that. After
 * IEND, toImage unfilters each pass, unpacks its samples at the picture's depth, and turns them
 * into 0xAARRGGBB pixels through the palette, the colour key or the alpha channel.
 */
#include "raster/png_decoder.h"

#include <zlib.h>

#include <algorithm>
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

// The values are IHDR's colour type codes, so readFormat can cast a checked byte straight to this
// type.
enum class ColourType : std::uint8_t { Grey = 0, Truecolour = 2, Palette = 3, GreyAlpha = 4, TruecolourAlpha = 6 };

// Throws TooLarge rather than wrapping. A zero b skips the division and gives 0.
std::size_t checkedProduct(std::size_t a, std::size_t b) {
    if (b != 0 && a > SIZE_MAX / b) {
        fail(DecodeFault::TooLarge, "size overflow: " + std::to_string(a) + " x " + std::to_string(b));
    }
    return a * b;
}

// readFormat stores only the five listed types, so the fallback 0 below is not reached for a
// header that was read.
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
    // Takes the raw IHDR byte, before it becomes a ColourType. Palette indices stop at 8 bits, and
    // colour types 2, 4 and 6 start at 8.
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

// Where one pass of the picture starts and how far apart its pixels lie.
struct Pass {
    int x0, y0, dx, dy;
};

// Pass offsets and steps, in the order the file stores them; an uninterlaced picture is a single
// pass that takes every pixel.
constexpr std::array<Pass, 1> wholePicture{{{0, 0, 1, 1}}};
constexpr std::array<Pass, 7> adam7{{
    {0, 0, 8, 8},
    {4, 0, 8, 8},
    {0, 4, 4, 8},
    {2, 0, 4, 4},
    {0, 2, 2, 4},
    {1, 0, 2, 2},
    {0, 1, 1, 2},
}};

// How many of `size` pixels a pass takes along one axis.
std::size_t passExtent(int size, int start, int step) {
    // Rounds up; for a width of 5 and the pass {4, 0, 8, 8}, (5 - 4 + 7) / 8 gives 1 column, and a
    // width of 4 gives none.
    return size > start ? std::size_t((size - start + step - 1) / step) : 0;
}

struct Header {
    int width = 0;
    int height = 0;
    ColourType colourType = ColourType::Grey;
    int depth = 8;
    bool interlaced = false;
    std::size_t channels = 0;
    std::size_t bitsPerPixel = 0;
    std::size_t inflatedSize = 0;  // every row of every pass with its filter-type byte

    // Rounds the bits up to whole bytes: 5 one-bit pixels take 1 byte, and 3 pixels of 48 bits
    // take 18 bytes.
    std::size_t rowBytes(std::size_t pixels) const { return (checkedProduct(pixels, bitsPerPixel) + 7) / 8; }

    // The filters' distance to the byte on the left: a whole pixel, or one byte for sub-byte pixels.
    std::size_t filterDistance() const { return std::max<std::size_t>(1, bitsPerPixel / 8); }

    // Calls visit(pass, width, height) for each pass that holds pixels, in file order:
    // the whole picture, or Adam7's seven passes, of which a small picture leaves some empty.
    template <typename Visit>
    void forEachPass(Visit visit) const {
        // The seven Adam7 passes for an interlaced picture, otherwise the one pass over the whole
        // picture.
        const std::span<const Pass> passes = interlaced ? std::span<const Pass>(adam7) : wholePicture;
        for (const Pass& pass : passes) {
            const std::size_t w = passExtent(width, pass.x0, pass.dx);
            const std::size_t h = passExtent(height, pass.y0, pass.dy);
            // An empty pass has no rows in the data, not even filter bytes, so skipping it keeps
            // inflatedSize and the offsets in toImage in step.
            if (w > 0 && h > 0) {
                visit(pass, w, h);
            }
        }
    }
};

// A row's samples at the picture's own depth: 16-bit ones big-endian, smaller ones
// packed from the most significant bits of each byte down.
void unpackSamples(const std::uint8_t* in, std::size_t count, int depth, std::vector<std::uint16_t>& out) {
    // Resizing to count means that padding bits at the end of a packed row are never read.
    out.resize(count);
    if (depth == 8) {  // the built-in pictures: one sample a byte
        std::copy(in, in + count, out.begin());
        return;
    }
    if (depth == 16) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = png::readBigEndian16(in + 2 * i);
        }
        return;
    }
    // At depth 2 there are four samples to a byte and the mask is 3: sample 0 takes shift 6,
    // sample 3 takes shift 0, and sample 4 starts the next byte at shift 6.
    const std::size_t perByte = std::size_t(8 / depth);
    const unsigned mask = (1u << depth) - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const auto shift = unsigned(8 - depth * int(i % perByte + 1));
        out[i] = std::uint16_t(in[i / perByte] >> shift & mask);
    }
}

// zlib's inflate, fed one IDAT chunk at a time, into a buffer that grows as the
// stream gives bytes, up to the size the header predicts: a header's claim costs
// nothing until the data is really there. The buffer may hold one byte more than
// predicted, so that an overlong stream shows itself instead of stopping silently
// at the limit.
class Inflater {
public:
    // The size is checked before zlib starts. A constructor that throws skips the destructor, so a
    // failed inflateInit never reaches inflateEnd.
    explicit Inflater(std::size_t expected) : expected_(checkedSize(expected)) {
        if (inflateInit(&stream_) != Z_OK) {
            fail(DecodeFault::BadCompression, "zlib could not start");
        }
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;  // zlib's state points back at the stream
    Inflater& operator=(const Inflater&) = delete;

    // Empty data returns at once, even after the stream has ended, so only an IDAT that holds
    // bytes is refused there.
    void feed(std::span<const std::uint8_t> data) {
        if (data.empty()) {
            return;
        }
        if (ended_) {
            fail(DecodeFault::BadCompression, "IDAT data after the end of the zlib stream");
        }
        stream_.next_in = const_cast<Bytef*>(data.data());  // zlib does not write through it
        stream_.avail_in = uInt(data.size());               // a chunk is under 2^31 bytes
        // Inflates until this chunk's input is used up or the stream ends; input still left after
        // the end is extra data.
        while (stream_.avail_in > 0 && !ended_) {
            step();
        }
        if (stream_.avail_in > 0) {
            fail(DecodeFault::BadCompression, "IDAT data after the end of the zlib stream");
        }
    }

    // The inflated rows, once the stream has ended with exactly the predicted size.
    std::span<std::uint8_t> finish() {
        // The stream must have reached its end marker; running out of IDAT chunks before it counts
        // as an early end.
        if (!ended_) {
            fail(DecodeFault::BadCompression, "zlib stream in IDAT ends early: " + std::to_string(stream_.total_out) +
                                                  " of " + std::to_string(expected_) + " image bytes");
        }
        // A stream that ends cleanly with fewer bytes than predicted; too many bytes were already
        // refused in step.
        if (stream_.total_out != expected_) {
            fail(DecodeFault::TooLittleData, "too little image data in IDAT: " + std::to_string(stream_.total_out) +
                                                 " of " + std::to_string(expected_) + " bytes");
        }
        // Points into out_, which may be one byte longer, so the span is valid only while this
        // Inflater lives.
        return {out_.data(), expected_};
    }

private:
    // zlib counts its output space in 32 bits, one byte past the expected size included.
    static std::size_t checkedSize(std::size_t expected) {
        // grow asks zlib for up to expected + 1 bytes of room in a uInt, so expected + 1 must
        // still fit.
        if (expected >= UINT_MAX) {
            fail(DecodeFault::TooLarge, "image data of " + std::to_string(expected) + " bytes is too large");
        }
        return expected;
    }

    // Doubles the room for output, from a first 64 KiB, never past one byte more than expected.
    void grow() {
        // For 100000 expected bytes, the first call gives 65536 and the second gives 100001; for
        // 10 expected bytes, the first call already gives 11.
        const std::size_t size = std::min(expected_ + 1, std::max<std::size_t>(out_.size() * 2, 64 * 1024));
        out_.resize(size);
        // The resize may move the buffer. total_out counts every byte since inflateInit, so it is
        // also the offset of the next byte in out_.
        stream_.next_out = out_.data() + stream_.total_out;
        stream_.avail_out = uInt(size - stream_.total_out);
    }

    void step() {
        // zlib has filled all the room it was given; before the last byte of room is used,
        // avail_out stays above zero and no growth is needed.
        if (stream_.avail_out == 0) {
            grow();
        }
        const int result = inflate(&stream_, Z_NO_FLUSH);
        // Checked before Z_STREAM_END, so a stream that ends exactly one byte long, in the spare
        // byte, is still refused.
        if (stream_.total_out > expected_) {
            fail(DecodeFault::TooMuchData,
                 "too much image data in IDAT: more than " + std::to_string(expected_) + " bytes");
        }
        if (result == Z_STREAM_END) {
            ended_ = true;
            return;
        }
        // PNG never supplies a dictionary, so a stream that asks for one cannot be read.
        if (result == Z_NEED_DICT) {
            fail(DecodeFault::BadCompression, "zlib stream in IDAT asks for a preset dictionary");
        }
        if (result != Z_OK) {
            fail(DecodeFault::BadCompression,
                 std::string("broken zlib stream in IDAT: ") + (stream_.msg ? stream_.msg : zError(result)));
        }
    }

    // expected_ is the exact inflated size the header predicts; ended_ becomes true once zlib
    // reports the end of the stream.
    std::size_t expected_;
    std::vector<std::uint8_t> out_;
    z_stream stream_{};
    bool ended_ = false;
};

// Reads a PNG file chunk by chunk: one function per chunk type, picked by a flat
// dispatcher, each checking where the chunk may stand and what it may hold.
class PngReader {
public:
    // The ChunkReader checks the signature here, so a bad signature throws while the reader is
    // being built.
    explicit PngReader(std::span<const std::uint8_t> bytes) : chunks_(bytes) {}

    // Chunks are dispatched until IEND sets Done, and anything after IEND is never read. Running
    // out earlier is reported by phase, as whichever chunk is then missing.
    Image decode() {
        while (phase_ != Phase::Done) {
            if (chunks_.atEnd()) {
                failMissingChunk();
            }
            dispatch(chunks_.next());
        }
        // Done is reached only through readEnd, which first demands IDAT, so the inflater exists
        // here.
        return toImage(inflater_->finish());
    }

private:
    enum class Phase { BeforeHeader, BeforeData, InData, AfterData, Done };

    void dispatch(const Chunk& chunk) {
        // Only IHDR may come first. This check also guarantees that every other reader sees a
        // header that has been read.
        if (phase_ == Phase::BeforeHeader && chunk.type != chunkType("IHDR")) {
            fail(DecodeFault::MisplacedChunk, "first chunk is " + chunkName(chunk.type) + ", not IHDR");
        }
        // Any other chunk closes the run of IDAT, so a later IDAT finds AfterData and is refused
        // as not consecutive.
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

    // Whichever of IHDR, IDAT or IEND the phase still waits for; InData and AfterData both lack
    // only IEND.
    [[noreturn]] void failMissingChunk() const {
        switch (phase_) {
        case Phase::BeforeHeader:
            fail(DecodeFault::MissingHeader, "missing IHDR chunk");
        case Phase::BeforeData:
            fail(DecodeFault::MissingData, "missing IDAT chunk");
        default:
            fail(DecodeFault::MissingEnd, "missing IEND chunk");
        }
    }

    void readHeader(std::span<const std::uint8_t> data) {
        if (phase_ != Phase::BeforeHeader) {
            fail(DecodeFault::MisplacedChunk, "second IHDR chunk");
        }
        // Width (4 bytes), height (4), depth, colour type, compression, filter method and
        // interlace method.
        if (data.size() != 13) {
            fail(DecodeFault::BadHeader, "IHDR length " + std::to_string(data.size()) + ", not 13");
        }
        const std::uint32_t width = png::readBigEndian32(data.data());
        const std::uint32_t height = png::readBigEndian32(data.data() + 4);
        if (width == 0 || height == 0) {
            fail(DecodeFault::BadHeader,
                 "zero size in IHDR: " + std::to_string(width) + " x " + std::to_string(height));
        }
        // The size is stored in int fields.
        if (width > INT_MAX || height > INT_MAX) {
            fail(DecodeFault::BadHeader, "size in IHDR past 2^31 - 1");
        }
        // The pixel limit is applied before anything is allocated from the header's claim.
        if (std::uint64_t(width) * height > maxImagePixels) {
            fail(DecodeFault::TooLarge,
                 "picture too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
        }
        readFormat(data[8], data[9]);
        readMethods(data[10], data[11], data[12]);
        header_.width = int(width);
        header_.height = int(height);
        header_.channels = channelsOf(header_.colourType);
        header_.bitsPerPixel = header_.channels * std::size_t(header_.depth);
        // A 3 x 2 RGB picture at 8 bits, uninterlaced: 24 bits per pixel give 9 row bytes, plus 1
        // filter byte, times 2 rows, is 20 bytes.
        header_.forEachPass([this](const Pass&, std::size_t w, std::size_t h) {
            header_.inflatedSize += checkedProduct(header_.rowBytes(w) + 1, h);
        });
        phase_ = Phase::BeforeData;
    }

    void readFormat(std::uint8_t depth, std::uint8_t colourType) {
        // Colour types 1, 5 and anything past 6 do not exist in the format.
        if (colourType > 6 || colourType == 1 || colourType == 5) {
            fail(DecodeFault::BadHeader, "unknown colour type " + std::to_string(colourType));
        }
        if (!depthAllowed(colourType, depth)) {
            fail(DecodeFault::BadHeader,
                 "bit depth " + std::to_string(depth) + " not allowed for colour type " + std::to_string(colourType));
        }
        header_.colourType = ColourType(colourType);
        header_.depth = depth;
    }

    // Compression and filter method 0 are the only ones defined; interlace method 1 is Adam7.
    void readMethods(std::uint8_t compression, std::uint8_t filter, std::uint8_t interlace) {
        if (compression != 0) {
            fail(DecodeFault::BadHeader, "unknown compression method " + std::to_string(compression));
        }
        if (filter != 0) {
            fail(DecodeFault::BadHeader, "unknown filter method " + std::to_string(filter));
        }
        if (interlace > 1) {
            fail(DecodeFault::BadHeader, "unknown interlace method " + std::to_string(interlace));
        }
        header_.interlaced = interlace == 1;
    }

    void readPalette(std::span<const std::uint8_t> data) {
        if (phase_ != Phase::BeforeData) {
            fail(DecodeFault::MisplacedChunk, "PLTE after IDAT");
        }
        if (hasPalette_) {
            fail(DecodeFault::MisplacedChunk, "second PLTE chunk");
        }
        if (hasTransparency_) {
            fail(DecodeFault::MisplacedChunk, "tRNS before PLTE");
        }
        if (header_.colourType == ColourType::Grey || header_.colourType == ColourType::GreyAlpha) {
            fail(DecodeFault::MisplacedChunk, "PLTE in a greyscale picture");
        }
        // palette_ has 256 entries, so the limit is 768 bytes.
        if (data.empty() || data.size() % 3 != 0 || data.size() > 3 * palette_.size()) {
            fail(DecodeFault::BadPalette,
                 "PLTE length " + std::to_string(data.size()) + " is not 3 to 768 in steps of 3");
        }
        hasPalette_ = true;
        // A truecolour picture's palette is checked but not stored, so its paletteSize_ stays 0.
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
            fail(DecodeFault::MisplacedChunk, "tRNS after IDAT");
        }
        if (hasTransparency_) {
            fail(DecodeFault::MisplacedChunk, "second tRNS chunk");
        }
        // This is set before the per-type checks. The flag alone gives toImage an alpha channel
        // and makes keyed compare against the key.
        hasTransparency_ = true;
        switch (header_.colourType) {
        case ColourType::Palette:
            return readPaletteAlpha(data);
        case ColourType::Grey:
        case ColourType::Truecolour:
            return readColourKey(data);
        default:
            fail(DecodeFault::MisplacedChunk, "tRNS in a picture that has an alpha channel");
        }
    }

    // Entries past the tRNS data keep the alpha of 255 that rgb gave them; with 4 palette entries
    // and 2 bytes, entries 2 and 3 stay opaque.
    void readPaletteAlpha(std::span<const std::uint8_t> data) {
        if (paletteSize_ == 0) {
            fail(DecodeFault::MisplacedChunk, "tRNS before PLTE");
        }
        if (data.empty()) {
            fail(DecodeFault::BadTransparency, "tRNS chunk is empty");
        }
        if (data.size() > paletteSize_) {
            fail(DecodeFault::BadTransparency, "tRNS has " + std::to_string(data.size()) + " entries for a " +
                                                   std::to_string(paletteSize_) + "-entry palette");
        }
        for (std::size_t i = 0; i < data.size(); ++i) {
            palette_[i] = (palette_[i] & 0x00FFFFFFu) | Pixel(data[i]) << 24;
        }
    }

    // One sample value per channel (16 bits each, whatever the depth) that
    // stands for a fully transparent pixel. A value past the picture's depth could
    // never match a pixel.
    void readColourKey(std::span<const std::uint8_t> data) {
        // 2 bytes for grey and 6 bytes for truecolour.
        const std::size_t expected = 2 * header_.channels;
        if (data.size() != expected) {
            fail(DecodeFault::BadTransparency,
                 "tRNS length " + std::to_string(data.size()) + ", not " + std::to_string(expected));
        }
        // At depth 4 the largest sample is 15; at depth 16 it is 65535, which no 16-bit value
        // exceeds.
        const unsigned largest = (1u << header_.depth) - 1;
        for (std::size_t c = 0; c < header_.channels; ++c) {
            colourKey_[c] = png::readBigEndian16(data.data() + 2 * c);
            if (colourKey_[c] > largest) {
                fail(DecodeFault::BadTransparency, "tRNS colour key " + std::to_string(colourKey_[c]) + " past " +
                                                       std::to_string(header_.depth) + "-bit samples");
            }
        }
    }

    void readData(std::span<const std::uint8_t> data) {
        if (phase_ == Phase::AfterData) {
            fail(DecodeFault::MisplacedChunk, "IDAT chunks not consecutive");
        }
        // The first IDAT needs a palette for a palette picture, and it creates the inflater with
        // the predicted size.
        if (phase_ == Phase::BeforeData) {
            if (header_.colourType == ColourType::Palette && paletteSize_ == 0) {
                fail(DecodeFault::BadPalette, "palette picture without PLTE before IDAT");
            }
            inflater_.emplace(header_.inflatedSize);
            phase_ = Phase::InData;
        }
        inflater_->feed(data);
    }

    // dispatch has already moved InData to AfterData, so an IEND after the data sees AfterData
    // here.
    void readEnd(std::span<const std::uint8_t> data) {
        if (phase_ == Phase::BeforeData) {
            fail(DecodeFault::MissingData, "missing IDAT chunk before IEND");
        }
        if (!data.empty()) {
            fail(DecodeFault::BadChunk, "IEND chunk not empty");
        }
        phase_ = Phase::Done;
    }

    // Ancillary chunks, whose first letter is lower-case, are ignored; unknown critical ones are
    // refused.
    static void skipOther(const Chunk& chunk) {
        if (png::isCritical(chunk.type)) {
            fail(DecodeFault::Unsupported, "unknown critical chunk " + chunkName(chunk.type));
        }
    }

    Image toImage(std::span<std::uint8_t> data) const {
        // The picture gets an alpha channel if its colour type carries one or if a tRNS chunk was
        // read.
        const bool alpha = header_.colourType == ColourType::GreyAlpha ||
                           header_.colourType == ColourType::TruecolourAlpha || hasTransparency_;
        // The Image constructor applies the same size limit again and starts every pixel before
        // any row is filled.
        Image image(header_.width, header_.height, alpha);
        std::vector<std::uint16_t> samples;
        std::size_t offset = 0;
        header_.forEachPass([&](const Pass& pass, std::size_t w, std::size_t h) {
            const std::size_t rowBytes = header_.rowBytes(w);
            // The passes are walked in the same order as the sum behind inflatedSize, so these
            // subspans exactly use up the data.
            const std::span<std::uint8_t> rows = data.subspan(offset, (rowBytes + 1) * h);
            offset += rows.size();
            // Unfilters each pass on its own, in place: a pass's first row has no row above it.
            png::unfilterRows(rows, rowBytes, h, header_.filterDistance());
            for (std::size_t y = 0; y < h; ++y) {
                // The + 1 skips the row's filter-type byte.
                unpackSamples(rows.data() + y * (rowBytes + 1) + 1, w * header_.channels, header_.depth, samples);
                // Pixel (x, y) of a pass lands at (x0 + x * dx, y0 + y * dy); in the pass {4, 0,
                // 8, 8}, pixel (1, 0) goes to column 12, row 0.
                Pixel* out = image.row(pass.y0 + int(y) * pass.dy) + pass.x0;
                for (std::size_t x = 0; x < w; ++x) {
                    out[x * std::size_t(pass.dx)] = pixelOf(samples.data() + x * header_.channels);
                }
            }
        });
        return image;
    }

    // One pixel from its samples at the picture's own depth; the colour key is
    // compared at that depth too, before anything is reduced.
    Pixel pixelOf(const std::uint16_t* s) const {
        switch (header_.colourType) {
        case ColourType::Grey:
            // The key is compared with the raw sample, before to8Bits, so 16-bit values that
            // differ only in their low byte are not both keyed.
            return keyed(grey(to8Bits(s[0])), s[0] == colourKey_[0]);
        case ColourType::Truecolour:
            return keyed(rgb(to8Bits(s[0]), to8Bits(s[1]), to8Bits(s[2])),
                         s[0] == colourKey_[0] && s[1] == colourKey_[1] && s[2] == colourKey_[2]);
        case ColourType::Palette:
            // The alpha comes from the palette entry, which tRNS may have lowered.
            return paletteEntry(s[0]);
        case ColourType::GreyAlpha:
            return withAlpha(grey(to8Bits(s[0])), to8Bits(s[1]));
        case ColourType::TruecolourAlpha:
            return withAlpha(rgb(to8Bits(s[0]), to8Bits(s[1]), to8Bits(s[2])), to8Bits(s[3]));
        }
        // Not reached for the five colour types readFormat stores.
        return 0;
    }

    // A sample of 1, 2 or 4 bits is scaled to fill 0 to 255; of 16 bits, its high byte is kept.
    std::uint8_t to8Bits(std::uint16_t sample) const {
        if (header_.depth == 8) {
            return std::uint8_t(sample);
        }
        if (header_.depth == 16) {
            return std::uint8_t(sample >> 8);
        }
        // At depth 2, sample 2 becomes 2 * 255 / 3 = 170; at depth 1, sample 1 becomes 255; at
        // depth 16, 0x1234 keeps 0x12.
        return std::uint8_t(unsigned(sample) * 255u / ((1u << header_.depth) - 1));
    }

    static Pixel grey(std::uint8_t value) { return rgb(value, value, value); }

    static Pixel withAlpha(Pixel colour, std::uint8_t alpha) { return (colour & 0x00FFFFFFu) | Pixel(alpha) << 24; }

    Pixel keyed(Pixel colour, bool matchesKey) const {
        // Without tRNS the key stays all zeros, so the flag is what stops black pixels from
        // turning transparent.
        return hasTransparency_ && matchesKey ? withAlpha(colour, 0) : colour;
    }

    Pixel paletteEntry(std::uint16_t index) const {
        // An index in the data may be past the PLTE entries, for example index 12 in a 4-bit
        // picture with an 8-entry palette.
        if (index >= paletteSize_) {
            fail(DecodeFault::BadPalette, "palette index " + std::to_string(index) + " past the " +
                                              std::to_string(paletteSize_) + "-entry palette");
        }
        return palette_[index];
    }

    png::ChunkReader chunks_;
    Phase phase_ = Phase::BeforeHeader;
    Header header_;
    // Entries past paletteSize_ stay 0, and paletteEntry never returns them.
    std::array<Pixel, 256> palette_{};
    bool hasPalette_ = false;
    std::size_t paletteSize_ = 0;  // stays 0 for a truecolour picture's suggested palette
    bool hasTransparency_ = false;
    // Grey uses only the first entry.
    std::array<std::uint16_t, 3> colourKey_{};
    // Created at the first IDAT, once the size it must predict is known.
    std::optional<Inflater> inflater_;
};

}  // namespace

// A new reader for each call, so no state carries over from one file to the next.
Image decodePng(std::span<const std::uint8_t> bytes) { return PngReader(bytes).decode(); }

}  // namespace raster
