// The daily record's rules over a real in-memory store: dashboard figures,
// greeting, check-in and journal writes, day windows and year grouping.

#include "progress/tests/ProgressFixture.h"

#include "progress/DailyRecordRules.h"

using namespace DailyRecordRules;

namespace {

class DashboardStatsTest : public ProgressFixture
{
};

} // namespace

TEST_F(DashboardStatsTest, AnEmptyStoreOrOnlyArchivedGoalsGiveZeros)
{
    // Comparing with a value-initialised DashboardStats checks all its figures at once, so an
    // empty store must also give a mean of 0 rather than the result of dividing by no goals.
    EXPECT_EQ(dashboardStats(context()), DashboardStats{});
    // Full progress and a streak of 30 make a wrongly counted goal show up in the totals, the mean
    // and the streak alike.
    goal("Done and put away", 1, 30, /*archived=*/true)->setManualProgress(1.0);
    EXPECT_EQ(dashboardStats(context()), DashboardStats{}) << "an archived goal (streak 30) must not count";
}

// Each goal's progress decides whether it counts as completed and what it
// adds to the mean; the money ratio is capped at 1.
TEST_F(DashboardStatsTest, ProgressDecidesCompletedActiveAndTheMean)
{
    struct Case
    {
        const char *name;
        // The fixture is passed in because the captureless lambdas have no `this` through which to
        // reach saved().
        std::function<void(ProgressFixture &, Goal &)> setUp;
        bool completed;
        double progress;
    };
    const Case cases[] = {
        {"money saved beyond the target", [](ProgressFixture &f, Goal &g) {
             g.setNeedsMoney(true); g.setTargetAmount(1000); f.saved(g, 1500); }, true, 1.0},
        {"a quarter of the money", [](ProgressFixture &f, Goal &g) {
             g.setNeedsMoney(true); g.setTargetAmount(1000); f.saved(g, 250); }, false, 0.25},
        {"a money goal without target falls back to steps", [](ProgressFixture &, Goal &g) {
             // A target of 0 cannot be divided by, so the steps decide instead: 1 of 2 gives 0.5.
             g.setNeedsMoney(true); g.setTargetAmount(0); steps(g, 1, 2); }, false, 0.5},
        {"manual progress 1", [](ProgressFixture &, Goal &g) { g.setManualProgress(1.0); }, true, 1.0},
        {"manual progress 0.4", [](ProgressFixture &, Goal &g) { g.setManualProgress(0.4); }, false, 0.4},
        {"3 of 4 steps", [](ProgressFixture &, Goal &g) { steps(g, 3, 4); }, false, 0.75},
        {"4 of 4 steps", [](ProgressFixture &, Goal &g) { steps(g, 4, 4); }, true, 1.0},
        {"a stored figure that is not a number", [](ProgressFixture &, Goal &g) {
             // NaN has to be read as 0 before averaging, since a single NaN in the sum would turn
             // the whole mean into NaN. The goal still counts, as an active one.
             g.setManualProgress(std::nan("")); }, false, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Goals of earlier cases are removed so that the mean is exactly the progress of the one
        // goal under test. The new goal gets a fresh UUID, so expenses recorded under an earlier
        // goal's id do not match it.
        for (Goal *g : context().fetch<Goal>())
            context().deleteObject(g);
        Goal *g = goal(QString::fromLatin1(c.name));
        c.setUp(*this, *g);
        const DashboardStats stats = dashboardStats(context());
        EXPECT_EQ(stats.totalGoals, 1);
        EXPECT_EQ(stats.completedGoals, c.completed ? 1 : 0);
        EXPECT_EQ(stats.activeGoals, c.completed ? 0 : 1);
        EXPECT_DOUBLE_EQ(stats.overallProgress, c.progress);
    }
}

TEST_F(DashboardStatsTest, MeanAndBestStreakOverSeveralGoals)
{
    goal("Run", 3, 3)->setManualProgress(1.0);
    goal("Read", 2, 7)->setManualProgress(0.5);
    goal("Save", 1, 0)->setManualProgress(0.0);
    goal("Old", 9, 30, /*archived=*/true);
    // The mean is (1.0 + 0.5 + 0.0) / 3 = 0.5 over the three unarchived goals. Counting "Old" as
    // well would make the total 4 and the streak 30.
    const DashboardStats stats = dashboardStats(context());
    EXPECT_EQ(stats.totalGoals, 3);
    EXPECT_EQ(stats.completedGoals, 1);
    EXPECT_EQ(stats.activeGoals, 2);
    EXPECT_DOUBLE_EQ(stats.overallProgress, 0.5);
    // currentStreak is the highest streak among the counted goals: 7 out of 3, 7 and 0, not their
    // sum and not that of the newest goal.
    EXPECT_EQ(stats.currentStreak, 7);
}

TEST(DailyRecordTexts, GreetingChangesOnTheHourBoundaries)
{
    // The hours sit on both sides of each change, 11/12 and 16/17, plus the two ends of the day.
    const struct { int hour; const char *greeting; } cases[] = {
        {0, "Good Morning"}, {11, "Good Morning"}, {12, "Good Afternoon"},
        {16, "Good Afternoon"}, {17, "Good Evening"}, {23, "Good Evening"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(greeting(c.hour), QLatin1String(c.greeting)) << c.hour;
}

TEST(DailyRecordTexts, StreakEnergyAndProductivity)
{
    EXPECT_EQ(streakText(0), QStringLiteral("\u2014"));
    EXPECT_EQ(streakText(1), QStringLiteral("1d"));
    EXPECT_EQ(streakText(12), QStringLiteral("12d"));

    // The position in the list is the level. Levels 0 and 6 lie outside the scale of 1 to 5 and
    // fall back to the label of the middle level, 3.
    const QStringList labels{"Normal", "Drained", "Low", "Normal", "High", "Peak", "Normal"};
    for (int level = 0; level <= 6; ++level)
        EXPECT_EQ(energyLabel(level), labels.at(level)) << level;

    // Integer division that truncates.
    const struct { qint16 mood, energy, productivity; } cases[] = {
        {3, 3, 3}, {1, 2, 1}, {5, 5, 5}, {3, 4, 3}, {5, 4, 4},
    };
    // The figure is the mean of mood and energy without its fraction: 1 + 2 = 3 gives 1, and 5 + 4
    // = 9 gives 4.
    for (const auto &c : cases)
        EXPECT_EQ(checkInProductivity(c.mood, c.energy), c.productivity) << c.mood << "+" << c.energy;
}

namespace {

class CheckInWriteTest : public ProgressFixture
{
};

} // namespace

TEST_F(CheckInWriteTest, OneLogPerTickedGoalWithTheSameScoresAndNote)
{
    Goal *run = goal("Run", 2, 4);
    Goal *read = goal("Read", 1, 0);
    Goal *idle = goal("Idle", 0, 9);
    const QList<DailyLog *> logs =
        writeCheckIn(context(), {run->objectId(), read->objectId()}, 5, 4, QStringLiteral("  tired but ok  "));
    ASSERT_EQ(logs.size(), 2);
    for (const DailyLog *l : logs) {
        // The log's date is the midnight that starts the day, although the clock stands at 18:45;
        // createdAt keeps the full time.
        EXPECT_EQ(l->date(), at(2026, 3, 10, 0, 0));
        EXPECT_EQ(l->createdAt(), Clock::now());
        EXPECT_EQ(l->moodScore(), 5);
        EXPECT_EQ(l->energyScore(), 4);
        EXPECT_EQ(l->productivityScore(), 4);
        EXPECT_EQ(l->notes(), QStringLiteral("  tired but ok  ")) << "notes are kept untrimmed";
    }
    // A ticked goal's streak rises by one from whatever it was, 4 to 5 and 0 to 1, while the
    // unticked goal keeps its 9.
    EXPECT_EQ(run->streak(), 5);
    EXPECT_EQ(read->streak(), 1);
    EXPECT_EQ(idle->streak(), 9);
    EXPECT_TRUE(idle->dailyLogs().isEmpty());
    EXPECT_FALSE(context().hasChanges()) << "the check-in saves";
}

TEST_F(CheckInWriteTest, EmptyNotesAreNoneAndVanishedGoalsAreSkipped)
{
    Goal *kept = goal("Kept");
    Goal *gone = goal("Gone");
    // The id is read before the deletion, because the goal must not be touched afterwards.
    const quint64 goneId = gone->objectId();
    context().deleteObject(gone);
    const QList<DailyLog *> logs = writeCheckIn(context(), {goneId, kept->objectId(), 999999}, 3, 3, QString());
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.first()->goal(), kept);
    EXPECT_FALSE(logs.first()->notes().has_value());
    EXPECT_EQ(kept->streak(), 1);
}

TEST_F(CheckInWriteTest, NoTickedGoalWritesNothing)
{
    goal("Run", 0, 2);
    // Saving first clears the pending insert of the goal, so hasChanges() below can only report
    // something the check-in itself left behind.
    context().save();
    EXPECT_TRUE(writeCheckIn(context(), {}, 1, 1, QStringLiteral("note")).isEmpty());
    EXPECT_EQ(context().count<DailyLog>(), 0);
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(CheckInWriteTest, JournalEntryCountsForTheShownDayAndMovesMomentumNotStreak)
{
    Goal *g = goal("Run", 3, 6);
    // Starting from a state other than the expected one proves that writing the entry sets the
    // momentum anew.
    g->setMomentumState(QStringLiteral("stalling"));
    log(g, at(2026, 3, 1, 0, 0), at(2026, 3, 1, 20, 0));
    // The shown day is three days before the clock's, so the entry's date, 7 March, and its
    // createdAt, 10 March, must come from different sources.
    const QDateTime shownDay = at(2026, 3, 7, 9, 30);
    DailyLog *entry = writeJournalEntry(context(), *g, shownDay, 2, 4, 5, QStringLiteral("   "));
    EXPECT_EQ(entry->date(), at(2026, 3, 7, 0, 0));
    EXPECT_EQ(entry->createdAt(), Clock::now());
    // The journal stores the productivity it is given. The check-in's formula would have made (2 +
    // 4) / 2 = 3 here.
    EXPECT_EQ(entry->productivityScore(), 5);
    EXPECT_EQ(entry->notes(), QStringLiteral("   ")) << "a note of blanks is kept as typed";
    EXPECT_EQ(g->momentumState(), QStringLiteral("coasting")) << "two logs";
    EXPECT_EQ(g->streak(), 6);
    EXPECT_FALSE(context().hasChanges());
}

namespace {

class JournalDayTest : public ProgressFixture
{
};

} // namespace

// 29 March 2026 is a 23-hour day in Berlin and 25 October a 25-hour one: each
// window must hold the whole calendar day and nothing of its neighbours.
TEST_F(JournalDayTest, DayWindowsAreWholeCalendarDaysAcrossDaylightSaving)
{
    // The date-times below are in local time, so 23 and 25 hold only while the tests run in a zone
    // that changes its clocks on these two dates.
    const struct { QDate day; qint64 hours; } cases[] = {
        {QDate(2026, 3, 29), 23}, {QDate(2026, 10, 25), 25}, {QDate(2026, 3, 10), 24},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const DayWindow w = dayWindow(QDateTime(c.day, QTime(15, 0)));
        EXPECT_EQ(w.start, QDateTime(c.day, QTime(0, 0)));
        // The end is the next day's midnight, found through the calendar. Adding 24 hours to the
        // start would land on 01:00 on 30 March.
        EXPECT_EQ(w.end, QDateTime(c.day.addDays(1), QTime(0, 0)));
        EXPECT_EQ(w.start.secsTo(w.end), c.hours * 3600);

        for (Goal *g : context().fetch<Goal>())
            context().deleteObject(g);
        for (DailyLog *l : context().fetch<DailyLog>())
            context().deleteObject(l);
        Goal *g = goal("Run");
        // These logs pin the window as start included, end excluded, to the millisecond. Their
        // createdAt values differ from their dates in order to test the sorting: `last` is written
        // 60 seconds after `first` and must precede it, and the undated log, written later still,
        // would come first if it were let in.
        DailyLog *before = log(g, w.start.addMSecs(-1), w.start);
        DailyLog *first = log(g, w.start, w.start);
        DailyLog *last = log(g, w.end.addMSecs(-1), w.start.addSecs(60));
        DailyLog *next = log(g, w.end, w.end);
        log(g, std::nullopt, w.start.addSecs(120));
        const QList<DailyLog *> day = logsOfDay(context(), QDateTime(c.day, QTime(23, 59)));
        EXPECT_EQ(day, (QList<DailyLog *>{last, first})) << "newest written first, no neighbour, no undated";
        EXPECT_EQ(logsOfDay(context(), w.start.addSecs(-1)), QList<DailyLog *>{before});
        EXPECT_EQ(logsOfDay(context(), w.end), QList<DailyLog *>{next});
    }
}

TEST_F(JournalDayTest, HasLogsAndTheDotsAgree)
{
    Goal *g = goal("Run");
    log(g, at(2026, 3, 10, 0, 0), Clock::now());
    log(g, at(2026, 3, 29, 0, 0), Clock::now()); // not in the list: the future
    log(g, at(2026, 2, 9, 0, 0), Clock::now());  // 29 days back: the last row
    log(g, at(2026, 2, 8, 0, 0), Clock::now());  // 30 days back: not listed
    log(g, std::nullopt, Clock::now());

    // The list runs backwards from now, today included, so its 30 rows end 29 days back. The first
    // row keeps the time 18:45 while its log is dated midnight, so logs have to be matched by day
    // and not by exact time.
    const QList<QDateTime> days = journalDays(Clock::now());
    ASSERT_EQ(days.size(), 30);
    EXPECT_EQ(days.first(), Clock::now());
    EXPECT_EQ(days.last().date(), QDate(2026, 2, 9));
    // The dots come from one call for the whole list, with one flag per day at the same index;
    // each must equal what hasLogs() says for that day alone.
    const QList<bool> dots = daysWithLogs(context(), days);
    for (int i = 0; i < days.size(); ++i)
        EXPECT_EQ(dots.at(i), hasLogs(context(), days.at(i))) << days.at(i).toString().toStdString();
    EXPECT_TRUE(dots.first());
    EXPECT_TRUE(dots.last());
    EXPECT_EQ(dots.count(true), 2);
    EXPECT_FALSE(hasLogs(context(), at(2026, 3, 9)));
}

TEST_F(ProgressFixture, WinsGroupByDisplayYearNewestYearFirst)
{
    // The year comes from the date, else from createdAt, else from the clock, which is why the win
    // without dates lands in 2026.
    auto win = [this](const char *title, std::optional<QDateTime> date, std::optional<QDateTime> created) {
        Achievement *a = Achievement::create(context());
        a->setTitle(QString::fromLatin1(title));
        a->setDate(date);
        a->setCreatedAt(created);
        return a;
    };
    Achievement *late25 = win("late 2025", at(2025, 12, 31, 23, 30), std::nullopt);
    // Ten past midnight local time on 1 January is still 2024 in UTC for a zone east of Greenwich,
    // so the year has to be taken from local time.
    Achievement *early25 = win("early 2025", at(2025, 1, 1, 0, 10), std::nullopt);
    Achievement *undated23 = win("written 2023", std::nullopt, at(2023, 6, 1));
    Achievement *now = win("no dates", std::nullopt, std::nullopt);
    Achievement *y23 = win("2023", at(2023, 2, 1), std::nullopt);

    // The years arrive as 2025, 2026, 2023, 2025, 2023, so grouping must gather wins that are not
    // neighbours and sort the sections itself.
    const QList<YearSection> sections = groupByYear({late25, now, undated23, early25, y23});
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections.at(0).year, 2026);
    EXPECT_EQ(sections.at(0).achievements, QList<Achievement *>{now});
    EXPECT_EQ(sections.at(1).year, 2025);
    EXPECT_EQ(sections.at(1).achievements, (QList<Achievement *>{late25, early25}));
    EXPECT_EQ(sections.at(2).year, 2023);
    EXPECT_EQ(sections.at(2).achievements, (QList<Achievement *>{undated23, y23})) << "the list's order is kept";
    EXPECT_TRUE(groupByYear({}).isEmpty());
}
