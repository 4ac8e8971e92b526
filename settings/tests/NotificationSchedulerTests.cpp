/*
 * Checks how goals are sorted by deadline, turned into one notification request per reminder time
 * and group, and kept in step with the notification centre. The static functions of the scheduler
 * are called directly on goals from the in-memory store. The other tests start a reschedule, wait
 * for remindersReplaced, and then read what the fake centre holds as pending. Because the centre
 * answers on its own thread, a check that follows a removal or a save first waits for its answers
 * and then runs this thread's event loop.
 */
#include "settings/NotificationScheduler.h"
#include "settings/SettingsRules.h"
#include "settings/tests/SettingsFixture.h"
#include "tests/Patience.h"

#include <QSignalSpy>
#include <QThread>

namespace {

// Keeps the order of the requests, so comparing the result with a list checks their sequence as
// well as their presence.
QStringList identifiers(const QList<NotificationRequest> &requests)
{
    QStringList ids;
    for (const auto &r : requests)
        ids.append(r.identifier);
    return ids;
}

} // namespace

class SchedulerTest : public SettingsFixture
{
protected:
    // Reschedules and waits until the answer, given on the fake centre's own
    // thread, has been worked off on this one.
    void reschedule(const QList<QDateTime> &times)
    {
        // The spy is connected before the call, so the signal cannot slip past between the two.
        QSignalSpy done(&scheduler, &NotificationScheduler::remindersReplaced);
        scheduler.rescheduleDeadlineReminders(times, &context());
        // A timeout returns from this helper only; the failure is recorded, but the calling test
        // runs on.
        ASSERT_TRUE(done.wait(kPatientMs));
    }

    // The scheduler is built from the centre, so the centre has to be declared first: members are
    // constructed in this order and destroyed in the reverse one.
    FakeNotificationCenter center;
    NotificationScheduler scheduler{center};
};

