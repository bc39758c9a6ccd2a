/*
 * Drives a long, seeded, random session through the real panel and board and records every
 * disagreement as a fault instead of stopping. MatchDay queues each control a fixed number of
 * times in shuffled order. Each step either uses the next queued control or ticks a running clock,
 * chosen in proportion to what is left. After every action it pumps events and compares both
 * windows' labels with the match state and with its own record of names, venue and background.
 * Clock writes reach it through the panel's onWrite hook, message boxes are closed and recorded by
 * a 1 ms timer, and every 997th step the screen pixels are compared.
 */
#include "tests/panel/soak_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "match/clock_text.h"
#include "match/clocks.h"
#include "match/int_conversion.h"

namespace soak {
namespace {

// Only the first this many fault texts are stored; faultCount_ goes on counting past it.
constexpr std::size_t faultsKept = 20;
// checkScreen runs when the step count is a multiple of this, e.g. at steps 997, 1994, 2991.
constexpr std::size_t stepsBetweenScreenChecks = 997;  // odd, so the check meets every kind of step
// Once a name reaches this length, changeTeamName only takes characters away.
constexpr int longestTeamName = 30;

// Good texts, negative and hexadecimal ones, one that shows 100 minutes and more, and
// texts the conversion refuses, each of which must open the error box.
const char* const gameSecondsTexts[] = {"480", " 480", "$1E0", "0X1e0",      "+90",  "30",   "5", "1",   "0",
                                        "-5",  "6000", "$",    "2147483647", "480 ", "8:00", "",  "1.5", "x"};
// Drawn for Edit5; whether a text converts is decided by converts at press time, not by this list.
const char* const minuteSecondsTexts[] = {"60", "90", " 60", "$3C", "0", "-1", "100000", "60 ", "", "1:00"};
// Only pressing Button22 moves Edit6's text into the expected venue, so a drawn text is checked on
// the board only after that press.
const char* const venueTexts[] = {"Tamsor", "Arena", "ورزشگاه آزادی", "",
                                  "A venue whose name is far longer than the title band of the board"};

// The text a clock's labels must show for the given state: plain seconds for the shot clocks,
// FormatClockText for the game and minute clocks.
std::string textOf(Clock clock, const match::MatchState& state) {
    switch (clock) {
    case Clock::Shot30:
        return std::to_string(state.Shot30Seconds);
    case Clock::Shot20:
        return std::to_string(state.Shot20Seconds);
    case Clock::Game:
        return match::FormatClockText(state.GameSeconds);
    case Clock::Minute:
        return match::FormatClockText(state.MinuteSeconds);
    }
    return {};
}

// Indexes by the enum's value, so the order here must match Clock's: the same order as ticks_,
// shown_, and the timer and tick arrays.
const char* nameOf(Clock clock) {
    const char* const names[] = {"shot clock 30", "shot clock 20", "game clock", "minute clock"};
    return names[std::size_t(clock)];
}

// Predicts whether the panel will refuse Edit4 or Edit5 and open an error box, using the same
// textToInt32 conversion.
bool converts(const toolkit::Edit& edit) {
    try {
        match::textToInt32(edit.text().toStdString());
        return true;
    } catch (const match::EConvertError&) {
        return false;
    }
}

// Must match the box's text exactly, since press compares the recorded box texts by equality.
QString errorText(const toolkit::Edit& edit) { return "'" + edit.text() + "' is not a valid integer value."; }

// N is deduced from the array, so each list can grow without a separate count.
template <std::size_t N>
const char* pick(std::mt19937& random, const char* const (&texts)[N]) {
    return texts[random() % N];
}

}  // namespace

// The expected names, venue and background start as whatever the board shows when the day begins.
MatchDay::MatchDay(WatchedPanel& panel, Tscorboard& board, match::MatchState& state, Plan plan)
    : panel_(panel),
      board_(board),
      state_(state),
      plan_(plan),
      random_(plan.seed),
      homeTeam_(board.Label8->text()),
      visitorTeam_(board.Label9->text()),
      venue_(board.Label10->text()),
      background_(board.Image2->visible()) {
    using Kind = Control::Kind;
    // Each of the 22 buttons is a control of its own, so each gets usesPerControl presses from the
    // queue.
    for (QPushButton* button :
         {panel.Button1,  panel.Button2,  panel.Button3,  panel.Button4,  panel.Button5,  panel.Button6,
          panel.Button7,  panel.Button8,  panel.Button9,  panel.Button10, panel.Button11, panel.Button12,
          panel.Button13, panel.Button14, panel.Button15, panel.Button16, panel.Button17, panel.Button18,
          panel.Button19, panel.Button20, panel.Button21, panel.Button22})
        controls_.push_back({Kind::Button, button});
    controls_.push_back({Kind::TeamName, panel.Edit1});
    controls_.push_back({Kind::TeamName, panel.Edit2});
    controls_.push_back({Kind::GameSeconds, panel.Edit4});
    controls_.push_back({Kind::MinuteSeconds, panel.Edit5});
    controls_.push_back({Kind::Venue, panel.Edit6});
    // Each control's index goes in usesPerControl times; with 27 controls and usesPerControl 3 the
    // queue holds 81 entries.
    for (std::size_t control = 0; control < controls_.size(); ++control)
        pending_.insert(pending_.end(), std::size_t(plan.usesPerControl), control);
    // Shuffled with the seeded generator, so the same seed replays the same order of uses.
    std::shuffle(pending_.begin(), pending_.end(), random_);

    // Every WriteDisplay the panel makes, whether from a tick, a timer or a button, is checked in
    // written.
    panel.onWrite = [this](match::DisplayPair pair, const std::string& text) { written(pair, text); };
    // The timer also fires inside a message box's modal loop, so boxes opened during a click get
    // closed before mouseClick returns.
    boxCloser_.setInterval(1);
    QObject::connect(&boxCloser_, &QTimer::timeout, [this] { closeOpenBox(); });
    boxCloser_.start();

    board.setShowPanel([&panel] { panel.Show(); });
    panel.Show();
    board.show();
    // Recorded as a fault rather than aborting, so the run continues and reports it with the rest.
    if (!QTest::qWaitForWindowExposed(&panel) || !QTest::qWaitForWindowExposed(&board)) fault("a window never showed");
    // The operator's first moves: every clock reset, so each shows what the match logic says.
    for (QPushButton* reset : {panel.Button10, panel.Button9, panel.Button13, panel.Button19}) press(reset);
    // Events must be processed before checking, or the labels would still show the old values.
    letRepaint();
    check();
}

// Returns true while work remains, so a caller can loop on run until it returns false. The day is
// over once the queue is empty and each clock has had at least ticksPerClock ticks.
bool MatchDay::run(std::size_t steps) {
    const auto over = [this] {
        return pending_.empty() && std::all_of(ticks_.begin(), ticks_.end(), [this](std::size_t ticks) {
                   return ticks >= std::size_t(plan_.ticksPerClock);
               });
    };
    for (std::size_t i = 0; i < steps && !over(); ++i) step();
    return !over();
}

// A control or a tick, drawn in proportion to how many of each are left. Only a running
// clock ticks, as only its timer would tick it.
void MatchDay::step() {
    // Clocks whose tick count is still short and whose timer is enabled.
    std::vector<Clock> running;
    std::size_t ticksLeft = 0;
    for (std::size_t c = 0; c < clockCount; ++c) {
        const std::size_t due = std::size_t(plan_.ticksPerClock);
        if (ticks_[c] >= due) continue;
        ticksLeft += due - ticks_[c];
        const toolkit::Timer* timers[] = {&panel_.Timer1, &panel_.Timer2, &panel_.Timer3, &panel_.Timer4};
        if (timers[c]->enabled()) running.push_back(Clock(c));
    }
    // A control is chosen with chance pending over pending plus ticks left; with 10 controls and
    // 30 ticks left, random() % 40 < 10 picks a control a quarter of the time.
    if (!pending_.empty() && random_() % (pending_.size() + ticksLeft) < pending_.size()) {
        const Control& control = controls_[pending_.back()];
        pending_.pop_back();
        use(control);
        letRepaint();
        check();
    } else if (running.empty()) {
        startStoppedClock();
    } else {
        tick(running[random_() % running.size()]);
    }
    // checkScreen compares pixels, which is far slower than check, so it runs only on every 997th
    // step.
    if (++steps_ % stepsBetweenScreenChecks == 0) checkScreen();
}

// Calls the match's tick function directly with the panel as host, as the clock's timer would, so
// the resulting write goes through onWrite into written.
void MatchDay::tick(Clock clock) {
    void (*const operations[])(match::MatchState&, match::MatchHost&) = {match::TickShotClock30, match::TickShotClock20,
                                                                         match::TickGameClock, match::TickMinuteClock};
    operations[std::size_t(clock)](state_, panel_);
    ++ticks_[std::size_t(clock)];
    letRepaint();
    check();
}

// A clock that has ticks to come but stands still is started by its own button.
void MatchDay::startStoppedClock() {
    std::vector<Clock> waiting;
    for (std::size_t c = 0; c < clockCount; ++c)
        if (ticks_[c] < std::size_t(plan_.ticksPerClock)) waiting.push_back(Clock(c));
    // Never empty here: step comes only while the queue or some clock's ticks remain, and in the
    // second case a clock is short.
    switch (waiting[random_() % waiting.size()]) {
    case Clock::Shot30:
        press(panel_.Button5);
        break;
    case Clock::Shot20:
        press(panel_.Button6);
        break;
    // "start 8" reloads the game clock, but not from a text the conversion refuses.
    case Clock::Game:
        press(converts(*panel_.Edit4) ? panel_.Button11 : panel_.Button5);
        break;
    case Clock::Minute:
        press(panel_.Button17);
        break;
    }
    letRepaint();
    check();
}

// Button presses return before the count because press counts them itself.
void MatchDay::use(const Control& control) {
    using Kind = Control::Kind;
    switch (control.kind) {
    case Kind::Button:
        press(static_cast<QPushButton*>(control.widget));
        return;
    case Kind::TeamName: {
        auto& edit = *static_cast<toolkit::Edit*>(control.widget);
        changeTeamName(edit);
        (&edit == panel_.Edit1 ? homeTeam_ : visitorTeam_) = edit.text();
        break;
    }
    case Kind::GameSeconds:
        replaceText(*panel_.Edit4, QString::fromUtf8(pick(random_, gameSecondsTexts)));
        break;
    case Kind::MinuteSeconds:
        replaceText(*panel_.Edit5, QString::fromUtf8(pick(random_, minuteSecondsTexts)));
        break;
    case Kind::Venue:
        replaceText(*panel_.Edit6, QString::fromUtf8(pick(random_, venueTexts)));
        break;
    }
    ++uses_;
}

// A left click on the button. The boxes it must open are closed as they come up; clocks
// tick in their event loops meanwhile.
void MatchDay::press(QPushButton* button) {
    // Builds the boxes this click must open, in order; for Button11 the notice comes before any
    // error about Edit4.
    const QString notice = Tbcontrol::makerNoticeText;
    const bool gameReads = converts(*panel_.Edit4), minuteReads = converts(*panel_.Edit5);
    std::vector<QString> boxes;
    if (button == panel_.Button11) boxes.push_back(notice);
    if ((button == panel_.Button11 || button == panel_.Button13) && !gameReads)
        boxes.push_back(errorText(*panel_.Edit4));
    if (button == panel_.Button17 || button == panel_.Button18) boxes.push_back(notice);
    if (button == panel_.Button19 && !minuteReads) boxes.push_back(errorText(*panel_.Edit5));

    // Cleared first so only boxes opened during this click are compared.
    boxesSeen_.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ++uses_;
    // Compares count, order and text of the boxes in one go.
    if (boxesSeen_ != boxes) {
        fault(button->text().toStdString() + " opened " + std::to_string(boxesSeen_.size()) + " boxes, not " +
              std::to_string(boxes.size()) + (boxesSeen_.empty() ? "" : ", the first: " + boxesSeen_[0].toStdString()));
    }
    // Records what the board must now show, for check to compare.
    if (button == panel_.Button20) background_ = true;
    if (button == panel_.Button21) background_ = false;
    if (button == panel_.Button22) venue_ = panel_.Edit6->text();
}

// The whole text replaced, as the operator pastes over a selection.
void MatchDay::replaceText(toolkit::Edit& edit, const QString& text) {
    // Selecting everything first makes a paste or delete replace the whole text; an empty text is
    // deleted instead of pasted.
    edit.selectAll();
    if (text.isEmpty()) {
        edit.del();
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    edit.paste();
}

// A letter typed or taken back at the end of the name, or a Persian word pasted there.
void MatchDay::changeTeamName(toolkit::Edit& edit) {
    edit.setCursorPosition(edit.text().size());
    // Values 0–6 take a letter back when the name has any, 7–16 type a letter, and 17–19 paste the
    // word; a 3 on an empty name falls through to typing a letter.
    const std::uint32_t what = random_() % 20;
    if (edit.text().size() >= longestTeamName || (what < 7 && !edit.text().isEmpty())) {
        QTest::keyClick(&edit, Qt::Key_Backspace);
    } else if (what < 17) {
        QTest::keyClick(&edit, char('a' + random_() % 26));
    } else {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(" تیم"));
        edit.paste();
    }
}

void MatchDay::closeOpenBox() {
    // Only message boxes are handled; any other modal widget is left open.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxesSeen_.push_back(box->text());
    // Alternates Return and Escape so both ways of closing are exercised; boxesClosed_ is what
    // soak_test counts.
    QTest::keyClick(box, boxesClosed_++ % 2 ? Qt::Key_Escape : Qt::Key_Return);
}

// Repaints, input, and the clocks' own timers when a second of theirs has passed.
void MatchDay::letRepaint() { QCoreApplication::processEvents(); }

// Whoever wrote a clock, a tick of ours, its own timer or a button, wrote its value as the
// match logic shows it; from now on both its labels show that.
void MatchDay::written(match::DisplayPair pair, const std::string& text) {
    // Stores the written text even when it is wrong, so check then compares the labels with what
    // was written, not with the state.
    Clock clock;
    switch (pair) {
    case match::DisplayPair::Shot30Seconds:
        clock = Clock::Shot30;
        break;
    case match::DisplayPair::Shot20Seconds:
        clock = Clock::Shot20;
        break;
    case match::DisplayPair::GameSeconds:
        clock = Clock::Game;
        break;
    case match::DisplayPair::MinuteSeconds:
        clock = Clock::Minute;
        break;
    default:
        return;  // the counters are checked against the match state itself
    }
    shown_[std::size_t(clock)] = QString::fromStdString(text);
    if (text != textOf(clock, state_))
        fault(std::string(nameOf(clock)) + " was written \"" + text + "\", not \"" + textOf(clock, state_) + "\"");
}

// Compares panel and board labels in pairs; the minute clock pairs the panel's Label9 with the
// board's Label13.
void MatchDay::check() {
    const struct {
        const char* what;
        const toolkit::Label* mine;
        const toolkit::Label* boards;
        QString expected;
    } pairs[] = {
        {nameOf(Clock::Shot30), panel_.Label4, board_.Label4, shown_[0]},
        {nameOf(Clock::Shot20), panel_.Label5, board_.Label5, shown_[1]},
        {nameOf(Clock::Game), panel_.Label6, board_.Label6, shown_[2]},
        {nameOf(Clock::Minute), panel_.Label9, board_.Label13, shown_[3]},
        {"home score", panel_.Label1, board_.Label1, QString::number(state_.HomeScore)},
        {"visitor score", panel_.Label2, board_.Label2, QString::number(state_.VisitorScore)},
        {"period", panel_.Label11, board_.Label11, QString::number(state_.PeriodNumber)},
    };
    for (const auto& pair : pairs) {
        if (pair.mine->text() == pair.expected && pair.boards->text() == pair.expected) continue;
        fault(std::string(pair.what) + " shows \"" + pair.mine->text().toStdString() + "\" on the panel and \"" +
              pair.boards->text().toStdString() + "\" on the board, not \"" + pair.expected.toStdString() + "\"");
    }
    const struct {
        const char* what;
        QString shown, expected;
    } texts[] = {
        {"home team", board_.Label8->text(), homeTeam_},
        {"visitor team", board_.Label9->text(), visitorTeam_},
        {"venue", board_.Label10->text(), venue_},
    };
    for (const auto& text : texts) {
        if (text.shown != text.expected)
            fault(std::string(text.what) + " is \"" + text.shown.toStdString() + "\" on the board");
    }
    if (board_.Image2->visible() != background_) fault("the background photograph is in the wrong state");
    // Every one of the seven match values must stay at 0 or above.
    const std::int32_t fields[] = {state_.HomeScore,     state_.VisitorScore, state_.PeriodNumber, state_.Shot30Seconds,
                                   state_.Shot20Seconds, state_.GameSeconds,  state_.MinuteSeconds};
    if (*std::min_element(std::begin(fields), std::end(fields)) < 0) fault("a match value went below 0");
}

// What reached the screen of each clock is what the form composes now: no repaint was
// lost. Buttons and edit boxes are the form's widgets, painted by Qt; their pixels are left out.
void MatchDay::checkScreen() {
    // Grabs the window, skips pixels under the form's direct child widgets (their rectangles
    // scaled to device pixels), and counts each label pixel that differs from the composition;
    // pixels outside the grab count as wrong.
    const auto checkForm = [this](const toolkit::Form& form, const char* window,
                                  std::initializer_list<const toolkit::Label*> labels) {
        const QImage shown = form.screen()->grabWindow(form.winId()).toImage();
        std::vector<raster::Rect> widgets;
        for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect g = child->geometry();
            widgets.push_back(form.scaled(raster::Rect{g.x(), g.y(), g.width(), g.height()}));
        }
        raster::Image composed;
        for (const toolkit::Label* label : labels) {
            const raster::Rect box = label->box();
            // The label's box is composed on its own, so composed is indexed from the box's
            // corner, not from the window's.
            form.compose(composed, box);
            int wrong = 0;
            for (int y = 0; y < box.height; ++y) {
                for (int x = 0; x < box.width; ++x) {
                    const int sx = box.x + x, sy = box.y + y;
                    if (std::any_of(widgets.begin(), widgets.end(), [&](const auto& w) { return w.contains(sx, sy); }))
                        continue;
                    if (!shown.valid(sx, sy) || shown.pixel(sx, sy) != composed.at(x, y)) ++wrong;
                }
            }
            if (wrong > 0) {
                fault(std::string(window) + "'s \"" + label->text().toStdString() + "\" has " + std::to_string(wrong) +
                      " pixels on the screen that are not what the form composes");
            }
        }
    };
    checkForm(panel_, "the panel", {panel_.Label4, panel_.Label5, panel_.Label6, panel_.Label9});
    checkForm(board_, "the board", {board_.Label4, board_.Label5, board_.Label6, board_.Label13});
}

// Each kept message is stamped with the step count so a failure can be found again with the same
// seed.
void MatchDay::fault(const std::string& what) {
    if (faultCount_++ < faultsKept) faults_.push_back("step " + std::to_string(steps_) + ": " + what);
}

}  // namespace soak
