// How long the dashboard, the page the window opens on, takes to show on a
// heavy user's store, against switching to an empty page in the same window
// (BM_SwitchToEmptyPage).

#include "bench/pages/PageBench.h"

#include <benchmark/benchmark.h>

namespace {

const QUrl dashboardPage = PageBench::modulePage("progress/DashboardView.qml");

void BM_SwitchToDashboardPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, dashboardPage);
}
BENCHMARK(BM_SwitchToDashboardPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
