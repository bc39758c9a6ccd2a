/*
 * Runs a long randomised match day against a scoreboard panel and its board. Each step either uses
 * a panel control or ticks a running clock, drawn at random from what is left to do, and then
 * checks the labels on both forms against the match state. A 1 ms timer closes each modal box the
 * moment it opens and records its text, so that `press` can compare those texts with the boxes the
 * click should have opened. Every label write is routed through `written`, which records what each
 * clock now shows. Faults are collected with the number of their step, and the first few are kept.
 */
#include "tests/support/soak_driver.h"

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
#include "toolkit/qt/qstring.h"
#include "toolkit/qt/widgets.h"

namespace testsupport {

using match::ClockTimer;

namespace {

// Only the first 20 faults are stored; faultCount_ goes on counting the rest.
constexpr std::size_t faultsKept = 20;
// The step count covers every kind of step, whether a control use, a tick or a clock start.
constexpr std::size_t stepsBetweenScreenChecks = 997;  // odd, so the check meets every kind of step
// A name that has reached this length always has its last letter taken back, so names stay no
// longer than 30 characters.
constexpr int longestTeamName = 30;

// Good texts, negative and hexadecimal ones, one that shows 100 minutes and more, and
// texts the conversion refuses, each of which must open the error box.
const char* const gameSecondsTexts[] = {"480", " 480", "$1E0", "0X1e0",      "+90",  "30",   "5", "1",   "0",
                                        "-5",  "6000", "$",    "2147483647", "480 ", "8:00", "",  "1.5", "x"};
// Whole seconds, a hexadecimal text, a value that overflows the minute display, and texts the
// conversion refuses.
const char* const minuteSecondsTexts[] = {"60", "90", " 60", "$3C", "0", "-1", "100000", "60 ", "", "1:00"};
// An empty venue, one in a right-to-left script, and one longer than the board's band.
const char* const venueTexts[] = {"Tamsor", "Arena", "ورزشگاه آزادی", "",
                                  "A venue whose name is far longer than the title band of the board"};

// What the match logic must write for a clock: the shot clocks as plain seconds, the game and
// minute clocks through FormatClockText.
std::string textOf(ClockTimer clock, const match::MatchState& state) {
    switch (clock) {
    case ClockTimer::Timer1:
        return std::to_string(state.Shot30Seconds);
    case ClockTimer::Timer2:
        return std::to_string(state.Shot20Seconds);
    case ClockTimer::Timer3:
        return match::FormatClockText(state.GameSeconds);
    case ClockTimer::Timer4:
        return match::FormatClockText(state.MinuteSeconds);
    }
    return {};
}

// Whether textToInt32 accepts the edit's text; press uses this to predict whether a click must
// open the error box.
bool converts(const toolkit::Edit& edit) {
    try {
        match::textToInt32(toolkit::toUtf8(edit.text()));
        return true;
    } catch (const match::EConvertError&) {
        return false;
    }
}

// The exact box text that press expects for a refused edit text; it is compared in full with what
// the box showed.
toolkit::String errorText(const toolkit::Edit& edit) {
    return u"'" + toolkit::String(edit.text()) + u"' is not a valid integer value.";
}

template <std::size_t N>
const char* pick(std::mt19937& random, const char* const (&texts)[N]) {
    // The choice is the generator's output taken modulo the array's size, so a run with one seed
    // always makes the same choices.
    return texts[random() % N];
}

}  // namespace

const char* clockName(ClockTimer clock) {
    switch (clock) {
    case ClockTimer::Timer1:
        return "shot clock 30";
    case ClockTimer::Timer2:
        return "shot clock 20";
    case ClockTimer::Timer3:
        return "game clock";
    case ClockTimer::Timer4:
        return "minute clock";
    }
    return "?";
}

// The score and period counters have no clock, and get nullopt.
std::optional<ClockTimer> clockOf(match::DisplayPair pair) {
    using match::DisplayPair;
    switch (pair) {
    case DisplayPair::HomeScore:
    case DisplayPair::VisitorScore:
    case DisplayPair::PeriodNumber:
        return std::nullopt;
    case DisplayPair::Shot30Seconds:
        return ClockTimer::Timer1;
    case DisplayPair::Shot20Seconds:
        return ClockTimer::Timer2;
    case DisplayPair::GameSeconds:
        return ClockTimer::Timer3;
    case DisplayPair::MinuteSeconds:
        return ClockTimer::Timer4;
    }
    return std::nullopt;
}

// The team names, venue and background state are read from the board, so the first check compares
// the board with itself and later ones compare it with what the soak has done since.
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
    // The panel's own widgets are its controls: every button and edit box it has. Message
    // boxes are windows of their own.
    for (QWidget* widget : toolkit::qt::widget(panel).findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Windows such as message boxes are left out; they are closed by the timer and are not
        // used as controls.
        if (widget->isWindow()) continue;
        if (auto* button = dynamic_cast<QPushButton*>(widget)) {
            controls_.push_back({Control::Kind::Button, button});
            // The click count is tied to boxCloser_, so the connection ends when the soak's timer
            // is destroyed.
            QObject::connect(button, &QPushButton::clicked, &boxCloser_, [this, button] { ++usesOf_[button]; });
        } else if (auto* edit = dynamic_cast<toolkit::qt::EditWidget*>(widget)) {
            if (const std::optional<Control::Kind> kind = kindOf(edit)) {
                controls_.push_back({*kind, edit});
            } else {
                // An edit box for which kindOf gives no kind is reported and left out of the run.
                fault("the soak has no texts for " + controlName(edit));
            }
        } else {
            fault("the soak cannot use " + controlName(widget));
        }
    }
    for (std::size_t control = 0; control < controls_.size(); ++control)
        pending_.insert(pending_.end(), std::size_t(plan.usesPerControl), control);
    // The shuffle draws on the seeded generator, so a given seed with the same controls replays
    // the same order.
    std::shuffle(pending_.begin(), pending_.end(), random_);

