// How long the links page takes to show on a heavy user's store (1,000 links
// in six categories), the longest turn while its rows come in after it, and
// how long picking a category in its sidebar takes to reach the screen; the
// switch against switching to an empty page in the same window
// (BM_SwitchToEmptyPage).

#include "bench/pages/PageBench.h"
#include "links/LinksViewModel.h"

#include <benchmark/benchmark.h>

namespace {

const QUrl linksPage = PageBench::modulePage("links/LinksView.qml");

void BM_SwitchToLinksPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, linksPage);
}
BENCHMARK(BM_SwitchToLinksPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The GUI thread's longest turn in the second after the switch, while the
// rows come in: held to a frame, as an action on the page is.
void BM_LinksPageLongestFrame(benchmark::State &state)
{
    PageBench::shared().timeLongestFrameAfterSwitchingTo(state, linksPage);
}
BENCHMARK(BM_LinksPageLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One category, then "All Links", over and over: the list loses and regains
// most of its rows each time.
void BM_LinksSelectCategory(benchmark::State &state)
{
    PageBench &bench = PageBench::shared();
    bench.showEmpty();
    bench.nextFrame([&] { bench.show(linksPage); });
    auto *vm = qobject_cast<LinksViewModel *>(bench.pageViewModel());
    if (!vm || vm->categories().isEmpty())
        qFatal("the links page has no view model or no categories");
    bench.waitForRowsOf("linksList");
    const QStringList categories = vm->categories();
    int step = 0;
    for (auto _ : state) {
        const int i = step++;
        state.SetIterationTime(bench.nextFrame([&] {
            if (i % 2 == 0)
                vm->selectCategory(categories.at((i / 2) % categories.size()));
            else
                vm->selectAll();
        }) / 1000);
    }
}
BENCHMARK(BM_LinksSelectCategory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);

} // namespace
