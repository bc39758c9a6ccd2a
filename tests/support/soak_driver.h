#pragma once
// A match day through the real panel and board, as fast as the event loop takes it: each
// clock ticks a day's worth of seconds and every button and edit box is used thousands of
// times, interleaved, with both windows repainting after every step. Throughout, the texts
// on both windows must be exactly what the match logic last wrote, every write must be the
// match logic's text of its clock, and what the screen shows of each clock must be what
// the form composes. The soak test and its benchmark both run it.

#include <QTimer>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "match/match_host.h"
#include "match/match_state.h"
#include "scoreboard/scoreboard.h"
#include "tests/support/watched_panel.h"
#include "toolkit/qt/widgets.h"

namespace testsupport {

// The clocks are the panel's timers, match::ClockTimer: Timer1 the 30-second shot clock,
// Timer2 the 20-second one, Timer3 the game clock, Timer4 the minute clock.
constexpr std::size_t clockCount = std::size(match::allClockTimers);

// What the clock is called in a report: "shot clock 30", "game clock", ...
const char* clockName(match::ClockTimer clock);

// The clock whose figure the pair shows; none for the counters.
std::optional<match::ClockTimer> clockOf(match::DisplayPair pair);

struct Plan {
    int ticksPerClock = 86'400;  // a day of seconds
    int usesPerControl = 3'000;  // clicks of each button, changes of each edit box
    std::uint32_t seed = 1;
};

class MatchDay {
public:
    // The panel must have been made on `board` and `state`; the day watches its writes and
    // shows both windows. Its controls are the panel's buttons and edit boxes, as many as
    // the panel has.
    MatchDay(WatchedPanel& panel, Tscorboard& board, match::MatchState& state, Plan plan);
    ~MatchDay() { panel_.onWrite = nullptr; }

    // Runs up to `steps` more steps of the day; false once every clock and control has had its share.
    bool run(std::size_t steps);

    std::size_t ticks(match::ClockTimer clock) const { return ticks_[std::size_t(clock)]; }
    std::size_t uses() const { return uses_; }  // clicks and edit changes, the clocks' extra starts included
    // The clicks a button received, or the changes an edit box took, counted as they happened.
    std::size_t uses(const QWidget* control) const;
    // A control as a fault names it: a button by its caption, an edit box by its place.
    static std::string controlName(const QWidget* control);
    std::size_t boxesClosed() const { return boxesClosed_; }
    // Every way the windows went wrong, one line each (the first few; faultCount() has them all).
    const std::vector<std::string>& faults() const { return faults_; }
    std::size_t faultCount() const { return faultCount_; }

private:
    // A button, or an edit box and the kind of text that is put into it.
    struct Control {
        enum class Kind { Button, TeamName, GameSeconds, MinuteSeconds, Venue } kind;
        QWidget* widget;
    };
    // What the two labels of a pair must show now, and the pair's name in a fault.
    struct Expected {
        const char* what = nullptr;
        const toolkit::Label* mine = nullptr;
        const toolkit::Label* boards = nullptr;
        toolkit::String text;
    };
    std::optional<Control::Kind> kindOf(const QWidget* edit) const;
    bool runs(match::ClockTimer clock) const;  // its timer is enabled
    QPushButton* resetOf(match::ClockTimer clock) const;
    // The clock's label on the panel and on the board.
    std::pair<const toolkit::Label*, const toolkit::Label*> labelsOf(match::ClockTimer clock) const;
    Expected expected(match::DisplayPair pair) const;
    void step();
    // One tick of the clock: the call its timer's handler makes, then the repaint and the checks.
    void tick(match::ClockTimer clock);
    void use(const Control& control);
    void startStoppedClock();
    void press(QPushButton* button);
    bool replaceText(toolkit::Edit& edit, const toolkit::String& text);
    void changeTeamName(toolkit::Edit& edit);
    void closeOpenBox();
    void letRepaint();
    void written(match::DisplayPair pair, const std::string& text);
    void check();
    void checkScreen();
    void fault(const std::string& what);

    WatchedPanel& panel_;
    Tscorboard& board_;
    match::MatchState& state_;
    Plan plan_;
    std::mt19937 random_;
    std::vector<Control> controls_;
    std::map<const QWidget*, std::size_t> usesOf_;
    std::vector<std::size_t> pending_;  // the controls still to be used, last one first
    std::array<std::size_t, clockCount> ticks_{};
    std::array<toolkit::String, clockCount> shown_;   // what each clock's two labels must show
    toolkit::String homeTeam_, visitorTeam_, venue_;  // what the board's names must show
    bool background_ = true;
    QTimer boxCloser_;
    std::vector<toolkit::String> boxesSeen_;
    std::size_t uses_ = 0, boxesClosed_ = 0, steps_ = 0, faultCount_ = 0;
    std::vector<std::string> faults_;
};

}  // namespace testsupport