    // Every value the match logic writes to a label passes through written, whether from a button,
    // a tick or a timer.
    panel.onWrite = [this](match::DisplayPair pair, const std::string& text) { written(pair, text); };
    // A clicked button waits in the box's nested event loop; the timer fires within that loop and
    // closes the box.
    boxCloser_.setInterval(1);
    QObject::connect(&boxCloser_, &QTimer::timeout, [this] { closeOpenBox(); });
    boxCloser_.start();

    board.setShowPanel([&panel] { panel.Show(); });
    panel.Show();
    board.showIfHidden();
    if (!QTest::qWaitForWindowExposed(&toolkit::qt::widget(panel)) ||
        !QTest::qWaitForWindowExposed(&toolkit::qt::widget(board)))
        fault("a window never showed");
    // The operator's first moves: every clock reset, so each shows what the match logic says.
    for (const ClockTimer clock : match::allClockTimers) press(resetOf(clock));
    letRepaint();
    check();
}

std::size_t MatchDay::uses(const QWidget* control) const {
    const auto found = usesOf_.find(control);
    // A control that was never counted reports 0 uses.
    return found == usesOf_.end() ? 0 : found->second;
}

std::string MatchDay::controlName(const QWidget* control) {
    if (const auto* button = dynamic_cast<const QPushButton*>(control))
        return "the button \"" + button->text().toStdString() + "\"";
    const QRect at = control->geometry();
    // Edit boxes and other widgets have no caption, so they are named by their position on the
    // panel.
    return std::string(dynamic_cast<const toolkit::qt::EditWidget*>(control) ? "the edit box" : "the widget") + " at " +
           std::to_string(at.x()) + ", " + std::to_string(at.y());
}

// The kind of text each edit box takes.
std::optional<MatchDay::Control::Kind> MatchDay::kindOf(const QWidget* edit) const {
    using Kind = Control::Kind;
    // Any edit box not listed here gets no kind, and the constructor reports it.
    if (edit == &toolkit::qt::widget(*panel_.Edit1) || edit == &toolkit::qt::widget(*panel_.Edit2))
        return Kind::TeamName;
    if (edit == &toolkit::qt::widget(*panel_.Edit4)) return Kind::GameSeconds;
    if (edit == &toolkit::qt::widget(*panel_.Edit5)) return Kind::MinuteSeconds;
    if (edit == &toolkit::qt::widget(*panel_.Edit6)) return Kind::Venue;
    return std::nullopt;
}

