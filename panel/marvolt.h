#pragma once
// The control panel: the operator's window. Every button, edit box and timer of the
// program lives here, beside a mirror of the board's figures. The panel is how the
// match logic reaches both windows: each handler calls one match operation with the
// process's match state and the panel as its host.

#include "match/match_host.h"
#include "match/match_state.h"
#include "scoreboard/scoreboard.h"
#include "sound/expiry_sound.h"
#include "toolkit/bevel.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/timer.h"

class Tbcontrol : public toolkit::Form, public match::MatchHost {
public:
    // The panel writes the board's labels; it runs FormCreate before it returns.
    Tbcontrol(Tscorboard& scorboard, match::MatchState& state, sound::ExpirySound& sound);

    // The one line the maker's notice shows.
    static const toolkit::String makerNoticeText;

    // match::MatchHost
    void WriteDisplay(match::DisplayPair pair, const std::string& text) override;
    void SetTimerEnabled(match::ClockTimer timer, bool enabled) override;
    std::string ReadEditText(match::SecondsEdit edit) override;
    void ShowMakerNotice() override;
    void PlayExpirySound(match::SoundMode mode) override;

    // Surface components, in painting order.
    toolkit::Picture* Image1;  // flag
    toolkit::Bevel* Bevel6;    // minute clock's frame
    toolkit::Bevel* Bevel5;    // period's frame
    toolkit::Bevel* Bevel4;    // scores' frame
    toolkit::Label* Label2;    // visitor score
    toolkit::Label* Label3;    // "Shot Clock"
    toolkit::Label* Label4;    // 30-second shot clock
    toolkit::Label* Label5;    // 20-second shot clock
    toolkit::Label* Label6;    // game clock
    toolkit::Label* Label7;    // a web address
    toolkit::Label* Label11;   // period number
    toolkit::Label* Label12;   // "Period"
    toolkit::Label* Label9;    // minute clock
    toolkit::Label* Label8;    // "Score"
    toolkit::Bevel* Bevel1;    // shot clocks' frame
    toolkit::Bevel* Bevel2;    // game clock's frame
    toolkit::Bevel* Bevel3;    // board buttons' frame
    toolkit::Label* Label1;    // home score

    // Controls, in keyboard order.
    toolkit::Button* Button1;   // "1+" home score
    toolkit::Button* Button2;   // "1-" home score
    toolkit::Button* Button3;   // "1+" visitor score
    toolkit::Button* Button4;   // "1-" visitor score
    toolkit::Button* Button5;   // "start 30"
    toolkit::Button* Button6;   // "start 20"
    toolkit::Button* Button7;   // "stop 30"
    toolkit::Button* Button8;   // "stop 20"
    toolkit::Button* Button9;   // "reset" the 20-second clock
    toolkit::Button* Button10;  // "reset" the 30-second clock
    toolkit::Button* Button11;  // "start 8"
    toolkit::Button* Button12;  // "stop 8"
    toolkit::Button* Button13;  // "reset 8"
    toolkit::Button* Button14;  // "1+" period
    toolkit::Button* Button15;  // "1-" period
    toolkit::Button* Button16;  // "display"
    toolkit::Edit* Edit1;       // home team's name
    toolkit::Edit* Edit2;       // visitor team's name
    toolkit::Edit* Edit4;       // game clock's seconds
    toolkit::Edit* Edit5;       // minute clock's seconds
    toolkit::Button* Button17;  // "start" minute clock
    toolkit::Button* Button18;  // "stop" minute clock
    toolkit::Button* Button19;  // "reset" minute clock
    toolkit::Button* Button20;  // background on
    toolkit::Button* Button21;  // background off
    toolkit::Edit* Edit6;       // venue title
    toolkit::Button* Button22;  // "set name"

    toolkit::Timer Timer1;  // 30-second shot clock
    toolkit::Timer Timer2;  // 20-second shot clock
    toolkit::Timer Timer3;  // game clock
    toolkit::Timer Timer4;  // minute clock

    // The timer that ticks the clock.
    toolkit::Timer& timerOf(match::ClockTimer timer);
    const toolkit::Timer& timerOf(match::ClockTimer timer) const;

private:
    void createSurface();
    void createControls();
    void connectHandlers();

    void FormCreate();
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Edit1Change(const toolkit::TextChange& change);
    void Edit2Change(const toolkit::TextChange& change);
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();

    Tscorboard& scorboard_;
    match::MatchState& state_;
    sound::ExpirySound& sound_;
};
