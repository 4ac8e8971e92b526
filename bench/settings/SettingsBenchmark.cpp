// The reset of goal data beside the bare SQL delete of the same rows, and the
// export of every goal, on a heavy user's store (200 goals, 2,000 milestones,
// 20,000 steps, 20,000 daily logs and a large ledger). Run without arguments;
// the ratio is printed after the timings.
#include "HeavyStore.h"

#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "settings/ProgressExport.h"
#include "settings/SettingsRules.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

QString g_heavyPath;
QString g_workPath;

void freshCopy()
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(g_workPath + QLatin1String(suffix));
    QFile::copy(g_heavyPath, g_workPath);
}

// Every goal, milestone, step and daily log removed in one SQL transaction:
// the floor under the reset.
void BM_BareDeleteOfGoalData(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(g_workPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", nullptr,
                     nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db,
                     "BEGIN IMMEDIATE; DELETE FROM \"GoalCheckIn\" WHERE \"goal\" IS NOT NULL; "
                     "DELETE FROM \"DailyLog\"; DELETE FROM \"Step\"; DELETE FROM \"Milestone\"; "
                     "DELETE FROM \"Goal\"; COMMIT;",
                     nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareDeleteOfGoalData)->Unit(benchmark::kMillisecond)->Iterations(5);

// The settings page's reset: the same delete, and the view context brought
// in step (the deleted records dropped, references to them cleared).
void BM_ResetGoalData(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy();
        auto controller = std::make_unique<PersistenceController>(g_workPath);
        state.ResumeTiming();
        const bool ok = SettingsRules::resetGoalData(*controller->viewContext());
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        controller.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResetGoalData)->Unit(benchmark::kMillisecond)->Iterations(5);

// The Markdown report of every goal, built and written.
void BM_ExportAllGoals(benchmark::State &state)
{
    PersistenceController controller(g_heavyPath);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmora-Export.md"));
    for (auto _ : state) {
        QString error;
        const bool ok = ProgressExport::write(path, ProgressExport::document(*controller.viewContext(), Clock::now()), &error);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_ExportAllGoals)->Unit(benchmark::kMillisecond);

class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    QMap<QString, double> realTimeNs;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            realTimeNs[QString::fromStdString(run.benchmark_name())] =
                run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1e6 : 1.0);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_heavyPath = dir.filePath(QStringLiteral("Heavy.sqlite"));
    g_workPath = dir.filePath(QStringLiteral("Pellmoor.sqlite"));
    std::printf("Writing the heavy store to %s ...\n", qPrintable(g_heavyPath));
    std::fflush(stdout);
    writeHeavyStore(g_heavyPath);

    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double bare = reporter.realTimeNs.value(QStringLiteral("BM_BareDeleteOfGoalData/iterations:5"));
    const double reset = reporter.realTimeNs.value(QStringLiteral("BM_ResetGoalData/iterations:5"));
    std::printf("\nreset of goal data / bare delete of the same rows : %.2f (target <= 2)\n",
                bare > 0 ? reset / bare : 0.0);
    std::printf("export of every goal                              : %.1f ms (target < 1000)\n",
                reporter.realTimeNs.value(QStringLiteral("BM_ExportAllGoals")) / 1e6);
    return 0;
}
