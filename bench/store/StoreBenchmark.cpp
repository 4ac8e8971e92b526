// Figures of the object store on a heavy user's data, each beside the plain
// SQLite work it stands on. Run without arguments; the ratios and the peak
// memory are printed after the timings. VELMORA_HEAVY_SCALE=4 writes four
// times the records over the same dates, to see how each figure grows.
#include "HeavyStore.h"

#include "model/Entities.h"
#include "model/PersistenceController.h"
#include "model/StoreQueries.h"
#include "model/StoreModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The benchmark functions take nothing but their state, so the path reaches them through this
// global. main sets it before it runs them.
QString g_storePath;

// Reads every column of every row of the model's tables, as cheaply as SQLite
// allows: the floor under any loader.
void plainScan(const QString &path)
{
    sqlite3 *db = nullptr;
    // Without the create flag, a wrong path fails to open instead of leaving an empty database
    // behind.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Every value read is added in and the sum handed to DoNotOptimize, so the compiler cannot
    // drop the reads. The sum itself means nothing.
    qint64 sink = 0;
    for (const EntityDescription *e : storeModel().entities()) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "SELECT * FROM " + quoteIdentifier(e->name);
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    sink += sqlite3_column_int64(st, c);
                    break;
                case SQLITE_FLOAT:
                    sink += qint64(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                    // Asking for the text makes SQLite produce it; one byte is enough to use the
                    // result. An empty text yields its closing zero byte.
                    sink += reinterpret_cast<const char *>(sqlite3_column_text(st, c))[0];
                    break;
                case SQLITE_BLOB:
                    sink += sqlite3_column_bytes(st, c);
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(st);
    }
    benchmark::DoNotOptimize(sink);
    sqlite3_close(db);
}

