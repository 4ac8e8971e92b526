// The view models of the dashboard, the check-in, the journal and its log
// sheet, and the wins timeline, over an in-memory store with the event loop.

#include "progress/tests/ProgressFixture.h"

#include "model/AchievementCategory.h"
#include "progress/AchievementsViewModel.h"
#include "progress/AddLogForm.h"
#include "progress/DailyCheckInViewModel.h"
#include "progress/DailyLogViewModel.h"
#include "progress/DashboardViewModel.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace {

// Checks the progress view models against the fixture's store: a test creates goals, logs or wins,
// drives a view model built on the same context, then compares what its models and getters show.
// The helpers below flatten a model into a string list in row order, so one comparison covers both
// content and sorting. Changes made directly on a goal after its view model exists need this
// function before the models are read: it processes the context's pending changes first, then the
// Qt events, so events posted by the first step are delivered by the second.
void settle(ObjectContext &context)
{
    context.processPendingChanges();
    QCoreApplication::processEvents();
}

// Values are compared as text, so a boolean field reads "true" or "false". A field the row lacks
// gives an empty string rather than an error, which shows up as a mismatch in the expected list.
QStringList column(const KeyedRowsModel &model, const char *field)
{
    QStringList out;
    for (const QVariantMap &row : model.rows())
        out << row.value(QString::fromLatin1(field)).toString();
    return out;
}

QStringList titles(const GoalListModel &model)
{
    QStringList out;
    for (const GoalListModel::Row &row : model.rows())
        out << row.titleText;
    return out;
}

} // namespace

// The figures wait for the next time the page comes into view; the cards
// follow the store at once.
TEST_F(ProgressFixture, DashboardFiguresWaitForARefreshWhileTheCardsFollowTheStore)
{
    // Full progress makes this the one completed goal counted after the refresh further down.
    goal("Run", 2, 4)->setManualProgress(1.0);
    DashboardViewModel vm(&context());
    EXPECT_EQ(vm.totalGoals(), 1);
    EXPECT_EQ(vm.streakText(), QStringLiteral("4d"));
    EXPECT_TRUE(vm.hasGoals());

    Goal *read = goal("Read", 1, 9);
    settle(context());
    EXPECT_EQ(titles(*vm.goals()), (QStringList{"Read", "Run"}));
    EXPECT_EQ(vm.totalGoals(), 1) << "figures change only on refresh";
    EXPECT_EQ(vm.currentStreak(), 4);

    vm.refreshStats();
    EXPECT_EQ(vm.totalGoals(), 2);
    EXPECT_EQ(vm.completedGoals(), 1);
    EXPECT_EQ(vm.currentStreak(), 9);

    read->setIsArchived(true);
    for (Goal *g : context().fetch<Goal>())
        g->setIsArchived(true);
    settle(context());
    // Archiving reaches hasGoals and the cards through the store, while totalGoals still says 2
    // because refreshStats has not run again.
    EXPECT_FALSE(vm.hasGoals()) << "the first-goal prompt comes back at once";
    EXPECT_EQ(vm.goals()->count(), 0);
    EXPECT_EQ(vm.totalGoals(), 2);
}

TEST_F(ProgressFixture, DashboardGridShowsTheSixNewestVisibleGoalsHiddenOnesStillCount)
{
    QList<Goal *> goals;
    for (int i = 0; i < 8; ++i)
        goals << goal(QStringLiteral("G%1").arg(i), i); // G0 is the newest
    DashboardViewModel vm(&context());
    EXPECT_EQ(titles(*vm.goals()), (QStringList{"G0", "G1", "G2", "G3", "G4", "G5"}));
    EXPECT_DOUBLE_EQ(vm.goals()->rows().at(1).appearDelay, 0.27);

    // Hiding the two newest must pull G6 and G7 in, so hidden goals are left out before the limit
    // of six is applied. The other way round only G2 to G5 would remain.
    vm.setHiddenGoalIds({QString::number(goals.at(0)->objectId()), QString::number(goals.at(1)->objectId())});
    EXPECT_EQ(titles(*vm.goals()), (QStringList{"G2", "G3", "G4", "G5", "G6", "G7"}));
    vm.refreshStats();
    EXPECT_EQ(vm.totalGoals(), 8);

    QStringList all;
    for (const Goal *g : goals)
        all << QString::number(g->objectId());
    vm.setHiddenGoalIds(all);
    EXPECT_EQ(vm.goals()->count(), 0);
    EXPECT_TRUE(vm.hasGoals()) << "all hidden: the section stays, the prompt does not come";
}

