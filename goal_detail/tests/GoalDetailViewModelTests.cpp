/*
 * Checks the goal page's view model on an in-memory store, without a window. The fixture creates
 * and saves a goal, hands it to the view model and collects the work it wants done later, so that
 * a test decides when a confetti burst ends. Tests change milestones, steps, frequency and
 * progress mainly through the view model, then compare the stored objects with the rows and texts
 * meant for the page. The clock stands still until a test advances it, which makes completion
 * times exact. Where hasChanges() is expected to be false, the call under test must have saved its
 * own work. The last test drives the list model alone and watches its signals.
 */
#include "goal_detail/AddMilestoneDraft.h"
#include "goal_detail/GoalDetailViewModel.h"
#include "model/DailyLog.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "model/StoreModel.h"
#include "platform/Clock.h"
#include "platform/store/ObjectContext.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// The zone is named so that the moment is the same whatever zone the machine is set to.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30), QTimeZone("Europe/Berlin"));

// An in-memory store with one goal, a pinned clock and a hand-run scheduler.
class GoalDetailFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SqliteStore::Options options;
        options.inMemory = true;
        OpenedObjectStore opened = openObjectStore(storeModel(), options);
        // A fatal failure in SetUp also keeps the test body from running, so no test goes on with
        // a null context.
        ASSERT_TRUE(opened.context);
        m_context = std::move(opened.context);
        m_goal = Goal::create(*m_context);
        m_goal->setId(QUuid::createUuid());
        m_goal->setTitle(QStringLiteral("Run a marathon"));
        m_goal->setCreatedAt(kNow);
        m_context->save();
        vm = std::make_unique<GoalDetailViewModel>(m_context.get());
        // Stores the delay and the work instead of starting a timer. Nothing in the list runs
        // until a test calls it, so showConfetti stays on for as long as the test needs.
        vm->setScheduler([this](int ms, std::function<void()> work) { scheduled.push_back({ms, std::move(work)}); });
        vm->setGoal(m_goal);
    }

    // Adds a milestone through the view model with one checkbox step per title. The frequency text
    // serves both as the milestone's title and, converted, as its schedule, so by default the
    // title is "Weekly" too.
    Milestone *milestoneWith(const QStringList &stepTitles, const QString &frequency = QStringLiteral("Weekly"))
    {
        QList<PendingStep> steps;
        for (const QString &t : stepTitles)
            steps.append(PendingStep{QUuid::createUuid(), t, StepInputType::Checkbox});
        return vm->addMilestone(frequency, fromRawValue<MilestoneFrequency>(frequency), steps);
    }

    // Writes one log a day going back from kNow: with n = 5, today and the four days before. Logs
    // already there stay, so a caller that wants an exact number deletes them first.
    void addDailyLogs(int n)
    {
        for (int i = 0; i < n; ++i) {
            DailyLog *log = DailyLog::create(*m_context);
            log->setDate(kNow.addDays(-i));
            log->setGoal(m_goal);
        }
        m_context->save();
    }

    struct Work { int ms; std::function<void()> run; };
    ScopedClock clock{kNow};
    // Declared before vm because members are destroyed in reverse order: the view model, which was
    // given a plain pointer to this context, has to go first.
    std::unique_ptr<ObjectContext> m_context;
    Goal *m_goal = nullptr;
    std::unique_ptr<GoalDetailViewModel> vm;
    std::vector<Work> scheduled;
};

} // namespace

