// The edit box alone, on a form of its own, with a change handler that takes the whole text
// as the panel's do: what a keystroke and a paint cost in the box itself, for a name of 12
// characters and for a pasted 10 MiB. Goal: both keystrokes 1 ms or less.
//
//   /tmp/build-bench/bench/marvolt_bench --benchmark_filter='Edit' --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/qt/widgets.h"

namespace {

struct EditOnAForm {
    toolkit::Form form;
    toolkit::Edit* edit = form.add<toolkit::Edit>(raster::Rect{20, 8, 77, 23}, toolkit::EditStyle{}, u"");
    qsizetype seen = 0;

    explicit EditOnAForm(qsizetype length) {
        form.setClientSize(200, 100);
        edit->setText(toolkit::String(std::size_t(length), u'x'));
        edit->setOnChange([this](const toolkit::TextChange&) { seen = qsizetype(edit->text().size()); });
        form.showIfHidden();
        edit->setFocus();
        QCoreApplication::processEvents();
    }
};

void BM_EditKeystroke(benchmark::State& state) {
    EditOnAForm box(state.range(0));
    bool typed = false;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, typed ? Qt::Key_Backspace : Qt::Key_A, Qt::NoModifier, typed ? "" : "a");
        QCoreApplication::sendEvent(&toolkit::qt::widget(*box.edit), &key);
        QCoreApplication::processEvents();  // the box's repaint
        typed = !typed;
    }
    benchmark::DoNotOptimize(box.seen);
}

void BM_EditPaint(benchmark::State& state) {
    EditOnAForm box(state.range(0));
    for (auto _ : state) toolkit::qt::widget(*box.edit).repaint();
}

}  // namespace

BENCHMARK(BM_EditKeystroke)->Arg(12)->Arg(qsizetype(10) << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditPaint)->Arg(12)->Arg(qsizetype(10) << 20)->Unit(benchmark::kMicrosecond);
