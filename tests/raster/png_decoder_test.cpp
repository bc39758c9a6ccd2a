/*
 * Tests decodePng against PNG files built by the png_writer helpers. It checks pixels and alpha
 * for each colour type and filter, hand-written rows at other bit depths and with interlacing,
 * chunk streams that are split or padded, and a table of broken files. Good pictures are compared
 * with expectedPixel, which derives ARGB directly from samples, palette and tRNS, or with values
 * from another decoder. Each broken file starts from goodChunks() or a palette picture and changes
 * one thing. It must then throw a PNG decode error of the listed fault whose text contains the
 * listed words.
 */
#include "raster/png_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "decode_error_matcher.h"
#include "png_writer.h"

namespace raster {
namespace {

using testsupport::Bytes;
using testsupport::PngChunk;
using testsupport::PngPicture;

// What a decoder must make of a picture's samples, worked out straight from the format's rules.
Pixel expectedPixel(const PngPicture& picture, std::size_t index) {
    // Samples are 8-bit here, so pixel i starts at byte i × channels.
    const int channels = testsupport::channelsOf(picture.colourType);
    const std::uint8_t* s = picture.samples.data() + index * std::size_t(channels);
    const auto argb = [](int a, int r, int g, int b) {
        return Pixel(a) << 24 | Pixel(r) << 16 | Pixel(g) << 8 | Pixel(b);
    };
    // For greyscale and truecolour, tRNS holds one 16-bit big-endian value per channel. An 8-bit
    // sample therefore matches only when the high byte is 0 and the low byte equals it.
    const Bytes& key = picture.transparency;
    switch (picture.colourType) {
    case 0: {
        const bool clear = key.size() == 2 && key[0] == 0 && key[1] == s[0];
        return argb(clear ? 0 : 255, s[0], s[0], s[0]);
    }
    case 2: {
        const bool clear = key.size() == 6 && key[1] == s[0] && key[3] == s[1] && key[5] == s[2];
        return argb(clear ? 0 : 255, s[0], s[1], s[2]);
    }
    case 3: {
        // Alpha comes from tRNS by palette index; an index past its end is opaque.
        const std::uint8_t* entry = picture.palette.data() + 3 * s[0];
        return argb(s[0] < key.size() ? key[s[0]] : 255, entry[0], entry[1], entry[2]);
    }
    case 4:
        return argb(s[1], s[0], s[0], s[0]);
    // Colour type 6: red, green, blue, then alpha.
    default:
        return argb(s[3], s[0], s[1], s[2]);
    }
}

void expectDecodesExactly(const PngPicture& picture, bool hasAlpha) {
    // Round trip: the writer's file goes straight into the decoder.
    const Image image = decodePng(testsupport::encodePng(picture));
    ASSERT_EQ(image.width, int(picture.width));
    ASSERT_EQ(image.height, int(picture.height));
    EXPECT_EQ(image.hasAlpha, hasAlpha);
    ASSERT_EQ(image.pixels.size(), std::size_t(picture.width) * picture.height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // Stops at the first wrong pixel and reports it as x, y.
        ASSERT_EQ(image.pixels[i], expectedPixel(picture, i))
            << "pixel " << i % picture.width << ", " << i / picture.width;
    }
}

// A palette of `entries` colours and samples that use every entry.
PngPicture palettePicture(std::uint32_t width, std::uint32_t height, int entries) {
    PngPicture picture{width, height, 3};
    for (int i = 0; i < entries; ++i) {
        picture.palette.insert(picture.palette.end(),
                               {std::uint8_t(i * 9), std::uint8_t(255 - i * 5), std::uint8_t(i * i)});
    }
    for (std::uint32_t i = 0; i < width * height; ++i) {
        picture.samples.push_back(std::uint8_t((i * 7 + i / width) % std::uint32_t(entries)));
    }
    return picture;
}

PngPicture patternPicture(std::uint8_t colourType, std::uint32_t width = 7, std::uint32_t height = 6) {
    if (colourType == 3) {
        // Colour type 3 needs a palette, so it gets a 20-entry one instead of pattern samples.
        return palettePicture(width, height, 20);
    }
    return {width, height, colourType, testsupport::patternSamples(width, height, testsupport::channelsOf(colourType))};
}

struct FilterCase {
    std::uint8_t colourType;
    std::uint8_t filter;
};

// What a failing test shows of its case.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << "colour type " << int(c.colourType) << ", filter " << int(c.filter);
}

class PngFilters : public ::testing::TestWithParam<FilterCase> {};

// Every filter on every pixel width (1 to 4 bytes), so the left neighbour's distance is tried each time.
TEST_P(PngFilters, DecodeEveryColourTypeExactly) {
    PngPicture picture = patternPicture(GetParam().colourType);
    picture.filters = {GetParam().filter};
    // Only types 4 and 6 carry alpha; pattern pictures have no tRNS.
    const bool alpha = GetParam().colourType == 4 || GetParam().colourType == 6;
    expectDecodesExactly(picture, alpha);
}

std::vector<FilterCase> allFilterCases() {
    std::vector<FilterCase> cases;
    // These types have 1, 3, 1, 2 and 4 bytes per pixel, giving 25 cases with the five filters.
    for (std::uint8_t type : {0, 2, 3, 4, 6}) {
        for (std::uint8_t filter = 0; filter <= 4; ++filter) {
            cases.push_back({type, filter});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllTypesAndFilters, PngFilters, ::testing::ValuesIn(allFilterCases()), [](const auto& info) {
    // Names such as type2_filter4 identify each case in test output.
    return "type" + std::to_string(info.param.colourType) + "_filter" + std::to_string(info.param.filter);
});

TEST(PngDecoder, MixedFiltersFromRowToRow) {
    PngPicture picture = patternPicture(6, 9, 11);
    // Filters cycle by row, so the 11 rows get Paeth, None, Average, Sub, Up, and then the same
    // again.
    picture.filters = {4, 0, 3, 1, 2};
    expectDecodesExactly(picture, true);
}

// Filtered rows whose decoded values came from a second, independent decoder:
// they catch a fault the writer above and our decoder might share.
TEST(PngDecoder, KnownAnswerForEachFilter) {
    // clang-format off
    const Bytes rows = {
        0, 10,  200, 30,  250, 5,   60,  128, 128, 128,  //
        1, 20,  100, 40,  240, 10,  250, 7,   200, 9,    //
        2, 1,   2,   3,   100, 150, 200, 255, 0,   130,  //
        3, 9,   90,  255, 33,  44,  55,  200, 1,   99,   //
        4, 5,   250, 17,  60,  3,   201, 140, 77,  12,
    };
    // Three 8-bit RGB pixels per row: a filter byte, then 9 bytes. In row 1 (Sub), pixel 2 is 240
    // + 20, 10 + 100, 250 + 40, which wraps to 4, 110, 34. Row 2 (Up) adds row 1 bytewise.
    const Image image = decodePng(testsupport::assemblePng(
        {{"IHDR", testsupport::ihdrData(3, 5, 8, 2)}, {"IDAT", testsupport::zlibCompress(rows)}, {"IEND", {}}}));
    const std::vector<Pixel> expected = {
        rgb(10, 200, 30),  rgb(250, 5, 60),    rgb(128, 128, 128),  //
        rgb(20, 100, 40),  rgb(4, 110, 34),    rgb(11, 54, 43),     //
        rgb(21, 102, 43),  rgb(104, 4, 234),   rgb(10, 54, 173),    //
        rgb(19, 141, 20),  rgb(94, 116, 182),  rgb(252, 86, 20),    //
        rgb(24, 135, 37),  rgb(154, 119, 127), rgb(136, 163, 32),
    };
    // clang-format on
    EXPECT_EQ(image.pixels, expected);
}

// Paeth's second row: its columns choose above, above on a tie with upper left,
// left on a tie with above, upper left, left, and left on a tie with upper left.
// Decoded values again from the independent decoder.
TEST(PngDecoder, PaethPicksEachNeighbourAndBreaksTiesInOrder) {
    // Row 0 is unfiltered; row 1 is Paeth with one grey byte per pixel. In column 0, left and
    // upper left are 0 and above is 100, so above wins and 211 + 100 wraps to 55. In column 1, p =
    // 55 + 190 - 100 = 145, with distances 90, 45, 45, so above wins its tie and 111 + 190 wraps
    // to 45.
    const Bytes rows = {
        0, 100, 190, 45, 25,  135, 100,  //
        4, 211, 111, 15, 140, 20,  171,
    };
    const Image image = decodePng(testsupport::assemblePng(
        {{"IHDR", testsupport::ihdrData(6, 2, 8, 0)}, {"IDAT", testsupport::zlibCompress(rows)}, {"IEND", {}}}));
    std::vector<int> secondRow;
    for (int x = 0; x < 6; ++x) {
        // Greyscale decodes to equal channels, so the low byte is the grey value.
        secondRow.push_back(int(image.at(x, 1) & 0xFF));
    }
    EXPECT_EQ(secondRow, (std::vector<int>{55, 45, 60, 185, 205, 120}));
}

// Rows written by hand at each depth the pattern pictures above do not reach, and an
// interlaced picture, with the pixels the format's rules give.
struct KnownRows {
    const char* name;
    std::uint32_t width, height;
    std::uint8_t depth, colourType, interlace;
    Bytes palette, transparency;
    Bytes rows;  // inflated: each row behind its filter-type byte
    // Expected ARGB pixels in row-major order.
    std::vector<Pixel> pixels;
};

void PrintTo(const KnownRows& c, std::ostream* out) { *out << c.name; }

constexpr Pixel argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Pixel(a) << 24 | Pixel(r) << 16 | Pixel(g) << 8 | Pixel(b);
}

// Greyscale pixels have three equal channels; the default alpha of 255 is opaque.
constexpr Pixel grey(std::uint8_t v, std::uint8_t a = 255) { return argb(a, v, v, v); }

// clang-format off
const KnownRows knownRows[] = {
    // The last byte of a row only partly used; samples from the most significant bit down.
    {"grey_1_bit", 10, 1, 1, 0, 0, {}, {}, {0, 0b10110001, 0b01000000},
     {grey(255), grey(0), grey(255), grey(255), grey(0), grey(0), grey(0), grey(255), grey(0), grey(255)}},
    {"grey_2_bit_scaled", 5, 1, 2, 0, 0, {}, {}, {0, 0b00011011, 0b10000000},
     {grey(0), grey(85), grey(170), grey(255), grey(170)}},
    // The key 15 is a 4-bit value: it matches the white pixel, not an 8-bit 15.
    {"grey_4_bit_key", 3, 1, 4, 0, 0, {}, {0, 15}, {0, 0x0F, 0xE0}, {grey(0), grey(255, 0), grey(238)}},
    // Sub on sub-byte pixels adds the byte on the left.
    {"grey_4_bit_sub_filter", 4, 1, 4, 0, 0, {}, {}, {1, 0x12, 0x11}, {grey(17), grey(34), grey(34), grey(51)}},
    {"palette_2_bit", 4, 1, 2, 3, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 128}, {0, 0b11100100},
     {argb(255, 10, 11, 12), argb(255, 7, 8, 9), argb(128, 4, 5, 6), argb(0, 1, 2, 3)}},
    // 16 bits keep their high byte (0x12FF is 0x12, not rounded up); the key is
    // compared with all 16 bits, so 0x12FF does not match 0x1234.
    {"grey_16_bit_key", 3, 1, 16, 0, 0, {}, {0x12, 0x34}, {0, 0x12, 0xFF, 0x12, 0x34, 0x00, 0x80},
     {grey(0x12), grey(0x12, 0), grey(0)}},
    {"truecolour_16_bit_key", 2, 1, 16, 2, 0, {}, {0xFF, 0xFF, 0, 0, 0x80, 0x80},
     {0, 0xFF, 0xFF, 0, 0, 0x80, 0x80, 0xFF, 0xFE, 0, 0, 0x80, 0x80}, {argb(0, 255, 0, 128), argb(255, 255, 0, 128)}},
    {"grey_alpha_16_bit", 1, 1, 16, 4, 0, {}, {}, {0, 0xAB, 0xCD, 0x7F, 0xFF}, {grey(0xAB, 0x7F)}},
    {"truecolour_alpha_16_bit", 1, 1, 16, 6, 0, {}, {}, {0, 1, 0xFF, 2, 0xFF, 3, 0xFF, 4, 0xFF}, {argb(4, 1, 2, 3)}},
    // 3 x 3 leaves passes 2 and 3 empty. Each pass is filtered on its own: Up on the
    // first row of pass 5 looks at zeros, on the second row of pass 6 at its first.
    {"adam7_3x3", 3, 3, 8, 0, 1, {}, {}, {0, 1, /**/ 0, 3, /**/ 2, 21, 23, /**/ 0, 2, 2, 20, /**/ 0, 11, 12, 13},
     {grey(1), grey(2), grey(3), grey(11), grey(12), grey(13), grey(21), grey(22), grey(23)}},
};
// clang-format on

class PngKnownRows : public ::testing::TestWithParam<KnownRows> {};

// In adam7_3x3 the rows are, in order: pass 1 for pixel (0,0); pass 4 for (2,0); pass 5 for (0,2)
// and (2,2); pass 6 as two one-pixel rows for (1,0) and (1,2), the second filtered Up so 20 + 2
// gives 22; then pass 7 for all of row 1.
TEST_P(PngKnownRows, DecodeToThePixelsTheFormatGives) {
    const KnownRows& c = GetParam();
    std::vector<PngChunk> chunks = {
        {"IHDR", testsupport::ihdrData(c.width, c.height, c.depth, c.colourType, c.interlace)}};
    if (!c.palette.empty()) {
        chunks.push_back({"PLTE", c.palette});
    }
    if (!c.transparency.empty()) {
        chunks.push_back({"tRNS", c.transparency});
    }
    chunks.insert(chunks.end(), {{"IDAT", testsupport::zlibCompress(c.rows)}, {"IEND", {}}});
    // In grey_4_bit_sub_filter, Sub adds the previous byte: 0x11 + 0x12 = 0x23. The samples are
    // then 1, 2, 2, 3, and scaling by 17 gives 17, 34, 34, 51.
    const Image image = decodePng(testsupport::assemblePng(chunks));
    EXPECT_EQ(image.width, int(c.width));
    EXPECT_EQ(image.height, int(c.height));
    // Alpha is expected for types 4 and 6, or whenever tRNS is present.
    EXPECT_EQ(image.hasAlpha, c.colourType >= 4 || !c.transparency.empty());
    EXPECT_EQ(image.pixels, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Depths, PngKnownRows, ::testing::ValuesIn(knownRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngDecoder, PaletteTransparencyGivesAlpha) {
    PngPicture picture = palettePicture(5, 4, 12);
    // Indices 0 to 3 of the 12-entry palette get alpha 0, 128, 255 and 7.
    picture.transparency = {0, 128, 255, 7};  // entries past the list stay opaque
    expectDecodesExactly(picture, true);
}

TEST(PngDecoder, ColourKeyMakesMatchingPixelsClear) {
    // Samples 5 at pixels 0, 2 and 4 equal the key and turn clear; 0 and 255 stay opaque.
    PngPicture grey{3, 2, 0, {5, 9, 5, 0, 5, 255}};
    grey.transparency = {0, 5};
    expectDecodesExactly(grey, true);

    PngPicture truecolour{2, 2, 2, {1, 2, 3, 1, 2, 4, 9, 9, 9, 1, 2, 3}};
    // The key 1, 2, 3 matches pixels 0 and 3; pixel 1 differs only in blue and stays opaque.
    truecolour.transparency = {0, 1, 0, 2, 0, 3};
    expectDecodesExactly(truecolour, true);
}

TEST(PngDecoder, SinglePixel) { expectDecodesExactly({1, 1, 2, {7, 8, 9}}, false); }

TEST(PngDecoder, DataSplitOverSeveralIdatChunksIncludingAnEmptyOne) {
    // Type 2 with no palette or tRNS, so the chunks are IHDR, IDAT, IEND and index 1 is the IDAT.
    const PngPicture picture = patternPicture(2, 13, 10);
    std::vector<PngChunk> chunks = testsupport::pngChunks(picture);
    const Bytes stream = chunks[1].data;
    chunks.erase(chunks.begin() + 1);
    // The zlib stream is cut at arbitrary byte offsets into three pieces, with an empty IDAT
    // between the first two.
    const std::size_t third = stream.size() / 3;
    chunks.insert(chunks.begin() + 1, {{"IDAT", Bytes(stream.begin(), stream.begin() + third)},
                                       {"IDAT", {}},
                                       {"IDAT", Bytes(stream.begin() + third, stream.begin() + 2 * third)},
                                       {"IDAT", Bytes(stream.begin() + 2 * third, stream.end())}});
    EXPECT_EQ(decodePng(testsupport::assemblePng(chunks)).pixels, decodePng(testsupport::encodePng(picture)).pixels);
}

TEST(PngDecoder, AncillaryChunksAndSuggestedPaletteChangeNothing) {
    const PngPicture picture = patternPicture(2);
    std::vector<PngChunk> chunks = testsupport::pngChunks(picture);
    // These go between IHDR and IDAT. The PLTE is a suggested palette in a truecolour file and
    // must not change any pixel.
    chunks.insert(chunks.begin() + 1, {{"gAMA", {0, 0, 0xB1, 0x8F}},
                                       {"bKGD", {0, 255, 0, 255, 0, 255}},
                                       {"PLTE", {1, 2, 3, 4, 5, 6}},
                                       {"tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'}}});
    // A type with a lowercase first letter is ancillary, so this unknown chunk before IEND can be
    // skipped.
    chunks.insert(chunks.end() - 1, {"zzZz", {1, 2, 3}});
    EXPECT_EQ(decodePng(testsupport::assemblePng(chunks)).pixels, decodePng(testsupport::encodePng(picture)).pixels);
}

TEST(PngDecoder, BytesAfterIendAreIgnored) {
    const PngPicture picture = patternPicture(2);
    Bytes file = testsupport::encodePng(picture);
    const Image clean = decodePng(file);
    // Four stray bytes follow IEND's CRC.
    file.insert(file.end(), {0, 1, 2, 3});
    EXPECT_EQ(decodePng(file).pixels, clean.pixels);
}

// ---- Bad input: each row breaks one thing in a good file.

using Chunks = std::vector<PngChunk>;

// A 4 × 3 truecolour picture whose chunks are IHDR, IDAT, IEND at indices 0, 1, 2.
Chunks goodChunks() { return testsupport::pngChunks(patternPicture(2, 4, 3)); }

Chunks withHeader(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t type,
                  std::uint8_t interlace = 0) {
    Chunks chunks = goodChunks();
    // Only IHDR changes; the IDAT still holds the 4 × 3 picture's rows.
    chunks[0].data = testsupport::ihdrData(width, height, depth, type, interlace);
    return chunks;
}

Chunks withRows(Bytes rows) {
    Chunks chunks = goodChunks();
    // The rows are compressed as given, so short, long or badly filtered data reaches the decoder
    // with a valid zlib stream around it.
    chunks[1].data = testsupport::zlibCompress(rows);
    return chunks;
}

// Each of the 3 rows is a filter byte plus 12 sample bytes, 13 bytes in all. So cutting 13 bytes
// drops one row, and byte 13 is row 1's filter type.
Bytes goodRows() { return testsupport::filterRows(patternPicture(2, 4, 3)); }

Chunks withChunkAt(Chunks chunks, std::size_t index, PngChunk chunk) {
    chunks.insert(chunks.begin() + std::ptrdiff_t(index), std::move(chunk));
    return chunks;
}

Chunks without(Chunks chunks, std::size_t index) {
    chunks.erase(chunks.begin() + std::ptrdiff_t(index));
    return chunks;
}

// Flips the lowest bit; at() throws if index is past the end.
Bytes flipped(Bytes file, std::size_t index) {
    file.at(index) ^= 0x01;
    return file;
}

Bytes goodFile() { return testsupport::assemblePng(goodChunks()); }

// Offsets in goodFile(): after the 8-byte signature and IHDR's length, type and
// 13 data bytes comes IHDR's CRC at 29, then the IDAT chunk at 33.
constexpr std::size_t ihdrCrcAt = 8 + 8 + 13;
// In the table, 8 + 7 stops one byte short of IHDR's 8-byte header. idatStart is the high byte of
// IDAT's length, idatStart + 5 is the second letter of its type, and idatStart + 9 is its second
// data byte.
constexpr std::size_t idatStart = ihdrCrcAt + 4;

struct BadPng {
    const char* name;
    // A builder rather than bytes, so each case makes its file only when it runs.
    std::function<Bytes()> bytes;
    // Text the error message must contain.
    const char* mustMention;
    DecodeFault fault;
};

void PrintTo(const BadPng& c, std::ostream* out) { *out << c.name; }

Chunks paletteChunks(Bytes palette, Bytes transparency = {}) {
    // Its 12 samples use indices up to 19, so a palette shorter than 20 entries leaves some
    // indices past its end.
    PngPicture picture = palettePicture(4, 3, 20);
    picture.palette = std::move(palette);
    picture.transparency = std::move(transparency);
    return testsupport::pngChunks(picture);
}

// The 60-byte, 20-entry palette of palettePicture, for cases that need a valid PLTE.
Bytes twentyEntries() { return palettePicture(4, 3, 20).palette; }

// clang-format off
const BadPng badPngs[] = {
    {"empty", [] { return Bytes{}; }, "signature", DecodeFault::BadSignature},
    {"wrong_signature", [] { return flipped(goodFile(), 1); }, "signature", DecodeFault::BadSignature},
    {"signature_only", [] { return testsupport::assemblePng({}); }, "missing IHDR", DecodeFault::MissingHeader},
    {"chunk_header_cut", [] { Bytes f = goodFile(); f.resize(8 + 7); return f; }, "truncated chunk header", DecodeFault::Truncated},
    {"chunk_data_cut", [] { Bytes f = goodFile(); f.resize(idatStart + 20); return f; }, "truncated IDAT", DecodeFault::Truncated},
    {"length_past_2_31", [] { Bytes f = goodFile(); f[idatStart] = 0x80; return f; }, "2^31", DecodeFault::BadChunk},
    {"bad_type_bytes", [] { Bytes f = goodFile(); f[idatStart + 5] = '1'; return f; }, "chunk type", DecodeFault::BadChunk},
    {"ihdr_crc", [] { return flipped(goodFile(), ihdrCrcAt + 3); }, "CRC mismatch in IHDR", DecodeFault::BadCrc},
    {"idat_crc", [] { return flipped(goodFile(), idatStart + 9); }, "CRC mismatch in IDAT", DecodeFault::BadCrc},
    {"ancillary_crc", [] {
         Bytes f = testsupport::assemblePng(withChunkAt(goodChunks(), 1, {"tEXt", {'a', 0, 'b'}}));
         // The tEXt now starts at idatStart. Past its 8-byte header and 3 data bytes lies the
         // first byte of its CRC.
         return flipped(f, idatStart + 8 + 3);
     }, "CRC mismatch in tEXt", DecodeFault::BadCrc},
    {"first_not_ihdr", [] { return testsupport::assemblePng(withChunkAt(goodChunks(), 0, {"tEXt", {'a', 0}})); },
     "not IHDR", DecodeFault::MisplacedChunk},
    {"second_ihdr", [] { Chunks c = goodChunks(); return testsupport::assemblePng(withChunkAt(c, 1, c[0])); },
     "second IHDR", DecodeFault::MisplacedChunk},
    {"ihdr_length", [] { Chunks c = goodChunks(); c[0].data.pop_back(); return testsupport::assemblePng(c); },
     "IHDR length", DecodeFault::BadHeader},
    {"zero_width", [] { return testsupport::assemblePng(withHeader(0, 3, 8, 2)); }, "zero size", DecodeFault::BadHeader},
    {"width_past_2_31", [] { return testsupport::assemblePng(withHeader(0x80000000u, 1, 8, 2)); }, "2^31", DecodeFault::BadHeader},
    {"absurd_size", [] { return testsupport::assemblePng(withHeader(100000, 100000, 8, 2)); }, "too large", DecodeFault::TooLarge},
    {"just_past_pixel_limit", [] { return testsupport::assemblePng(withHeader(8193, 8192, 8, 2)); }, "too large", DecodeFault::TooLarge},
    {"depth_not_allowed", [] { return testsupport::assemblePng(withHeader(4, 3, 4, 2)); }, "not allowed", DecodeFault::BadHeader},
    {"unknown_colour_type", [] { return testsupport::assemblePng(withHeader(4, 3, 8, 5)); }, "colour type 5", DecodeFault::BadHeader},
    {"unknown_interlace", [] { return testsupport::assemblePng(withHeader(4, 3, 8, 2, 2)); }, "interlace method", DecodeFault::BadHeader},
    {"compression_method", [] {
         Chunks c = goodChunks();
         // IHDR data is width, height, depth and colour type, then the compression, filter and
         // interlace bytes at 10, 11 and 12.
         c[0].data[10] = 1;
         return testsupport::assemblePng(c);
     }, "compression method", DecodeFault::BadHeader},
    {"filter_method", [] {
         Chunks c = goodChunks();
         c[0].data[11] = 1;
         return testsupport::assemblePng(c);
     }, "filter method", DecodeFault::BadHeader},
    {"no_idat", [] { return testsupport::assemblePng(without(goodChunks(), 1)); }, "missing IDAT", DecodeFault::MissingData},
    {"no_idat_no_iend", [] { return testsupport::assemblePng({goodChunks()[0]}); }, "missing IDAT", DecodeFault::MissingData},
    {"no_iend", [] { return testsupport::assemblePng(without(goodChunks(), 2)); }, "missing IEND", DecodeFault::MissingEnd},
    {"iend_not_empty", [] { Chunks c = goodChunks(); c[2].data = {0}; return testsupport::assemblePng(c); }, "IEND", DecodeFault::BadChunk},
    {"unknown_critical", [] { return testsupport::assemblePng(withChunkAt(goodChunks(), 1, {"ABCD", {}})); },
     "unknown critical chunk ABCD", DecodeFault::Unsupported},
    {"idat_not_consecutive", [] {
         Chunks c = goodChunks();
         // The last 4 zlib bytes move to a second IDAT placed after a tEXt, so another chunk
         // separates the two IDATs.
         PngChunk tail{"IDAT", Bytes(c[1].data.end() - 4, c[1].data.end())};
         c[1].data.resize(c[1].data.size() - 4);
         c = withChunkAt(c, 2, {"tEXt", {'a', 0}});
         return testsupport::assemblePng(withChunkAt(c, 3, tail));
     }, "not consecutive", DecodeFault::MisplacedChunk},
    {"broken_zlib_header", [] { Chunks c = goodChunks(); c[1].data[0] = 0x79; return testsupport::assemblePng(c); },
     "broken zlib stream", DecodeFault::BadCompression},
    {"zlib_check_value", [] { Chunks c = goodChunks(); c[1].data.back() ^= 1; return testsupport::assemblePng(c); },
     "broken zlib stream", DecodeFault::BadCompression},
    {"zlib_stream_cut", [] { Chunks c = goodChunks(); c[1].data.resize(c[1].data.size() - 6); return testsupport::assemblePng(c); },
     "ends early", DecodeFault::BadCompression},
    {"preset_dictionary", [] {
         Chunks c = goodChunks();
         c[1].data = {0x78, 0xBB, 0, 0, 0, 1, 0x03, 0x00};
         return testsupport::assemblePng(c);
     }, "preset dictionary", DecodeFault::BadCompression},
    {"data_after_zlib_end", [] { Chunks c = goodChunks(); c[1].data.push_back(0); return testsupport::assemblePng(c); },
     "after the end of the zlib stream", DecodeFault::BadCompression},
    {"idat_after_zlib_end", [] { return testsupport::assemblePng(withChunkAt(goodChunks(), 2, {"IDAT", {0}})); },
     "after the end of the zlib stream", DecodeFault::BadCompression},
    {"one_row_short", [] { Bytes r = goodRows(); r.resize(r.size() - 13); return testsupport::assemblePng(withRows(r)); },
     "too little image data", DecodeFault::TooLittleData},
    {"one_byte_short", [] { Bytes r = goodRows(); r.pop_back(); return testsupport::assemblePng(withRows(r)); },
     "too little image data", DecodeFault::TooLittleData},
    {"one_byte_long", [] { Bytes r = goodRows(); r.push_back(0); return testsupport::assemblePng(withRows(r)); },
     "too much image data", DecodeFault::TooMuchData},
    {"bad_filter_type", [] { Bytes r = goodRows(); r[13] = 5; return testsupport::assemblePng(withRows(r)); },
     "bad filter type 5 in row 1", DecodeFault::BadFilter},
    {"palette_index_past_palette", [] {
         Bytes tenEntries = twentyEntries();
         // Ten entries of 3 bytes each, while the samples reach index 19.
         tenEntries.resize(30);
         return testsupport::assemblePng(paletteChunks(tenEntries));
     },
     "past the 10-entry palette", DecodeFault::BadPalette},
    {"palette_picture_without_plte", [] { return testsupport::assemblePng(without(paletteChunks(twentyEntries()), 1)); },
     "without PLTE", DecodeFault::BadPalette},
    {"plte_length", [] { return testsupport::assemblePng(paletteChunks({1, 2, 3, 4})); }, "PLTE length", DecodeFault::BadPalette},
    {"plte_too_long", [] { return testsupport::assemblePng(paletteChunks(Bytes(3 * 257, 1))); }, "PLTE length", DecodeFault::BadPalette},
    {"second_plte", [] { Chunks c = paletteChunks(twentyEntries()); return testsupport::assemblePng(withChunkAt(c, 1, c[1])); },
     "second PLTE", DecodeFault::MisplacedChunk},
    {"plte_in_grey", [] { return testsupport::assemblePng(withChunkAt(testsupport::pngChunks(patternPicture(0)), 1, {"PLTE", {1, 2, 3}})); },
     "greyscale", DecodeFault::MisplacedChunk},
    {"plte_after_idat", [] { Chunks c = paletteChunks(twentyEntries()); return testsupport::assemblePng(withChunkAt(c, 3, c[1])); },
     "PLTE after IDAT", DecodeFault::MisplacedChunk},
    {"trns_longer_than_palette", [] { return testsupport::assemblePng(paletteChunks({1, 2, 3, 4, 5, 6}, {1, 2, 3})); },
     "tRNS has 3 entries", DecodeFault::BadTransparency},
    {"trns_before_plte", [] {
         Chunks c = paletteChunks(twentyEntries(), {1});
         // The order becomes IHDR, tRNS, PLTE, IDAT, IEND.
         std::swap(c[1], c[2]);
         return testsupport::assemblePng(c);
     }, "tRNS before PLTE", DecodeFault::MisplacedChunk},
    {"trns_with_alpha_channel", [] { return testsupport::assemblePng(withChunkAt(testsupport::pngChunks(patternPicture(6)), 1, {"tRNS", {0, 1}})); },
     "alpha channel", DecodeFault::MisplacedChunk},
    {"trns_wrong_length", [] { return testsupport::assemblePng(withChunkAt(goodChunks(), 1, {"tRNS", {0, 1}})); },
     "tRNS length 2, not 6", DecodeFault::BadTransparency},
    {"grey_key_past_depth", [] { return testsupport::assemblePng(withChunkAt(withHeader(4, 3, 2, 0), 1, {"tRNS", {0, 4}})); },
     "colour key 4 past 2-bit samples", DecodeFault::BadTransparency},
    {"second_trns", [] {
         Chunks c = withChunkAt(goodChunks(), 1, {"tRNS", {0, 1, 0, 2, 0, 3}});
         // Inserting at 1 again puts two identical tRNS chunks side by side.
         return testsupport::assemblePng(withChunkAt(c, 1, c[1]));
     }, "second tRNS", DecodeFault::MisplacedChunk},
};
// clang-format on

class PngBadInput : public ::testing::TestWithParam<BadPng> {};

TEST_P(PngBadInput, IsADecodeErrorNamingTheFault) {
    // Built outside the lambda, so only decodePng runs inside the expectation.
    const Bytes bytes = GetParam().bytes();
    EXPECT_THAT([&] { decodePng(bytes); },
                testsupport::throwsDecodeError("PNG", GetParam().fault, GetParam().mustMention));
}

INSTANTIATE_TEST_SUITE_P(Mutations, PngBadInput, ::testing::ValuesIn(badPngs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace raster
