/*
 * Checks the figures a goal derives from the records around it: progress, money saved, momentum,
 * sort orders, days remaining and the completion of its milestones. Each test builds records
 * through the fixture's helpers in an in-memory store, changes them with setters and reads the
 * derived value back, often before any save. Expenses are tied to a goal by its id rather than by
 * a relationship, so the goal needs its id before an expense is added for it. Tests that read
 * deadline figures pin the clock first, because those figures are counted from the current time.
 */
#include "model/Entities.h"
#include "model/GoalCountdown.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own empty store.
class GoalRules : public ::testing::Test
{
protected:
    // Has to stay declared before ctx: members are initialised in declaration order, and ctx
    // refers to the context reached through this pointer.
    std::unique_ptr<PersistenceController> pc = PersistenceController::inMemory();
    ObjectContext &ctx = *pc->viewContext();

    // Gives the goal a random id, which expense() copies. A test that needs a goal without an id
    // calls Goal::create directly.
    Goal *goal()
    {
        Goal *g = Goal::create(ctx);
        g->setId(QUuid::createUuid());
        return g;
    }
    Milestone *milestone(Goal *g, qint16 order = 0)
    {
        Milestone *m = Milestone::create(ctx);
        m->setOrder(order);
        m->setGoal(g);
        return m;
    }
    // The first `completed` steps are done and the rest open, so steps(m, 4, 1) adds one done step
    // and three open ones.
    void steps(Milestone *m, int count, int completed)
    {
        for (int i = 0; i < count; ++i) {
            Step *s = Step::create(ctx);
            s->setIsCompleted(i < completed);
            s->setMilestone(m);
        }
    }
    void expense(const Goal *g, double amount)
    {
        Expense *e = Expense::create(ctx);
        e->setGoalID(g->id());
        e->setAmount(amount);
    }
    // Dates run backwards one day at a time from `date`: three logs from 10 January fall on the
    // 10th, 9th and 8th.
    void logs(Goal *g, int count, const QDateTime &date)
    {
        for (int i = 0; i < count; ++i) {
            DailyLog *l = DailyLog::create(ctx);
            l->setDate(date.addDays(-i));
            l->setGoal(g);
        }
    }
};

// Money decides when the goal needs it and has a target, then the steps, and manual progress only
// when neither applies. The first goal has saved 200 + 450 = 650 of 500, a ratio of 1.3 that is
// capped at 1.0.
TEST_F(GoalRules, ProgressComesFromMoneyThenStepsThenManualProgress)
{
    Goal *money = goal();
    money->setNeedsMoney(true);
    money->setTargetAmount(500);
    expense(money, 200);
    expense(money, 450);
    EXPECT_DOUBLE_EQ(money->amountSaved(), 650);
    EXPECT_DOUBLE_EQ(money->overallProgress(), 1.0);

    // With no target there is nothing to divide by, so the 50 saved is ignored and manual progress
    // of 0.4 shows. Once steps exist they take over, and one done of four gives 0.25.
    Goal *zeroTarget = goal();
    zeroTarget->setNeedsMoney(true);
    zeroTarget->setManualProgress(0.4);
    expense(zeroTarget, 50);
    EXPECT_DOUBLE_EQ(zeroTarget->overallProgress(), 0.4);
    steps(milestone(zeroTarget), 4, 1);
    EXPECT_DOUBLE_EQ(zeroTarget->overallProgress(), 0.25);

    Goal *noSteps = goal();
    noSteps->setManualProgress(1.7); // not clamped here
    // Milestones alone do not displace manual progress; only their steps do.
    for (int i = 0; i < 3; ++i)
        milestone(noSteps, qint16(i));
    EXPECT_DOUBLE_EQ(noSteps->overallProgress(), 1.7);

    // Steps are pooled across milestones: 2 done of 2 + 6 gives 0.25. Averaging the two
    // milestones, or counting completed ones, would give 0.5 instead.
    Goal *stepped = goal();
    Milestone *done = milestone(stepped, 0);
    done->setIsCompleted(true);
    steps(done, 2, 2);
    steps(milestone(stepped, 1), 6, 0);
    EXPECT_DOUBLE_EQ(stepped->overallProgress(), 0.25);
    EXPECT_EQ(stepped->totalStepCount(), 8);
    EXPECT_EQ(stepped->completedStepCount(), 2);
    EXPECT_EQ(stepped->completedMilestoneCount(), 1);
}

