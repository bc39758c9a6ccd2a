/*
 * Encodes a raster::Image into JPEG bytes with libjpeg, writing into a memory buffer, to make
 * fixtures for tests. All three public encoders go through one helper. It sets the size, colour
 * space and quality, installs a scan script when a progressive layout is asked for, then feeds the
 * picture one scanline at a time. Greyscale output takes bits 8 to 15 of each pixel and colour
 * output its three low bytes; the top byte is never read. gradientPicture builds a smooth picture
 * with an 8-pixel checker ripple to encode.
 */
#include "jpeg_writer.h"

// jpeglib.h uses FILE and size_t without including their headers.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>

namespace testsupport {

namespace {

// An empty script is a baseline file.
std::vector<std::uint8_t> compress(const raster::Image& picture, int quality, bool grey,
                                   const std::vector<jpeg_scan_info>& script = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard error manager handles failures itself; compress returns no error status.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer; it is copied into a vector before the
    // compressor is destroyed, then released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width);
    info.image_height = JDIMENSION(picture.height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so the size and colour space fields must be set
    // before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (!script.empty()) {
        // libjpeg reads the script during compression, so it relies on the caller's vector staying
        // alive until compress returns.
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    // Sized for three samples per pixel; greyscale fills only the first width entries.
    std::vector<JSAMPLE> row(std::size_t(picture.width) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < picture.width; ++x) {
            const raster::Pixel p = picture.at(x, y);
            if (grey) {
                row[std::size_t(x)] = JSAMPLE(p >> 8);
            } else {
                row[std::size_t(3 * x)] = JSAMPLE(p >> 16);
                row[std::size_t(3 * x + 1)] = JSAMPLE(p >> 8);
                row[std::size_t(3 * x + 2)] = JSAMPLE(p);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        // One row per call; each call advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // size is only final after jpeg_finish_compress, so the copy must come after it.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const raster::Image& picture, int quality) {
    return compress(picture, quality, false);
}

std::vector<std::uint8_t> encodeGreyJpeg(const raster::Image& picture, int quality) {
    return compress(picture, quality, true);
}

// Example: scans 70 gives refined 6: the DC scan, 63 AC scans of which coefficients 1 to 6 drop
// their low bit (Al 1), then 6 refinement scans (Ah 1) that send it. That is 1 + 63 + 6 = 70.
std::vector<std::uint8_t> encodeProgressiveGreyJpeg(const raster::Image& picture, int scans) {
    if (scans < 64 || scans > 127) {
        std::abort();
    }
    // The DC scan, one scan for each AC coefficient, and for the first `scans - 64`
    // coefficients their low bit sent again in a refinement scan of its own.
    std::vector<jpeg_scan_info> script;
    const int refined = scans - 64;
    script.push_back({1, {0}, 0, 0, 0, 0});
    for (int k = 1; k <= 63; ++k) {
        script.push_back({1, {0}, k, k, 0, k <= refined ? 1 : 0});
    }
    for (int k = 1; k <= refined; ++k) {
        script.push_back({1, {0}, k, k, 1, 0});
    }
    // Quality is fixed at 95 here; only the scan layout varies.
    return compress(picture, 95, true, script);
}

raster::Image gradientPicture(int width, int height) {
    raster::Image picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // ripple is 0 or 24 in alternating 8 × 8 squares, so blue is 116 or 140.
            const int ripple = ((x / 8 + y / 8) % 2) * 24;
            picture.at(x, y) = raster::rgb(std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height),
                                           std::uint8_t(128 + ripple - 12));
        }
    }
    return picture;
}

}  // namespace testsupport