// A clock counts as running while its panel timer is enabled; only running clocks are ticked by
// step.
bool MatchDay::runs(ClockTimer clock) const { return panel_.timerOf(clock).enabled(); }

QPushButton* MatchDay::resetOf(ClockTimer clock) const {
    switch (clock) {
    case ClockTimer::Timer1:
        return &toolkit::qt::widget(*panel_.Button10);
    case ClockTimer::Timer2:
        return &toolkit::qt::widget(*panel_.Button9);
    case ClockTimer::Timer3:
        return &toolkit::qt::widget(*panel_.Button13);
    case ClockTimer::Timer4:
        return &toolkit::qt::widget(*panel_.Button19);
    }
    return nullptr;
}

// The minute clock's board twin is Label13.
std::pair<const toolkit::Label*, const toolkit::Label*> MatchDay::labelsOf(ClockTimer clock) const {
    switch (clock) {
    case ClockTimer::Timer1:
        return {panel_.Label4, board_.Label4};
    case ClockTimer::Timer2:
        return {panel_.Label5, board_.Label5};
    case ClockTimer::Timer3:
        return {panel_.Label6, board_.Label6};
    case ClockTimer::Timer4:
        return {panel_.Label9, board_.Label13};
    }
    return {};
}

// A clock's labels show what the match logic last wrote of it, the counters' what the state holds.
MatchDay::Expected MatchDay::expected(match::DisplayPair pair) const {
    // A clock's expected text is the last one written for it, not its current value, since the
    // labels change only when the logic writes them.
    if (const std::optional<ClockTimer> clock = clockOf(pair)) {
        const auto [mine, boards] = labelsOf(*clock);
        return {clockName(*clock), mine, boards, shown_[std::size_t(*clock)]};
    }
    using match::DisplayPair;
    switch (pair) {
    case DisplayPair::HomeScore:
        return {"home score", panel_.Label1, board_.Label1, toolkit::fromUtf8(std::to_string(state_.HomeScore))};
    case DisplayPair::VisitorScore:
        return {"visitor score", panel_.Label2, board_.Label2, toolkit::fromUtf8(std::to_string(state_.VisitorScore))};
    case DisplayPair::PeriodNumber:
        return {"period", panel_.Label11, board_.Label11, toolkit::fromUtf8(std::to_string(state_.PeriodNumber))};
    case DisplayPair::Shot30Seconds:
    case DisplayPair::Shot20Seconds:
    case DisplayPair::GameSeconds:
    case DisplayPair::MinuteSeconds:
        break;  // the clocks, above
    }
    return {};
}

bool MatchDay::run(std::size_t steps) {
    const auto over = [this] {
        return pending_.empty() && std::all_of(ticks_.begin(), ticks_.end(), [this](std::size_t ticks) {
                   return ticks >= std::size_t(plan_.ticksPerClock);
               });
    };
    // The loop ends after `steps` steps or as soon as the work is done. It returns true while work
    // remains; for example, run(100) that finishes in 40 steps returns false.
    for (std::size_t i = 0; i < steps && !over(); ++i) step();
    return !over();
}

// A control or a tick, drawn in proportion to how many of each are left. Only a running
// clock ticks, as only its timer would tick it.
void MatchDay::step() {
    std::vector<ClockTimer> running;
    std::size_t ticksLeft = 0;
    for (const ClockTimer clock : match::allClockTimers) {
        // Clocks that have all their ticks are skipped, and they neither count toward ticksLeft
        // nor get chosen.
        const std::size_t due = std::size_t(plan_.ticksPerClock), ticked = ticks_[std::size_t(clock)];
        if (ticked >= due) continue;
        ticksLeft += due - ticked;
        if (runs(clock)) running.push_back(clock);
    }
    // The choice is in proportion to what is left. With 6 uses pending and 14 ticks left, a value
    // below 6 out of 20 picks a control, a 30% chance. With no ticks left, a control is always
    // picked.
    if (!pending_.empty() && random_() % (pending_.size() + ticksLeft) < pending_.size()) {
        const Control& control = controls_[pending_.back()];
        pending_.pop_back();
        use(control);
        letRepaint();
        check();
    } else if (running.empty()) {
        startStoppedClock();
    } else {
        // A tick is given only to a clock whose timer is running, and one running clock is chosen
        // at random.
        tick(running[random_() % running.size()]);
    }
    // The screen is checked only every 997th step, since grabbing both windows is slow.
    if (++steps_ % stepsBetweenScreenChecks == 0) checkScreen();
}

