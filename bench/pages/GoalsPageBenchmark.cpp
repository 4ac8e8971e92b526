// How long the goals page and a goal's own page take to show on a heavy
// user's store, and how long one search keystroke takes to reach the screen,
// each against switching to an empty page in the same window
// (BM_SwitchToEmptyPage).

#include "bench/pages/PageBench.h"
#include "goals/GoalsViewModel.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "model/StoreQueries.h"
#include "platform/UserDefaults.h"

#include <benchmark/benchmark.h>

namespace {

const QUrl goalsPage = PageBench::modulePage("goals/GoalsView.qml");
const QUrl goalPage = PageBench::modulePage("goal_detail/GoalDetailView.qml");

void BM_SwitchToGoalsPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, goalsPage);
}
BENCHMARK(BM_SwitchToGoalsPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The goals as cards, as the page remembers them once chosen.
class GridMode
{
public:
    GridMode() { UserDefaults::standard().setValue(GoalsViewModel::viewModeKey, true); }
    ~GridMode() { UserDefaults::standard().setValue(GoalsViewModel::viewModeKey, false); }
    GridMode(const GridMode &) = delete;
    GridMode &operator=(const GridMode &) = delete;
};

void BM_SwitchToGoalsPageGrid(benchmark::State &state)
{
    GridMode grid;
    PageBench::shared().timeSwitchingTo(state, goalsPage);
}
BENCHMARK(BM_SwitchToGoalsPageGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The GUI thread's longest turn in the second after the switch, while the
// rows or the cards come in: held to a frame, as an action on the page is.
void BM_GoalsPageLongestFrameList(benchmark::State &state)
{
    PageBench::shared().timeLongestFrameAfterSwitchingTo(state, goalsPage);
}
void BM_GoalsPageLongestFrameGrid(benchmark::State &state)
{
    GridMode grid;
    PageBench::shared().timeLongestFrameAfterSwitchingTo(state, goalsPage);
}
BENCHMARK(BM_GoalsPageLongestFrameList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GoalsPageLongestFrameGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The goal with the most steps, as the sidebar names it.
QString busiestGoalId()
{
    const Goal *busiest = nullptr;
    for (const Goal *goal : StoreQueries::activeGoals(*PersistenceController::shared().viewContext()))
        if (!busiest || goal->totalStepCount() > busiest->totalStepCount())
            busiest = goal;
    if (!busiest)
        qFatal("the heavy store has no active goal");
    return QString::number(busiest->objectId());
}

void BM_SwitchToGoalDetailPage(benchmark::State &state)
{
    PageBench::shared().timeSwitchingTo(state, goalPage, {{QStringLiteral("goalId"), busiestGoalId()}});
}
BENCHMARK(BM_SwitchToGoalDetailPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void searchKeystroke(benchmark::State &state, bool grid)
{
    PageBench &bench = PageBench::shared();
    UserDefaults::standard().setValue(GoalsViewModel::viewModeKey, grid);
    bench.showEmpty();
    bench.nextFrame([&] { bench.show(goalsPage); });
    auto *vm = qobject_cast<GoalsViewModel *>(bench.pageViewModel());
    if (!vm)
        qFatal("the goals page has no view model");
    // Typing "number 12" one letter at a time, then erasing it again.
    const QString word = QStringLiteral("number 12");
    int position = 0;
    bool typing = true;
    for (auto _ : state) {
        position += typing ? 1 : -1;
        const QString text = word.left(position);
        state.SetIterationTime(bench.nextFrame([&] { vm->setSearchText(text); }) / 1000);
        if (position == word.size())
            typing = false;
        else if (position == 0)
            typing = true;
    }
    UserDefaults::standard().setValue(GoalsViewModel::viewModeKey, false);
}
void BM_SearchKeystrokeList(benchmark::State &state) { searchKeystroke(state, false); }
void BM_SearchKeystrokeGrid(benchmark::State &state) { searchKeystroke(state, true); }
BENCHMARK(BM_SearchKeystrokeList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);
BENCHMARK(BM_SearchKeystrokeGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);

} // namespace
