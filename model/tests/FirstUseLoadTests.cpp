#include "model/Entities.h"
#include "model/PersistenceController.h"
#include "model/StoreModel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

// The expenses and what hangs on them are read on first use rather than when
// the store opens. These tests reopen a store written beforehand, so that the
// group is really unread when each case begins.
namespace {

class FirstUseLoad : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QUuid goalId = QUuid::createUuid();
    QUuid otherGoalId = QUuid::createUuid();
    // Amounts whose sum depends on the order they are added in.
    const QList<double> amounts = {0.1, 1e16, 0.2, -1e16, 0.3, 0.7};

    QString path() const { return dir.filePath(QStringLiteral("Pellmoor.sqlite")); }

    void SetUp() override
    {
        PersistenceController pc(path());
        ASSERT_TRUE(pc.isOpen());
        ObjectContext &ctx = *pc.viewContext();
        Goal *goal = Goal::create(ctx);
        goal->setId(goalId);
        goal->setTitle(QStringLiteral("House"));
        ExpenseMonth *month = ExpenseMonth::create(ctx);
        month->setMonth(3);
        for (qsizetype i = 0; i < amounts.size(); ++i) {
            Expense *e = Expense::create(ctx);
            e->setTitle(QStringLiteral("Expense %1").arg(i));
            e->setAmount(amounts[i]);
            e->setGoalID(i % 3 == 2 ? otherGoalId : goalId);
            e->setMonth(month);
        }
        Expense::create(ctx)->setAmount(99); // on no goal
        Income::create(ctx)->setMonth(month);
        pc.save();
    }

    static bool loaded(const ObjectContext &ctx, const EntityDescription &e) { return ctx.isLoaded(e); }
};

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(FirstUseGroups, TheExpensesWaitTogetherWithEveryEntityRelatedToThem)
{
    const ObjectModel &model = storeModel();
    const int expense = Expense::entityDescription().index;
    std::vector<int> expected = {expense, ExpenseMonth::entityDescription().index, Income::entityDescription().index};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(model.firstUseGroup(expense), expected);
    EXPECT_EQ(model.firstUseGroup(Income::entityDescription().index), expected);
    for (const EntityDescription *e : model.entities()) {
        const bool inGroup = std::find(expected.begin(), expected.end(), e->index) != expected.end();
        EXPECT_EQ(model.loadsOnFirstUse(e->index), inGroup) << e->name.constData();
    }
}

TEST_F(FirstUseLoad, MoneySavedIsAnsweredWithoutReadingAndMatchesTheReadRecordsBitForBit)
{
    PersistenceController pc(path());
    ObjectContext &ctx = *pc.viewContext();
    EXPECT_FALSE(loaded(ctx, Expense::entityDescription()));
    EXPECT_TRUE(loaded(ctx, Goal::entityDescription()));

    const QHash<QUuid, double> fromStore = Goal::amountsSaved(ctx);
    EXPECT_FALSE(loaded(ctx, Expense::entityDescription()));
    Goal *goal = ctx.fetch<Goal>().constFirst();
    EXPECT_TRUE(sameBits(goal->amountSaved(), fromStore.value(goalId)));

    double inOrder = 0;
    for (qsizetype i = 0; i < amounts.size(); ++i)
        if (i % 3 != 2)
            inOrder += amounts[i];
    EXPECT_TRUE(sameBits(fromStore.value(goalId), inOrder));
    EXPECT_EQ(fromStore.size(), 2);

    // Reading the records changes nothing a caller saw.
    ASSERT_EQ(ctx.count<Expense>(), amounts.size() + 1);
    EXPECT_TRUE(loaded(ctx, ExpenseMonth::entityDescription()));
    EXPECT_TRUE(loaded(ctx, Income::entityDescription()));
    double fromRecords = 0;
    for (const Expense *e : ctx.fetch<Expense>())
        if (e->goalID() == goalId)
            fromRecords += e->amount();
    EXPECT_TRUE(sameBits(fromRecords, fromStore.value(goalId)));
    EXPECT_TRUE(sameBits(goal->amountSaved(), fromStore.value(goalId)));

    // And from here on the sums follow pending changes.
    Expense::create(ctx)->setGoalID(goalId);
    ctx.fetch<Expense>().constLast()->setAmount(5);
    EXPECT_TRUE(sameBits(goal->amountSaved(), fromRecords + 5));
}

