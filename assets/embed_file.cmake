# Writes a C++ source that holds one file's bytes and defines the accessor declared
# in assets.h that returns them. Run at build time, so it must need nothing but CMake:
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DFUNCTION=<accessor> -P embed_file.cmake

foreach(variable INPUT OUTPUT FUNCTION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "embed_file.cmake: -D${variable}=... is missing")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  # a zero-length array would not compile, and an empty picture is a mistake anyway
  message(FATAL_ERROR "embed_file.cmake: ${INPUT} is empty")
endif()

# sixteen bytes a line, so that an editor or a diff can still show the file
string(REPEAT "[0-9a-f]" 32 line_of_digits)
string(REGEX REPLACE "(${line_of_digits})" "\\1\n" lines "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${lines}")
string(STRIP "${bytes}" bytes)
string(REPLACE "\n" "\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)

# Written beside the target and renamed, so an interrupted build never leaves a
# half-written source that looks newer than its picture.
file(WRITE "${OUTPUT}.part" "\
// Generated from assets/${name} by embed_file.cmake: change the picture, not this file.
#include \"assets/assets.h\"

namespace assets {
namespace {

const unsigned char bytes[] = {
    ${bytes}
};

}  // namespace

std::span<const std::uint8_t> ${FUNCTION}() { return {bytes, sizeof bytes}; }

}  // namespace assets
")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
