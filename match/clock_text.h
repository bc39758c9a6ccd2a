#pragma once

#include <cstdint>
#include <string>

namespace match {

// Seconds (0 or more) as minutes and seconds, each at least two digits: 480 -> "08:00",
// 6000 -> "100:00". There is no hours field.
std::string FormatClockText(std::int32_t seconds);

}  // namespace match
