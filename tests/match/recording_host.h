#pragma once
// A MatchHost that logs every call in order, so a test reads like the step tables:
// "write GameSeconds 07:59", "Timer3 on", "notice", "sound Waiting".

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "match/match_host.h"

namespace testsupport {

class RecordingHost : public match::MatchHost {
public:
    std::vector<std::string> calls;
    std::map<match::DisplayPair, std::string> shown;  // the latest text of each pair
    std::map<match::ClockTimer, bool> enabled;
    std::string edit4 = "480";
    std::string edit5 = "60";
    // Runs while the notice is "open", e.g. to deliver ticks from the nested event loop.
    std::function<void()> whileNoticeOpen;

    void WriteDisplay(match::DisplayPair pair, const std::string& text) override {
        shown[pair] = text;
        calls.push_back("write " + name(pair) + " " + text);
    }
    void SetTimerEnabled(match::ClockTimer timer, bool on) override {
        enabled[timer] = on;
        calls.push_back(name(timer) + (on ? " on" : " off"));
    }
    std::string ReadEditText(match::SecondsEdit edit) override {
        // clang-format off
        switch (edit) {
        case match::SecondsEdit::Edit4: calls.push_back("read Edit4"); return edit4;
        case match::SecondsEdit::Edit5: calls.push_back("read Edit5"); return edit5;
        }
        // clang-format on
        return {};
    }
    void ShowMakerNotice() override {
        calls.push_back("notice");
        if (whileNoticeOpen) whileNoticeOpen();
        calls.push_back("notice closed");
    }
    void PlayExpirySound(match::SoundMode mode) override {
        // clang-format off
        switch (mode) {
        case match::SoundMode::Background: calls.push_back("sound Background"); return;
        case match::SoundMode::Waiting: calls.push_back("sound Waiting"); return;
        }
        // clang-format on
    }

    // The calls since the last take, and forget them.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    static std::string name(match::DisplayPair pair) {
        // clang-format off
        switch (pair) {
        case match::DisplayPair::HomeScore: return "HomeScore";
        case match::DisplayPair::VisitorScore: return "VisitorScore";
        case match::DisplayPair::PeriodNumber: return "PeriodNumber";
        case match::DisplayPair::Shot30Seconds: return "Shot30Seconds";
        case match::DisplayPair::Shot20Seconds: return "Shot20Seconds";
        case match::DisplayPair::GameSeconds: return "GameSeconds";
        case match::DisplayPair::MinuteSeconds: return "MinuteSeconds";
        }
        // clang-format on
        return "?";
    }
    static std::string name(match::ClockTimer timer) { return "Timer" + std::to_string(static_cast<int>(timer) + 1); }
};

}  // namespace testsupport
