// How long the achievements page takes to show on a heavy user's store (two
// thousand wins), against switching to an empty page in the same window
// (BM_SwitchToEmptyPage).

#include "bench/pages/PageBench.h"

#include <benchmark/benchmark.h>

namespace {

const QUrl achievementsPage = PageBench::modulePage("progress/AchievementsView.qml");

void BM_SwitchToAchievementsPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, achievementsPage);
}
BENCHMARK(BM_SwitchToAchievementsPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