void MatchDay::tick(ClockTimer clock) {
    switch (clock) {
    case ClockTimer::Timer1:
        // The match logic's tick is called directly, as the clock's own timer would call it, and
        // its label write reaches written.
        match::TickShotClock30(state_, panel_);
        break;
    case ClockTimer::Timer2:
        match::TickShotClock20(state_, panel_);
        break;
    case ClockTimer::Timer3:
        match::TickGameClock(state_, panel_);
        break;
    case ClockTimer::Timer4:
        match::TickMinuteClock(state_, panel_);
        break;
    }
    ++ticks_[std::size_t(clock)];
    letRepaint();
    check();
}

// A clock that has ticks to come but stands still is started by its own button.
void MatchDay::startStoppedClock() {
    std::vector<ClockTimer> waiting;
    for (const ClockTimer clock : match::allClockTimers)
        if (ticks_[std::size_t(clock)] < std::size_t(plan_.ticksPerClock)) waiting.push_back(clock);
    // This runs only when a clock still has ticks due, so waiting is never empty here.
    switch (waiting[random_() % waiting.size()]) {
    case ClockTimer::Timer1:
        press(&toolkit::qt::widget(*panel_.Button5));
        break;
    case ClockTimer::Timer2:
        press(&toolkit::qt::widget(*panel_.Button6));
        break;
    // "start 8" reloads the game clock, but not from a text the conversion refuses.
    case ClockTimer::Timer3:
        press(&toolkit::qt::widget(*(converts(*panel_.Edit4) ? panel_.Button11 : panel_.Button5)));
        break;
    case ClockTimer::Timer4:
        press(&toolkit::qt::widget(*panel_.Button17));
        break;
    }
    letRepaint();
    check();
}

// A button's click is counted as the button reports it; an edit box's change when its text
// is what the change must leave.
void MatchDay::use(const Control& control) {
    using Kind = Control::Kind;
    bool took = false;
    switch (control.kind) {
    case Kind::Button:
        press(static_cast<QPushButton*>(control.widget));
        // press counts the use itself, so this returns before the count below.
        return;
    case Kind::TeamName: {
        toolkit::Edit& edit = control.widget == &toolkit::qt::widget(*panel_.Edit1) ? *panel_.Edit1 : *panel_.Edit2;
        const toolkit::String before(edit.text());
        changeTeamName(edit);
        // A team-name change that leaves the text as it was is a fault.
        took = edit.text() != before;
        if (!took)
            fault(controlName(&toolkit::qt::widget(edit)) + " kept its name \"" + toolkit::toUtf8(before) + "\"");
        (&edit == panel_.Edit1 ? homeTeam_ : visitorTeam_) = edit.text();
        break;
    }
    case Kind::GameSeconds:
        took = replaceText(*panel_.Edit4, toolkit::fromUtf8(pick(random_, gameSecondsTexts)));
        break;
    case Kind::MinuteSeconds:
        took = replaceText(*panel_.Edit5, toolkit::fromUtf8(pick(random_, minuteSecondsTexts)));
        break;
    case Kind::Venue:
        took = replaceText(*panel_.Edit6, toolkit::fromUtf8(pick(random_, venueTexts)));
        break;
    }
    // An edit box's use is counted only when it took the text; uses_ counts every attempt.
    if (took) ++usesOf_[control.widget];
    ++uses_;
}

