// Any bytes given to the icon decoder are either a picture or a DecodeError; anything else
// (another exception, a crash, a sanitizer report) reaches libFuzzer as a finding.
#include <cstddef>
#include <cstdint>

#include "raster/ico_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        raster::decodeIco({data, size});
    } catch (const raster::DecodeError&) {
    }
    return 0;
}
