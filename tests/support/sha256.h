#pragma once
// SHA-256 as hex, for comparing decoded pixels with the digests another decoder wrote.

#include <cstdint>
#include <span>
#include <string>

namespace testsupport {

std::string sha256Hex(std::span<const std::uint8_t> data);

}  // namespace testsupport
