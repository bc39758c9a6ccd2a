/*
 * Turns a count of seconds into the board's minutes-and-seconds text, zero-padding each field to
 * two digits.
 */
#include "match/clock_text.h"

namespace match {
namespace {

std::string twoDigits(std::int32_t value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

}  // namespace

std::string FormatClockText(std::int32_t seconds) {
    const std::int32_t minutes = seconds / 60;
    // For example, 125 gives minutes 2 and remainder 5, so "02:05".
    return twoDigits(minutes) + ":" + twoDigits(seconds - minutes * 60);
}

}  // namespace match
