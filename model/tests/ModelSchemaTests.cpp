/*
 * Checks that the entities, their default values and their delete rules hold when records are
 * written to a SQLite file and read back. Every call to open() builds a new controller on the same
 * path in the test's temporary directory, so a later one reads what reached the disk and not
 * objects still in memory. Where a test reloads after a plain round trip, the first controller is
 * saved and then destroyed at the end of its scope before the next opens.
 */
#include "model/Entities.h"
#include "model/PersistenceController.h"
#include "model/StoreModel.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

class ModelSchema : public ::testing::Test
{
protected:
    // Deleted with the fixture. The controllers are locals of the test bodies, so they are gone
    // before their directory is.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Pellmoor.sqlite")); }
    std::unique_ptr<PersistenceController> open() { return std::make_unique<PersistenceController>(path()); }
};

// The count and the names work together: a removed or renamed entity fails its lookup, and an
// added one fails the count.
TEST_F(ModelSchema, TheModelHasTheTwentyTwoEntities)
{
    EXPECT_EQ(storeModel().entities().size(), 22u);
    for (const char *name : {"Goal", "Milestone", "Step", "DailyLog", "GoalCheckIn", "Achievement",
                             "AchievementCategory", "CalendarTask", "CalendarSubtask", "TaskCategory", "Expense",
                             "ExpenseMonth", "Income", "BankAccount", "CreditCard", "Bill", "Subscription",
                             "Investment", "InvestmentTranche", "PriceHistory", "CashReserve", "LinkItem"})
        EXPECT_NE(storeModel().entity(name), nullptr) << name;
}