// Only a title with no characters at all is skipped; a single space counts as a title. Creation
// times follow the position in the pending list, not the number of steps stored, so the third
// draft is stamped kNow + 2 s although it becomes the second step.
TEST_F(GoalDetailFixture, AddMilestoneCreatesStepsInListOrderSkippingEmptyTitles)
{
    QList<PendingStep> pending{
        {QUuid::createUuid(), QStringLiteral("Buy shoes"), StepInputType::Checkbox},
        {QUuid::createUuid(), QString(), StepInputType::Checkbox},
        {QUuid::createUuid(), QStringLiteral(" "), StepInputType::InputField},
    };
    Milestone *m = vm->addMilestone(QStringLiteral("Daily"), MilestoneFrequency::daily, pending);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m_context->hasChanges());
    EXPECT_EQ(m->title(), QStringLiteral("Daily"));
    EXPECT_EQ(m->frequency(), QStringLiteral("Daily"));
    EXPECT_EQ(m->order(), 0);
    EXPECT_FALSE(m->isCompleted());
    EXPECT_EQ(m->createdAt(), kNow);
    EXPECT_FALSE(m->dueDate().has_value());

    const QList<Step *> steps = m->sortedSteps();
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0]->title(), QStringLiteral("Buy shoes"));
    EXPECT_EQ(steps[0]->inputType(), QStringLiteral("Complete"));
    EXPECT_EQ(steps[0]->createdAt(), kNow);
    EXPECT_EQ(steps[1]->title(), QStringLiteral(" ")); // stored untrimmed
    EXPECT_EQ(steps[1]->inputType(), QStringLiteral("Write a note"));
    EXPECT_EQ(steps[1]->createdAt(), kNow.addSecs(2)); // the empty draft used up +1
    for (const Step *s : steps) {
        EXPECT_EQ(s->priority(), 2);
        EXPECT_FALSE(s->isCompleted());
        EXPECT_FALSE(s->isRecurring());
    }

    // Without a frequency the milestone keeps its title and stores no schedule, and an empty list
    // of drafts is accepted.
    Milestone *bare = vm->addMilestone(QStringLiteral("Plain"), std::nullopt, {});
    EXPECT_FALSE(bare->frequency().has_value());
    EXPECT_TRUE(bare->steps().isEmpty());
}

// The fault: the count of milestones repeats an order still in use after a
// deletion, so two cards shared a place.
TEST_F(GoalDetailFixture, NewMilestoneGoesAfterEveryExistingOneEvenAfterDeletions)
{
    Milestone *a = milestoneWith({});
    Milestone *b = milestoneWith({});
    Milestone *c = milestoneWith({});
    EXPECT_EQ(QList<qint16>({a->order(), b->order(), c->order()}), QList<qint16>({0, 1, 2}));
    vm->deleteMilestone(a);
    Milestone *d = milestoneWith({});
    // With a gone, b and c still hold 1 and 2. The count of milestones would give 2, which is
    // taken, while one more than the highest order gives 3.
    EXPECT_EQ(d->order(), 3);
    EXPECT_EQ(m_goal->sortedMilestones().last(), d);
}

TEST_F(GoalDetailFixture, AddStepStoresItsValuesAndNoEmptyNotes)
{
    Milestone *m = milestoneWith({});
    struct Case { std::optional<QString> notes; std::optional<QString> stored; };
    // The middle case is an empty string but not a null one, so it shows that emptiness decides:
    // it is stored as no notes, just like a missing value.
    for (const Case &c : {Case{std::nullopt, std::nullopt}, Case{QString(""), std::nullopt},
                          Case{QString("why"), QString("why")}}) {
        Step *s = vm->addStep(m, QStringLiteral("x"), c.notes, 3, StepInputType::InputField);
        EXPECT_EQ(s->notes(), c.stored);
        EXPECT_EQ(s->priority(), 3);
        EXPECT_EQ(s->inputType(), QStringLiteral("Write a note"));
        EXPECT_EQ(s->milestone(), m);
    }
    EXPECT_FALSE(m_context->hasChanges());
}

TEST_F(GoalDetailFixture, CompletingTheLastStepCompletesTheMilestoneWithConfetti)
{
    Milestone *m = milestoneWith({"a", "b"});
    const QList<Step *> steps = m->sortedSteps();
    // Counts both switches of the flag, on at the completion and off at the reset, hence the 2 at
    // the end.
    QSignalSpy confetti(vm.get(), &GoalDetailViewModel::showConfettiChanged);

    vm->toggleStep(steps[0]);
    EXPECT_TRUE(steps[0]->isCompleted());
    EXPECT_EQ(steps[0]->completedAt(), kNow);
    EXPECT_FALSE(m->isCompleted());
    EXPECT_FALSE(vm->showConfetti());
    EXPECT_TRUE(scheduled.empty());

    // Moves on a minute so that the milestone's completion time can be told from the first step's:
    // it has to be the moment of the last tick, kNow + 60 s.
    clock.advance(60'000);
    vm->toggleStep(steps[1]);
    EXPECT_TRUE(m->isCompleted());
    EXPECT_EQ(m->completedAt(), kNow.addSecs(60));
    EXPECT_TRUE(vm->showConfetti());
    // The first tick left the list empty, so this single entry belongs to the completion. It
    // carries the delay after which the burst should end.
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].ms, 3000);
    EXPECT_DOUBLE_EQ(vm->progress(), 1.0);
    EXPECT_EQ(vm->percentText(), "100%");
    EXPECT_FALSE(m_context->hasChanges());

    scheduled[0].run();
    EXPECT_FALSE(vm->showConfetti());
    EXPECT_EQ(confetti.count(), 2);
}

