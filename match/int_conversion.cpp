#include "match/int_conversion.h"

#include <optional>
#include <string_view>

namespace match {
namespace {

std::optional<std::uint32_t> hexDigit(char c) {
    if (c >= '0' && c <= '9') return std::uint32_t(c - '0');
    if (c >= 'a' && c <= 'f') return std::uint32_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return std::uint32_t(c - 'A' + 10);
    return std::nullopt;
}

// Any 32-bit pattern; the caller reads it as two's complement.
std::optional<std::uint32_t> parseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const auto digit = hexDigit(c);
        if (!digit || value > 0x0FFFFFFFu) return std::nullopt;
        value = value << 4 | *digit;
    }
    return value;
}

// The magnitude, up to 2147483648 so that the most negative value can be written.
// Each digit is checked before it is added: past the limit the multiply would wrap round.
std::optional<std::uint32_t> parseDecimal(std::string_view digits) {
    constexpr std::uint32_t limit = 2147483648u;
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint32_t digit = std::uint32_t(c - '0');
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

bool startsHex(std::string_view& rest) {
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            rest.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

std::optional<std::int32_t> parse(std::string_view rest) {
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    bool negative = false;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (startsHex(rest)) {
        const auto bits = parseHex(rest);
        if (!bits) return std::nullopt;
        // Negating in unsigned arithmetic wraps exactly as two's complement does.
        return static_cast<std::int32_t>(negative ? 0u - *bits : *bits);
    }
    const auto magnitude = parseDecimal(rest);
    if (!magnitude || (!negative && *magnitude > 2147483647u)) return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0u - *magnitude : *magnitude);
}

}  // namespace

EConvertError::EConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

std::int32_t textToInt32(const std::string& text) {
    const auto value = parse(text);
    if (!value) throw EConvertError(text);
    return *value;
}

}  // namespace match
