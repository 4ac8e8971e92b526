/*
 * Checks the rules that decide what falls on a calendar day: when a milestone is due, which tasks
 * and bills a day holds, and how these add up to a month's marks. Each test that needs records
 * puts them in the fixture's store, then compares the answers with dates written out by hand, with
 * Qt's own conversion, or with a slower calculation of the same thing. Two tests also hold the
 * kept schedule and the kept month marks to freshly computed ones after each edit. Their edits run
 * in order on one store, so each case builds on those before it.
 */
#include "calendar/CalendarSchedule.h"
#include "calendar/tests/CalendarFixture.h"

#include <ctime>
#include <functional>

using namespace CalendarSchedule;

namespace {

// An empty subclass gives these tests a suite name of their own, while the helpers that fill the
// store stay shared through the fixture.
class ScheduleTest : public CalendarFixture
{
};

// One row of the table below: created and deadline make the goal, frequency and dueDate its single
// milestone. The days are written out instead of computed, so the expectation can't repeat a
// mistake in the rule.
struct DueCase
{
    const char *name;
    QDateTime created;
    // No value and an unknown text are different inputs, and the table has a row for each; neither
    // is ever due on the days listed.
    std::optional<QString> frequency;
    std::optional<QDateTime> deadline;
    // Set only in One Time rows. The other frequencies count from the day the goal was created.
    std::optional<QDateTime> dueDate;
    QList<QDate> dueOn;
    QList<QDate> notDueOn;
};

// Each frequency against the days around its edges: months without the
// start day, leap days, the start and deadline days themselves, and the
// weeks around the change to summer time (Berlin: 30 March 2025).
TEST_F(ScheduleTest, MilestoneFallsDueByFrequencyWithinTheGoalsDays)
{
    // The hours are chosen to show that only local days count. Weekly from 28 March 23:30 is due
    // on 4 April at 15:00, although fewer than seven times 24 hours have passed by then. The
    // monthly rows skip a month without a 31st; bills, tested further down, move to the month's
    // last day instead.
    const DueCase cases[] = {
        {"monthly from the 31st skips short months", at(2025, 1, 31, 9), QStringLiteral("Monthly"), {}, {},
         {QDate(2025, 1, 31), QDate(2025, 3, 31), QDate(2025, 5, 31), QDate(2025, 7, 31), QDate(2025, 8, 31),
          QDate(2025, 10, 31), QDate(2025, 12, 31)},
         {QDate(2025, 2, 28), QDate(2025, 4, 30), QDate(2025, 6, 30), QDate(2025, 9, 30), QDate(2025, 11, 30)}},
        {"annual from a leap day only in leap years", at(2024, 2, 29, 8), QStringLiteral("Annually"), {}, {},
         {QDate(2024, 2, 29), QDate(2028, 2, 29)}, {QDate(2025, 2, 28), QDate(2025, 3, 1), QDate(2027, 2, 28)}},
        {"quarterly", at(2025, 1, 15), QStringLiteral("Quarterly"), {}, {},
         {QDate(2025, 1, 15), QDate(2025, 4, 15), QDate(2025, 7, 15), QDate(2025, 10, 15), QDate(2026, 1, 15)},
         {QDate(2025, 2, 15), QDate(2025, 4, 16), QDate(2024, 10, 15)}},
        {"bi-yearly", at(2025, 1, 15), QStringLiteral("Bi-Yearly"), {}, {},
         {QDate(2025, 1, 15), QDate(2025, 7, 15)}, {QDate(2025, 4, 15), QDate(2025, 10, 15)}},
        {"daily from a late creation", at(2025, 3, 10, 18), QStringLiteral("Daily"), {}, {},
         {QDate(2025, 3, 10), QDate(2025, 3, 11), QDate(2026, 1, 1)}, {QDate(2025, 3, 9)}},
        {"daily up to and including the deadline day", at(2025, 6, 1), QStringLiteral("Daily"), at(2025, 6, 10, 17), {},
         {QDate(2025, 6, 10)}, {QDate(2025, 6, 11)}},
        {"one time on its due day", at(2025, 3, 1), QStringLiteral("One Time"), at(2025, 4, 30), at(2025, 3, 20, 23),
         {QDate(2025, 3, 20)}, {QDate(2025, 3, 1), QDate(2025, 3, 21)}},
        {"one time due before the goal began", at(2025, 3, 10), QStringLiteral("One Time"), {}, at(2025, 3, 5),
         {}, {QDate(2025, 3, 5), QDate(2025, 3, 10)}},
        {"one time due after the deadline", at(2025, 3, 1), QStringLiteral("One Time"), at(2025, 3, 15), at(2025, 3, 20),
         {}, {QDate(2025, 3, 20)}},
        {"one time without a due day falls on the start", at(2025, 3, 4), QStringLiteral("One Time"), {}, {},
         {QDate(2025, 3, 4)}, {QDate(2025, 3, 5)}},
        {"weekly across the change to summer time", at(2025, 3, 28, 23, 30), QStringLiteral("Weekly"), {}, {},
         {QDate(2025, 3, 28), QDate(2025, 4, 4), QDate(2025, 10, 31)}, {QDate(2025, 3, 29), QDate(2025, 4, 5)}},
        {"weekly from just after midnight in summer time", at(2025, 3, 31, 0, 30), QStringLiteral("Weekly"), {}, {},
         {QDate(2025, 4, 7), QDate(2025, 10, 27)}, {QDate(2025, 3, 30), QDate(2025, 4, 6)}},
        {"a frequency in the wrong case is none", at(2025, 3, 1), QStringLiteral("daily"), {}, {}, {},
         {QDate(2025, 3, 1), QDate(2025, 3, 2)}},
        {"no frequency", at(2025, 3, 1), std::nullopt, {}, {}, {}, {QDate(2025, 3, 1)}},
    };
    // The goals of earlier rows stay in the store. The rows are still independent, because
    // isMilestoneDue is handed its milestone and goal and doesn't look for them in the context.
    for (const DueCase &c : cases) {
        SCOPED_TRACE(c.name);
        Goal *goal = addGoal(c.created, c.deadline);
        Milestone *m = addMilestone(goal, c.frequency, c.dueDate);
        // Each day is asked about at 15:00, which is before some of the creation and due times: a
        // daily goal created on 10 March at 18:00 must already be due that day.
        for (QDate d : c.dueOn)
            EXPECT_TRUE(isMilestoneDue(*m, QDateTime(d, QTime(15, 0)), *goal, Clock::now())) << d.toString().toStdString();
        for (QDate d : c.notDueOn)
            EXPECT_FALSE(isMilestoneDue(*m, QDateTime(d, QTime(15, 0)), *goal, Clock::now())) << d.toString().toStdString();
    }
}

// Without a creation date the goal's first day comes from the time passed in. The fixture's clock
// stands on Monday 10 March 2025, so a weekly milestone is due 0 and 7 days later, on 10 and 17
// March, but not after 8.
TEST_F(ScheduleTest, GoalWithoutCreationStartsToday)
{
    Goal *goal = addGoal(QDateTime());
    // Clears the field outright, so the test doesn't depend on what addGoal stores for an invalid
    // date.
    goal->setCreatedAt(std::nullopt);
    Milestone *weekly = addMilestone(goal, QStringLiteral("Weekly"));
    // 3 March is a Monday too, exactly seven days before the start. A rule that looked only at the
    // remainder by seven would wrongly call it due.
    EXPECT_FALSE(isMilestoneDue(*weekly, at(2025, 3, 3), *goal, Clock::now()));
    EXPECT_TRUE(isMilestoneDue(*weekly, at(2025, 3, 10), *goal, Clock::now()));
    EXPECT_TRUE(isMilestoneDue(*weekly, at(2025, 3, 17), *goal, Clock::now()));
    EXPECT_FALSE(isMilestoneDue(*weekly, at(2025, 3, 18), *goal, Clock::now()));
}

// The schedule's own conversion of many instants to local days against
// Qt's, in zones with summer time on either side of the year, a half-hour
// offset and a day ahead of UTC: a millisecond either side of each local
// midnight and of each change of offset, and before 1970.
TEST_F(ScheduleTest, LocalDaysOfInstantsAreQtsLocalDays)
{
    // TZ belongs to the whole process, so it is put back at the end. Whether it was set is
    // remembered apart from its value, because qgetenv returns an empty array both for an unset
    // and for an empty variable.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const QByteArray zoneBefore = qgetenv("TZ");
    for (const char *zone : {"Europe/Berlin", "America/New_York", "Australia/Sydney", "Asia/Kolkata",
                             "America/St_Johns", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        // Has to come before the instants are computed, since QDateTime turns a date and hour into
        // an instant by the zone in force.
        qputenv("TZ", zone);
        // Made anew for each zone, so that nothing it holds can stem from the one before.
        const LocalDays days;
        QList<qint64> instants;
        // The 2025 dates are the days on which New York, Berlin or Sydney change their clocks, in
        // spring and autumn. The last two give negative instants or ones close to zero.
        for (const QDate &d : {QDate(2025, 3, 9), QDate(2025, 3, 30), QDate(2025, 4, 6), QDate(2025, 10, 5),
                               QDate(2025, 10, 26), QDate(2025, 11, 2), QDate(2024, 2, 29), QDate(1969, 12, 31),
                               QDate(1950, 6, 1)}) {
            // The changes happen at two or three o'clock local time, so hours 0 to 3 lie on both
            // sides of them.
            for (int h : {0, 1, 2, 3, 12, 23}) {
                // An hour the change skips, such as 02:00 on 30 March in Berlin, doesn't exist.
                // Whichever instant Qt picks for it still serves, as both conversions are given
                // the same number.
                const qint64 local = QDateTime(d, QTime(h, 0)).toMSecsSinceEpoch();
                instants << local - 1 << local << local + 1;
            }
            const qint64 midnight = QDateTime(d.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
            // The offsets of 999 and 1000 test the rounding to whole seconds. Before 1970 a plain
            // division rounds the wrong way: -1 / 1000 gives 0, which in UTC is already 1 January
            // 1970 and not 31 December 1969.
            instants << midnight - 1 << midnight << midnight + 999 << midnight - 1000;
        }
        for (qint64 instant : instants)
            EXPECT_EQ(days.of(instant), QDateTime::fromMSecsSinceEpoch(instant).toLocalTime().date()) << instant;
    }
    // The loop above uses EXPECT and not ASSERT, so a failed comparison can't return early and
    // leave a foreign zone behind. A variable that was unset is removed again, since an empty TZ
    // doesn't mean the same as none.
    if (hadZone)
        qputenv("TZ", zoneBefore);
    else
        qunsetenv("TZ");
    // Makes the C library read the restored value. It could otherwise keep the last zone it
    // loaded, Pacific/Kiritimati, for the tests that follow.
    tzset();
}

// The functions that describe a month accept any day in it, which is why they are asked with days
// from its middle.
TEST_F(ScheduleTest, MonthArithmetic)
{
    EXPECT_EQ(daysInMonth(QDate(2024, 2, 10)).size(), 29);
    EXPECT_EQ(daysInMonth(QDate(2024, 2, 10)).first(), QDate(2024, 2, 1));
    EXPECT_EQ(daysInMonth(QDate(2025, 2, 10)).last(), QDate(2025, 2, 28));
    // The offset is the number of empty cells before the 1st in a week that begins on Sunday. The
    // weekdays noted here are those of the 1st, not of the day passed in.
    EXPECT_EQ(firstWeekdayOffset(QDate(2024, 9, 20)), 0); // a Sunday
    EXPECT_EQ(firstWeekdayOffset(QDate(2024, 6, 20)), 6); // a Saturday
    EXPECT_EQ(firstWeekdayOffset(QDate(2025, 1, 20)), 3); // a Wednesday
    // Counts calendar months and ignores the days: 30 November to 1 February is 63 days, yet three
    // months. The sign follows the direction.
    EXPECT_EQ(monthsBetween(QDate(2024, 11, 30), QDate(2025, 2, 1)), 3);
    EXPECT_EQ(monthsBetween(QDate(2025, 2, 1), QDate(2024, 11, 30)), -3);
    // Qt shortens 31 March less one month to 28 February, so the title names February and doesn't
    // slip back into March.
    EXPECT_EQ(monthTitle(QDate(2025, 3, 31).addMonths(-1)), QStringLiteral("February 2025"));
    EXPECT_EQ(dayTitle(QDate(2025, 3, 7)), QStringLiteral("Friday, Mar 7"));
    const std::pair<int, QString> counts[] = {{0, "Nothing scheduled"}, {1, "1 task today"}, {2, "2 tasks today"}};
    for (const auto &[n, text] : counts)
        EXPECT_EQ(countLine(n), text);
    // Each milestone adds a quarter until four are reached, and the fifth adds nothing. Quarters
    // are exact in binary, so the values can be compared directly.
    const std::pair<int, double> intensities[] = {{0, 0.0}, {1, 0.25}, {3, 0.75}, {4, 1.0}, {5, 1.0}};
    for (const auto &[n, value] : intensities)
        EXPECT_DOUBLE_EQ(intensityFor(n), value);
}

// One-off tasks of the day first (by creation), then the repeating tasks
// that occur on it: each on its own first day, never before it, up to and
// including the day its repetition ends.
TEST_F(ScheduleTest, TasksOfADayFollowTheirRepeatRules)
{
    // Begins on a Saturday and is still expected on that day, because a task shows on its own date
    // whatever its rule says. Sunday 7 July is skipped and Monday 8 July is the first repeat.
    CalendarTask *weekdays = addTask(QStringLiteral("Weekdays"), at(2024, 7, 6), QStringLiteral("Weekdays")); // Sat
    // Ends on 17 July at 09:00. The whole of that day still counts, and 24 July, the next
    // Wednesday, no longer does.
    CalendarTask *weekly = addTask(QStringLiteral("Weekly"), at(2024, 7, 3), QStringLiteral("Weekly"), at(2024, 7, 17, 9));
    CalendarTask *daily = addTask(QStringLiteral("Daily"), at(2024, 7, 10), QStringLiteral("Daily"));
    // A repeat text the rules don't know. The days asked about all come after the task's own, and
    // none of them lists it.
    CalendarTask *odd = addTask(QStringLiteral("Odd"), at(2024, 7, 1), QStringLiteral("Fortnightly"));
    CalendarTask *oneOff = addTask(QStringLiteral("One-off"), at(2024, 7, 10));

    struct Case { QDate day; QList<CalendarTask *> tasks; };
    const Case cases[] = {
        {QDate(2024, 7, 2), {}},
        {QDate(2024, 7, 3), {weekly}},
        {QDate(2024, 7, 6), {weekdays}},
        {QDate(2024, 7, 7), {}},
        {QDate(2024, 7, 8), {weekdays}},
        {QDate(2024, 7, 10), {daily, oneOff, weekdays, weekly}},
        {QDate(2024, 7, 17), {weekdays, weekly, daily}},
        {QDate(2024, 7, 24), {weekdays, daily}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const QList<CalendarTask *> found = tasksOn(context(), c.day);
        // One-off tasks keep their order in front; the repeating ones follow
        // in store order.
        ASSERT_EQ(found.size(), c.tasks.size());
        // With equal sizes, finding each of the distinct expected tasks also proves that there is
        // no extra one.
        for (CalendarTask *t : c.tasks)
            EXPECT_TRUE(found.contains(t)) << t->title()->toStdString();
        // Both tasks are dated 10 July, so they lead in the order they were created. The daily one
        // counts among the day's own tasks here, ahead of the two that repeat from earlier dates.
        if (c.day == QDate(2024, 7, 10)) {
            EXPECT_EQ(found.at(0), daily);
            EXPECT_EQ(found.at(1), oneOff);
        }
    }
    EXPECT_FALSE(occursOn(*odd, QDate(2024, 7, 2)));
}

// A bill due past a month's last day falls on that last day, so it is never
// missing from a month.
TEST_F(ScheduleTest, BillsDueClampToShortMonths)
{
    // Only 1 to 31 are valid due days. 0 and 32 give 0, meaning no day at all, so 32 isn't pulled
    // back to 31 the way 31 is pulled back to 28 in February 2025.
    const struct { int dueDay; QDate month; int expected; } days[] = {
        {31, QDate(2025, 1, 1), 31}, {31, QDate(2025, 2, 1), 28}, {31, QDate(2024, 2, 1), 29},
        {30, QDate(2025, 2, 1), 28}, {31, QDate(2025, 4, 1), 30}, {15, QDate(2025, 2, 1), 15},
        {0, QDate(2025, 2, 1), 0},   {32, QDate(2025, 1, 1), 0},
    };
    for (const auto &d : days)
        EXPECT_EQ(Bill::dueDayInMonth(d.dueDay, d.month), d.expected) << d.dueDay << " " << d.month.month();

    // Water is added before Gym but expected after it, so a list in store order would fail.
    addBill(QStringLiteral("Water"), 31);
    addBill(QStringLiteral("Gym"), 31);
    addBill(QStringLiteral("Rent"), 1);
    const QList<Bill *> endOfFebruary = billsDueOn(context(), QDate(2025, 2, 28));
    ASSERT_EQ(endOfFebruary.size(), 2);
    EXPECT_EQ(*endOfFebruary.at(0)->name(), QStringLiteral("Gym"));
    EXPECT_EQ(*endOfFebruary.at(1)->name(), QStringLiteral("Water"));
    EXPECT_TRUE(billsDueOn(context(), QDate(2025, 2, 27)).isEmpty());
    // In a leap year the last day is the 29th, so the bills must not appear on the 28th as well.
    EXPECT_TRUE(billsDueOn(context(), QDate(2024, 2, 28)).isEmpty());
    // Two marked days are expected from three bills: Rent marks the 1st, while Water and Gym share
    // the last day whatever the month's length.
    for (int month = 1; month <= 12; ++month) {
        const auto marks = monthMarks(context(), QDate(2025, month, 1), {}, Clock::now());
        EXPECT_TRUE(marks.back().hasBill) << month;
        EXPECT_EQ(std::count_if(marks.begin(), marks.end(), [](const DayMarks &m) { return m.hasBill; }), 2) << month;
    }
}

// The grid's marks, worked out in one pass, equal the per-day rules on
// every day of the month, hidden goals left out.
TEST_F(ScheduleTest, MonthMarksEqualTheRulesOfEachDay)
{
    // Ends on 20 March, so its monthly milestone, next due on the 31st, adds nothing to this
    // month. The weekly one falls on Fridays, here 7 and 14 March.
    Goal *health = addGoal(at(2025, 1, 31, 7), at(2025, 3, 20));
    addMilestone(health, QStringLiteral("Monthly"), {}, 0);
    addMilestone(health, QStringLiteral("Weekly"), {}, 1);
    addMilestone(health, QStringLiteral("Daily"), {}, 2);
    // Quarterly from 15 December falls on 15 March. On the 14th the one-time milestone, the weekly
    // one and three daily ones make five, one more than full intensity needs.
    Goal *work = addGoal(at(2024, 12, 15, 22));
    addMilestone(work, QStringLiteral("Quarterly"));
    addMilestone(work, QStringLiteral("One Time"), at(2025, 3, 14));
    addMilestone(work, QStringLiteral("Daily"), {}, 2);
    addMilestone(work, QStringLiteral("Daily"), {}, 3);
    // Its daily milestone would add one to every day of the month if hiding failed anywhere.
    Goal *hidden = addGoal(at(2025, 1, 1));
    addMilestone(hidden, QStringLiteral("Daily"));
    addTask(QStringLiteral("a"), at(2025, 3, 3));
    addTask(QStringLiteral("b"), at(2025, 3, 29), QStringLiteral("Daily"), at(2025, 3, 30, 8));
    addTask(QStringLiteral("c"), at(2025, 2, 26), QStringLiteral("Weekly"));
    // 1 and 2 March are a weekend, so within this month the task shows only on the 3rd, 4th and
    // 5th.
    addTask(QStringLiteral("d"), at(2025, 2, 1), QStringLiteral("Weekdays"), at(2025, 3, 5, 23, 59));
    addBill(QStringLiteral("Rent"), 1);
    addBill(QStringLiteral("Phone"), 31);
    const QSet<quint64> hiddenIds{hidden->objectId()};

    const auto marks = monthMarks(context(), QDate(2025, 3, 1), hiddenIds, Clock::now());
    ASSERT_EQ(marks.size(), 31u);
    // Counted past the cap of the marks too: the two daily milestones in a
    // row share their rule.
    const std::vector<int> counts =
        MilestoneSchedule::of(context(), hiddenIds, Clock::now()).dueCounts(daysInMonth(QDate(2025, 3, 1)));
    ASSERT_EQ(counts.size(), 31u);
    bool sawFull = false;
    for (const DayMarks &m : marks) {
        SCOPED_TRACE(m.day.toString(Qt::ISODate).toStdString());
        // The same number is reached in three ways: the day's list, the counts for the whole
        // month, and the single rule applied to each milestone.
        const int due = int(milestonesDueOn(context(), m.day, hiddenIds, Clock::now()).size());
        EXPECT_EQ(counts[size_t(m.day.day() - 1)], due);
        int dueByRule = 0;
        // Naming the two goals is what leaves the hidden one out here, since isMilestoneDue knows
        // nothing of hidden goals.
        for (const Goal *goal : {health, work})
            for (const Milestone *milestone : goal->milestones())
                dueByRule += isMilestoneDue(*milestone, QDateTime(m.day, QTime(12, 0)), *goal, Clock::now()) ? 1 : 0;
        EXPECT_EQ(due, dueByRule);
        EXPECT_DOUBLE_EQ(m.intensity, intensityFor(due));
        EXPECT_EQ(m.hasTasks, !tasksOn(context(), m.day).isEmpty());
        EXPECT_EQ(m.hasBill, !billsDueOn(context(), m.day).isEmpty());
        // Shows that the data does reach the cap, as on 14 March; otherwise the comparison of
        // intensities would never have tested it.
        sawFull = sawFull || m.intensity == 1.0;
    }
    EXPECT_TRUE(sawFull);
    EXPECT_TRUE(marks[29].hasTasks);  // 30 March: the daily task's last day
    EXPECT_FALSE(marks[30].hasTasks); // 31 March: it ended at 08:00 the day before
}

// The schedule kept with the store is the one worked out afresh after every
// change it depends on, and is kept through the changes it does not.
TEST_F(ScheduleTest, TheKeptScheduleFollowsGoalsMilestonesHiddenGoalsAndTheDay)
{
    Goal *goal = addGoal(at(2025, 3, 1), at(2025, 4, 30));
    Milestone *weekly = addMilestone(goal, QStringLiteral("Weekly"));
    // Without a creation date a goal starts on the day it is read.
    Goal *undated = addGoal(at(2025, 3, 1));
    undated->setCreatedAt(std::nullopt);
    addMilestone(undated, QStringLiteral("One Time"));
    // The cases below change hidden and now through references, and each later request for the
    // schedule passes their current values.
    QSet<quint64> hidden;
    QDateTime now = Clock::now();
    // Flattens what is due into one list without dates. A milestone that moves to another day
    // still changes the list, because its place among the daily entries shifts.
    const auto dueMilestones = [&](const MilestoneSchedule &schedule) {
        QList<const Milestone *> due;
        // The range runs past the goal's first deadline of 30 April, so occurrences wrongly kept
        // beyond a deadline would show.
        for (QDate day(2025, 3, 1); day <= QDate(2025, 5, 5); day = day.addDays(1))
            for (const DueMilestone &d : schedule.dueOn(day))
                due.append(d.milestone);
        return due;
    };
    auto kept = MilestoneSchedule::shared(context(), hidden, now);
    ASSERT_TRUE(kept);
    // Compares pointers, not contents: the very same schedule has to come back.
    EXPECT_EQ(MilestoneSchedule::shared(context(), hidden, now), kept) << "asked again";
    addTask(QStringLiteral("Laundry"), at(2025, 3, 10));
    addBill(QStringLiteral("Rent"), 1);
    // Only the day of now matters to a schedule, so an hour later on the same day must not cause a
    // new one.
    EXPECT_EQ(MilestoneSchedule::shared(context(), hidden, now.addSecs(3600)), kept) << "a task, a bill, an hour";

    struct Case {
        const char *what;
        std::function<void()> change;
    };
    // The order matters: a goal must be hidden before it is shown again, and the weekly milestone
    // is changed before it is deleted. Moving now by a day takes effect through the undated goal,
    // whose one-time milestone goes from 10 to 11 March.
    const Case cases[] = {
        {"frequency", [&] { weekly->setFrequency(QStringLiteral("Daily")); }},
        {"deadline", [&] { goal->setDeadline(at(2025, 3, 20)); }},
        {"new milestone", [&] { addMilestone(goal, QStringLiteral("Monthly"), {}, 1); }},
        {"hidden goal", [&] { hidden.insert(goal->objectId()); }},
        {"shown again", [&] { hidden.clear(); }},
        {"a day later", [&] { now = now.addDays(1); }},
        {"deleted milestone", [&] { context().deleteObject(weekly); }},
        {"new goal", [&] { addMilestone(addGoal(at(2025, 2, 1)), QStringLiteral("Daily")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the change, while the milestones still exist. After the deletion the list
        // is compared by address only, and its pointers are not followed.
        const QList<const Milestone *> before = dueMilestones(*kept);
        c.change();
        kept = MilestoneSchedule::shared(context(), hidden, now);
        ASSERT_TRUE(kept);
        const QList<const Milestone *> fresh = dueMilestones(MilestoneSchedule::of(context(), hidden, now));
        EXPECT_EQ(dueMilestones(*kept), fresh);
        // Without this check a stale schedule could pass, because it would equal the fresh one
        // whenever a change had no effect.
        EXPECT_NE(fresh, before) << "the case changes nothing";
    }
}

// A month's kept marks are those worked out afresh after every change to
// tasks, bills or the schedule, and are kept for each month shown.
TEST_F(ScheduleTest, KeptMonthMarksFollowTasksBillsAndTheSchedule)
{
    Goal *goal = addGoal(at(2025, 3, 3));
    Milestone *milestone = addMilestone(goal, QStringLiteral("Weekly"));
    CalendarTask *task = addTask(QStringLiteral("Laundry"), at(2025, 3, 4));
    Bill *bill = addBill(QStringLiteral("Rent"), 1);
    const QDate march(2025, 3, 1);
    // Asks again on every call, so that a changed milestone reaches the marks through a current
    // schedule.
    const auto schedule = [&] { return MilestoneSchedule::shared(context(), {}, Clock::now()); };
    auto kept = keptMonthMarks(context(), schedule(), march);
    ASSERT_TRUE(kept);
    // 10 March stands for the same month as 1 March, so the day passed in must not lead to
    // separate marks.
    EXPECT_EQ(keptMonthMarks(context(), schedule(), march.addDays(9)), kept) << "the same month";
    const auto april = keptMonthMarks(context(), schedule(), QDate(2025, 4, 1));
    EXPECT_EQ(*april, monthMarks(context(), *schedule(), QDate(2025, 4, 1)));
    // Asking for April in between must not have pushed out March.
    EXPECT_EQ(keptMonthMarks(context(), schedule(), march), kept) << "back to March";

    struct Case {
        const char *what;
        std::function<void()> change;
    };
    // Each change touches a mark in March: the task moves from the 4th to the 5th and then repeats
    // daily, and deleting Rent clears the 1st.
    const Case cases[] = {
        {"new task", [&] { addTask(QStringLiteral("Dentist"), at(2025, 3, 20)); }},
        {"task moved", [&] { task->setDate(at(2025, 3, 5)); }},
        {"task repeats", [&] { task->setRepeatFrequency(QStringLiteral("Daily")); }},
        {"new bill", [&] { addBill(QStringLiteral("Phone"), 15); }},
        {"bill deleted", [&] { context().deleteObject(bill); }},
        {"milestone", [&] { milestone->setFrequency(QStringLiteral("Daily")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of the marks, since kept is about to be replaced.
        const std::vector<DayMarks> before = *kept;
        c.change();
        kept = keptMonthMarks(context(), schedule(), march);
        ASSERT_TRUE(kept);
        const std::vector<DayMarks> fresh = monthMarks(context(), *schedule(), march);
        EXPECT_EQ(*kept, fresh);
        EXPECT_NE(fresh, before) << "the case changes nothing";
    }
}

TEST_F(ScheduleTest, MilestonesOfADayByGoalCreationThenOrder)
{
    // Everything is added in the reverse of the expected order: the goal of February before that
    // of January, and order 1 before order 0.
    Goal *later = addGoal(at(2025, 2, 1));
    Goal *earlier = addGoal(at(2025, 1, 1));
    // An archived goal still takes part. Only the ids passed as hidden leave a goal out, as the
    // last line of the test shows.
    earlier->setIsArchived(true);
    Milestone *b = addMilestone(later, QStringLiteral("Daily"), {}, 1);
    Milestone *a = addMilestone(later, QStringLiteral("Daily"), {}, 0);
    Milestone *c = addMilestone(earlier, QStringLiteral("Daily"), {}, 0);
    const auto due = milestonesDueOn(context(), QDate(2025, 3, 10), {}, Clock::now());
    ASSERT_EQ(due.size(), 3);
    EXPECT_EQ(due.at(0).milestone, c);
    EXPECT_EQ(due.at(1).milestone, a);
    EXPECT_EQ(due.at(2).milestone, b);
    EXPECT_EQ(milestonesDueOn(context(), QDate(2025, 3, 10), {earlier->objectId()}, Clock::now()).size(), 2);
}

TEST_F(ScheduleTest, RepeatUntilIsNeverBeforeTheTasksOwnDay)
{
    // An end after the task's day is returned unchanged. An earlier one moves to that day but
    // keeps its time, so 10 April 15:00 becomes 2 June 15:00. An end on the day itself counts as
    // late enough, even at 08:00.
    EXPECT_EQ(repeatUntilFor(at(2025, 4, 10, 15), QDate(2025, 3, 10)), at(2025, 4, 10, 15));
    EXPECT_EQ(repeatUntilFor(at(2025, 4, 10, 15), QDate(2025, 6, 2)), at(2025, 6, 2, 15));
    EXPECT_EQ(repeatUntilFor(at(2025, 6, 2, 8), QDate(2025, 6, 2)), at(2025, 6, 2, 8));
}

} // namespace
