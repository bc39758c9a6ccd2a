#pragma once
// Matching a DecodeError by its fault code and by what its message says, so that a
// bad-input case cannot pass on a check other than the one it targets.

#include <gmock/gmock.h>

#include <string>

#include "raster/decode_error.h"

namespace raster {

// How a failing test shows a fault code.
inline void PrintTo(DecodeFault fault, std::ostream* out) { *out << "fault " << int(fault); }

}  // namespace raster

namespace testsupport {

// For EXPECT_THAT on a callable: it throws a DecodeError with this fault whose message
// starts with the format's name ("PNG: ") and mentions `mention`.
inline auto throwsDecodeError(const std::string& format, raster::DecodeFault fault, const std::string& mention) {
    using namespace ::testing;
    return Throws<raster::DecodeError>(
        AllOf(Property(&raster::DecodeError::fault, Eq(fault)),
              Property(&raster::DecodeError::what, AllOf(StartsWith(format + ": "), HasSubstr(mention)))));
}

}  // namespace testsupport
