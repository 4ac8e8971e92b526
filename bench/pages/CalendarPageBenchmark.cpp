// How long the calendar page takes to show on a heavy user's store, the
// longest turn while the day's rows come in after it, and how long moving to
// another month and selecting a day take to reach the screen; the deadlines
// page's first frame too. Each switch against switching to an empty page in
// the same window (BM_SwitchToEmptyPage).

#include "bench/pages/PageBench.h"
#include "calendar/CalendarViewModel.h"

#include <benchmark/benchmark.h>

namespace {

const QUrl calendarPage = PageBench::modulePage("calendar/CalendarPageView.qml");
const QUrl deadlinesPage = PageBench::modulePage("calendar/DeadlinesView.qml");

CalendarViewModel *shownCalendar(PageBench &bench)
{
    bench.showEmpty();
    bench.nextFrame([&] { bench.show(calendarPage); });
    auto *vm = qobject_cast<CalendarViewModel *>(bench.pageViewModel());
    if (!vm)
        qFatal("the calendar page has no view model");
    bench.waitForRowsOf("dayScroller");
    return vm;
}

void BM_SwitchToCalendarPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, calendarPage);
}
BENCHMARK(BM_SwitchToCalendarPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The GUI thread's longest turn in the second after the switch, while the
// day's rows come in: held to a frame, as an action on the page is.
void BM_CalendarPageLongestFrame(benchmark::State &state)
{
    PageBench::shared().timeLongestFrameAfterSwitchingTo(state, calendarPage);
}
BENCHMARK(BM_CalendarPageLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CalendarSwitchMonth(benchmark::State &state)
{
    PageBench &bench = PageBench::shared();
    CalendarViewModel *vm = shownCalendar(bench);
    // Forward six months and back again, over and over.
    int step = 0;
    for (auto _ : state) {
        const bool forward = (step++ / 6) % 2 == 0;
        state.SetIterationTime(bench.nextFrame([&] { forward ? vm->nextMonth() : vm->previousMonth(); }) / 1000);
    }
}
BENCHMARK(BM_CalendarSwitchMonth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);

void BM_CalendarSelectDay(benchmark::State &state)
{
    PageBench &bench = PageBench::shared();
    CalendarViewModel *vm = shownCalendar(bench);
    const QDate first(vm->currentMonth().year(), vm->currentMonth().month(), 1);
    int day = 0;
    for (auto _ : state) {
        const QDate target = first.addDays(day++ % first.daysInMonth());
        state.SetIterationTime(bench.nextFrame([&] { vm->selectDay(target); }) / 1000);
    }
}
BENCHMARK(BM_CalendarSelectDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(28);

void BM_SwitchToDeadlinesPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, deadlinesPage);
}
BENCHMARK(BM_SwitchToDeadlinesPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
