/*
 * Reads a file whole, in binary mode; a file that cannot be opened gives no bytes.
 */
#include "tests/support/read_file.h"

#include <fstream>
#include <iterator>

namespace testsupport {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
