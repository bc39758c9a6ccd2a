#pragma once
#include <stdexcept>

namespace raster {

// Bad picture bytes. The message says which check failed ("PNG: CRC mismatch in IDAT chunk").
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace raster
