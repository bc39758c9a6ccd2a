// The panel and the board together: a game clock's whole tick through both windows' labels
// (BM_PairGameClockTick, --benchmark_filter=Pair), and below it the team-name box as the
// operator works it: both windows shown, the keyboard focus in the home team's box, and every
// step measured until both windows have repainted. The box and the board's label show a few
// words of a name, so a name of 10 MiB should cost what one of 12 characters does:
//
//   cmake --build /tmp/build-bench -j2 --target marvolt_bench
//   /tmp/build-bench/bench/marvolt_bench --benchmark_filter='Panel|Bare' --benchmark_repetitions=5
//
// Goals: a keystroke 1 ms or less, a paste of 10 MiB until the board shows it 100 ms or less,
// and a repaint of the box no dearer for the long name. Beside the keystroke, the same in a
// bare Qt edit box: what Qt's own box costs for the same text. The paste also reports how much
// more memory is resident after its rounds than before the first.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

#include "match/match_state.h"
#include "panel/marvolt.h"
#include "process_memory.h"
#include "sound/expiry_sound.h"
#include "toolkit/qt/qstring.h"
#include "toolkit/qt/widgets.h"

namespace {

constexpr qsizetype tenMiB = qsizetype(10) << 20;

QString nameOfLength(qsizetype length) {
    const QString unit = QString::fromUtf8("Polo team ");
    QString name = unit.repeated(length / unit.size() + 1);
    name.truncate(length);
    return name;
}

// Whatever the last step left to do: the paints it asked for, in both windows.
void letRepaint() { QCoreApplication::processEvents(); }

void press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &event);
}

// One keystroke each round, a character typed and then taken back, so the text keeps its length.
void typeOrUndo(benchmark::State& state, QWidget& edit) {
    bool typed = false;
    for (auto _ : state) {
        if (typed) {
            press(edit, Qt::Key_Backspace);
        } else {
            press(edit, Qt::Key_A, Qt::NoModifier, "a");
        }
        typed = !typed;
        letRepaint();
    }
}

void focus(QWidget& edit) {
    edit.window()->show();
    edit.window()->activateWindow();
    edit.setFocus();
    letRepaint();
}

struct ShownPanel {
    Tscorboard board;
    match::MatchState match;
    sound::SilentSound sound;
    Tbcontrol panel{board, match, sound};

    explicit ShownPanel(const QString& name) {
        board.showIfHidden();
        panel.Edit1->setText(toolkit::qt::view(name));
        focus(toolkit::qt::widget(*panel.Edit1));
    }
};

void BM_PanelTeamNameKeystroke(benchmark::State& state) {
    ShownPanel shown(nameOfLength(state.range(0)));
    typeOrUndo(state, toolkit::qt::widget(*shown.panel.Edit1));
}

void BM_BareEditKeystroke(benchmark::State& state) {
    QLineEdit edit;
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setText(nameOfLength(state.range(0)));
    focus(edit);
    typeOrUndo(state, edit);
}

// Ctrl+A and Ctrl+V over the box's short name, until the board's label has the pasted one and
// both windows have repainted. The short name comes back between pastes, untimed.
void BM_PanelTeamNamePaste(benchmark::State& state) {
    ShownPanel shown("Home team1");
    const QString pasted = nameOfLength(state.range(0));
    QGuiApplication::clipboard()->setText(pasted);
    const long residentBefore = testsupport::statusKib("VmRSS");
    for (auto _ : state) {
        press(toolkit::qt::widget(*shown.panel.Edit1), Qt::Key_A, Qt::ControlModifier);
        press(toolkit::qt::widget(*shown.panel.Edit1), Qt::Key_V, Qt::ControlModifier);
        letRepaint();
        state.PauseTiming();
        // Of a name too long for its box the label may keep only the part around what it shows.
        const toolkit::String& shownName = shown.board.Label8->text();
        if (shownName.empty() || !pasted.contains(toolkit::qt::qview(shownName))) {
            state.SkipWithError("the board's label did not take the pasted name");
            break;
        }
        shown.panel.Edit1->setText(u"Home team1");
        letRepaint();
        state.ResumeTiming();
    }
    state.counters["rss_growth_MiB"] = double(testsupport::statusKib("VmRSS") - residentBefore) / 1024;
}

// The first character typed after a name was pasted over the short one, which may find the
// box's text with no room to grow; the paste, and the short name coming back, untimed.
void BM_PanelTeamNameKeystrokeAfterPaste(benchmark::State& state) {
    ShownPanel shown("Home team1");
    QGuiApplication::clipboard()->setText(nameOfLength(state.range(0)));
    QWidget& edit = toolkit::qt::widget(*shown.panel.Edit1);
    for (auto _ : state) {
        state.PauseTiming();
        shown.panel.Edit1->setText(u"Home team1");
        press(edit, Qt::Key_A, Qt::ControlModifier);
        press(edit, Qt::Key_V, Qt::ControlModifier);
        letRepaint();
        state.ResumeTiming();
        press(edit, Qt::Key_X, Qt::NoModifier, "x");
        letRepaint();
    }
}

void BM_PanelTeamNameRepaint(benchmark::State& state) {
    ShownPanel shown(nameOfLength(state.range(0)));
    for (auto _ : state) toolkit::qt::widget(*shown.panel.Edit1).repaint();
}

// The whole of a game clock's tick: the panel writes the new text into its own label and the
// board's, each laid out and its changed figure drawn again, then both windows repaint what
// changed, the board's over the photograph, as the program's timer does. Goal: 25 us or less.
void BM_PairGameClockTick(benchmark::State& state) {
    Tscorboard board;
    match::MatchState match;
    sound::SilentSound sound;
    Tbcontrol panel{board, match, sound};
    board.showIfHidden();
    panel.showIfHidden();  // which starts the game clock: its own ticks would come between these
    panel.SetTimerEnabled(match::ClockTimer::Timer3, false);
    letRepaint();  // the photograph is scaled at the first paint
    int seconds = 480;
    for (auto _ : state) {
        seconds = seconds == 0 ? 480 : seconds - 1;
        panel.WriteDisplay(match::DisplayPair::GameSeconds,
                           QString::asprintf("%02d:%02d", seconds / 60, seconds % 60).toStdString());
        letRepaint();
    }
}

}  // namespace

BENCHMARK(BM_PairGameClockTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelTeamNameKeystroke)->Arg(12)->Arg(tenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEditKeystroke)->Arg(12)->Arg(tenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelTeamNamePaste)->Arg(12)->Arg(tenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelTeamNameKeystrokeAfterPaste)->Arg(12)->Arg(tenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelTeamNameRepaint)->Arg(12)->Arg(tenMiB)->Unit(benchmark::kMillisecond);
