// How long the finance section takes to show its overview on a heavy user's
// store (100,000 expenses), the first time after the store opened (with and
// without the reading ahead the window starts) and again later, and how long the Monthly Allocations page takes to bring another
// month to the screen; each against switching to an empty page in the same
// window (BM_SwitchToEmptyPage).

#include "app/AppStartup.h"
#include "bench/pages/PageBench.h"
#include "finance/CashFlowViewModel.h"
#include "model/Expense.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "platform/store/ObjectContext.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

const QUrl financePage = PageBench::modulePage("finance/FinanceView.qml");

void showFinance(PageBench &bench)
{
    // The first-run sheet is not what is measured.
    Settings().setFinanceOnboardingComplete(true);
    Settings().setFinanceAuthEnabled(false);
    bench.show(financePage);
}

// Kept out of line so that a profiler can count the timed switch alone
// (callgrind's --toggle-collect='*timedOverviewFrame*'): nextFrame is inlined
// into the benchmark, which also shows the empty page and, on the turn after
// the frame, what the page waited to build.
Q_NEVER_INLINE double timedOverviewFrame(PageBench &bench)
{
    return bench.nextFrame([&] { showFinance(bench); });
}

void BM_SwitchToFinanceOverview(benchmark::State &state)
{
    PageBench &bench = PageBench::shared();
    for (auto _ : state) {
        bench.showEmpty();
        state.SetIterationTime(timedOverviewFrame(bench) / 1000);
    }
}
BENCHMARK(BM_SwitchToFinanceOverview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same switch once the window has let go of its cached graphics, as the
// application's memory relief makes it do when the window was left alone or
// after a long stay on one page: the switch then makes its shader programs
// again.
void BM_SwitchToFinanceOverviewAfterRelease(benchmark::State &state)
{
    PageBench &bench = PageBench::shared();
    for (auto _ : state) {
        bench.showEmpty();
        bench.window()->releaseResources();
        bench.nextFrame([] {});
        state.SetIterationTime(bench.nextFrame([&] { showFinance(bench); }) / 1000);
    }
}
BENCHMARK(BM_SwitchToFinanceOverviewAfterRelease)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The switch as a user makes it with the application's memory relief live:
// after a short stay on another page, in which the relief does nothing; or
// back at a window that was left alone, once the relief gave back its
// graphics and the heap.
enum class Before { AShortStay, ARest };

// Out of line for the same reason as timedOverviewFrame: the frame of the
// switch alone, the page left included, for a profiler's toggle.
Q_NEVER_INLINE double timedSwitchWithTheRelief(PageBench &bench, PageMemoryRelief &relief)
{
    return bench.nextFrame([&] {
        showFinance(bench);
        relief.pageSwitched();
    });
}

// `from` is the page shown before the switch; an empty one means the empty page.
void switchWithTheReliefLive(benchmark::State &state, Before before, const QUrl &from = {})
{
    constexpr int stayMs = 2000;
    const PageMemoryRelief::Timings timings;
    if (stayMs >= timings.longStayMs)
        qFatal("the stay is no longer shorter than the relief's long stay");
    PageBench &bench = PageBench::shared();
    PageMemoryRelief relief(bench.window(), nullptr, timings);
    relief.setWindowInUse(true); // the user is at the window, whatever this display says
    for (auto _ : state) {
        if (from.isEmpty())
            bench.showEmpty();
        else
            bench.nextFrame([&] { bench.show(from); });
        relief.pageSwitched();
        if (before == Before::ARest)
            relief.release();
        QThreadPool::globalInstance()->waitForDone();
        bench.nextFrame([] {});
        state.SetIterationTime(timedSwitchWithTheRelief(bench, relief) / 1000);
    }
}

void BM_SwitchToFinanceOverviewAfterAShortStay(benchmark::State &state)
{
    switchWithTheReliefLive(state, Before::AShortStay);
}
BENCHMARK(BM_SwitchToFinanceOverviewAfterAShortStay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SwitchToFinanceOverviewAfterARest(benchmark::State &state)
{
    switchWithTheReliefLive(state, Before::ARest);
}
BENCHMARK(BM_SwitchToFinanceOverviewAfterARest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The switch a user makes back at a window that was left alone, against the
// same switch with nothing given back: from the page the window rested on
// (the dashboard, where it opens), which it draws again as it comes back into
// use before any switch. That redraw makes again what the shown page shares
// with the next one and faults back most of the heap it draws with, so what
// is left to the switch is making what only the overview draws, and a little
// heap; the rows from the empty page above pay for all of it.
QUrl dashboardPage()
{
    return PageBench::modulePage("progress/DashboardView.qml");
}

void BM_SwitchToFinanceOverviewFromTheDashboard(benchmark::State &state)
{
    switchWithTheReliefLive(state, Before::AShortStay, dashboardPage());
}
BENCHMARK(BM_SwitchToFinanceOverviewFromTheDashboard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SwitchToFinanceOverviewFromTheDashboardAfterARest(benchmark::State &state)
{
    switchWithTheReliefLive(state, Before::ARest, dashboardPage());
}
BENCHMARK(BM_SwitchToFinanceOverviewFromTheDashboardAfterARest)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The Monthly Allocations tab on its own, as the other ledger tabs are timed.
void BM_SwitchToCashFlowPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, PageBench::modulePage("finance/CashFlowView.qml"));
}
BENCHMARK(BM_SwitchToCashFlowPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The store as the application finds it when it starts: opened afresh, with
// nothing read yet of what loads on first use.
void reopenStore(PageBench &bench)
{
    bench.showEmpty();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString path = PersistenceController::shared().storePath();
    PersistenceController::setShared(std::make_unique<PersistenceController>(path));
    if (PersistenceController::shared().viewContext()->isLoaded(Expense::entityDescription()))
        qFatal("expenses were read when the store opened");
}

enum class ReadingAhead { Ended, JustStarted, None };

// Out of line for the same reason as timedOverviewFrame: a profiler counts
// a first visit alone with --toggle-collect='*timedFirstVisitFrame*'.
Q_NEVER_INLINE double timedFirstVisitFrame(PageBench &bench)
{
    return bench.nextFrame([&] { showFinance(bench); });
}

// The first visit to the overview after the store opened afresh.
void firstVisit(benchmark::State &state, ReadingAhead ahead)
{
    PageBench &bench = PageBench::shared();
    for (auto _ : state) {
        reopenStore(bench);
        if (ahead != ReadingAhead::None)
            AppStartup::readAhead();
        if (ahead == ReadingAhead::Ended)
            PersistenceController::shared().viewContext()->finishReadingAhead();
        state.SetIterationTime(timedFirstVisitFrame(bench) / 1000);
    }
}

// As a person makes it: the window's first frame started the reading ahead
// of what loads on first use, and it has ended (it takes about a tenth of a
// second, less than the time to reach for the sidebar).
void BM_FirstVisitToFinanceOverview(benchmark::State &state)
{
    firstVisit(state, ReadingAhead::Ended);
}
BENCHMARK(BM_FirstVisitToFinanceOverview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The worst case: the visit comes the moment the reading ahead starts; the
// overview sums from the stored rows while the reading goes on beside it.
void BM_FirstVisitAsTheStoreReadsAhead(benchmark::State &state)
{
    firstVisit(state, ReadingAhead::JustStarted);
}
BENCHMARK(BM_FirstVisitAsTheStoreReadsAhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Without reading ahead: the first use reads every expense on this thread.
void BM_FirstVisitWithoutReadingAhead(benchmark::State &state)
{
    firstVisit(state, ReadingAhead::None);
}
BENCHMARK(BM_FirstVisitWithoutReadingAhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

CashFlowViewModel *shownAllocations(PageBench &bench)
{
    bench.showEmpty();
    bench.nextFrame([&] { showFinance(bench); });
    QObject *root = bench.window()->property("page").value<QObject *>();
    if (!root)
        qFatal("the finance section is not shown");
    bench.nextFrame([&] { root->setProperty("selectedTab", 1); });
    auto *vm = qobject_cast<CashFlowViewModel *>(root->property("viewModel").value<QObject *>());
    if (!vm)
        qFatal("the allocations page has no view model");
    return vm;
}

void BM_FinanceAllocationsSwitchMonth(benchmark::State &state)
{
    PageBench &bench = PageBench::shared();
    CashFlowViewModel *vm = shownAllocations(bench);
    // Back six months and forward again, over and over.
    int step = 0;
    for (auto _ : state) {
        const bool back = (step++ / 6) % 2 == 0;
        state.SetIterationTime(bench.nextFrame([&] { back ? vm->previousMonth() : vm->nextMonth(); }) / 1000);
    }
}
BENCHMARK(BM_FinanceAllocationsSwitchMonth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);

} // namespace
