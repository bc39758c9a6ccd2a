#pragma once
#include <stdexcept>
#include <string>

namespace raster {

// What is wrong with a picture's bytes, one code per kind of fault, so that a caller or
// a test can tell a bad checksum from a missing chunk without reading the message.
enum class DecodeFault {
    BadSignature,     // not a file of this format at all
    Truncated,        // the file ends inside one of its structures
    BadChunk,         // a chunk's framing: its type bytes, its length
    BadCrc,           // a chunk's checksum does not match its bytes
    BadHeader,        // the header's fields: size, depth, colour type, methods
    TooLarge,         // a picture past the size we decode
    MisplacedChunk,   // a chunk where it may not stand, or one too many
    MissingHeader,    // no header chunk
    MissingData,      // no image data
    MissingEnd,       // no end chunk
    BadPalette,       // a palette's length, or an index past its end
    BadTransparency,  // a transparency chunk that does not fit the picture
    BadCompression,   // a compressed stream that does not inflate
    TooLittleData,    // fewer image bytes than the header's size needs
    TooMuchData,      // more image bytes than the header's size needs
    BadFilter,        // an unknown row filter
    Unsupported,      // valid in the format, but not something we decode
    BadData,          // the image data itself, as a decoder library reports it
};

// Bad picture bytes. The message says which check failed ("PNG: CRC mismatch in IDAT chunk").
class DecodeError : public std::runtime_error {
public:
    DecodeError(DecodeFault fault, const std::string& what) : std::runtime_error(what), fault_(fault) {}
    DecodeFault fault() const { return fault_; }

private:
    DecodeFault fault_;
};

// Every decoder's errors are made here: the format's name, then what failed.
[[noreturn]] inline void failDecoding(const char* format, DecodeFault fault, const std::string& what) {
    throw DecodeError(fault, std::string(format) + ": " + what);
}

}  // namespace raster
