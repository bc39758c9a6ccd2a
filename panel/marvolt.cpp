/*
 * Tbcontrol is the operator's panel window and the MatchHost that the match functions drive. Its
 * constructor builds labels, frames, buttons and edit boxes, connects each button, name box and
 * timer to a handler, and then runs FormCreate. Handlers pass the shared MatchState and the panel
 * itself to the match functions, which call back into WriteDisplay, SetTimerEnabled, ReadEditText,
 * ShowMakerNotice and PlayExpirySound. WriteDisplay mirrors each text onto a panel label and its
 * twin on the board, Tscorboard, which a few buttons and the two name boxes also change directly.
 * The board, the state and the sound are held by reference, so they must outlive the panel.
 */
#include "panel/marvolt.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "match/clocks.h"
#include "match/counters.h"
#include "scoreboard/style.h"
#include "toolkit/guard.h"
#include "toolkit/message_box.h"

namespace {

using raster::Rect;
using toolkit::Alignment;
using toolkit::Button;
using toolkit::Edit;
using toolkit::EditStyle;
using toolkit::Label;
using toolkit::LabelStyle;
using namespace style;

// A caption in the Persian display face, straight on the panel's grey.
LabelStyle heading(int height, raster::Pixel colour) {
    return {
        .font = titr(height), .colour = colour, .alignment = Alignment::Centre, .autoSize = true, .rightToLeft = true};
}

}  // namespace

// The board's number without its hyphens: after a Persian word the bidirectional rules
// would show "021-555-0199" as "0199-555-021".
const toolkit::String Tbcontrol::makerNoticeText = u"Zendar  تماس 0215550199";

// The order of steps matters: FormCreate reads Edit4 and Edit5 and writes panel and board labels,
// so it runs only after every control exists.
Tbcontrol::Tbcontrol(Tscorboard& scorboard, match::MatchState& state, sound::ExpirySound& sound)
    : scorboard_(scorboard), state_(state), sound_(sound) {
    setCaption(u"Zendar");
    setIconOf(scorboard);  // decoded once for both windows
    setColour(darkGrey);
    setFormFont({"Segoe UI", 12, regular, toolkit::Charset::Default});
    setFixedClientSize(204, 661);
    // Read right to left: captions and the edit boxes that do not say otherwise.
    setRightToLeft(true);
    setStayOnTop(true);
    setMonitorOf([&scorboard]() -> const Form* { return &scorboard; });
    createSurface();
    createControls();
    // The edit boxes were given their texts before any handler was attached, so loading
    // the panel changes nothing on the board.
    connectHandlers();
    Button5->setFocus();
    // With the boxes' initial texts, InitClocks loads GameSeconds 480 from "480" and MinuteSeconds
    // 60 from "60", and shows "01:00"; InitCounters then writes 0, 0 and 1.
    toolkit::runGuarded([this] { FormCreate(); });
}

// The panel's labels Label1, Label2, Label11, Label4, Label5, Label6 and Label9 are the panel
// halves of the display pairs; Label9 here is the minute clock, while the board's Label9 carries
// Edit2's text.
void Tbcontrol::createSurface() {
    // The board's flag, decoded once for both windows.
    Image1 = add<toolkit::Picture>(Rect{103, 8, 86, 47}, scorboard_.Image4->source(),
                                   raster::FitSwitches{.proportional = true});
    Bevel6 = add<toolkit::Bevel>(Rect{19, 191, 167, 88});
    Bevel5 = add<toolkit::Bevel>(Rect{133, 89, 50, 101});
    Bevel4 = add<toolkit::Bevel>(Rect{20, 89, 107, 101});
    Label2 = add<Label>(Rect{75, 149, 44, 35}, figure(33, regular, amber, Alignment::Centre), u"0");
    Label3 = add<Label>(Rect{49, 285, 94, 26}, heading(15, white), u"Shot Clock");
    Label4 = add<Label>(Rect{39, 316, 44, 39}, figure(33, regular, red, Alignment::Left), u"30");
    Label5 = add<Label>(Rect{104, 316, 43, 41}, figure(33, regular, lime, Alignment::Left), u"20");
    // A row below the top edge of its frame, which is painted after it and would hide the digits' first row.
    Label6 = add<Label>(Rect{33, 449, 80, 32}, gameClock(33), u"8:00");
    Label7 = add<Label>(Rect{14, 602, 180, 24},
                        LabelStyle{.font = {"Consolas", 21, bold, toolkit::Charset::Ansi},
                                   .colour = white,
                                   .autoSize = true,
                                   .rightToLeft = true},
                        u"www.example.org");
    Label11 = add<Label>(Rect{140, 149, 39, 35}, figure(33, regular, lime, Alignment::Centre), u"1");
    Label12 = add<Label>(Rect{135, 98, 36, 17}, heading(10, white), u"Period");
    Label9 = add<Label>(Rect{24, 196, 156, 52}, figure(53, regular, amber, Alignment::Centre), u"0");
    Label8 = add<Label>(Rect{47, 95, 47, 23}, heading(13, red), u"Score");
    Bevel1 = add<toolkit::Bevel>(Rect{20, 285, 164, 157});
    Bevel2 = add<toolkit::Bevel>(Rect{19, 448, 164, 66});
    Bevel3 = add<toolkit::Bevel>(Rect{19, 514, 164, 65});
    Label1 = add<Label>(Rect{27, 149, 42, 35}, figure(33, regular, amber, Alignment::Centre), u"0");
}

