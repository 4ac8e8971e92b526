// How long the settings page takes to show on a heavy user's store, against
// switching to an empty page in the same window (BM_SwitchToEmptyPage). Its
// first visit makes the page's types and lays out its text for the first
// time; later visits find them made, so the first is timed apart. The font
// cards' samples are painted ahead, as the application paints them a moment
// after its window has shown.

#include "bench/pages/PageBench.h"
#include "settings/FontSample.h"

#include <benchmark/benchmark.h>

namespace {

const QUrl settingsPage = PageBench::modulePage("settings/SettingsView.qml");

void BM_FirstVisitToSettingsPage(benchmark::State &state)
{
    FontSample::paintAhead(FontSample::fontCardLines(), PageBench::shared().window()->effectiveDevicePixelRatio());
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
