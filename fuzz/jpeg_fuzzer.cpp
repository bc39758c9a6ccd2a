// Any bytes given to the JPEG reader are either a picture or a DecodeError, from the header or
// from the full decode, which is forced here; anything else (another exception, a crash, a
// sanitizer report) reaches libFuzzer as a finding.
#include <cstddef>
#include <cstdint>

#include "raster/jpeg_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const raster::JpegPicture picture({data, size});
        picture.decode();
    } catch (const raster::DecodeError&) {
    }
    return 0;
}