// Tab order is the creation order here: all 27 controls, buttons and edit boxes mixed.
void Tbcontrol::createControls() {
    const auto button = [this](Rect box, toolkit::StringView caption) { return add<Button>(box, caption); };
    Button1 = button({27, 118, 22, 25}, u"1+");
    Button2 = button({48, 118, 21, 25}, u"1-");
    Button3 = button({75, 118, 21, 25}, u"1+");
    Button4 = button({97, 118, 17, 25}, u"1-");
    Button5 = button({39, 354, 44, 25}, u"start 30");
    Button6 = button({104, 354, 43, 25}, u"start 20");
    Button7 = button({39, 378, 44, 25}, u"stop 30");
    Button8 = button({104, 377, 43, 25}, u"stop 20");
    // Button9 sits in the 20-second column and resets that clock; Button10, in the 30-second
    // column, resets the 30-second clock.
    Button9 = button({104, 401, 43, 25}, u"reset");
    Button10 = button({39, 401, 44, 25}, u"reset");
    Button11 = button({34, 481, 42, 25}, u"start 8");
    Button12 = button({75, 481, 44, 25}, u"stop 8");
    Button13 = button({119, 481, 44, 25}, u"reset 8");
    Button14 = button({133, 118, 25, 25}, u"1+");
    Button15 = button({162, 118, 20, 25}, u"1-");
    Button16 = button({27, 551, 75, 25}, u"display");
    Edit1 = add<Edit>(Rect{20, 8, 77, 23}, EditStyle{}, u"Home team1");
    Edit2 = add<Edit>(Rect{20, 32, 77, 23}, EditStyle{}, u"Home team2");
    // Edit4 holds the game clock's seconds and Edit5 the minute clock's; both are read only on
    // start, reset or start-up.
    Edit4 = add<Edit>(Rect{119, 452, 49, 23}, EditStyle{.alignment = Alignment::Centre}, u"480");
    Edit5 = add<Edit>(Rect{142, 250, 38, 23}, EditStyle{.alignment = Alignment::Right, .rightToLeft = true}, u"60");
    Button17 = button({24, 249, 42, 25}, u"start");
    Button18 = button({65, 249, 34, 25}, u"stop");
    Button19 = button({101, 248, 35, 25}, u"reset");
    Button20 = button({104, 520, 75, 25}, u"بک گراند یک");
    Button21 = button({27, 520, 75, 25}, u"بدون بک گراند");
    // Edit6's text reaches the board only when Button22 is pressed.
    Edit6 = add<Edit>(Rect{82, 61, 101, 23}, EditStyle{.alignment = Alignment::Right, .rightToLeft = true}, u"Tamsor");
    Button22 = button({20, 59, 56, 25}, u"set name");

    setTabOrder({Button1,  Button2,  Button3,  Button4,  Button5,  Button6,  Button7,  Button8, Button9,
                 Button10, Button11, Button12, Button13, Button14, Button15, Button16, Edit1,   Edit2,
                 Edit4,    Edit5,    Button17, Button18, Button19, Button20, Button21, Edit6,   Button22});
}