TEST_F(GoalRules, AmountSavedFollowsEveryChangeOfTheExpenses)
{
    Goal *g = goal();
    expense(g, 10);
    EXPECT_DOUBLE_EQ(g->amountSaved(), 10);
    // An expense without a goal id counts for no goal. The total therefore stays at 10, then goes
    // to 15 when the id is set, to 17 when the amount becomes 7, and back to 10 after the delete.
    Expense *e = Expense::create(ctx);
    e->setAmount(5);
    EXPECT_DOUBLE_EQ(g->amountSaved(), 10);
    e->setGoalID(g->id());
    EXPECT_DOUBLE_EQ(g->amountSaved(), 15);
    e->setAmount(7);
    EXPECT_DOUBLE_EQ(g->amountSaved(), 17);
    ctx.deleteObject(e);
    EXPECT_DOUBLE_EQ(g->amountSaved(), 10);

    // Neither the goal nor the expense has an id here. Two absent ids must not be taken for a
    // match, or this goal would show 3.
    Goal *noId = Goal::create(ctx);
    Expense *orphan = Expense::create(ctx);
    orphan->setAmount(3);
    EXPECT_EQ(noId->amountSaved(), 0);
    // After a reset the old record is detached and in no context.
    ctx.reset();
    EXPECT_EQ(g->amountSaved(), 0);
}

// The sums follow each change by adding again just the goals touched; each,
// bit for bit, is what one pass over every expense in store order gives
// (amounts chosen so the order of adding shows in the last bits).
TEST_F(GoalRules, AmountsSavedMatchAPassOverEveryExpenseThroughEveryChange)
{
    const QList<QUuid> goals = {QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};
    // Compares the raw bytes because EXPECT_DOUBLE_EQ accepts values a few units apart in the last
    // place, which is just the difference this test looks for.
    auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Recomputes the sums from scratch and compares them with the kept ones. Calling it after each
    // single change means a failure names the change that caused it.
    auto check = [&](const char *when) {
        QHash<QUuid, double> pass;
        for (const Expense *e : ctx.fetch<Expense>())
            if (e->goalID())
                pass[*e->goalID()] += e->amount();
        const QHash<QUuid, double> &sums = Goal::amountsSaved(ctx);
        // The loop below looks only at goals found by the pass, so the count is what exposes a
        // goal left in the kept sums after its expenses have gone.
        EXPECT_EQ(sums.keys().size(), pass.keys().size()) << when;
        for (auto it = pass.cbegin(); it != pass.cend(); ++it)
            EXPECT_TRUE(sums.contains(it.key()) && sameBits(sums.value(it.key()), it.value()))
                << when << ": " << sums.value(it.key()) << " against " << it.value();
    };
    QList<Expense *> expenses;
    // Every third amount is near 1e15, where neighbouring doubles are 0.125 apart, so small
    // amounts added to it are rounded and the order of adding matters. Expenses 0, 4 and 8 get no
    // goal; expense 3 goes to goals[0], 7 to goals[1] and 11 to goals[2].
    for (int i = 0; i < 12; ++i) {
        Expense *e = Expense::create(ctx);
        e->setAmount(0.1 * (i + 1) + 1e15 * (i % 3 == 0));
        if (i % 4)
            e->setGoalID(goals[i % 3]);
        expenses.append(e);
    }
    check("as created");
    expenses[1]->setAmount(0.7);
    check("after an amount changed");
    // A move touches two sums: goals[2] has to drop the amount and goals[0] has to take it in.
    expenses[2]->setGoalID(goals[0]);
    check("after an expense moved to another goal");
    expenses[5]->setGoalID(std::nullopt);
    check("after an expense left its goal");
    // Expense 0 had no goal until now and carries one of the large amounts, so it changes how the
    // small amounts in goals[1] are rounded.
    expenses[0]->setGoalID(goals[1]);
    check("after an expense joined a goal");
    ctx.deleteObject(expenses[3]);
    check("after a delete");
    Expense *added = Expense::create(ctx);
    added->setAmount(0.3);
    added->setGoalID(goals[2]);
    check("after an insert");
    ctx.deleteObject(expenses[6]);
    ctx.deleteObject(expenses[10]);
    check("after a goal lost its last expenses");
    ASSERT_TRUE(ctx.save());
    check("after a save");
    // All 200 inserts happen before the next read of the sums, so they have to be absorbed
    // together. The single change after them checks that following changes one at a time still
    // works afterwards.
    for (int i = 0; i < 200; ++i) {
        Expense *e = Expense::create(ctx);
        e->setAmount(0.01 * i);
        e->setGoalID(goals[i % 2]);
    }
    check("after more changes than are followed one by one");
    expenses[7]->setAmount(1e-3);
    check("after a change once summed afresh");
}

