#pragma once
// The real control panel, with every text the match logic writes through it also handed
// to an observer: the soak checks both windows against it, the clock measurement stamps
// each tick by it. The panel behaves exactly as it would without it.

#include <functional>
#include <string>

#include "panel/marvolt.h"

namespace testsupport {

class WatchedPanel final : public Tbcontrol {
public:
    using Tbcontrol::Tbcontrol;

    // Called after both labels of the pair have the text. The writes of FormCreate, inside
    // the constructor, come before anyone can watch.
    std::function<void(match::DisplayPair pair, const std::string& text)> onWrite;

    void WriteDisplay(match::DisplayPair pair, const std::string& text) override {
        Tbcontrol::WriteDisplay(pair, text);
        if (onWrite) onWrite(pair, text);
    }
};

}  // namespace testsupport