// Optional attributes that were never set come back absent, while plain flags and numbers come
// back as false and zero.
TEST_F(ModelSchema, AGoalWithoutOptionalValuesReadsTheirDefaultsAfterAReload)
{
    const QUuid id = QUuid::createUuid();
    {
        auto pc = open();
        Goal *g = Goal::create(*pc->viewContext());
        g->setId(id);
        g->setTitle(QStringLiteral("Run"));
        g->setPriority(2);
        g->setMomentumState(QStringLiteral("coasting"));
        g->setCreatedAt(QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
        pc->save();
        // The result of save() is not looked at here, so a context without pending changes is the
        // sign that the write went through.
        EXPECT_FALSE(pc->viewContext()->hasChanges());
    }
    auto pc = open();
    const auto goals = pc->viewContext()->fetch<Goal>();
    ASSERT_EQ(goals.size(), 1);
    const Goal *g = goals[0];
    EXPECT_EQ(g->id(), id);
    EXPECT_FALSE(g->deadline().has_value());
    EXPECT_FALSE(g->notes().has_value());
    EXPECT_FALSE(g->needsMoney());
    EXPECT_EQ(g->targetAmount(), 0.0);
    EXPECT_EQ(g->manualProgress(), 0.0);
    EXPECT_EQ(g->createdAt(), QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
}

// ORDER and DESC are SQL keywords, and a column with such a name breaks a statement unless it is
// quoted.
TEST_F(ModelSchema, KeywordNamedAttributesRoundTrip)
{
    {
        auto pc = open();
        auto *ctx = pc->viewContext();
        Milestone *m = Milestone::create(*ctx);
        m->setOrder(4);
        Achievement *a = Achievement::create(*ctx);
        a->setDesc(QStringLiteral("first 10k"));
        Investment *i = Investment::create(*ctx);
        i->setType(QStringLiteral("legacy"));
        pc->save();
    }
    auto pc = open();
    EXPECT_EQ(pc->viewContext()->fetch<Milestone>()[0]->order(), 4);
    EXPECT_EQ(pc->viewContext()->fetch<Achievement>()[0]->desc(), QStringLiteral("first 10k"));
    EXPECT_EQ(pc->viewContext()->fetch<Investment>()[0]->type(), QStringLiteral("legacy"));
}

TEST_F(ModelSchema, DeleteRulesFollowTheModel)
{
    auto pc = open();
    auto *ctx = pc->viewContext();
    const QUuid goalId = QUuid::createUuid();
    Goal *goal = Goal::create(*ctx);
    goal->setId(goalId);
    Milestone *m1 = Milestone::create(*ctx);
    Milestone *m2 = Milestone::create(*ctx);
    m1->setGoal(goal);
    m2->setGoal(goal);
    // The inverse is visible before any save.
    EXPECT_EQ(goal->sortedMilestones().size(), 2);
    QList<Step *> steps;
    // Steps 0 and 2 belong to m1 and step 1 to m2, so m1 still has a step after one of its steps
    // is deleted.
    for (Milestone *m : {m1, m2, m1}) {
        Step *s = Step::create(*ctx);
        s->setMilestone(m);
        steps.append(s);
    }
    DailyLog *log = DailyLog::create(*ctx);
    log->setGoal(goal);
    // Refers to the goal by id only. No delete rule follows such a reference, so the expense must
    // outlive the goal.
    Expense *saving = Expense::create(*ctx);
    saving->setGoalID(goalId);
    saving->setAmount(20);
    AchievementCategory *cat = AchievementCategory::create(*ctx);
    Achievement *win = Achievement::create(*ctx);
    win->setCategory(cat);
    CalendarTask *task = CalendarTask::create(*ctx);
    CalendarSubtask *sub = CalendarSubtask::create(*ctx);
    sub->setTask(task);
    TaskCategory *taskCat = TaskCategory::create(*ctx);
    task->setCategory(taskCat);
    pc->save();

    // Deleting a child leaves its parent in place and drops out of the parent's list at once,
    // before any save.
    ctx->deleteObject(steps[0]);
    EXPECT_FALSE(m1->isDeleted());
    EXPECT_EQ(m1->steps(), QList<Step *>{steps[2]});
    ctx->deleteObject(win);
    EXPECT_FALSE(cat->isDeleted());
    EXPECT_TRUE(cat->achievements().isEmpty());
    // The category goes before the task so that the task is still there to show its reference
    // cleared. Deleting the task afterwards takes its subtask along.
    ctx->deleteObject(taskCat);
    EXPECT_FALSE(task->isDeleted());
    EXPECT_EQ(task->category(), nullptr);
    ctx->deleteObject(task);
    EXPECT_TRUE(sub->isDeleted());
    // The delete runs through two levels, from the goal to its milestones and log, and from the
    // milestones to their remaining steps.
    ctx->deleteObject(goal);
    for (Record *r : std::initializer_list<Record *>{m1, m2, steps[1], steps[2], log})
        EXPECT_TRUE(r->isDeleted());
    EXPECT_FALSE(saving->isDeleted());
    pc->save();

    // A second controller reads the file itself, which shows that the cascaded deletes were
    // written and not just marked in the first context.
    auto again = open();
    auto *c2 = again->viewContext();
    EXPECT_EQ(c2->count<Goal>(), 0);
    EXPECT_EQ(c2->count<Milestone>(), 0);
    EXPECT_EQ(c2->count<Step>(), 0);
    EXPECT_EQ(c2->count<DailyLog>(), 0);
    EXPECT_EQ(c2->count<CalendarSubtask>(), 0);
    EXPECT_EQ(c2->count<AchievementCategory>(), 1);
    const auto expenses = c2->fetch<Expense>();
    ASSERT_EQ(expenses.size(), 1);
    // The id is kept although its goal no longer exists; deleting a goal does not clear it.
    EXPECT_EQ(expenses[0]->goalID(), goalId);
}

TEST_F(ModelSchema, ModelOnlyRowsAndDanglingIdsSurvive)
{
    // No CreditCard row has this id. It must be stored and read back as it is, not dropped for
    // lacking a target.
    const QUuid missingCard = QUuid::createUuid();
    {
        auto pc = open();
        auto *ctx = pc->viewContext();
        Expense *e = Expense::create(*ctx);
        e->setCreditCardID(missingCard);
        pc->save();
    }
    // Rows written by some other tool into the model-only tables.
    sqlite3 *db = nullptr;
    // Opened only after the controller above has been destroyed. Each insert names just a column
    // or two, so the reload also has to cope with rows whose other columns were never filled.
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO GoalCheckIn (progress) VALUES ('half');"
                           "INSERT INTO ExpenseMonth (month, year) VALUES (3, 2026);"
                           "INSERT INTO InvestmentTranche (units) VALUES (2.5);"
                           "INSERT INTO PriceHistory (price) VALUES (101.0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        auto pc = open();
        auto *ctx = pc->viewContext();
        EXPECT_EQ(ctx->fetch<Expense>()[0]->creditCardID(), missingCard);
        EXPECT_EQ(ctx->fetch<GoalCheckIn>()[0]->progress(), QStringLiteral("half"));
        // Gives the save something to write, because the point is that saving one entity leaves
        // the rows in the other tables alone.
        Goal::create(*ctx);
        pc->save();
    }
    auto pc = open();
    auto *ctx = pc->viewContext();
    EXPECT_EQ(ctx->fetch<ExpenseMonth>()[0]->year(), 2026);
    EXPECT_EQ(ctx->fetch<InvestmentTranche>()[0]->units(), 2.5);
    EXPECT_EQ(ctx->fetch<PriceHistory>()[0]->price(), 101.0);
    EXPECT_EQ(ctx->count<GoalCheckIn>(), 1);
}

} // namespace
