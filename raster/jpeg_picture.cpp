#include "raster/jpeg_picture.h"

// jpeglib.h uses FILE and size_t without including their headers.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <string>
#include <vector>

namespace raster {

namespace {

[[noreturn]] void fail(DecodeFault fault, const std::string& what) { failDecoding("JPEG", fault, what); }

// libjpeg's own error_exit ends the whole program. Ours jumps back to the call
// that started the failing step, which turns the message into a DecodeError.
struct ErrorTrap {
    jpeg_error_mgr manager;  // first, so libjpeg's pointer to it is a pointer to the trap
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    char firstWarning[JMSG_LENGTH_MAX];
};

ErrorTrap* trapOf(j_common_ptr info) { return reinterpret_cast<ErrorTrap*>(info->err); }

[[noreturn]] void jumpBack(j_common_ptr info) {
    ErrorTrap* trap = trapOf(info);
    info->err->format_message(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Level -1 is corrupt data that libjpeg works around (a truncated file reads as
// grey to the end): we keep its text, as the file is broken all the same.
// Higher levels are trace messages, of no interest here.
void noteWarning(j_common_ptr info, int level) {
    if (level >= 0) {
        return;
    }
    if (info->err->num_warnings == 0) {
        info->err->format_message(info, trapOf(info)->firstWarning);
    }
    ++info->err->num_warnings;
}

void stayQuiet(j_common_ptr) {}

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
        trap_.manager.error_exit = jumpBack;
        trap_.manager.emit_message = noteWarning;
        trap_.manager.output_message = stayQuiet;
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

    // After readHeader: the whole picture in 24-bit colour.
    Image decode() {
        info_.out_color_space = JCS_RGB;
        run([&] { jpeg_start_decompress(&info_); });
        if (info_.output_components != 3 || int(info_.output_width) != width() ||
            int(info_.output_height) != height()) {
            fail(DecodeFault::BadData, "decoder output is not " + std::to_string(width()) + " x " + std::to_string(height()) + " RGB");
        }
        Image image(width(), height());
        std::vector<JSAMPLE> row(std::size_t(width()) * 3);
        run([&] { readRows(image, row.data()); });
        if (int(info_.output_scanline) != height()) {
            fail(DecodeFault::Truncated, "decoding stopped at row " + std::to_string(info_.output_scanline));
        }
        run([&] { jpeg_finish_decompress(&info_); });
        if (trap_.manager.num_warnings > 0) {
            fail(DecodeFault::BadData, trap_.firstWarning);
        }
        return image;
    }

private:
    template <typename Step>
    void run(const Step& step) {
        if (!trapped(trap_, step)) {
            fail(DecodeFault::BadData, trap_.message);
        }
    }

    void readRows(Image& image, JSAMPLE* row) {
        while (info_.output_scanline < info_.output_height) {
            Pixel* out = image.row(int(info_.output_scanline));
            JSAMPROW rows[1] = {row};
            if (jpeg_read_scanlines(&info_, rows, 1) != 1) {
                return;
            }
            for (int x = 0; x < image.width; ++x) {
                out[x] = rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            }
        }
    }

    ErrorTrap trap_{};
    jpeg_decompress_struct info_{};
};

}  // namespace

JpegPicture::JpegPicture(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    Decompressor decompressor;
    decompressor.readHeader(bytes_);
    width_ = decompressor.width();
    height_ = decompressor.height();
}

const Image& JpegPicture::pixels() const {
    if (decodeCount_ == 0) {
        Decompressor decompressor;
        decompressor.readHeader(bytes_);
        pixels_ = decompressor.decode();
        ++decodeCount_;
    }
    return pixels_;
}

}  // namespace raster
