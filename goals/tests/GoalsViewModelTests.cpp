/*
 * Exercises the goals view model and its active and archived row lists against a store context.
 * Tests add goals and related records through the fixture, build the view model, drive it with the
 * calls a page would make, and compare rows, texts and signals. A view model built after its goals
 * exist can be read at once, but later store edits are announced on the event loop, so tests that
 * watch the lists follow them call settle() or wait before reading. Goal ids travel as the decimal
 * text of the object id. The last test builds no view model and compares the context's figure
 * cache with figures worked out afresh.
 */
#include "goals/GoalFigureCache.h"
#include "goals/GoalsViewModel.h"
#include "model/GoalCountdown.h"
#include "goals/tests/GoalsFixture.h"
#include "tests/Patience.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Collects the titles in row order, so one comparison checks both which goals are listed and how
// they are sorted. It reads titleText, which already holds the fallback for an untitled goal.
QStringList titlesOf(const GoalListModel &model)
{
    QStringList out;
    for (const auto &r : model.rows())
        out.append(r.titleText);
    return out;
}
} // namespace

class GoalsViewModelTest : public GoalsFixture
{
};

// "All" is put first and the remaining names follow by code point, so upper case sorts before
// lower case: "Health" (H is 72) comes before "health" (h is 104). A real category called "All" is
// kept next to the built-in entry, not merged with it.
TEST_F(GoalsViewModelTest, CategoriesListActiveCategoriesOnceInCodePointOrder)
{
    struct Case { const char *name; QList<std::pair<std::optional<QString>, bool>> goals; QStringList expected; };
    // The last case spells one word in two ways, with a single accented letter and with a plain e
    // plus a combining accent. They must merge into one entry, and because QString equality
    // compares code units, the entry must come out in the composed spelling.
    const Case cases[] = {
        {"no goals", {}, {"All"}},
        {"only uncategorised", {{std::nullopt, false}}, {"All"}},
        {"duplicates merge", {{"Health", false}, {"Career", false}, {"Health", false}, {std::nullopt, false}},
         {"All", "Career", "Health"}},
        {"archived never count", {{"Travel", true}, {"Health", false}}, {"All", "Health"}},
        {"case differs", {{"health", false}, {"Health", false}}, {"All", "Health", "health"}},
        {"a category named All", {{"All", false}, {"Zen", false}}, {"All", "All", "Zen"}},
        {"canonical twins", {{QString::fromUtf8("Caf\u00E9"), false}, {QString::fromUtf8("Cafe\u0301"), false}},
         {"All", QString::fromUtf8("Caf\u00E9")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one context, so the goals of the previous case have to go first;
        // otherwise "Career" from the duplicates case would still show up in the later lists.
        for (Goal *g : context().fetch<Goal>())
            context().deleteObject(g);
        for (const auto &[category, archived] : c.goals)
            addGoal(QStringLiteral("g"), category, 0, archived);
        // A new view model for each case reads the store while it is being built, so the
        // categories can be checked without turning the event loop.
        GoalsViewModel vm(&context());
        EXPECT_EQ(vm.categories(), c.expected);
    }
}

// Pins the raw texts as well as the defaults, since the sort order is set and read back as text. A
// text that matches no order leaves the current one in place, and the static parser reports it as
// an empty optional.
TEST_F(GoalsViewModelTest, InitialStateAndSortOrderRawValues)
{
    GoalsViewModel vm(&context());
    EXPECT_EQ(vm.filterCategory(), "All");
    EXPECT_EQ(vm.sortOrder(), "Deadline");
    EXPECT_FALSE(vm.showCreateGoal());
    EXPECT_EQ(GoalsViewModel::sortOrders(), (QStringList{"Deadline", "Priority", "Progress", "Title", "Newest"}));
    vm.setSortOrder("Title");
    EXPECT_EQ(vm.sortOrderValue(), GoalsViewModel::SortOrder::Title);
    // Building from text is exact and case-sensitive.
    vm.setSortOrder("title");
    EXPECT_EQ(vm.sortOrder(), "Title");
    EXPECT_FALSE(GoalsViewModel::sortOrderFromRaw("Newest ").has_value());
}

// Search and chip are combined: a row has to pass both. The third argument of addGoal is the
// goal's age, so a larger number means an older goal and "Newest" lists 0, 1, 2, 3.
TEST_F(GoalsViewModelTest, SearchMatchesTitlesOnlyIgnoringCaseAndChipsMatchCategoryWithFallback)
{
    addGoal(QStringLiteral("Run a marathon"), QStringLiteral("Fitness"), 3);
    addGoal(std::nullopt, QStringLiteral("Career"), 2);
    addGoal(QStringLiteral("Read more"), std::nullopt, 1);
    addGoal(QStringLiteral("Learn piano"), QStringLiteral("Personal"), 0);
    addGoal(QStringLiteral("Run archived"), QStringLiteral("Fitness"), 0, true);
    GoalsViewModel vm(&context());
    vm.setSortOrder("Newest");
    GoalListModel &active = *vm.activeGoals();

    struct Case { const char *search; const char *chip; QStringList expected; };
    // Both filters work on the text shown, not on the stored value. "titled go" finds the goal
    // stored without a title through its fallback "Untitled Goal", and "Personal" finds "Read
    // more", which has no category. "Run archived" matches "RUN" and "Fitness" but stays out, as
    // it is archived.
    const Case cases[] = {
        {"", "All", {"Learn piano", "Read more", "Untitled Goal", "Run a marathon"}},
        {"RUN", "All", {"Run a marathon"}},
        {"titled go", "All", {"Untitled Goal"}},
        {"fitness", "All", {}},  // categories are not searched
        {" ", "All", {"Learn piano", "Read more", "Untitled Goal", "Run a marathon"}},
        {"", "Personal", {"Learn piano", "Read more"}}, // no category reads as Personal
        {"", "Fitness", {"Run a marathon"}},
        {"read", "Personal", {"Read more"}},
        {"", "Gone", {}},
    };
    // The same view model runs through all the cases, so each one also checks that the search and
    // chip of the case before leave nothing behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.search) + " / " + c.chip);
        vm.setSearchText(QString::fromUtf8(c.search));
        vm.setFilterCategory(QString::fromUtf8(c.chip));
        EXPECT_EQ(titlesOf(active), c.expected);
    }
    // The chip is still "Gone" from the last case, so the list stays empty for both checks. The
    // wording therefore depends on whether there is search text, not on the chip.
    vm.setSearchText("zzz");
    EXPECT_EQ(vm.emptyStateText(), "No results");
    vm.setSearchText("");
    EXPECT_EQ(vm.emptyStateText(), "No goals yet");
    // The achieved list ignores search and chip.
    vm.setSearchText("piano");
    vm.setFilterCategory("Career");
    EXPECT_EQ(titlesOf(*vm.archivedGoals()), QStringList{"Run archived"});
}

// By age the goals run d (0), c (1), b (2), a (3), the opposite of the order they are added in.
// This lets the ties show that age decides them and not insertion.
TEST_F(GoalsViewModelTest, SortMenuOrdersTheActiveGoals)
{
    Goal *a = addGoal(QStringLiteral("beta"), {}, 3);
    a->setPriority(1);
    a->setDeadline(Clock::now().addDays(30));
    a->setManualProgress(0.9);
    Goal *b = addGoal(QStringLiteral("Alpha"), {}, 2);
    b->setPriority(3);
    b->setManualProgress(0.1);
    Goal *c = addGoal(QStringLiteral("gamma 10"), {}, 1);
    c->setPriority(2);
    c->setDeadline(Clock::now().addDays(2));
    c->setManualProgress(0.5);
    Goal *d = addGoal(QStringLiteral("gamma 9"), {}, 0);
    d->setPriority(3);
    d->setManualProgress(0.5);
    GoalsViewModel vm(&context());

    struct Case { const char *order; QStringList expected; };
    // Ties are built in on purpose. Priority 3 is shared by "gamma 9" and "Alpha", and progress
    // 0.5 by "gamma 9" and "gamma 10"; the newer goal comes first in both. Title order ignores
    // case, putting "Alpha" before "beta", and compares digits as numbers, putting 9 before 10,
    // where plain text order would put "10" first.
    const Case cases[] = {
        // Goals without a deadline last; ties stay newest first.
        {"Deadline", {"gamma 10", "beta", "gamma 9", "Alpha"}},
        {"Priority", {"gamma 9", "Alpha", "gamma 10", "beta"}},
        {"Progress", {"beta", "gamma 9", "gamma 10", "Alpha"}},
        {"Title", {"Alpha", "beta", "gamma 9", "gamma 10"}},
        {"Newest", {"gamma 9", "gamma 10", "Alpha", "beta"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        vm.setSortOrder(QString::fromUtf8(c.order));
        EXPECT_EQ(titlesOf(*vm.activeGoals()), c.expected);
    }
}

// The first goal leaves title, category and colour empty and has priority 0, so its row shows the
// fallbacks, among them priority 2. The other values are picked so that rounding up would give a
// different figure.
TEST_F(GoalsViewModelTest, RowsCarryTheFiguresOfTheirGoal)
{
    Goal *g = addGoal(std::nullopt, std::nullopt);
    g->setColorHex(std::nullopt);
    g->setPriority(0);
    g->setStreak(5);
    g->setNeedsMoney(true);
    g->setTargetAmount(5000);
    // 36 hours is one and a half days; only whole days count, so the row shows 1.
    g->setDeadline(Clock::now().addSecs(36 * 3600));
    // The expense is tied to the goal by the goal's id, not by an object reference, so the amount
    // saved has to be found through that id.
    Expense *e = Expense::create(context());
    e->setId(QUuid::createUuid());
    e->setGoalID(g->id());
    e->setAmount(1499.99);
    // The arguments after the goal are the number of steps, how many of them are done, and whether
    // the milestone itself is completed. One of the three is flagged as completed, which gives 1
    // of 3 below.
    addMilestone(g, 2, 2, true);
    addMilestone(g, 1, 0);
    addMilestone(g, 0, 0);
    Goal *huge = addGoal(QStringLiteral("huge"), {}, 1);
    huge->setNeedsMoney(true);
    // 1e20 is beyond the largest 64-bit signed integer, about 9.22e18, and converting such a
    // double directly is undefined in C++. The text must show the limit instead.
    huge->setTargetAmount(1e20);
    GoalsViewModel vm(&context());
    vm.setSortOrder("Newest");
    const auto &r = vm.activeGoals()->rows().at(0);
    EXPECT_EQ(r.titleText, "Untitled Goal");
    EXPECT_EQ(r.categoryText, "Personal");
    EXPECT_EQ(r.colorHex, "#8B5CF6");
    EXPECT_EQ(r.priority, 2);
    // Amounts are cut, not rounded: 1499.99 shows as 1499.
    EXPECT_EQ(r.moneyText, "1499/5000");
    EXPECT_EQ(r.completedMilestones, 1);
    EXPECT_EQ(r.milestoneCount, 3);
    EXPECT_TRUE(r.hasDeadline);
    EXPECT_EQ(r.daysRemaining, 1);
    // The percentage comes from the money: 1499.99 / 5000 is 29.9998 %, cut to 29. One milestone
    // out of three would have given 33.
    EXPECT_EQ(r.percent, 29);
    EXPECT_EQ(r.momentum, "coasting");
    // An absurd target must not stop the program.
    EXPECT_EQ(vm.activeGoals()->rows().at(1).moneyText, "0/9223372036854775807");
}

// Both ids are marked hidden, yet only the active list masks its title. The mask is seven bullets
// although "Secret" has six letters, so its length does not follow the title. Masking is applied
// in the display role.
TEST_F(GoalsViewModelTest, HiddenGoalsAreMaskedOnTheActiveTabOnly)
{
    Goal *a = addGoal(QStringLiteral("Secret"));
    Goal *b = addGoal(QStringLiteral("Done secret"), {}, 0, true);
    GoalsViewModel vm(&context());
    vm.setHiddenGoalIds({QString::number(a->objectId()), QString::number(b->objectId())});
    const QModelIndex active = vm.activeGoals()->index(0);
    const QModelIndex archived = vm.archivedGoals()->index(0);
    EXPECT_EQ(active.data(GoalListModel::DisplayTitleRole).toString(), QString(7, QChar(0x2022)));
    EXPECT_EQ(archived.data(GoalListModel::DisplayTitleRole).toString(), "Done secret");
}

// Toggling the selected goal clears the selection, while toggling another goal moves it there
// directly. An empty string stands for no selection.
TEST_F(GoalsViewModelTest, SelectionTogglesAndClosesOnDeleteAndOnAchievedTab)
{
    Goal *a = addGoal(QStringLiteral("A"), {}, 1);
    Goal *b = addGoal(QStringLiteral("B"));
    const QString idA = QString::number(a->objectId());
    const QString idB = QString::number(b->objectId());
    GoalsViewModel vm(&context());
    vm.toggleSelection(idA);
    EXPECT_EQ(vm.selectedGoalId(), idA);
    vm.toggleSelection(idB);
    EXPECT_EQ(vm.selectedGoalId(), idB);
    vm.toggleSelection(idB);
    EXPECT_EQ(vm.selectedGoalId(), "");

    vm.toggleSelection(idA);
    vm.deleteGoal(idB);
    EXPECT_EQ(vm.selectedGoalId(), idA) << "deleting another goal keeps the panel";
    // Switching to the achieved tab drops the selection for good; coming back does not bring it
    // back.
    vm.setShowingArchived(true);
    EXPECT_EQ(vm.selectedGoalId(), "");
    vm.setShowingArchived(false);
    EXPECT_EQ(vm.selectedGoalId(), "");

    vm.selectGoal(idA);
    vm.deleteGoal(idA);
    EXPECT_EQ(vm.selectedGoalId(), "");
}

// The second goal has a milestone and a step of its own, so the counts show that the cascade stops
// at the deleted goal. Four steps exist before the delete, three under "Doomed" and one under
// "Keep", and one must remain.
TEST_F(GoalsViewModelTest, DeleteCascadesToMilestonesStepsLogsAndCheckIns)
{
    Goal *g = addGoal(QStringLiteral("Doomed"));
    Goal *keep = addGoal(QStringLiteral("Keep"));
    addMilestone(g, 3, 1);
    addMilestone(keep, 1, 0);
    DailyLog *log = DailyLog::create(context());
    log->setGoal(g);
    GoalCheckIn *checkIn = GoalCheckIn::create(context());
    checkIn->setGoal(g);
    // Saving first leaves no pending changes, so the hasChanges() check below shows that
    // deleteGoal() itself saved the delete.
    ASSERT_TRUE(context().save());
    GoalsViewModel vm(&context());

    vm.deleteGoal(QString::number(g->objectId()));

    EXPECT_TRUE(g->isDeleted());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(context().count<Goal>(), 1);
    EXPECT_EQ(context().count<Milestone>(), 1);
    EXPECT_EQ(context().count<Step>(), 1);
    EXPECT_EQ(context().count<DailyLog>(), 0);
    EXPECT_EQ(context().count<GoalCheckIn>(), 0);
}

// A failed save does not roll the delete back. The goal stays marked as deleted and the context
// keeps the change pending, so the next successful save completes it.
TEST_F(GoalsViewModelTest, FailedDeleteSaveStaysPendingForTheNextSave)
{
    Goal *g = addGoal(QStringLiteral("Doomed"));
    ASSERT_TRUE(context().save());
    GoalsViewModel vm(&context());
    context().failNextSaveForTesting();
    vm.deleteGoal(QString::number(g->objectId()));
    EXPECT_TRUE(g->isDeleted());
    EXPECT_TRUE(context().hasChanges());
    EXPECT_TRUE(context().save());
    EXPECT_EQ(context().count<Goal>(), 0);
}

// requestAchieve() remembers the goal, and markComplete() or archiveForAchievement() then acts on
// it without being given an id, so the request has to come first. Both archive the goal, but only
// the second asks for the achievement form.
TEST_F(GoalsViewModelTest, AchieveFlowArchivesRestoresAndDeletesForGood)
{
    Goal *g = addGoal(QStringLiteral("Win"));
    const QString id = QString::number(g->objectId());
    GoalsViewModel vm(&context());
    QSignalSpy countSpy(&vm, &GoalsViewModel::archivedCountChanged);
    vm.toggleSelection(id);

    vm.requestAchieve(id);
    EXPECT_TRUE(vm.showAchieveAlert());
    EXPECT_EQ(vm.achieveAlertMessage(), "\"Win\" will be marked as complete.");
    vm.markComplete();
    settle();
    EXPECT_TRUE(g->isArchived());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(vm.activeGoals()->count(), 0);
    EXPECT_EQ(vm.archivedCount(), 1);
    EXPECT_EQ(vm.selectedGoalId(), id) << "archiving keeps the detail panel";
    EXPECT_FALSE(vm.showAddAchievementForGoal());

    vm.restoreGoal(id);
    settle();
    EXPECT_FALSE(g->isArchived());
    EXPECT_EQ(vm.archivedCount(), 0);

    vm.requestAchieve(id);
    vm.archiveForAchievement();
    settle();
    EXPECT_TRUE(vm.showAddAchievementForGoal());
    EXPECT_EQ(vm.goalToAchieveTitle(), "Win");
    vm.deletePermanently(id);
    settle();
    EXPECT_TRUE(g->isDeleted());
    EXPECT_EQ(vm.archivedCount(), 0);
    // The archived count goes 0, 1, 0, 1, 0, which is four changes. The check is a lower bound, so
    // extra notifications are allowed.
    EXPECT_GE(countSpy.count(), 4);
}

// Views keep their scroll position and delegates only if the list is updated row by row. A model
// reset would invalidate the persistent index, so the test follows that index through an insert,
// an edit and a removal.
TEST_F(GoalsViewModelTest, LiveListsFollowStoreChangesWithoutReset)
{
    Goal *a = addGoal(QStringLiteral("A"), QStringLiteral("Health"), 1);
    GoalsViewModel vm(&context());
    vm.setSortOrder("Newest");
    GoalListModel &list = *vm.activeGoals();
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy categories(&vm, &GoalsViewModel::categoriesChanged);
    const QPersistentModelIndex rowA(list.index(0));

    Goal *b = addGoal(QStringLiteral("B"), QStringLiteral("Career"));
    settle();
    EXPECT_EQ(titlesOf(list), (QStringList{"B", "A"}));
    EXPECT_EQ(vm.categories(), (QStringList{"All", "Career", "Health"}));
    EXPECT_GE(categories.count(), 1);

    a->setTitle(QStringLiteral("A2"));
    settle();
    // B is newer and was inserted above, so the index taken at row 0 must have moved to row 1 with
    // its goal.
    EXPECT_EQ(rowA.row(), 1);
    EXPECT_EQ(rowA.data(GoalListModel::TitleRole).toString(), "A2");

    context().deleteObject(b);
    settle();
    EXPECT_EQ(titlesOf(list), QStringList{"A2"});
    EXPECT_TRUE(rowA.isValid());
    EXPECT_EQ(resets.count(), 0);
}

// The chip is not changed when its category disappears, so the list is empty even though "B" is
// still active. Choosing "All" shows it again.
TEST_F(GoalsViewModelTest, FilterOnAVanishedCategoryShowsTheEmptyState)
{
    Goal *a = addGoal(QStringLiteral("A"), QStringLiteral("Travel"));
    addGoal(QStringLiteral("B"), QStringLiteral("Health"));
    GoalsViewModel vm(&context());
    vm.setFilterCategory("Travel");
    a->setIsArchived(true);
    settle();
    EXPECT_FALSE(vm.categories().contains("Travel"));
    EXPECT_EQ(vm.activeGoals()->count(), 0);
    EXPECT_EQ(vm.emptyStateText(), "No goals yet");
    vm.setFilterCategory("All");
    EXPECT_EQ(vm.activeGoals()->count(), 1);
}

// The mode is written to the settings as soon as it is set, so a second view model starts in grid
// mode without any contact with the first.
TEST_F(GoalsViewModelTest, GridModeIsKeptInTheSettings)
{
    GoalsViewModel vm(&context());
    EXPECT_FALSE(vm.isGridMode());
    QSignalSpy spy(&vm, &GoalsViewModel::gridModeChanged);
    vm.setGridMode(true);
    EXPECT_TRUE(UserDefaults::standard().boolValue("goalsViewMode"));
    EXPECT_EQ(spy.count(), 1);
    GoalsViewModel another(&context());
    EXPECT_TRUE(another.isGridMode());
}

// Eleven goals give positions 0 to 10, which is enough to check both the first delay and the one
// at position 10.
TEST_F(GoalsViewModelTest, AppearanceDelayGrowsWithPosition)
{
    for (int i = 0; i < 11; ++i)
        addGoal(QStringLiteral("G%1").arg(i), {}, i);
    GoalsViewModel vm(&context());
    EXPECT_DOUBLE_EQ(vm.activeGoals()->rows().at(0).appearDelay, 0.0);
    EXPECT_DOUBLE_EQ(vm.activeGoals()->rows().at(10).appearDelay, 0.4);
}

TEST_F(GoalsViewModelTest, DeletingAnActiveGoalLogsGoalDeletedEvenWhenTheSaveFails)
{
    Goal *a = addGoal(QStringLiteral("A"));
    Goal *b = addGoal(QStringLiteral("B"));
    Goal *c = addGoal(QStringLiteral("C"), {}, 0, true);
    GoalsViewModel vm(&context());
    // Created after the view model, so it is in place for the three deletes that follow.
    AnalyticsRecorder recorder;

    vm.deleteGoal(QString::number(a->objectId()));
    context().failNextSaveForTesting();
    vm.deleteGoal(QString::number(b->objectId()));
    vm.deletePermanently(QString::number(c->objectId())); // sends nothing

    EXPECT_EQ(recorder.eventNames(), (QStringList{"goal_deleted", "goal_deleted"}));
    EXPECT_TRUE(recorder.events().at(0).parameters.isEmpty());
}

// A page left open must count the days from the present: its figures are
// kept between store changes, so the moment a count steps renews them. Days
// are whole days from now, so the count steps at the deadline's time of day.
TEST_F(GoalsViewModelTest, DaysRemainingFollowTheClockWhileThePageStaysOpen)
{
    // At this time the deadline is two days and 0.3 seconds away, which counts as 2. Moving 400 ms
    // on leaves 0.1 seconds less than two days, which counts as 1.
    m_clock.set(QDateTime(QDate(2025, 3, 10), QTime(11, 59, 59, 700)));
    Goal *g = addGoal(QStringLiteral("Tax return"));
    g->setDeadline(QDateTime(QDate(2025, 3, 12), QTime(12, 0)));
    // Delivers the announcements of the new goal before the view model exists, so that a late
    // store change cannot be what renews the row.
    settle();
    GoalsViewModel vm(&context());
    ASSERT_EQ(vm.activeGoals()->rows().size(), 1);
    EXPECT_EQ(vm.activeGoals()->rows().at(0).daysRemaining, 2);

    m_clock.advance(400);
    // Nothing in the store changes after the clock moves, so the page has to renew the row by
    // itself. The macro keeps the event loop running until the value is right or the time is up.
    QTRY_COMPARE_WITH_TIMEOUT(vm.activeGoals()->rows().at(0).daysRemaining, 1, kPatientMs);
}

// The figures the page keeps between visits are, after any edit of what they
// show and after the day moved on (or the clock went back), the ones a fresh
// reading gives; until then they are reused, not worked out again.
TEST_F(GoalsViewModelTest, KeptFiguresFollowEveryEditAndTheDay)
{
    Goal *savings = addGoal(QStringLiteral("Savings"));
    savings->setNeedsMoney(true);
    savings->setTargetAmount(1000);
    // The extra hour keeps the count away from a step. It reads 3 at first, 2 after the clock
    // moves on one day, and 4 after it is set back two.
    savings->setDeadline(Clock::now().addDays(3).addSecs(3600));
    Goal *cello = addGoal(QStringLiteral("Cello"));
    Milestone *weekly = addMilestone(cello, 2, 1);
    settle();

    // The reference value: worked out directly from the goal on each call, without the cache.
    auto fresh = [&](const Goal &goal) {
        return GoalsViewModel::figuresOf(goal, [](const Goal &g) { return g.amountSaved(); },
                                         GoalCountdown::zonedNow(Clock::now()));
    };
    int worked = 0;
    // follow() comes before figures() so that the cache takes in the current time before it
    // answers. The callback runs only when the cache has nothing usable, so the counter tells
    // reuse from fresh work.
    auto kept = [&](const Goal &goal) {
        const QDateTime now = GoalCountdown::zonedNow(Clock::now());
        GoalFigureCache &cache = GoalFigureCache::of(context());
        cache.follow(context(), now);
        return cache.figures(goal, now, [&](const Goal &g) {
            ++worked;
            return fresh(g);
        });
    };
    EXPECT_EQ(kept(*savings), fresh(*savings));
    EXPECT_EQ(kept(*cello), fresh(*cello));
    EXPECT_EQ(worked, 2);
    (void)kept(*savings);
    (void)kept(*cello);
    EXPECT_EQ(worked, 2) << "a second reading with nothing changed reuses the figures";

    struct Case
    {
        const char *name;
        std::function<void()> edit;
    };
    // The edits add up, as all cases share the two goals. The expense brings "Savings" to 250 of
    // 1000, and the clock cases change only the days remaining.
    const Case cases[] = {
        {"a goal renamed", [&] { savings->setTitle(QStringLiteral("Rainy day")); }},
        {"a milestone completed", [&] { weekly->setIsCompleted(true); }},
        {"a step done", [&] { weekly->sortedSteps().at(1)->setIsCompleted(true); }},
        {"an expense towards a goal",
         [&] {
             Expense *e = Expense::create(context());
             e->setId(QUuid::createUuid());
             e->setGoalID(savings->id());
             e->setAmount(250);
         }},
        {"the day moved on", [&] { m_clock.advance(24 * 3600 * 1000); }},
        {"the clock set back", [&] { m_clock.advance(-2 * 24 * 3600 * 1000); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both readings are copies, so they keep the old figures for the last check after the
        // cache has renewed its own.
        const GoalListModel::Row savingsBefore = kept(*savings);
        const GoalListModel::Row celloBefore = kept(*cello);
        // No settle() follows, so the cache must notice the edit before the event loop has turned.
        c.edit();
        EXPECT_EQ(kept(*savings), fresh(*savings));
        EXPECT_EQ(kept(*cello), fresh(*cello));
        // Each edit changes a figure shown, so a stale reading would fail above.
        EXPECT_TRUE(kept(*savings) != savingsBefore || kept(*cello) != celloBefore);
    }
}