void Tbcontrol::connectHandlers() {
    setOnShow([this] { FormShow(); });
    const std::pair<Button*, void (Tbcontrol::*)()> clicks[] = {
        {Button1, &Tbcontrol::Button1Click},   {Button2, &Tbcontrol::Button2Click},
        {Button3, &Tbcontrol::Button3Click},   {Button4, &Tbcontrol::Button4Click},
        {Button5, &Tbcontrol::Button5Click},   {Button6, &Tbcontrol::Button6Click},
        {Button7, &Tbcontrol::Button7Click},   {Button8, &Tbcontrol::Button8Click},
        {Button9, &Tbcontrol::Button9Click},   {Button10, &Tbcontrol::Button10Click},
        {Button11, &Tbcontrol::Button11Click}, {Button12, &Tbcontrol::Button12Click},
        {Button13, &Tbcontrol::Button13Click}, {Button14, &Tbcontrol::Button14Click},
        {Button15, &Tbcontrol::Button15Click}, {Button16, &Tbcontrol::Button16Click},
        {Button17, &Tbcontrol::Button17Click}, {Button18, &Tbcontrol::Button18Click},
        {Button19, &Tbcontrol::Button19Click}, {Button20, &Tbcontrol::Button20Click},
        {Button21, &Tbcontrol::Button21Click}, {Button22, &Tbcontrol::Button22Click},
    };
    // The init-capture copies the member pointer into each lambda, because the clicks array is
    // local and is gone once this returns.
    for (const auto& [button, handler] : clicks) button->setOnClick([this, handler = handler] { (this->*handler)(); });
    // The name boxes pass the change itself on, not just the new text, so the board's label can
    // update by the change.
    Edit1->setOnChange([this](const toolkit::TextChange& change) { Edit1Change(change); });
    Edit2->setOnChange([this](const toolkit::TextChange& change) { Edit2Change(change); });
    Timer1.setOnTimer([this] { Timer1Timer(); });
    Timer2.setOnTimer([this] { Timer2Timer(); });
    Timer3.setOnTimer([this] { Timer3Timer(); });
    Timer4.setOnTimer([this] { Timer4Timer(); });
}

// The text is converted once and the same string is given to both labels.
void Tbcontrol::WriteDisplay(match::DisplayPair pair, const std::string& text) {
    const toolkit::String shown = toolkit::fromUtf8(text);
    const auto write = [&shown](Label* mine, Label* board) {
        mine->setText(shown);
        board->setText(shown);
    };
    using match::DisplayPair;
    // There is no default, so a value outside DisplayPair writes nothing.
    switch (pair) {
    case DisplayPair::HomeScore:
        return write(Label1, scorboard_.Label1);
    case DisplayPair::VisitorScore:
        return write(Label2, scorboard_.Label2);
    case DisplayPair::PeriodNumber:
        return write(Label11, scorboard_.Label11);
    case DisplayPair::Shot30Seconds:
        return write(Label4, scorboard_.Label4);
    case DisplayPair::Shot20Seconds:
        return write(Label5, scorboard_.Label5);
    case DisplayPair::GameSeconds:
        return write(Label6, scorboard_.Label6);
    case DisplayPair::MinuteSeconds:  // the minute clock's board twin is Label13
        return write(Label9, scorboard_.Label13);
    }
}

const toolkit::Timer& Tbcontrol::timerOf(match::ClockTimer timer) const {
    using match::ClockTimer;
    switch (timer) {
    case ClockTimer::Timer1:
        return Timer1;
    case ClockTimer::Timer2:
        return Timer2;
    case ClockTimer::Timer3:
        return Timer3;
    case ClockTimer::Timer4:
        return Timer4;
    }
    // Reached only by a value outside the enum, since every ClockTimer returns above.
    throw std::invalid_argument("not a ClockTimer: " + std::to_string(int(timer)));
}

toolkit::Timer& Tbcontrol::timerOf(match::ClockTimer timer) {
    // The object is not const here; the const_cast only removes the const that std::as_const
    // added, so both overloads share one switch.
    return const_cast<toolkit::Timer&>(std::as_const(*this).timerOf(timer));
}

// The match functions enable and disable timers only through this.
void Tbcontrol::SetTimerEnabled(match::ClockTimer timer, bool enabled) { timerOf(timer).setEnabled(enabled); }

