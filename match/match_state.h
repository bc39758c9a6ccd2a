#pragma once
// The values of one match, for the life of the process. Every field is 0 or more.

#include <cstdint>

namespace match {

struct MatchState {
    std::int32_t HomeScore = 0, VisitorScore = 0, PeriodNumber = 1;
    std::int32_t Shot30Seconds = 0, Shot20Seconds = 0, GameSeconds = 0, MinuteSeconds = 0;
};

}  // namespace match
