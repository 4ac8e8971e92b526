// How long the journal takes to show on a heavy user's store, and how long
// picking another day takes to reach the screen, each against switching to an
// empty page in the same window (BM_SwitchToEmptyPage).

#include "bench/pages/PageBench.h"
#include "progress/DailyLogViewModel.h"

#include <benchmark/benchmark.h>

namespace {

const QUrl journalPage = PageBench::modulePage("progress/DailyLogView.qml");

void BM_SwitchToJournalPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, journalPage);
}
BENCHMARK(BM_SwitchToJournalPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_JournalSelectDay(benchmark::State &state)
{
    PageBench &bench = PageBench::shared();
    bench.showEmpty();
    bench.nextFrame([&] { bench.show(journalPage); });
    auto *vm = qobject_cast<DailyLogViewModel *>(bench.pageViewModel());
    if (!vm)
        qFatal("the journal has no view model");
    int day = 0;
    for (auto _ : state) {
        const int row = day++ % 30;
        state.SetIterationTime(bench.nextFrame([&] { vm->selectDay(row); }) / 1000);
    }
}
BENCHMARK(BM_JournalSelectDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