// The controller is built and destroyed within each pass, so the figure covers closing the store
// as well as opening it.
void BM_OpenIntoContext(benchmark::State &state)
{
    for (auto _ : state) {
        PersistenceController pc(g_storePath);
        benchmark::DoNotOptimize(pc.viewContext());
    }
}
// The minimum time becomes part of the reported name, "BM_OpenIntoContext/min_time:2.000", and
// main looks the result up by that full name. Change it here and the lookup must change too, or
// the ratio prints as 0.00. The same holds for the other benchmarks with a MinTime.
BENCHMARK(BM_OpenIntoContext)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainSqliteScan(benchmark::State &state)
{
    for (auto _ : state)
        plainScan(g_storePath);
}
BENCHMARK(BM_PlainSqliteScan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveOneChangedRecord(benchmark::State &state)
{
    PersistenceController pc(g_storePath);
    // first() needs a non-empty list; the heavy store has at least 200 goals at any scale.
    Goal *goal = pc.viewContext()->fetch<Goal>({}, {}, 1).first();
    int n = 0;
    for (auto _ : state) {
        // A new number on each pass, so that there is a changed value to write. The changes stay
        // in the shared store file for the benchmarks that follow.
        goal->setStreak(++n);
        pc.viewContext()->save();
    }
}
BENCHMARK(BM_SaveOneChangedRecord)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The base for the save above: the same field of one goal, updated through a prepared statement in
// a transaction of its own, with no object layer in between.
void BM_BareOneRowUpdate(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_storePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The synchronous and foreign_keys settings belong to the connection, so they have to be made
    // here. With FULL in WAL mode each commit waits for the disk, which weighs heavily in so small
    // a write; the ratio is fair only while these settings match those the store itself uses.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE \"Goal\" SET \"streak\"=? WHERE _pk=1", -1, &st, nullptr);
    int n = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(st, 1, ++n);
        sqlite3_step(st);
        // SQLite refuses to bind a new value to a statement that has been stepped and not reset.
        sqlite3_reset(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_BareOneRowUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The month as a person browsing the ledger meets it: the expenses are read
// and the first queries after opening are behind, so what is timed is the
// query and not the reading of the table.
void BM_MonthOfExpensesByBilledMonth(benchmark::State &state)
{
    PersistenceController pc(g_storePath);
    const QDateTime from(QDate(2025, 3, 1), QTime(0, 0));
    const QDateTime to = from.addMonths(1);
    auto month = [&] {
        return StoreQueries::expensesBilledOrDated(*pc.viewContext(), QStringLiteral("fixed"), from, to,
                                                   QStringLiteral("dynamic"), from, to);
    };
    // Runs ahead of the state loop and is therefore not timed; the clock starts with the loop's
    // first pass.
    for (int warm = 0; warm < 2; ++warm)
        benchmark::DoNotOptimize(month().size());
    qsizetype found = 0;
    for (auto _ : state) {
        const auto list = month();
        found = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    // Shown beside the time, so that a query which suddenly matches nothing is not mistaken for a
    // fast one.
    state.counters["rows"] = double(found);
}
BENCHMARK(BM_MonthOfExpensesByBilledMonth)->Unit(benchmark::kMillisecond);

// The first month asked for after the store opened: the expenses, which load
// on first use, are read whole.
void BM_FirstMonthOfExpensesAfterOpening(benchmark::State &state)
{
    const QDateTime from(QDate(2025, 3, 1), QTime(0, 0));
    const QDateTime to = from.addMonths(1);
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the closing, like the opening, can be placed in a paused
        // stretch. Only the query between the two is timed.
        auto pc = std::make_unique<PersistenceController>(g_storePath);
        state.ResumeTiming();
        const auto list = StoreQueries::expensesBilledOrDated(*pc->viewContext(), QStringLiteral("fixed"), from, to,
                                                              QStringLiteral("dynamic"), from, to);
        benchmark::DoNotOptimize(list.data());
        state.PauseTiming();
        // The context the list came from ends here, so nothing may look into the list's records
        // afterwards.
        pc.reset();
        state.ResumeTiming();
    }
}
// The library normally repeats until enough timed work has added up, and would open the store
// untimed on every pass. Five fixed passes bound that. The count is part of the name main looks
// up, "/iterations:5".
BENCHMARK(BM_FirstMonthOfExpensesAfterOpening)->Unit(benchmark::kMillisecond)->Iterations(5);

// A month of incomes, as the overview asks for seven of them on every visit.
void BM_MonthOfIncomes(benchmark::State &state)
{
    PersistenceController pc(g_storePath);
    const QDateTime from(QDate(2025, 3, 1), QTime(0, 0));
    const QDateTime to = from.addMonths(1);
    // Two untimed passes, as for the expenses, so that the loop measures the query alone.
    for (int warm = 0; warm < 2; ++warm)
        benchmark::DoNotOptimize(StoreQueries::incomesDated(*pc.viewContext(), from, to).size());
    qsizetype found = 0;
    for (auto _ : state) {
        const auto list = StoreQueries::incomesDated(*pc.viewContext(), from, to);
        found = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = double(found);
}
BENCHMARK(BM_MonthOfIncomes)->Unit(benchmark::kMillisecond);

// The same month right after an expense changed, which rebuilds the date index.
void BM_MonthOfExpensesAfterAnEdit(benchmark::State &state)
{
    PersistenceController pc(g_storePath);
    Expense *edited = pc.viewContext()->fetch<Expense>({}, {}, 1).first();
    const QDateTime from(QDate(2025, 3, 1), QTime(0, 0));
    const QDateTime to = from.addMonths(1);
    double amount = 1;
    for (auto _ : state) {
        // The amount differs on every pass, so each query meets a fresh edit. The edit is timed
        // with the query, and nothing is saved in the loop.
        edited->setAmount(amount += 1);
        const auto list = StoreQueries::expensesBilledOrDated(*pc.viewContext(), QStringLiteral("fixed"), from, to,
                                                              QStringLiteral("dynamic"), from, to);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_MonthOfExpensesAfterAnEdit)->Unit(benchmark::kMillisecond);

void BM_OneDayOfCalendarTasks(benchmark::State &state)
{
    PersistenceController pc(g_storePath);
    // This is 160 days after 1 January 2025, so at scale 1 the store has four tasks dated on it:
    // numbers 160, 890, 1620 and 2350.
    const QDateTime day(QDate(2025, 6, 10), QTime(0, 0));
    for (int warm = 0; warm < 2; ++warm)
        benchmark::DoNotOptimize(StoreQueries::tasksDated(*pc.viewContext(), day, day.addDays(1)).size());
    qsizetype found = 0;
    for (auto _ : state) {
        const auto dated = StoreQueries::tasksDated(*pc.viewContext(), day, day.addDays(1));
        // Repeating tasks need a query of their own, as one can fall on a day other than its
        // stored date. The figure is the cost of both queries together.
        const auto repeating = StoreQueries::repeatingTasks(*pc.viewContext(), day, day);
        found = dated.size() + repeating.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(found);
}
BENCHMARK(BM_OneDayOfCalendarTasks)->Unit(benchmark::kMillisecond);

// Keeps every run's time so the ratios can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    // Keyed by the full reported name, with any min_time or iterations suffix.
    QMap<QString, double> realTimeNs;
    // Prints through the base class first, then keeps the time of each plain run and leaves out
    // aggregates such as means. The adjusted time is per pass and in the benchmark's own unit, so
    // it is converted: 5 ms becomes 5 * 1e9 / 1e3 = 5,000,000 ns. With repetitions, the last run
    // under a name replaces those before it.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration)
                realTimeNs[QString::fromStdString(r.benchmark_name())] =
                    r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond)
                    / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
};

// Takes the number from the VmHWM line, the highest resident size the process has reached so far,
// in kB. It never falls, so memory already given back still counts. Returns -1 where the file or
// the line is missing.
long peakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Child mode: open the store and report the peak memory of a process that
    // did nothing else.
    if (argc == 3 && QByteArray(argv[1]) == "--peak-rss") {
        // Still open while the peak is read. The number goes alone to standard output, because the
        // parent parses the whole output as one number.
        PersistenceController pc(QString::fromLocal8Bit(argv[2]));
        std::printf("%ld\n", peakRssKb());
        return pc.isOpen() ? 0 : 1;
    }

    // Removes the directory and the store when main returns, so it has to outlive both the
    // benchmarks and the probe.
    QTemporaryDir dir;
    g_storePath = dir.filePath(QStringLiteral("Pellmoor.sqlite"));
    std::printf("Writing the heavy store (scale %d) to %s ...\n", heavyStoreScale(), qPrintable(g_storePath));
    std::fflush(stdout);
    // Before the benchmarks run, since each of them opens this file.
    writeHeavyStore(g_storePath);

    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("heavy_store_scale", std::to_string(heavyStoreScale()));
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Both names must match the recorded ones exactly. A benchmark that did not run, for instance
    // because a filter left it out, reads as 0; a missing base then gives 0.0 instead of a
    // division by zero. 150 ms over 60 ms gives 2.50.
    auto ratio = [&](const char *ours, const char *base) {
        const double a = reporter.realTimeNs.value(QString::fromLatin1(ours));
        const double b = reporter.realTimeNs.value(QString::fromLatin1(base));
        return b > 0 ? a / b : 0.0;
    };
    // Starts this same program in its child mode. This process's own peak already includes writing
    // the store and running the benchmarks, so it would say nothing about opening alone.
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-rss"), g_storePath});
    // Waits without a time limit, as opening takes longer at larger scales.
    probe.waitForFinished(-1);
    const long rssKb = probe.readAllStandardOutput().trimmed().toLong();

    std::printf("\nopen into context / plain sqlite3 scan : %.2f (target <= 3, goal 2)\n",
                ratio("BM_OpenIntoContext/min_time:2.000", "BM_PlainSqliteScan/min_time:2.000"));
    std::printf("save one change / bare one-row UPDATE  : %.2f (target <= 1.5)\n",
                ratio("BM_SaveOneChangedRecord/min_time:2.000", "BM_BareOneRowUpdate/min_time:2.000"));
    std::printf("month of expenses by billed month      : %.3f ms (target < 2)\n",
                reporter.realTimeNs.value(QStringLiteral("BM_MonthOfExpensesByBilledMonth")) / 1e6);
    std::printf("the same month right after an edit     : %.3f ms\n",
                reporter.realTimeNs.value(QStringLiteral("BM_MonthOfExpensesAfterAnEdit")) / 1e6);
    std::printf("first month after opening the store    : %.3f ms\n",
                reporter.realTimeNs.value(QStringLiteral("BM_FirstMonthOfExpensesAfterOpening/iterations:5")) / 1e6);
    std::printf("one month of incomes                   : %.3f ms\n",
                reporter.realTimeNs.value(QStringLiteral("BM_MonthOfIncomes")) / 1e6);
    std::printf("one day of calendar tasks              : %.3f ms (target < 2)\n",
                reporter.realTimeNs.value(QStringLiteral("BM_OneDayOfCalendarTasks")) / 1e6);
    std::printf("peak RSS after opening                 : %.1f MB (target < 150)\n", double(rssKb) / 1024.0);
    // The targets are only printed beside the figures: a missed one does not change the exit code.
    return 0;
}
