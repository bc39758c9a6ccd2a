/*
 * Decodes the first image of an icon file into an Image. It checks the directory, follows its
 * first entry to a bitmap with a 40-byte info header, and reads that bitmap's 8-bit palette pixels
 * and its one-bit mask. Each failed check throws a DecodeError through failDecoding, tagged "ICO".
 * Masked pixels become fully clear and the rest opaque, and the result's hasAlpha is set when any
 * pixel is masked.
 */
#include "raster/ico_decoder.h"

#include <string>

namespace raster {
namespace {

// Byte sizes of the directory's header, of one directory entry, and of the bitmap's info header;
// the info header's first field must hold that last size.
constexpr std::size_t directorySize = 6;
constexpr std::size_t entrySize = 16;
constexpr std::size_t infoHeaderSize = 40;

// Little-endian reads. The caller must make sure the last byte read lies inside b.
std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

[[noreturn]] void fail(DecodeFault fault, const std::string& what) { failDecoding("ICO", fault, what); }

}  // namespace

Image decodeIco(std::span<const std::uint8_t> bytes) {
    // Room for the header and one entry, since only the first entry is read.
    if (bytes.size() < directorySize + entrySize) fail(DecodeFault::Truncated, "file too short for its directory");
    if (le16(bytes, 0) != 0 || le16(bytes, 2) != 1) fail(DecodeFault::BadSignature, "not an icon file");
    const std::uint32_t count = le16(bytes, 4);
    if (count == 0) fail(DecodeFault::MissingData, "no image in the directory");
    // count comes from a 16-bit field, so this is at most 6 + 65535 * 16 = 1048566.
    const std::size_t directoryEnd = directorySize + count * entrySize;
    if (directoryEnd > bytes.size())
        fail(DecodeFault::Truncated, "directory of " + std::to_string(count) + " entries past the end of the file");
    // An entry states each side in one byte, 0 meaning 256.
    const int listedWidth = bytes[directorySize] == 0 ? 256 : bytes[directorySize];
    const int listedHeight = bytes[directorySize + 1] == 0 ? 256 : bytes[directorySize + 1];

    const std::uint32_t size = le32(bytes, directorySize + 8);
    const std::uint32_t offset = le32(bytes, directorySize + 12);
    // offset is tested first, so bytes.size() - offset cannot wrap below zero.
    if (offset > bytes.size() || size > bytes.size() - offset)
        fail(DecodeFault::Truncated, "image data past the end of the file");
    if (offset < directoryEnd)
        fail(DecodeFault::BadHeader, "image data at byte " + std::to_string(offset) + " inside the directory of " +
                                         std::to_string(count) + " entries");
    const auto image = bytes.subspan(offset, size);
    if (image.size() < infoHeaderSize || le32(image, 0) != infoHeaderSize)
        fail(DecodeFault::Unsupported, "image is not a plain bitmap");

    const std::int32_t width = std::int32_t(le32(image, 4));
    // The header's height counts the colour rows and the mask rows together, so it must be even:
    // 64 gives a 32-row image.
    const std::int32_t doubleHeight = std::int32_t(le32(image, 8));
    if (width <= 0 || doubleHeight <= 0 || doubleHeight % 2 != 0) fail(DecodeFault::BadHeader, "bad image size");
    const int height = doubleHeight / 2;
    if (width > 256 || height > 256)
        fail(DecodeFault::BadHeader, "image of " + std::to_string(width) + " x " + std::to_string(height) +
                                         " is past the 256 x 256 a directory can state");
    if (width != listedWidth || height != listedHeight)
        fail(DecodeFault::BadHeader, "directory says " + std::to_string(listedWidth) + " x " +
                                         std::to_string(listedHeight) + ", image is " + std::to_string(width) + " x " +
                                         std::to_string(height));
    if (le16(image, 12) != 1) fail(DecodeFault::BadHeader, std::to_string(le16(image, 12)) + " planes, not 1");
    if (le16(image, 14) != 8) fail(DecodeFault::Unsupported, "only 8-bit palette images are supported");
    if (le32(image, 16) != 0) fail(DecodeFault::Unsupported, "compressed bitmaps are not supported");
    // A count of 0 means a full palette of 256 entries.
    std::uint32_t colours = le32(image, 32);
    if (colours == 0) colours = 256;
    if (colours > 256) fail(DecodeFault::BadPalette, "palette larger than 256 entries");

    const std::size_t paletteAt = infoHeaderSize;
    const std::size_t pixelsAt = paletteAt + colours * 4;
    // Colour rows hold one byte per pixel, padded to four bytes: width 30 gives 32. Mask rows hold
    // one bit per pixel, also padded: width 30 gives 4, width 33 gives 8.
    const std::size_t pixelStride = (std::size_t(width) + 3) / 4 * 4;
    const std::size_t maskAt = pixelsAt + pixelStride * std::size_t(height);
    const std::size_t maskStride = (std::size_t(width) + 31) / 32 * 4;
    // Width, height and colours are each at most 256 by now, so this one test covers every pixel
    // and mask read in the loop; palette reads stay in range because of the index check below.
    if (maskAt + maskStride * std::size_t(height) > image.size()) fail(DecodeFault::Truncated, "image data truncated");

    Image result(width, height);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = std::size_t(height - 1 - y);  // bitmaps are stored bottom up
        for (int x = 0; x < width; ++x) {
            const std::uint32_t index = image[pixelsAt + row * pixelStride + std::size_t(x)];
            if (index >= colours) fail(DecodeFault::BadPalette, "palette index past the palette");
            const std::size_t p = paletteAt + index * 4;  // blue, green, red, unused
            // Mask bits run from each byte's top bit: x = 10 reads byte 1 with 0x20.
            const bool masked = image[maskAt + row * maskStride + std::size_t(x) / 8] & (0x80 >> (x % 8));
            result.hasAlpha |= masked;
            const Pixel alpha = masked ? 0 : 0xFF000000u;
            // Palette entries hold blue, green, red; the pixel is built as 0xAARRGGBB.
            result.at(x, y) = alpha | Pixel(image[p + 2]) << 16 | Pixel(image[p + 1]) << 8 | image[p];
        }
    }
    return result;
}

}  // namespace raster