// Both ends of the window count as upcoming. With now at 14 January 12:00, a deadline at 21
// January 12:00 is still in and one at 12:00:01 is out. Being finished takes a goal off the
// overdue list only; an unarchived one at full progress that is due in three days is still listed
// as upcoming.
TEST_F(SchedulerTest, GoalsFallIntoOverdueAndUpcomingAtTheWindowEdges)
{
    const QDateTime n = now();
    struct Case
    {
        const char *name;
        std::optional<QDateTime> deadline;
        double progress;
        bool archived;
        const char *expected; // "overdue", "upcoming" or ""
    };
    const Case cases[] = {
        {"passed, unfinished", n.addSecs(-1), 0.5, false, "overdue"},
        {"passed, finished", n.addDays(-2), 1.0, false, ""},
        {"exactly now", n, 0, false, "upcoming"},
        {"exactly a week ahead", n.addDays(7), 0, false, "upcoming"},
        {"a second past the week", n.addDays(7).addSecs(1), 0, false, ""},
        {"finished, in the window", n.addDays(3), 1.0, false, "upcoming"},
        {"archived and overdue", n.addDays(-1), 0, true, ""},
        {"no deadline", std::nullopt, 0, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Goal *goal = addGoal(QString::fromLatin1(c.name), c.deadline, c.progress);
        goal->setIsArchived(c.archived);
        const auto goals = NotificationScheduler::fetchDeadlineGoals(context(), n);
        const QString in = goals.overdue.contains(goal) ? "overdue" : goals.upcoming.contains(goal) ? "upcoming" : "";
        EXPECT_EQ(in, QString::fromLatin1(c.expected));
        // Leaves the store without this goal, so each case is judged with only its own goal
        // present.
        context().deleteObject(goal);
    }
}

TEST_F(SchedulerTest, TheWeekIsSevenCalendarDaysAcrossADaylightSavingChange)
{
    // 25 March 2026 12:00 CET; a week later is 1 April 12:00 CEST, only 167
    // hours on.
    const QDateTime before = at(2026, 3, 25);
    // Noon on 1 April is seven calendar days after noon on 25 March, which puts the goal on the
    // inclusive end of the window.
    Goal *goal = addGoal(QStringLiteral("Spring"), at(2026, 4, 1));
    const auto goals = NotificationScheduler::fetchDeadlineGoals(context(), before);
    EXPECT_TRUE(goals.upcoming.contains(goal));
}

TEST_F(SchedulerTest, BodiesListFiveTitlesThenCountTheRest)
{
    QList<Goal *> goals;
    for (const char *t : {"A", "B", "C", "D", "E", "F", "G"})
        goals.append(addGoal(QString::fromLatin1(t)));
    // These pointers are const and do not fit into a QList<Goal *>, so the two goals are fetched
    // back below as mutable ones.
    const Goal *untitled = addGoal(std::nullopt);
    const Goal *empty = addGoal(QString());
    Q_UNUSED(untitled)
    Q_UNUSED(empty)
    EXPECT_EQ(NotificationScheduler::reminderBody(goals.mid(0, 5)), "A, B, C, D, E");
    EXPECT_EQ(NotificationScheduler::reminderBody(goals.mid(0, 6)), "A, B, C, D, E +1 more");
    // Seven goals: five are named and the remaining two are only counted.
    EXPECT_EQ(NotificationScheduler::reminderBody(goals), "A, B, C, D, E +2 more");
    // The checks below rely on the fetch returning the goals as they were created: missing[0] has
    // no title, missing[1] has an empty one.
    const QList<Goal *> missing = context().fetch<Goal>([](const Goal *g) { return !g->title() || g->title()->isEmpty(); });
    EXPECT_EQ(NotificationScheduler::reminderBody({goals[0], goals[1], missing[0]}), "A, B, Untitled Goal");
    // Only an absent title gets the fallback. An empty one is joined as it is, which leaves the
    // separator at the end.
    EXPECT_EQ(NotificationScheduler::reminderBody({goals[0], missing[1]}), "A, ");
    EXPECT_EQ(NotificationScheduler::reminderBody({}), "");
}

TEST_F(SchedulerTest, RequestsPerTimeCarryIndexTitlesAndDailyTriggers)
{
    const QList<Goal *> overdue{addGoal(QStringLiteral("A")), addGoal(QStringLiteral("B")), addGoal(std::nullopt)};
    QList<Goal *> upcoming;
    for (int i = 0; i < 8; ++i)
        upcoming.append(addGoal(QStringLiteral("U%1").arg(i)));
    // The second time lies on an earlier date, yet keeps index 1: the index is the position in the
    // list, and the date plays no part. The 45 seconds of the first time do not reach its trigger.
    const QList<QDateTime> times{at(2026, 1, 3, 8, 30, 45), at(2025, 6, 1, 18, 0)};
    const auto requests = NotificationScheduler::buildReminderRequests(times, overdue, upcoming);
    // Fatal, because the checks below index into the four requests. For each time the overdue
    // request comes before the upcoming one.
    ASSERT_EQ(identifiers(requests),
              (QStringList{"deadline-overdue-0", "deadline-upcoming-0", "deadline-overdue-1", "deadline-upcoming-1"}));
    EXPECT_EQ(requests[0].title, "Overdue Goals (3)");
    EXPECT_EQ(requests[0].body, "A, B, Untitled Goal");
    EXPECT_EQ(requests[1].title, "Deadlines in 7 days (8)");
    EXPECT_EQ(requests[1].body, "U0, U1, U2, U3, U4 +3 more");
    EXPECT_EQ(requests[0].trigger, (DailyTrigger{8, 30, 0, true}));
    EXPECT_EQ(requests[3].trigger, (DailyTrigger{18, 0, 0, true}));
    EXPECT_TRUE(requests[0].playsDefaultSound);

    // A group without goals gives no request at all, rather than one with an empty body.
    EXPECT_EQ(identifiers(NotificationScheduler::buildReminderRequests(times, overdue, {})),
              (QStringList{"deadline-overdue-0", "deadline-overdue-1"}));
    EXPECT_TRUE(NotificationScheduler::buildReminderRequests({}, overdue, upcoming).isEmpty());
    EXPECT_TRUE(NotificationScheduler::buildReminderRequests(times, {}, {}).isEmpty());
}

TEST_F(SchedulerTest, RescheduleReplacesOnlyOwnRequestsAndWorksOnTheMainThread)
{
    // A request under a foreign identifier, which has to survive every reschedule below.
    center.add({QStringLiteral("calendar-task-1"), QStringLiteral("Other"), QString(), true, {7, 0, 0, true}});
    addGoal(QStringLiteral("Late"), now().addDays(-1));
    addGoal(QStringLiteral("Soon"), now().addDays(2));

    // Four times and two filled groups make eight requests. 10:00 comes last in the list and so
    // gets index 3, although it is the second earliest.
    reschedule({at(2026, 1, 1, 9), at(2026, 1, 1, 13), at(2026, 1, 1, 18), at(2026, 1, 1, 10)});
    EXPECT_EQ(identifiers(center.pending()),
              (QStringList{"calendar-task-1", "deadline-overdue-0", "deadline-upcoming-0", "deadline-overdue-1",
                           "deadline-upcoming-1", "deadline-overdue-2", "deadline-upcoming-2", "deadline-overdue-3",
                           "deadline-upcoming-3"}));

    // Fewer times, and the upcoming goal gone: what is left over goes too.
    for (Goal *g : context().fetch<Goal>([](const Goal *g) { return g->title() == QStringLiteral("Soon"); }))
        context().deleteObject(g);
    // Two times and one group leave two requests. The old ones with index 2 and 3, and those for
    // the upcoming group, have no successor to overwrite them, so they must be removed explicitly.
    reschedule({at(2026, 1, 1, 9), at(2026, 1, 1, 13)});
    EXPECT_EQ(identifiers(center.pending()), (QStringList{"calendar-task-1", "deadline-overdue-0", "deadline-overdue-1"}));

    // No times, or no goal with a deadline: nothing of ours stays.
    reschedule({});
    EXPECT_EQ(identifiers(center.pending()), QStringList{"calendar-task-1"});
}

TEST_F(SchedulerTest, TurningOffRemovesOwnRequestsAndWinsOverAnEarlierReschedule)
{
    addGoal(QStringLiteral("Late"), now().addDays(-1));
    reschedule({at(2026, 1, 1, 9)});
    ASSERT_EQ(center.pending().size(), 1);

    QSignalSpy done(&scheduler, &NotificationScheduler::remindersReplaced);
    // No event loop runs between this call and the removal, so the centre's answer to the
    // reschedule is worked off here only after reminders were turned off. The second time would
    // show up as a new identifier if that answer still added its requests.
    scheduler.rescheduleDeadlineReminders({at(2026, 1, 1, 9), at(2026, 1, 1, 10)}, &context());
    scheduler.removeDeadlineReminders();
    ASSERT_TRUE(done.wait(kPatientMs));
    // The signal alone does not end the test: outstanding answers, and whatever they queued for
    // this thread, are worked off first, so that a late addition would be seen.
    center.waitForAnswers();
    QCoreApplication::processEvents();
    EXPECT_TRUE(center.pending().isEmpty());
}

TEST_F(SchedulerTest, AFailedAdditionIsIgnored)
{
    addGoal(QStringLiteral("Late"), now().addDays(-1));
    center.setAddError(QStringLiteral("not allowed"));
    // The helper also requires remindersReplaced, so a refused addition must not keep the
    // scheduler from finishing.
    reschedule({at(2026, 1, 1, 9)});
    EXPECT_TRUE(center.pending().isEmpty());
}

TEST_F(SchedulerTest, RemindersFollowTheGoalsUntilTurnedOff)
{
    Goal *soon = addGoal(QStringLiteral("Soon"), now().addDays(2));
    // Saved before the scheduler is given the context, so the first watched save carries only its
    // own change.
    ASSERT_TRUE(context().save());
    reschedule({at(2026, 1, 1, 9), at(2026, 1, 1, 18)});
    const auto bodies = [&] {
        QStringList out;
        for (const NotificationRequest &r : center.pending())
            out.append(r.identifier + QStringLiteral(": ") + r.body);
        return out;
    };
    ASSERT_EQ(bodies(), (QStringList{"deadline-upcoming-0: Soon", "deadline-upcoming-1: Soon"}));

    // Each save that touches the goals reschedules with the same two times,
    // once however many records it carries.
    const auto saveAndWait = [&](const std::function<void()> &change) {
        // Connected before the change, so it counts every signal the save leads to.
        QSignalSpy done(&scheduler, &NotificationScheduler::remindersReplaced);
        change();
        EXPECT_TRUE(context().save());
        EXPECT_TRUE(done.wait(kPatientMs));
        center.waitForAnswers();
        QCoreApplication::processEvents();
        // Counted only after the events are drained; a second reschedule caused by the same save
        // would make it two.
        EXPECT_EQ(done.size(), 1);
    };
    Goal *late = nullptr;
    saveAndWait([&] { late = addGoal(QStringLiteral("Late"), now().addDays(-1)); });
    EXPECT_EQ(bodies(), (QStringList{"deadline-overdue-0: Late", "deadline-upcoming-0: Soon", "deadline-overdue-1: Late",
                                     "deadline-upcoming-1: Soon"}));
    saveAndWait([&] { soon->setTitle(QStringLiteral("Sooner")); });
    EXPECT_EQ(bodies().at(1), QStringLiteral("deadline-upcoming-0: Sooner"));
    // Finishing the late goal through its steps takes it off the overdue list.
    saveAndWait([&] { addStep(addMilestone(late, QStringLiteral("M"), 0), QStringLiteral("S"), now(), true); });
    // The goal's manual progress is still 0 and its milestone is not marked completed; its single
    // step being done is enough.
    EXPECT_EQ(bodies(), (QStringList{"deadline-upcoming-0: Sooner", "deadline-upcoming-1: Sooner"}));
    saveAndWait([&] { soon->setIsArchived(true); });
    EXPECT_TRUE(center.pending().isEmpty());
    saveAndWait([&] { soon->setIsArchived(false); });
    EXPECT_EQ(center.pending().size(), 2);
    saveAndWait([&] { context().deleteObject(soon); });
    // The late goal is still in the store, but it is finished, so neither group has a goal left.
    EXPECT_TRUE(center.pending().isEmpty());

    // A reset of the goal data, which bypasses the objects, is followed too.
    saveAndWait([&] { addGoal(QStringLiteral("Again"), now().addDays(1)); });
    ASSERT_EQ(center.pending().size(), 2);
    {
        // The reset is not followed by a save here, so it needs its own spy instead of
        // saveAndWait.
        QSignalSpy done(&scheduler, &NotificationScheduler::remindersReplaced);
        ASSERT_TRUE(SettingsRules::resetGoalData(context()));
        ASSERT_TRUE(done.wait(kPatientMs));
    }
    EXPECT_TRUE(center.pending().isEmpty());

    // Turned off: no save brings them back.
    scheduler.removeDeadlineReminders();
    center.waitForAnswers();
    QCoreApplication::processEvents();
    QSignalSpy done(&scheduler, &NotificationScheduler::remindersReplaced);
    addGoal(QStringLiteral("Quiet"), now().addDays(1));
    ASSERT_TRUE(context().save());
    // With no signal to expect, the loop runs, the centre is waited for and the loop runs again: a
    // reschedule still queued by the save would start in the first pass and have its answer
    // handled in the second.
    QCoreApplication::processEvents();
    center.waitForAnswers();
    QCoreApplication::processEvents();
    EXPECT_TRUE(center.pending().isEmpty());
}
