// How long each ledger tab takes to show on a heavy user's store, and how
// long a month change on the Bills tab takes to reach the screen. Each
// against switching to an empty page in the same window
// (BM_SwitchToEmptyPage).

#include "bench/pages/PageBench.h"
#include "finance/ledgers/BillsViewModel.h"

#include <benchmark/benchmark.h>

namespace {

const QUrl billsPage = PageBench::modulePage("finance/ledgers/BillsView.qml");
const QUrl commitmentsPage = PageBench::modulePage("finance/ledgers/CommitmentsView.qml");
const QUrl investmentsPage = PageBench::modulePage("finance/ledgers/InvestmentsView.qml");

void BM_SwitchToBillsPage(benchmark::State &state) { PageBench::shared().timeSwitchingTo(state, billsPage); }
BENCHMARK(BM_SwitchToBillsPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SwitchToCommitmentsPage(benchmark::State &state) { PageBench::shared().timeSwitchingTo(state, commitmentsPage); }
BENCHMARK(BM_SwitchToCommitmentsPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SwitchToInvestmentsPage(benchmark::State &state) { PageBench::shared().timeSwitchingTo(state, investmentsPage); }
BENCHMARK(BM_SwitchToInvestmentsPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BillsSwitchMonth(benchmark::State &state)
{
    PageBench &bench = PageBench::shared();
    bench.showEmpty();
    bench.nextFrame([&] { bench.show(billsPage); });
    auto *vm = qobject_cast<BillsViewModel *>(bench.pageViewModel());
    if (!vm)
        qFatal("the bills page has no view model");
    int step = 0;
    for (auto _ : state) {
        const bool forward = (step++ / 6) % 2 == 0;
        state.SetIterationTime(bench.nextFrame([&] { forward ? vm->nextMonth() : vm->previousMonth(); }) / 1000);
    }
}
BENCHMARK(BM_BillsSwitchMonth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);

} // namespace
