#pragma once
// A whole file's bytes, for the tests and benchmarks that hand files to the decoders.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Empty when the file cannot be read.
std::vector<std::uint8_t> readFile(const std::string& path);

}  // namespace testsupport
