// How long the settings page takes to show on a heavy user's store, against
// switching to an empty page in the same window (BM_SwitchToEmptyPage). Its
// first visit draws its cards and lays out its text for the first time;
// later visits find them drawn, so the first is timed apart. It comes after
// the page has been prepared (its types compiled, its font samples painted),
// as the application prepares it a moment after its window has shown.

#include "app/AppStartup.h"
#include "bench/pages/PageBench.h"
#include "settings/FontSample.h"

#include <QCoreApplication>
#include <QQmlComponent>

#include <benchmark/benchmark.h>

namespace {

const QUrl settingsPage = PageBench::modulePage("settings/SettingsView.qml");

void BM_FirstVisitToSettingsPage(benchmark::State &state)
{
    const QQmlComponent *prepared = AppStartup::prepareSettingsPage(PageBench::shared().window());
    while (prepared && prepared->isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    FontSample::waitForPaintingAhead();
    PageBench::shared().timeSwitchingTo(state, settingsPage);
}
// One repetition whatever the command line asks: a second would find the
// glyphs cached.
BENCHMARK(BM_FirstVisitToSettingsPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void BM_SwitchToSettingsPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, settingsPage);
}
BENCHMARK(BM_SwitchToSettingsPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