// The fault: reopening a step left its milestone complete while it showed 2/3.
TEST_F(GoalDetailFixture, ReopeningAStepReopensItsMilestone)
{
    Milestone *m = milestoneWith({"a", "b", "c"});
    for (Step *s : m->sortedSteps())
        vm->toggleStep(s);
    ASSERT_TRUE(m->isCompleted());
    // Drops the reset left by the first completion, so that the count of 1 at the end stands for
    // the second one alone.
    scheduled.clear();

    Step *last = m->sortedSteps().last();
    vm->toggleStep(last);
    EXPECT_FALSE(last->isCompleted());
    EXPECT_FALSE(last->completedAt().has_value());
    EXPECT_FALSE(m->isCompleted());
    // The old completion time has to be cleared along with the flag, or a reopened milestone would
    // still carry a date.
    EXPECT_FALSE(m->completedAt().has_value());
    const auto row = vm->milestones()->rows().first();
    EXPECT_EQ(row.countText, "2/3");
    EXPECT_FALSE(row.isCompleted);

    // Finishing it again is a new completion, with its own confetti.
    clock.advance(5000);
    vm->toggleStep(last);
    EXPECT_TRUE(m->isCompleted());
    EXPECT_EQ(m->completedAt(), kNow.addSecs(5));
    EXPECT_EQ(scheduled.size(), 1u);
}