// One goal is ticked and one is ticked and unticked, so completing must write a log and raise the
// streak for the first alone. The archived goal is never offered.
TEST_F(ProgressFixture, CheckInTicksTogglesAndCompletes)
{
    Goal *run = goal("Run", 2, 1);
    Goal *read = goal("Read", 1);
    goal("Archived", 0, 0, true);
    DailyCheckInViewModel vm(&context());
    EXPECT_EQ(column(*vm.goals(), "title"), (QStringList{"Read", "Run"}));
    EXPECT_EQ(vm.dateText(), QStringLiteral("Tuesday, March 10, 2026"));

    const QString runKey = QString::number(run->objectId());
    const QString readKey = QString::number(read->objectId());
    vm.toggleGoal(readKey);
    vm.toggleGoal(readKey); // ticked and unticked again: nothing for it
    vm.toggleGoal(runKey);
    EXPECT_EQ(column(*vm.goals(), "ticked"), (QStringList{"false", "true"}));
    vm.setMoodScore(1);
    vm.setEnergyScore(2);
    // The 9 is dropped, not clamped to the nearest valid score, so the label still belongs to the
    // 2 set before it.
    vm.setEnergyScore(9); // out of range: ignored
    EXPECT_EQ(vm.energyLabel(), QStringLiteral("Low"));

    // A spy records only signals emitted after it is built, so it has to exist before the check-in
    // is completed.
    QSignalSpy finished(&vm, &DailyCheckInViewModel::finished);
    vm.completeCheckIn();
    EXPECT_EQ(finished.count(), 1);
    // ASSERT stops the test here if no log was written, because first() on an empty list is not
    // allowed.
    ASSERT_EQ(run->dailyLogs().size(), 1);
    // No productivity score is entered. With mood 1 and energy 2 the log must carry 1, so a mean
    // of 1.5 rounded up to 2 would fail.
    EXPECT_EQ(run->dailyLogs().first()->productivityScore(), 1);
    EXPECT_EQ(run->streak(), 2);
    EXPECT_TRUE(read->dailyLogs().isEmpty());
    EXPECT_EQ(read->streak(), 0);
}

