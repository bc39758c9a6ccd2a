/*
 * Checks textToInt32 against a table of texts, each with its int32 value or nullopt for an
 * expected EConvertError. Accepted are decimal numbers with one optional sign after optional
 * leading spaces, and hexadecimal numbers with a $, x, X, 0x or 0X prefix. A second test checks
 * that the error message quotes the input byte for byte.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "match/int_conversion.h"

namespace match {
namespace {

struct ConversionCase {
    const char* text;
    std::optional<std::int32_t> value;  // nullopt: a conversion error
};

// Hexadecimal is read as a 32-bit pattern, so "$80000000" is INT32_MIN and "$FFFFFFFF" is -1; a
// leading minus then negates it, making "-$FFFFFFFF" 1. Leading zeros never count against the
// range, as "$000000001" and the long zero-padded decimal entries show. Only spaces may come
// before the number and nothing may follow it, so a tab or a trailing blank fails.
const ConversionCase conversionCases[] = {
    // decimal, its range and its signs
    {"480", 480},
    {"0", 0},
    {"000480", 480},
    {"+7", 7},
    {"-5", -5},
    {"-0", 0},
    {"2147483647", 2147483647},
    {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    // past 32 bits: multiplied before the range check, these would wrap round into range
    {"4294967296", std::nullopt},
    {"4294967776", std::nullopt},
    {"-4294967297", std::nullopt},
    {"9999999999", std::nullopt},
    {"-9999999999", std::nullopt},
    {"42949672960000000480", std::nullopt},
    {"00000000000000000000004294967776", std::nullopt},
    {"00000000000000000000002147483647", 2147483647},
    {"-0000000000000000000002147483648", std::numeric_limits<std::int32_t>::min()},
    // leading blanks, and only blanks
    {"   480", 480},
    {"  -12", -12},
    {"480 ", std::nullopt},
    {"\t480", std::nullopt},
    {"- 5", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    // signs
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-5", std::nullopt},
    {"--5", std::nullopt},
    // hexadecimal prefixes and digits
    {"$1E0", 480},
    {"$1e0", 480},
    {"x1E0", 480},
    {"X1E0", 480},
    {"0x1E0", 480},
    {"0X1e0", 480},
    {"-$10", -16},
    {"+$10", 16},
    {" $7FFFFFFF", 2147483647},
    {"$80000000", std::numeric_limits<std::int32_t>::min()},
    {"$FFFFFFFF", -1},
    {"-$FFFFFFFF", 1},
    {"$000000001", 1},
    {"$100000000", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"$G", std::nullopt},
    {"$1 ", std::nullopt},
    {"0x-1", std::nullopt},
    // everything else
    {"8:00", std::nullopt},
    {"1e3", std::nullopt},
    {"4.5", std::nullopt},
    {"12a", std::nullopt},
    {"\xD9\xA4\xD9\xA8\xD9\xA0", std::nullopt},  // Arabic-Indic digits four, eight, zero
};

TEST(TextToInt32, FollowsTheIntegerSyntax) {
    for (const auto& c : conversionCases) {
        if (c.value) {
            EXPECT_EQ(textToInt32(c.text), *c.value) << '"' << c.text << '"';
        } else {
            EXPECT_THROW(textToInt32(c.text), EConvertError) << '"' << c.text << '"';
        }
    }
}

TEST(TextToInt32, ErrorQuotesTheTextExactlyAsTyped) {
    // The whole input goes between the quotes unchanged, with its spaces and its multibyte UTF-8,
    // and StrEq requires the full message to match.
    const std::pair<const char*, const char*> cases[] = {
        {"", "'' is not a valid integer value"},
        {" 8:00 ", "' 8:00 ' is not a valid integer value"},
        {"\xD9\xA4\xD9\xA8", "'\xD9\xA4\xD9\xA8' is not a valid integer value"},
    };
    for (auto [text, message] : cases) {
        EXPECT_THAT([&] { textToInt32(text); }, ::testing::ThrowsMessage<EConvertError>(::testing::StrEq(message)));
    }
}

}  // namespace
}  // namespace match
