// A keystroke in a team-name box: Qt's edit box lays out its whole text again, then the
// panel copies the text to the board, whose label lays out only what its box shows.
// Beside it the same keystroke in a bare Qt edit box: the floor the panel cannot go under.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

#include "match/match_state.h"
#include "panel/marvolt.h"
#include "sound/expiry_sound.h"

namespace {

QString nameOfLength(qsizetype length) {
    QString name;
    while (name.size() < length) name += QString::fromUtf8("Polo team ");
    name.truncate(length);
    return name;
}

// One character typed and taken back again: two changes of the text.
void typeAndUndo(QLineEdit& edit) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &press);
    QCoreApplication::sendEvent(&edit, &back);
}

void BM_PanelTeamNameKeystroke(benchmark::State& state) {
    Tscorboard board;
    match::MatchState match;
    sound::SilentSound sound;
    Tbcontrol panel(board, match, sound);
    panel.Edit1->setText(nameOfLength(state.range(0)));
    for (auto _ : state) typeAndUndo(*panel.Edit1);
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_BareEditKeystroke(benchmark::State& state) {
    QLineEdit edit;
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setText(nameOfLength(state.range(0)));
    for (auto _ : state) typeAndUndo(edit);
    state.SetItemsProcessed(state.iterations() * 2);
}

}  // namespace

BENCHMARK(BM_PanelTeamNameKeystroke)->Arg(12)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEditKeystroke)->Arg(12)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