// A left click on the button. The boxes it must open are closed as they come up; clocks
// tick in their event loops meanwhile.
void MatchDay::press(QPushButton* button) {
    const toolkit::String notice = Tbcontrol::makerNoticeText;
    // Both texts are read before the click, because the boxes that open depend on the texts the
    // click sees.
    const bool gameReads = converts(*panel_.Edit4), minuteReads = converts(*panel_.Edit5);
    std::vector<toolkit::String> boxes;
    // The order matters, since the boxes are compared as a sequence: Button11 first shows the
    // notice, and then the error if the game text is refused.
    if (button == &toolkit::qt::widget(*panel_.Button11)) boxes.push_back(notice);
    if ((button == &toolkit::qt::widget(*panel_.Button11) || button == &toolkit::qt::widget(*panel_.Button13)) &&
        !gameReads)
        boxes.push_back(errorText(*panel_.Edit4));
    if (button == &toolkit::qt::widget(*panel_.Button17) || button == &toolkit::qt::widget(*panel_.Button18))
        boxes.push_back(notice);
    if (button == &toolkit::qt::widget(*panel_.Button19) && !minuteReads) boxes.push_back(errorText(*panel_.Edit5));

    // Only the boxes opened by this click are compared; closeOpenBox appends each box's text as it
    // closes the box.
    boxesSeen_.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ++uses_;
    if (boxesSeen_ != boxes) {
        fault(button->text().toStdString() + " opened " + std::to_string(boxesSeen_.size()) + " boxes, not " +
              std::to_string(boxes.size()) +
              (boxesSeen_.empty() ? "" : ", the first: " + toolkit::toUtf8(boxesSeen_[0])));
    }
    // The expected board state follows these buttons: Button20 shows the background, Button21
    // hides it, and Button22 copies the venue edit to the board.
    if (button == &toolkit::qt::widget(*panel_.Button20)) background_ = true;
    if (button == &toolkit::qt::widget(*panel_.Button21)) background_ = false;
    if (button == &toolkit::qt::widget(*panel_.Button22)) venue_ = panel_.Edit6->text();
}

// The whole text replaced, as the operator pastes over a selection; false when the box
// holds something else after it.
bool MatchDay::replaceText(toolkit::Edit& edit, const toolkit::String& text) {
    edit.selectAll();
    // An empty text cannot be pasted, so the selection is deleted instead.
    if (text.empty()) {
        edit.del();
    } else {
        // The paste goes through the system clipboard and replaces whatever another step left
        // there.
        QGuiApplication::clipboard()->setText(toolkit::qt::qstring(text));
        edit.paste();
    }
    if (edit.text() == text) return true;
    fault(controlName(&toolkit::qt::widget(edit)) + " holds \"" + toolkit::toUtf8(edit.text()) + "\", not \"" +
          toolkit::toUtf8(text) + "\"");
    return false;
}

// A letter typed or taken back at the end of the name, or a Persian word pasted there.
void MatchDay::changeTeamName(toolkit::Edit& edit) {
    // The cursor is moved to the end so that each change lands on the name's last character.
    edit.setCursorPosition(edit.text().size());
    const std::uint32_t what = random_() % 20;
    // A draw of 0 to 6 takes a letter back (35%), 7 to 16 types one (50%), and 17 to 19 pastes a
    // word (15%). On an empty name a draw of 3 falls through to typing a letter.
    if (edit.text().size() >= longestTeamName || (what < 7 && !edit.text().empty())) {
        QTest::keyClick(&toolkit::qt::widget(edit), Qt::Key_Backspace);
    } else if (what < 17) {
        QTest::keyClick(&toolkit::qt::widget(edit), char('a' + random_() % 26));
    } else {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(" تیم"));
        edit.paste();
    }
}

void MatchDay::closeOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxesSeen_.push_back(toolkit::qt::string(box->text()));
    // Return and Escape alternate, starting with Return, so that both ways of closing a box are
    // used.
    QTest::keyClick(box, boxesClosed_++ % 2 ? Qt::Key_Escape : Qt::Key_Return);
}

// Repaints, input, and the clocks' own timers when a second of theirs has passed.
void MatchDay::letRepaint() { QCoreApplication::processEvents(); }

// Whoever wrote a clock, a tick of ours, its own timer or a button, wrote its value as the
// match logic shows it; from now on both its labels show that.
void MatchDay::written(match::DisplayPair pair, const std::string& text) {
    const std::optional<ClockTimer> clock = clockOf(pair);
    if (!clock) return;  // the counters are checked against the match state itself
    // The text is recorded even when it is wrong, so the labels are checked against what was
    // written and the wrong value is reported only here.
    shown_[std::size_t(*clock)] = toolkit::fromUtf8(text);
    if (text != textOf(*clock, state_))
        fault(std::string(clockName(*clock)) + " was written \"" + text + "\", not \"" + textOf(*clock, state_) + "\"");
}