// The faults: an open step added to a finished milestone left it struck
// through at 3/4, and deleting the last open step left it open at 3/3.
TEST_F(GoalDetailFixture, AddingAndDeletingStepsKeepsTheMilestoneInStepWithThem)
{
    Milestone *m = milestoneWith({"a", "b", "c"});
    for (Step *s : m->sortedSteps())
        vm->toggleStep(s);
    ASSERT_TRUE(m->isCompleted());
    // Running the work, not merely clearing the list, turns showConfetti off. Otherwise the check
    // further down that a deletion starts no burst would fail on this earlier one.
    for (const Work &w : scheduled)
        w.run(); // the burst of that completion is over
    scheduled.clear();

    clock.advance(60'000);
    Step *added = vm->addStep(m, QStringLiteral("d"), std::nullopt, 2, StepInputType::Checkbox);
    EXPECT_FALSE(m->isCompleted());
    EXPECT_FALSE(m->completedAt().has_value());
    auto row = vm->milestones()->rows().first();
    EXPECT_EQ(row.countText, "3/4");
    EXPECT_FALSE(row.isCompleted);
    EXPECT_FALSE(m_context->hasChanges());

    // Deleting the one open step finishes it again, without a burst: the
    // user ticked nothing.
    clock.advance(60'000);
    vm->deleteStep(added);
    EXPECT_TRUE(m->isCompleted());
    // Two advances of 60 s make 120: the milestone takes the time of the deletion that finished
    // it, not that of its first completion at kNow.
    EXPECT_EQ(m->completedAt(), kNow.addSecs(120));
    // row is a copy, so it has to be read again after each change.
    row = vm->milestones()->rows().first();
    EXPECT_EQ(row.countText, "3/3");
    EXPECT_TRUE(row.isCompleted);
    EXPECT_FALSE(vm->showConfetti());
    EXPECT_TRUE(scheduled.empty());
    EXPECT_FALSE(m_context->hasChanges());

    // Deleting a done step of an open milestone leaves it open while a step
    // is still open; deleting every step leaves its state alone.
    Milestone *open = milestoneWith({"x", "y"});
    vm->toggleStep(open->sortedSteps().first());
    // Takes out the ticked x, which leaves y open at 0/1. The next deletion empties the milestone,
    // and having no open step left does not count as finishing it.
    vm->deleteStep(open->sortedSteps().first());
    EXPECT_FALSE(open->isCompleted());
    vm->deleteStep(open->sortedSteps().first());
    EXPECT_FALSE(open->isCompleted());
    EXPECT_TRUE(scheduled.empty());
}

// Completes a second milestone while the first one's burst is still showing. Both resets are
// queued, the earlier one already ends the confetti, and the later one finds it off and leaves it
// so.
TEST_F(GoalDetailFixture, EachCompletionQueuesItsOwnConfettiReset)
{
    Milestone *one = milestoneWith({"a"});
    Milestone *two = milestoneWith({"b"});
    vm->toggleStep(one->sortedSteps().first()); // a one-step milestone completes at once
    vm->toggleStep(two->sortedSteps().first());
    EXPECT_TRUE(one->isCompleted());
    EXPECT_TRUE(two->isCompleted());
    ASSERT_EQ(scheduled.size(), 2u);
    scheduled[0].run(); // the first reset ends the burst; none is postponed
    EXPECT_FALSE(vm->showConfetti());
    scheduled[1].run();
    EXPECT_FALSE(vm->showConfetti());
}

// The cases sit on both sides of each border: 1 log is still stalling and 2 is coasting, 4 is
// still coasting and 5 is accelerating.
TEST_F(GoalDetailFixture, TogglingUpdatesMomentumFromDailyLogs)
{
    struct Case { int logs; const char *state; };
    for (const Case &c : {Case{0, "stalling"}, Case{1, "stalling"}, Case{2, "coasting"}, Case{4, "coasting"},
                          Case{5, "accelerating"}, Case{9, "accelerating"}}) {
        // Clears the logs of the case before; left in place they would pile up, to 7 by the case
        // that means to have 4.
        for (DailyLog *log : m_goal->dailyLogs())
            m_context->deleteObject(log);
        addDailyLogs(c.logs);
        // Each case needs a step of its own to tick, since the momentum is read after a toggle and
        // not after the logs are added.
        Milestone *m = milestoneWith({"a"});
        vm->toggleStep(m->sortedSteps().first());
        EXPECT_EQ(m_goal->momentumState(), QString(c.state)) << c.logs << " logs";
        EXPECT_EQ(vm->momentum(), QString(c.state));
    }
}

// The fault: adding 0.05 repeatedly drifts (0.39999999999999997 after eight
// presses) and the truncated percentage showed 39 %, 44 %, 49 % …
TEST_F(GoalDetailFixture, ManualProgressMovesInExactTwentieths)
{
    for (int i = 1; i <= 20; ++i) {
        vm->adjustManualProgress(+0.05);
        // Compares doubles exactly on purpose: each press has to land on the very value of i /
        // 20.0, so an error too small to see still fails here.
        EXPECT_EQ(m_goal->manualProgress(), i / 20.0) << i;
        EXPECT_EQ(vm->percentText(), QString::number(i * 5) + "%");
    }
    // One press more at either end changes nothing: progress stays at 1.0 here and at 0.0 after
    // the way down.
    vm->adjustManualProgress(+0.05);
    EXPECT_EQ(m_goal->manualProgress(), 1.0);
    for (int i = 19; i >= 0; --i) {
        vm->adjustManualProgress(-0.05);
        EXPECT_EQ(m_goal->manualProgress(), i / 20.0) << i;
        EXPECT_EQ(vm->percentText(), QString::number(i * 5) + "%");
    }
    vm->adjustManualProgress(-0.05);
    EXPECT_EQ(m_goal->manualProgress(), 0.0);

    struct Case { double start; double delta; double expected; };
    // Starts that are off the grid. 0.98 + 0.05 passes 1 and is held there, and 0.02 - 0.05 is
    // held at 0. From 0.33 the sums 0.38 and 0.28 go to the nearest twentieth, 0.4 and 0.3, so a
    // press also brings the value back onto the grid.
    for (const Case &c : {Case{0.98, 0.05, 1.0}, Case{0.02, -0.05, 0.0}, Case{0.33, 0.05, 0.4},
                          Case{0.33, -0.05, 0.3}}) {
        m_goal->setManualProgress(c.start);
        vm->adjustManualProgress(c.delta);
        EXPECT_EQ(m_goal->manualProgress(), c.expected) << c.start << " " << c.delta;
    }
    EXPECT_FALSE(m_context->hasChanges());
}

TEST_F(GoalDetailFixture, FrequencyDeletionAndCardRows)
{
    Milestone *m = milestoneWith({"a", "b", "c"});
    // milestoneWith titled it "Weekly"; a different title lets the checks below tell a label taken
    // from the frequency from one taken from the title.
    m->setTitle(QStringLiteral("Training plan"));
    vm->toggleStep(m->sortedSteps().first());
    vm->toggleStep(m->sortedSteps().at(1));

    struct Case { std::optional<QString> stored; QString label; QString frequency; };
    // The stored text has to match a known frequency exactly, case included. "weekly" is treated
    // like no frequency at all: the label falls back to the title and the row's frequency is
    // empty.
    for (const Case &c : {Case{QString("Weekly"), "Weekly", "Weekly"},
                          Case{QString("weekly"), "Training plan", ""},
                          Case{std::nullopt, "Training plan", ""}}) {
        m->setFrequency(c.stored);
        // The frequency was written straight to the milestone, past the view model; this call goes
        // through it before the rows are read. The second toggle at the end of the loop folds the
        // card again for the next case.
        vm->toggleExpanded(QString::number(m->objectId()));
        const auto row = vm->milestones()->rows().first();
        EXPECT_EQ(row.label, c.label);
        EXPECT_EQ(row.frequency, c.frequency);
        EXPECT_EQ(row.title, "Training plan");
        EXPECT_EQ(row.countText, "2/3");
        EXPECT_DOUBLE_EQ(row.progress, 2.0 / 3.0);
        vm->toggleExpanded(QString::number(m->objectId()));
    }

    vm->setFrequency(MilestoneFrequency::monthly, m);
    EXPECT_EQ(m->frequency(), QStringLiteral("Monthly"));
    // An empty text clears the schedule instead of being stored as one.
    vm->setFrequencyOf(QString::number(m->objectId()), QString());
    EXPECT_FALSE(m->frequency().has_value());

    // Keeps the step pointers from before the deletions, so that each can still be asked
    // afterwards whether it was deleted.
    const QList<Step *> steps = m->steps();
    vm->deleteStepById(QString::number(steps.first()->objectId()));
    EXPECT_TRUE(steps.first()->isDeleted());
    // Deleting the milestone takes its two remaining steps with it; the first was already deleted
    // on its own.
    vm->deleteMilestone(m);
    EXPECT_TRUE(m->isDeleted());
    for (Step *s : steps)
        EXPECT_TRUE(s->isDeleted());
    EXPECT_EQ(vm->milestones()->rowCount(), 0);
    EXPECT_EQ(m_context->count<Step>(), 0);
}

// Takes the draft through the sheet's own order: choose a frequency, go on to the steps, then
// open, name and confirm one. The chosen frequency becomes the milestone's title as well as its
// schedule.
TEST_F(GoalDetailFixture, DraftFromTheSheetBecomesAMilestone)
{
    AddMilestoneDraft draft;
    draft.toggleFrequency(QStringLiteral("Bi-Yearly"));
    draft.continueToSteps();
    draft.addPendingStep();
    draft.setDraftTitle(QStringLiteral("Check in with coach"));
    draft.confirmPendingStep();
    draft.addPendingStep(); // left open and empty: dropped
    vm->addMilestoneFromDraft(&draft);

    const QList<Milestone *> ms = m_goal->sortedMilestones();
    ASSERT_EQ(ms.size(), 1);
    EXPECT_EQ(ms[0]->title(), QStringLiteral("Bi-Yearly"));
    EXPECT_EQ(ms[0]->frequency(), QStringLiteral("Bi-Yearly"));
    ASSERT_EQ(ms[0]->steps().size(), 1);
    EXPECT_EQ(ms[0]->steps()[0]->title(), QStringLiteral("Check in with coach"));
    EXPECT_TRUE(vm->hasSteps());
}

// Cards keep their delegates (and their animations) across refreshes: a
// change inside a milestone is a row change, not a reset of the list.
TEST(MilestoneListModel, RefreshesByIdWithoutResetting)
{
    // Sets only the id and the count, leaving the other fields at their defaults, so two rows with
    // the same id can differ in nothing but the count.
    auto row = [](const char *id, const char *count = "0/0") {
        MilestoneListModel::Row r;
        r.milestoneId = QString::fromLatin1(id);
        r.countText = QString::fromLatin1(count);
        return r;
    };
    MilestoneListModel model;
    // Filled before the spies are attached, so the signals of this first fill are not counted.
    model.setRows({row("1"), row("2"), row("3")});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.setRows({row("1"), row("2", "1/2"), row("3")});
    EXPECT_EQ(changed.count(), 1);
    // The first argument of dataChanged is the top left index; row 1 is the milestone whose count
    // went from 0/0 to 1/2.
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);

    model.setRows({row("1"), row("3")});
    ASSERT_EQ(removed.count(), 1);
    // Argument 0 is the parent index and argument 1 the first row affected, here the place that
    // "2" held. The insertion below is read the same way: "4" arrives at row 2, behind "1" and
    // "3".
    EXPECT_EQ(removed.first().at(1).toInt(), 1);

    model.setRows({row("1"), row("3"), row("4")});
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 2);

    model.setRows({row("4"), row("1")}); // a reorder still ends equal
    QStringList ids;
    for (const auto &r : model.rows())
        ids << r.milestoneId;
    EXPECT_EQ(ids, (QStringList{"4", "1"}));
    // Covers every update since the spies were attached, the reorder included.
    EXPECT_EQ(resets.count(), 0);
}