TEST_F(FirstUseLoad, FirstUseReadsTheWholeGroupInRowOrderWithItsLinksAndStableIdentity)
{
    PersistenceController pc(path());
    ObjectContext &ctx = *pc.viewContext();
    // Asking for the months reads the expenses too, so their lists are whole.
    const QList<ExpenseMonth *> months = ctx.fetch<ExpenseMonth>();
    ASSERT_EQ(months.size(), 1);
    EXPECT_TRUE(loaded(ctx, Expense::entityDescription()));
    ASSERT_EQ(months[0]->expenses().size(), amounts.size()); // the one on no goal has no month either
    ASSERT_EQ(months[0]->incomes().size(), 1);

    const QList<Expense *> expenses = ctx.fetch<Expense>();
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        EXPECT_EQ(expenses[i]->title(), QStringLiteral("Expense %1").arg(i));
        EXPECT_EQ(expenses[i]->month(), months[0]);
    }
    EXPECT_EQ(ctx.objectWithId<Expense>(expenses[2]->objectId()), expenses[2]);
    EXPECT_EQ(ctx.fetch<Expense>(), expenses); // read once, the same objects after
}

TEST_F(FirstUseLoad, WritesBeforeAndAfterFirstUseKeepEveryStoredRow)
{
    {
        PersistenceController pc(path());
        ObjectContext &ctx = *pc.viewContext();
        // A save while the group is unread.
        ctx.fetch<Goal>().constFirst()->setTitle(QStringLiteral("Bigger house"));
        pc.save();
        EXPECT_FALSE(loaded(ctx, Expense::entityDescription()));
        // An insert reads the group first, so the new record comes last.
        Expense *added = Expense::create(ctx);
        added->setTitle(QStringLiteral("Added"));
        const QList<Expense *> all = ctx.fetch<Expense>();
        ASSERT_EQ(all.size(), amounts.size() + 2);
        EXPECT_EQ(all.constLast(), added);
        pc.save();
    }
    PersistenceController pc(path());
    ObjectContext &ctx = *pc.viewContext();
    EXPECT_EQ(ctx.fetch<Goal>().constFirst()->title(), QStringLiteral("Bigger house"));
    EXPECT_EQ(ctx.count<Expense>(), amounts.size() + 2);
    EXPECT_EQ(ctx.fetch<Expense>().constLast()->title(), QStringLiteral("Added"));
}

TEST_F(FirstUseLoad, DeleteRulesAndWipesReachRowsThatWereNeverRead)
{
    {
        // Deleting a month clears the month of its expenses, which were
        // unread when the month was asked for.
        PersistenceController pc(path());
        ObjectContext &ctx = *pc.viewContext();
        ctx.deleteObject(ctx.fetch<ExpenseMonth>().constFirst());
        pc.save();
    }
    {
        PersistenceController pc(path());
        ObjectContext &ctx = *pc.viewContext();
        EXPECT_EQ(ctx.count<ExpenseMonth>(), 0);
        ASSERT_EQ(ctx.count<Expense>(), amounts.size() + 1);
        for (const Expense *e : ctx.fetch<Expense>())
            EXPECT_EQ(e->month(), nullptr);
    }
    // The wipe empties the tables in the store, read or not, and the sums
    // then come from the emptied store.
    PersistenceController pc(path());
    ObjectContext &ctx = *pc.viewContext();
    EXPECT_EQ(Goal::amountsSaved(ctx).size(), 2);
    pc.wipeAllData();
    EXPECT_FALSE(loaded(ctx, Expense::entityDescription()));
    EXPECT_TRUE(Goal::amountsSaved(ctx).isEmpty());
    EXPECT_EQ(ctx.count<Expense>(), 0);
    EXPECT_EQ(ctx.count<Income>(), 0);
}

} // namespace