void MatchDay::check() {
    for (const match::DisplayPair each : match::allDisplayPairs) {
        const Expected pair = expected(each);
        // A pair passes only when both the panel label and its board twin show the expected text.
        if (pair.mine->text() == pair.text && pair.boards->text() == pair.text) continue;
        fault(std::string(pair.what) + " shows \"" + toolkit::toUtf8(pair.mine->text()) + "\" on the panel and \"" +
              toolkit::toUtf8(pair.boards->text()) + "\" on the board, not \"" + toolkit::toUtf8(pair.text) + "\"");
    }
    const struct {
        const char* what;
        toolkit::String shown, expected;
    } texts[] = {
        {"home team", board_.Label8->text(), homeTeam_},
        {"visitor team", board_.Label9->text(), visitorTeam_},
        {"venue", board_.Label10->text(), venue_},
    };
    for (const auto& text : texts) {
        if (text.shown != text.expected)
            fault(std::string(text.what) + " is \"" + toolkit::toUtf8(text.shown) + "\" on the board");
    }
    if (board_.Image2->visible() != background_) fault("the background photograph is in the wrong state");
    // No score, period or clock value may go below zero, whatever texts and buttons the soak used.
    const std::int32_t fields[] = {state_.HomeScore,     state_.VisitorScore, state_.PeriodNumber, state_.Shot30Seconds,
                                   state_.Shot20Seconds, state_.GameSeconds,  state_.MinuteSeconds};
    if (*std::min_element(std::begin(fields), std::end(fields)) < 0) fault("a match value went below 0");
}

// What reached the screen of each clock is what the form composes now: no repaint was
// lost. Buttons and edit boxes are the form's widgets, painted by Qt; their pixels are left out.
void MatchDay::checkScreen() {
    const auto checkForm = [this](const toolkit::Form& form, const char* window,
                                  const std::vector<const toolkit::Label*>& labels) {
        // What is actually on the screen is grabbed, not a fresh render of the widget, so a
        // repaint that never reached the screen shows up as a difference.
        const QImage shown =
            toolkit::qt::widget(form).screen()->grabWindow(toolkit::qt::widget(form).winId()).toImage();
        std::vector<raster::Rect> widgets;
        for (const QWidget* child : toolkit::qt::widget(form).findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect g = child->geometry();
            // Widget geometry is in logical points; scaling it with the form gives the device
            // pixels that the label boxes use.
            widgets.push_back(form.scaled(raster::Rect{g.x(), g.y(), g.width(), g.height()}));
        }
        raster::Image composed;
        for (const toolkit::Label* label : labels) {
            const raster::Rect box = label->box();
            form.compose(composed, box);
            int wrong = 0;
            for (int y = 0; y < box.height; ++y) {
                for (int x = 0; x < box.width; ++x) {
                    const int sx = box.x + x, sy = box.y + y;
                    if (std::any_of(widgets.begin(), widgets.end(), [&](const auto& w) { return w.contains(sx, sy); }))
                        continue;
                    // A pixel that falls outside the grabbed image counts as wrong as well.
                    if (!shown.valid(sx, sy) || shown.pixel(sx, sy) != composed.at(x, y)) ++wrong;
                }
            }
            if (wrong > 0) {
                fault(std::string(window) + "'s \"" + toolkit::toUtf8(label->text()) + "\" has " +
                      std::to_string(wrong) + " pixels on the screen that are not what the form composes");
            }
        }
    };
    std::vector<const toolkit::Label*> panelLabels, boardLabels;
    for (const ClockTimer clock : match::allClockTimers) {
        panelLabels.push_back(labelsOf(clock).first);
        boardLabels.push_back(labelsOf(clock).second);
    }
    checkForm(panel_, "the panel", panelLabels);
    checkForm(board_, "the board", boardLabels);
}

void MatchDay::fault(const std::string& what) {
    // The step number ties each fault to where it happened in a seeded run.
    if (faultCount_++ < faultsKept) faults_.push_back("step " + std::to_string(steps_) + ": " + what);
}

}  // namespace testsupport