std::string Tbcontrol::ReadEditText(match::SecondsEdit edit) {
    switch (edit) {
    case match::SecondsEdit::Edit4:
        return toolkit::toUtf8(Edit4->text());
    case match::SecondsEdit::Edit5:
        return toolkit::toUtf8(Edit5->text());
    }
    // Gives an empty text, which textToInt32 rejects with EConvertError.
    return {};  // not a SecondsEdit: no box to read
}

void Tbcontrol::ShowMakerNotice() { toolkit::showNotice(makerNoticeText); }

// Maps each match::SoundMode to the sound::Mode of the same name.
void Tbcontrol::PlayExpirySound(match::SoundMode mode) {
    switch (mode) {
    case match::SoundMode::Background:
        return sound_.play(sound::Mode::Background);
    case match::SoundMode::Waiting:
        return sound_.play(sound::Mode::Waiting);
    }
}

// Clocks come first, so every timer is disabled before the counters are written; if InitClocks
// throws, InitCounters does not run.
void Tbcontrol::FormCreate() {
    match::InitClocks(state_, *this);
    match::InitCounters(state_, *this);
}

// Runs on every show, re-enabling Timer3 each time the panel appears.
void Tbcontrol::FormShow() { match::PanelShown(state_, *this); }

void Tbcontrol::Button1Click() { match::RaiseHomeScore(state_, *this); }
void Tbcontrol::Button2Click() { match::LowerHomeScore(state_, *this); }
void Tbcontrol::Button3Click() { match::RaiseVisitorScore(state_, *this); }
void Tbcontrol::Button4Click() { match::LowerVisitorScore(state_, *this); }
void Tbcontrol::Button5Click() { match::StartShotClock30(state_, *this); }
void Tbcontrol::Button6Click() { match::StartShotClock20(state_, *this); }
void Tbcontrol::Button7Click() { match::StopShotClock30(state_, *this); }
void Tbcontrol::Button8Click() { match::StopShotClock20(state_, *this); }
// Button9 is the 20-second reset and Button10 the 30-second one, the reverse of their numbering.
void Tbcontrol::Button9Click() { match::ResetShotClock20(state_, *this); }
void Tbcontrol::Button10Click() { match::ResetShotClock30(state_, *this); }
void Tbcontrol::Button11Click() { match::StartGameClock(state_, *this); }
void Tbcontrol::Button12Click() { match::StopGameClock(state_, *this); }
void Tbcontrol::Button13Click() { match::ResetGameClock(state_, *this); }
void Tbcontrol::Button14Click() { match::RaisePeriod(state_, *this); }
void Tbcontrol::Button15Click() { match::LowerPeriod(state_, *this); }
void Tbcontrol::Button17Click() { match::StartMinuteClock(state_, *this); }
void Tbcontrol::Button18Click() { match::StopMinuteClock(state_, *this); }
void Tbcontrol::Button19Click() { match::ResetMinuteClock(state_, *this); }

// The board's texts and background: these act on the board directly.
void Tbcontrol::Button16Click() {
    scorboard_.Show();
    // Copies the panel's minute text to the board's Label13, so the board's minute clock matches
    // the panel at once instead of at the next write.
    scorboard_.Label13->setText(Label9->text());
}
// Button20 shows the board's Image2 and Button21 hides it; neither touches the match state.
void Tbcontrol::Button20Click() { scorboard_.Image2->setVisible(true); }
void Tbcontrol::Button21Click() { scorboard_.Image2->setVisible(false); }
// Unlike the two name boxes, Edit6 is copied in full and only when Button22 is clicked.
void Tbcontrol::Button22Click() { scorboard_.Label10->setText(Edit6->text()); }
// The board's label learns what changed, so that a pasted book costs a keystroke no more than a name does.
void Tbcontrol::Edit1Change(const toolkit::TextChange& change) { scorboard_.Label8->setText(Edit1->text(), change); }
// Edit2 feeds the board's Label9, which is not the panel's Label9.
void Tbcontrol::Edit2Change(const toolkit::TextChange& change) { scorboard_.Label9->setText(Edit2->text(), change); }

// Each timer calls exactly one Tick function, which may in turn disable this timer or others
// through SetTimerEnabled.
void Tbcontrol::Timer1Timer() { match::TickShotClock30(state_, *this); }
void Tbcontrol::Timer2Timer() { match::TickShotClock20(state_, *this); }
void Tbcontrol::Timer3Timer() { match::TickGameClock(state_, *this); }
void Tbcontrol::Timer4Timer() { match::TickMinuteClock(state_, *this); }