TEST_F(ProgressFixture, CheckInSkipWritesNothing)
{
    Goal *run = goal("Run", 0, 3);
    // Saving the new goal first leaves the context without changes, so the last check can only
    // fail on something the skip did.
    context().save();
    DailyCheckInViewModel vm(&context());
    vm.toggleGoal(QString::number(run->objectId()));
    vm.setNotes(QStringLiteral("skipped anyway"));
    QSignalSpy finished(&vm, &DailyCheckInViewModel::finished);
    vm.skipCheckIn();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(context().count<DailyLog>(), 0);
    EXPECT_EQ(run->streak(), 3);
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(ProgressFixture, JournalReadsTheSelectedDayDeletesAndKeepsTheSelection)
{
    Goal *run = goal("Run");
    run->setColorHex(QStringLiteral("#22C55E"));
    log(run, at(2026, 3, 10, 0, 0), at(2026, 3, 10, 8, 0));
    // A log without a goal is titled "General". Both logs belong to March 10, and this one,
    // created at 9:00 against 8:00, is listed first.
    DailyLog *later = log(nullptr, at(2026, 3, 10, 0, 0), at(2026, 3, 10, 9, 0));
    later->setMoodScore(3);
    later->setEnergyScore(3);
    log(run, at(2026, 3, 8, 0, 0), at(2026, 3, 8, 9, 0));
    DailyLogViewModel vm(&context());
    EXPECT_EQ(column(*vm.todayLogModel(), "title"), (QStringList{"General", "Run"}));
    EXPECT_EQ(column(*vm.todayLogModel(), "moodEmoji").first(), QStringLiteral("\U0001F60A"));
    EXPECT_EQ(column(*vm.todayLogModel(), "energyEmoji").first(), QStringLiteral("\u2728"));
    EXPECT_EQ(vm.entryCountText(), QStringLiteral("2 entries"));
    EXPECT_EQ(vm.days()->count(), 30);
    EXPECT_EQ(column(*vm.days(), "selected").indexOf("true"), 0);
    EXPECT_EQ(column(*vm.days(), "weekdayText").first(), QStringLiteral("TUE"));
    EXPECT_EQ(column(*vm.days(), "dayText").first(), QStringLiteral("10 Mar"));
    // Day 0 is today and the index counts backwards: March 10 has logs, March 9 none, March 8 one.
    EXPECT_EQ(column(*vm.days(), "hasLogs").mid(0, 3), (QStringList{"true", "false", "true"}));

    vm.fetchLogs(at(2026, 3, 8));
    EXPECT_EQ(vm.entryCountText(), QStringLiteral("1 entries")) << "the word stays plural";
    EXPECT_EQ(vm.selectedDate(), Clock::now()) << "fetching another day keeps the selection";

    // Unlike fetchLogs, this moves the selection: index 2 is March 10 minus two days.
    vm.selectDay(2);
    EXPECT_EQ(vm.headerDateText(), QStringLiteral("Sunday, Mar 8"));
    EXPECT_EQ(column(*vm.days(), "selected").indexOf("true"), 2);
    // This was the only log of March 8, so its day marker must clear too. The last check shows
    // that the deletion is already saved.
    vm.deleteLog(vm.todayLogModel()->rows().first().value("key").toString());
    EXPECT_EQ(vm.entryCountText(), QStringLiteral("0 entries"));
    EXPECT_EQ(column(*vm.days(), "hasLogs").at(2), QStringLiteral("false"));
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(ProgressFixture, LogSheetWritesForTheShownDayAndFollowsTheGoals)
{
    DailyLogViewModel journal(&context());
    AddLogForm empty;
    empty.setViewModel(&journal);
    // With no goal in the store there is nothing to log against, so saving is refused and returns
    // null.
    EXPECT_FALSE(empty.canSave());
    EXPECT_EQ(empty.saveEntry(), nullptr);

    goal("Old", 3);
    Goal *newest = goal("Newest", 1);
    goal("Put away", 0, 0, true);
    // The day is chosen in the journal, not in the form: index 3 is March 7, which the saved entry
    // must carry as its date, while its creation time stays the current one.
    journal.selectDay(3);
    AddLogForm form;
    form.setViewModel(&journal);
    EXPECT_EQ(column(*form.goals(), "title"), (QStringList{"Newest", "Old"}));
    EXPECT_EQ(form.selectedGoalKey(), QString::number(newest->objectId()));
    form.setSelectedGoalKey(QString()); // cannot be cleared
    EXPECT_TRUE(form.canSave());
    form.setProductivityScore(5);

    DailyLog *log = form.saveEntry();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->date(), at(2026, 3, 7, 0, 0));
    EXPECT_EQ(log->createdAt(), Clock::now());
    // Mood and energy were never set on the form, so both come out at its default of 3.
    EXPECT_EQ(log->moodScore(), 3);
    EXPECT_EQ(log->energyScore(), 3);
    EXPECT_EQ(log->productivityScore(), 5);
    // Notes left blank are stored as absent, not as an empty string.
    EXPECT_FALSE(log->notes().has_value());
    EXPECT_EQ(column(*journal.todayLogModel(), "title"), QStringList{"Newest"}) << "listed for that day at once";

    // The chosen goal archived elsewhere gives way to the newest one left.
    newest->setIsArchived(true);
    settle(context());
    EXPECT_EQ(column(*form.goals(), "title"), QStringList{"Old"});
    // indexOf gives -1 for an unknown key, so 0 proves the selection moved to "Old", the only row
    // left.
    EXPECT_EQ(form.goals()->indexOf(form.selectedGoalKey()), 0);
}

TEST_F(ProgressFixture, WinsTimelineRowsGroupByYearAndDeleteInPlace)
{
    AchievementsViewModel vm(&context());
    // Its missing name is what makes the row of "a" read "Other" below, while hasCategory is still
    // true.
    auto *category = AchievementCategory::create(context()); // without a name
    auto win = [this](const char *title, const QDateTime &date) {
        Achievement *a = Achievement::create(context());
        a->setTitle(QString::fromLatin1(title));
        a->setDate(date);
        return a;
    };
    win("a", at(2025, 5, 1))->setCategory(category);
    win("b", at(2023, 5, 1));
    win("c", at(2025, 1, 1));
    Achievement *untitled = Achievement::create(context());
    untitled->setDate(at(2026, 1, 2));
    vm.save();

    // The reference is read again after the deletion, so the same model object has to be updated
    // rather than replaced.
    KeyedRowsModel &rows = *vm.timeline();
    EXPECT_EQ(column(rows, "title"), (QStringList{"Untitled", "a", "c", "b"}));
    EXPECT_EQ(column(rows, "year"), (QStringList{"2026", "2025", "2025", "2023"}));
    // A row opens a year when the row above has another one: "c" follows "a" within 2025 and is
    // the only false.
    EXPECT_EQ(column(rows, "firstOfYear"), (QStringList{"true", "true", "false", "true"}));
    EXPECT_EQ(column(rows, "emoji").first(), QStringLiteral("\U0001F3C6"));
    EXPECT_EQ(column(rows, "categoryText").at(1), QStringLiteral("Other"));
    EXPECT_EQ(column(rows, "hasCategory"), (QStringList{"false", "true", "false", "false"}));
    EXPECT_EQ(column(*vm.recent(), "isLast"), (QStringList{"false", "false", "false", "true"}));

    // Row 3 is "b", the only win of 2023, so that year disappears with it.
    vm.deleteAchievement(rows.rows().at(3).value("key").toString());
    EXPECT_EQ(column(rows, "year"), (QStringList{"2026", "2025", "2025"}));
    EXPECT_EQ(vm.achievementCount(), 3);
    EXPECT_FALSE(context().hasChanges());
}