// Up to one log is stalling, two to four are coasting and five or more accelerating; 40 logs give
// the same state as 7. The logs start on 10 January 2025 and run backwards, so their age does not
// lower the result.
TEST_F(GoalRules, MomentumCountsAtMostSevenLogsOfAnyAge)
{
    const QDateTime yearAgo(QDate(2025, 1, 10), QTime(0, 0));
    const std::vector<std::pair<int, const char *>> cases = {
        {0, "stalling"}, {1, "stalling"}, {2, "coasting"}, {3, "coasting"}, {4, "coasting"},
        {5, "accelerating"}, {7, "accelerating"}, {40, "accelerating"}};
    for (const auto &[count, expected] : cases) {
        // A new goal for each case keeps the logs of earlier cases out of the count.
        Goal *g = goal();
        logs(g, count, yearAgo);
        g->updateMomentum(ctx);
        EXPECT_EQ(g->momentumState(), QString::fromLatin1(expected)) << count;
        // The goal and its logs were still unsaved before the call, so a context without changes
        // shows that updateMomentum saved them along with the new state.
        EXPECT_FALSE(ctx.hasChanges()) << "updateMomentum saves";
    }
}

// An absent date sorts as if it were earlier than any real one: last among logs, which run newest
// first, and first among steps, which run oldest first. Logs and steps are created in the reverse
// of the expected order, so creation order cannot pass by accident.
TEST_F(GoalRules, OrderingsPutAbsentValuesWhereTheRulesSay)
{
    Goal *g = goal();
    Milestone *second = milestone(g, 2);
    Milestone *first = milestone(g, 0);
    Milestone *twin = milestone(g, 2);
    const auto ms = g->sortedMilestones();
    ASSERT_EQ(ms.size(), 3);
    EXPECT_EQ(ms[0], first);
    // Milestones with equal order may come out either way round, so both results are accepted.
    EXPECT_TRUE((ms[1] == second && ms[2] == twin) || (ms[1] == twin && ms[2] == second));

    DailyLog *undated = DailyLog::create(ctx);
    undated->setGoal(g);
    DailyLog *older = DailyLog::create(ctx);
    older->setDate(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    older->setGoal(g);
    DailyLog *newer = DailyLog::create(ctx);
    newer->setDate(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    newer->setGoal(g);
    EXPECT_EQ(g->sortedDailyLogs(), (QList<DailyLog *>{newer, older, undated}));

    Step *late = Step::create(ctx);
    late->setCreatedAt(QDateTime(QDate(2026, 1, 1), QTime(10, 0, 1)));
    late->setMilestone(first);
    Step *early = Step::create(ctx);
    early->setCreatedAt(QDateTime(QDate(2026, 1, 1), QTime(10, 0, 0)));
    early->setMilestone(first);
    Step *timeless = Step::create(ctx);
    timeless->setMilestone(first);
    timeless->setIsCompleted(true);
    EXPECT_EQ(first->sortedSteps(), (QList<Step *>{timeless, early, late}));
    EXPECT_EQ(first->completedStepsCount(), 1);
}

TEST_F(GoalRules, OverdueAndDaysRemainingCountFromNow)
{
    const QDateTime now(QDate(2026, 6, 10), QTime(12, 0));
    ScopedClock clock(now);
    Goal *g = goal();
    EXPECT_FALSE(g->isOverdue());
    EXPECT_EQ(g->daysRemaining(), std::nullopt);

    // One second past the deadline is enough to be overdue, but only while progress is below 1.0;
    // a finished goal is never overdue.
    g->setDeadline(now.addSecs(-1));
    g->setManualProgress(0.99);
    EXPECT_TRUE(g->isOverdue());
    g->setManualProgress(1.0);
    EXPECT_FALSE(g->isOverdue());

    // Days are whole 24-hour spans cut towards zero, not calendar dates. 23 hours ahead is already
    // tomorrow yet gives 0, and 30 hours past gives -1 rather than -2.
    const std::vector<std::pair<qint64, int>> cases = {
        {36 * 3600, 1}, {23 * 3600, 0}, {-12 * 3600, 0}, {-30 * 3600, -1}, {48 * 3600, 2}, {0, 0}};
    for (const auto &[offset, days] : cases) {
        g->setDeadline(now.addSecs(offset));
        EXPECT_EQ(g->daysRemaining(), days) << offset;
    }
    // Across the autumn clock change a calendar day is 25 hours long.
    clock.set(QDateTime(QDate(2026, 10, 24), QTime(12, 0)));
    g->setDeadline(QDateTime(QDate(2026, 10, 25), QTime(12, 0)));
    EXPECT_EQ(g->daysRemaining(), 1);
}

// A page that keeps a goal's days remaining renews them when the count can
// step: that instant must never lie after a real step.
TEST_F(GoalRules, NextDaysRemainingChangeComesNoLaterThanTheCountSteps)
{
    // At 11:00 the first deadline is 49 hours away and reads 2, which can hold only until 12:00,
    // when 48 hours are left. The one on 8 June is 47 hours past and reads -1, until it is 48
    // hours past, also at 12:00.
    const QDateTime now(QDate(2026, 6, 10), QTime(11, 0));
    ScopedClock clock(now);
    Goal *g = goal();
    EXPECT_EQ(g->nextDaysRemainingChange(), std::nullopt);
    const QDateTime deadlines[] = {
        QDateTime(QDate(2026, 6, 12), QTime(12, 0)), QDateTime(QDate(2026, 6, 12), QTime(9, 0)),
        QDateTime(QDate(2026, 6, 10), QTime(18, 0)), QDateTime(QDate(2026, 6, 10), QTime(9, 0)),
        QDateTime(QDate(2026, 6, 8), QTime(12, 0)),  QDateTime(QDate(2027, 1, 1), QTime(0, 0)),
        // Across the autumn clock change.
        QDateTime(QDate(2026, 10, 26), QTime(12, 0)),
    };
    for (const QDateTime &deadline : deadlines) {
        SCOPED_TRACE(deadline.toString(Qt::ISODate).toStdString());
        // The walk below leaves the clock at a later time, so each deadline starts again from the
        // same instant.
        clock.set(now);
        g->setDeadline(deadline);
        const auto next = g->nextDaysRemainingChange();
        ASSERT_TRUE(next);
        ASSERT_GE(*next, now);
        // Walk minute by minute until the next instant: the count holds.
        const int before = *g->daysRemaining();
        for (QDateTime t = now; t < *next; t = t.addSecs(60)) {
            clock.set(t);
            ASSERT_EQ(g->daysRemaining(), before) << t.toString(Qt::ISODate).toStdString();
        }
        // A day later at the latest, the count has moved.
        clock.set(next->addDays(1).addSecs(1));
        // The extra second is needed because a deadline exactly a whole number of days away still
        // reads as that number, as 48 hours reads 2 in the test above.
        EXPECT_NE(g->daysRemaining(), before);
    }
}

// A list of goals reads both figures from one countdown: it must give what
// the goal's own rules give, at any hour around both clock changes (the
// tests run in a zone that has them), for deadlines in the skipped and the
// repeated hour too. The lists count in the system's zone read once; the
// goal's own figures count in local time.
TEST_F(GoalRules, CountdownGivesTheGoalsOwnFiguresAroundClockChanges)
{
    ScopedClock clock(QDateTime(QDate(2026, 6, 10), QTime(12, 0)));
    Goal *g = goal();
    // A goal without a deadline has no countdown at all, rather than one of zero days.
    EXPECT_FALSE(GoalCountdown::of(*g, Clock::now()));

    const qint64 hour = 3600'000;
    // 2026-03-29 02:00 and 2026-10-25 03:00 local are the clock changes.
    const QDateTime spring = QDate(2026, 3, 29).startOfDay();
    const QDateTime autumn = QDate(2026, 10, 25).startOfDay();
    std::vector<QDateTime> nows, deadlines;
    for (const QDateTime &change : {spring, autumn}) {
        // The current times fall 17 minutes past the hour while deadlines shift by multiples of 20
        // minutes, so the gaps between them are rarely whole hours. For negative h the remainder
        // is negative too, which moves those deadlines earlier: h = -50 gives -40 minutes.
        for (qint64 h = -30; h <= 54; h += 5)
            nows.push_back(change.addMSecs(h * hour + 17 * 60'000));
        for (qint64 h = -50; h <= 74; h += 1)
            deadlines.push_back(change.addMSecs(h * hour + (h % 3) * 20 * 60'000));
    }
    // Both of these read 02:30 on the clock, once before and once after it goes back. They are
    // built from elapsed milliseconds since a date and time alone could not say which of the two
    // is meant.
    deadlines.push_back(QDateTime::fromMSecsSinceEpoch(autumn.toMSecsSinceEpoch() + 2 * hour + 30 * 60'000));
    deadlines.push_back(QDateTime::fromMSecsSinceEpoch(autumn.toMSecsSinceEpoch() + 3 * hour + 30 * 60'000));
    deadlines.push_back(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    deadlines.push_back(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
    int compared = 0;
    for (const QDateTime &now : nows) {
        clock.set(now);
        for (const QDateTime &deadline : deadlines) {
            g->setDeadline(deadline);
            const auto countdown = GoalCountdown::of(*g, GoalCountdown::zonedNow(Clock::now()));
            ASSERT_TRUE(countdown);
            const auto days = g->daysRemaining();
            const auto next = g->nextDaysRemainingChange();
            const std::string where = now.toString(Qt::ISODateWithMs).toStdString() + " -> "
                + deadline.toString(Qt::ISODateWithMs).toStdString();
            ASSERT_EQ(countdown->daysRemaining, days) << where;
            ASSERT_EQ(countdown->nextChangeMsecs.has_value(), next.has_value()) << where;
            if (next) {
                ASSERT_EQ(*countdown->nextChangeMsecs, next->toMSecsSinceEpoch()) << where;
            }
            ++compared;
        }
    }
    // Guards against the loops running over too little. There are 34 current times and 254
    // deadlines, so 8636 pairs are compared.
    EXPECT_GT(compared, 4000);
}

} // namespace

// followSteps sets the completed flag to agree with the steps and reports what it changed. It
// receives the time as an argument, so no clock is pinned here.
TEST_F(GoalRules, MilestoneCompletionFollowsItsSteps)
{
    using Change = Milestone::CompletionChange;
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 30));
    // steps, done and wasCompleted set up the milestone; change and completed are what followSteps
    // must return and leave behind.
    struct Case
    {
        const char *name;
        int steps;
        int done;
        bool wasCompleted;
        Change change;
        bool completed;
    };
    const Case cases[] = {
        {"all steps done completes", 3, 3, false, Change::completed, true},
        {"an open step reopens", 4, 3, true, Change::reopened, false},
        {"open stays open", 3, 1, false, Change::none, false},
        {"done stays done", 2, 2, true, Change::none, true},
        // Nothing contradicts a milestone without steps, whichever it is.
        {"no steps keeps complete", 0, 0, true, Change::none, true},
        {"no steps keeps open", 0, 0, false, Change::none, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Milestone *m = milestone(goal());
        steps(m, c.steps, c.done);
        // Lies two days before `now`, so a completion time that was wrongly rewritten would differ
        // from one that was kept.
        const QDateTime before = now.addDays(-2);
        m->setIsCompleted(c.wasCompleted);
        m->setCompletedAt(c.wasCompleted ? std::optional<QDateTime>(before) : std::nullopt);

        EXPECT_EQ(m->followSteps(now), c.change);
        EXPECT_EQ(m->isCompleted(), c.completed);
        // A new completion is stamped with `now`, one that stays complete keeps its earlier time,
        // and an open or reopened milestone has none.
        const std::optional<QDateTime> expectedAt = c.change == Change::completed ? std::optional(now)
            : c.completed ? std::optional(before)
                          : std::nullopt;
        EXPECT_EQ(m->completedAt(), expectedAt);
    }
}
