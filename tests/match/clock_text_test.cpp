/*
 * Checks the clock text as minutes and seconds, each padded to at least two digits. Minutes never
 * roll over into hours, so 3600 shows as "60:00" and the int32 maximum as "35791394:07".
 */
#include <gtest/gtest.h>

#include "match/clock_text.h"

namespace match {
namespace {

TEST(FormatClockText, MinutesAndSecondsEachAtLeastTwoDigits) {
    // clang-format off
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "00:00"},    {1, "00:01"},    {9, "00:09"},     {59, "00:59"},          {60, "01:00"},
        {61, "01:01"},   {479, "07:59"},  {480, "08:00"},   {600, "10:00"},         {3599, "59:59"},
        {3600, "60:00"}, {5999, "99:59"}, {6000, "100:00"}, {2147483647, "35791394:07"},
    };
    // clang-format on
    for (auto [seconds, text] : cases) EXPECT_EQ(FormatClockText(seconds), text) << seconds;
}

}  // namespace
}  // namespace match
