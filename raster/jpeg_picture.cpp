#include "raster/jpeg_picture.h"

// jpeglib.h uses FILE and size_t without including their headers.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <string>
#include <vector>

namespace raster {

namespace {

[[noreturn]] void fail(DecodeFault fault, const std::string& what) { failDecoding("JPEG", fault, what); }

// A progressive file lists its scans one after another, and libjpeg reads them all
// before the first row comes out, each over the whole picture. Real files have about
// ten; a few hundred empty ones would keep the reader busy for seconds.
constexpr int maxScans = 100;

// What libjpeg may allocate at once (the whole-picture buffers of a progressive file)
// is bounded by what the file can hold: 64 times its size, and never less than 64 MiB,
// which holds a progressive picture of about 10 megapixels however well it compresses.
long memoryLimitFor(std::size_t fileSize) {
    constexpr long floor = 64L << 20;
    return fileSize > std::size_t(floor / 64) ? long(fileSize) * 64 : floor;
}

// libjpeg's own error_exit ends the whole program. Ours jumps back to the call
// that started the failing step, which turns the message into a DecodeError.
struct ErrorTrap {
    jpeg_error_mgr manager;  // first, so libjpeg's pointer to it is a pointer to the trap
    std::jmp_buf jump;
    DecodeFault fault;
    char message[JMSG_LENGTH_MAX];
};

ErrorTrap* trapOf(j_common_ptr info) { return reinterpret_cast<ErrorTrap*>(info->err); }

[[noreturn]] void jumpBack(j_common_ptr info, DecodeFault fault, const char* message) {
    ErrorTrap* trap = trapOf(info);
    trap->fault = fault;
    std::snprintf(trap->message, sizeof trap->message, "%s", message);
    std::longjmp(trap->jump, 1);
}

// libjpeg's message for its current error or warning, and the fault it stands for.
[[noreturn]] void jumpBackWithLibraryMessage(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
        jumpBack(info, DecodeFault::Truncated, message);
    case JWRN_HIT_MARKER:  // the scan's data ends before the picture does
        jumpBack(info, DecodeFault::TooLittleData, message);
    case JERR_NO_BACKING_STORE:  // a buffer past the memory limit
    case JERR_OUT_OF_MEMORY:
        jumpBack(info, DecodeFault::TooLarge, "picture needs more memory than the data in the file can fill");
    default:
        jumpBack(info, DecodeFault::BadData, message);
    }
}

// Level -1 is corrupt data that libjpeg would work around (a truncated file reads
// as grey to the end): the file is broken all the same, so reading stops there.
// Higher levels are trace messages, of no interest here.
void refuseWarning(j_common_ptr info, int level) {
    if (level < 0) {
        jumpBackWithLibraryMessage(info);
    }
}

void stayQuiet(j_common_ptr) {}

void limitScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > maxScans) {
        char message[32];  // nothing here may need a destructor: the jump skips it
        std::snprintf(message, sizeof message, "more than %d scans", maxScans);
        jumpBack(info, DecodeFault::BadData, message);
    }
}

// Runs libjpeg calls, returning false if one of them failed. Nothing in `step`
// may own anything: the jump back skips its destructors.
template <typename Step>
bool trapped(ErrorTrap& trap, const Step& step) {
    if (setjmp(trap.jump) != 0) {
        return false;
    }
    step();
    return true;
}

class Decompressor {
public:
    Decompressor() {
        info_.err = jpeg_std_error(&trap_.manager);
        trap_.manager.error_exit = jumpBackWithLibraryMessage;
        trap_.manager.emit_message = refuseWarning;
        trap_.manager.output_message = stayQuiet;
        progress_.progress_monitor = limitScans;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    int width() const { return int(info_.image_width); }
    int height() const { return int(info_.image_height); }

    void readHeader(std::span<const std::uint8_t> bytes) {
        int result = JPEG_SUSPENDED;
        run([&] {
            jpeg_create_decompress(&info_);
            info_.mem->max_memory_to_use = memoryLimitFor(bytes.size());
            info_.progress = &progress_;
            jpeg_mem_src(&info_, bytes.data(), static_cast<unsigned long>(bytes.size()));
            result = jpeg_read_header(&info_, TRUE);
        });
        if (result != JPEG_HEADER_OK) {
            fail(DecodeFault::MissingData, "no picture in the data");
        }
        if (std::uint64_t(info_.image_width) * info_.image_height > maxImagePixels) {
            fail(DecodeFault::TooLarge, "picture too large: " + std::to_string(info_.image_width) + " x " +
                                            std::to_string(info_.image_height) + " pixels");
        }
    }

    // After readHeader: the whole picture in 24-bit colour. Its rows are kept as they
    // come, so a header that claims more rows than the data holds costs only the rows
    // read before the data ran out.
    Image decode() {
        info_.out_color_space = JCS_RGB;
        run([&] { jpeg_start_decompress(&info_); });
        if (info_.output_components != 3 || int(info_.output_width) != width() ||
            int(info_.output_height) != height()) {
            fail(DecodeFault::BadData,
                 "decoder output is not " + std::to_string(width()) + " x " + std::to_string(height()) + " RGB");
        }
        Image image;
        image.width = width();
        image.height = height();
        std::vector<JSAMPLE> row(std::size_t(width()) * 3);
        run([&] { readRows(image, row.data()); });
        if (int(info_.output_scanline) != height()) {
            fail(DecodeFault::Truncated, "decoding stopped at row " + std::to_string(info_.output_scanline));
        }
        run([&] { jpeg_finish_decompress(&info_); });
        return image;
    }

private:
    template <typename Step>
    void run(const Step& step) {
        if (!trapped(trap_, step)) {
            fail(trap_.fault, trap_.message);
        }
    }

    void readRows(Image& image, JSAMPLE* row) {
        while (info_.output_scanline < info_.output_height) {
            JSAMPROW rows[1] = {row};
            if (jpeg_read_scanlines(&info_, rows, 1) != 1) {
                return;
            }
            image.pixels.resize(image.pixels.size() + std::size_t(image.width));
            Pixel* out = image.row(int(info_.output_scanline) - 1);
            for (int x = 0; x < image.width; ++x) {
                out[x] = rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            }
        }
    }

    ErrorTrap trap_{};
    jpeg_progress_mgr progress_{};
    jpeg_decompress_struct info_{};
};

}  // namespace

JpegPicture::JpegPicture(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    Decompressor decompressor;
    decompressor.readHeader(bytes_);
    width_ = decompressor.width();
    height_ = decompressor.height();
}

Image JpegPicture::decode() const {
    Decompressor decompressor;
    decompressor.readHeader(bytes_);
    Image pixels = decompressor.decode();
    ++decodeCount_;
    return pixels;
}

}  // namespace raster
