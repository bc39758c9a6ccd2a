#pragma once
// A MatchHost that logs every call in order, so a test reads like the step tables:
// "write GameSeconds 07:59", "Timer3 on", "notice", "sound Waiting".

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "match/match_host.h"

namespace match::testing {

class RecordingHost : public MatchHost {
public:
    std::vector<std::string> calls;
    std::map<DisplayPair, std::string> shown;  // the latest text of each pair
    std::map<ClockTimer, bool> enabled;
    std::string edit4 = "480";
    std::string edit5 = "60";
    // Runs while the notice is "open", e.g. to deliver ticks from the nested event loop.
    std::function<void()> whileNoticeOpen;

    void WriteDisplay(DisplayPair pair, const std::string& text) override {
        shown[pair] = text;
        calls.push_back("write " + name(pair) + " " + text);
    }
    void SetTimerEnabled(ClockTimer timer, bool on) override {
        enabled[timer] = on;
        calls.push_back(name(timer) + (on ? " on" : " off"));
    }
    std::string ReadEditText(SecondsEdit edit) override {
        calls.push_back(edit == SecondsEdit::Edit4 ? "read Edit4" : "read Edit5");
        return edit == SecondsEdit::Edit4 ? edit4 : edit5;
    }
    void ShowMakerNotice() override {
        calls.push_back("notice");
        if (whileNoticeOpen) whileNoticeOpen();
        calls.push_back("notice closed");
    }
    void PlayExpirySound(SoundMode mode) override {
        calls.push_back(mode == SoundMode::Waiting ? "sound Waiting" : "sound Background");
    }

    // The calls since the last take, and forget them.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    static std::string name(DisplayPair pair) {
        switch (pair) {
            case DisplayPair::HomeScore: return "HomeScore";
            case DisplayPair::VisitorScore: return "VisitorScore";
            case DisplayPair::PeriodNumber: return "PeriodNumber";
            case DisplayPair::Shot30Seconds: return "Shot30Seconds";
            case DisplayPair::Shot20Seconds: return "Shot20Seconds";
            case DisplayPair::GameSeconds: return "GameSeconds";
            case DisplayPair::MinuteSeconds: return "MinuteSeconds";
        }
        return "?";
    }
    static std::string name(ClockTimer timer) {
        return "Timer" + std::to_string(static_cast<int>(timer) + 1);
    }
};

}  // namespace match::testing
