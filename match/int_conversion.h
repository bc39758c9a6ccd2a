#pragma once
// The operator types clock seconds as text; this is the one place that text becomes a number.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace match {

// A text that is not an integer. what() is "'<text>' is not a valid integer value",
// the text exactly as typed.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& text);
};

// Leading blanks (U+0020 only), then one optional "+" or "-", then either decimal digits
// within the signed 32-bit range or a hexadecimal number after "$", "x", "X", "0x" or "0X"
// of at most 32 bits, where 80000000 and above read negative. Nothing may follow.
// Throws EConvertError otherwise, also for an empty or blank-only text.
std::int32_t textToInt32(const std::string& text);

}  // namespace match
