#include "model/Entities.h"
#include "model/PersistenceController.h"
#include "model/StoreModel.h"
#include "model/StoreQueries.h"
#include "tests/Patience.h"
#include "tests/StoreFileSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>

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

    QString fileName = QStringLiteral("Pellmoor.sqlite");
    QString path() const { return dir.filePath(fileName); }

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

TEST_F(FirstUseLoad, APassOverTheStoredExpensesLeavesLittleOfTheTableInMemory)
{
    // Some 8 MiB of expense rows, far more than any page cache keeps.
    execSql(path(), "UPDATE \"Expense\" SET \"notes\" = printf('%.500c', 'n')");
    for (int i = 0; i < 11; ++i)
        execSql(path(), "INSERT INTO \"Expense\" (\"title\", \"notes\", \"amount\", \"goalID\", \"month\") "
                        "SELECT \"title\", \"notes\", \"amount\", \"goalID\", \"month\" FROM \"Expense\"");
    PersistenceController pc(path());
    ObjectContext &ctx = *pc.viewContext();
    EXPECT_EQ(Goal::amountsSaved(ctx).size(), 2);
    EXPECT_FALSE(loaded(ctx, Expense::entityDescription()));
    int used = 0;
    int highest = 0;
    ASSERT_EQ(sqlite3_db_status(ctx.store().handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0), SQLITE_OK);
    EXPECT_LT(used, 512 * 1024);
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

TEST_F(FirstUseLoad, MoneySavedReadsOnlyTheExpensesTowardsAGoalAndSumsTheSameWithoutTheirIndex)
{
    // Some 8 MiB of expenses on no goal, far more than any page cache keeps.
    execSql(path(), "UPDATE \"Expense\" SET \"notes\" = printf('%.500c', 'n')");
    for (int i = 0; i < 11; ++i)
        execSql(path(), "INSERT INTO \"Expense\" (\"title\", \"notes\", \"amount\", \"month\") "
                        "SELECT \"title\", \"notes\", \"amount\", \"month\" FROM \"Expense\"");
    double inOrder = 0;
    double otherInOrder = 0;
    for (qsizetype i = 0; i < amounts.size(); ++i)
        (i % 3 != 2 ? inOrder : otherInOrder) += amounts[i];

    // A store written before the goals' index existed (it gains it on
    // opening), one whose index of that name someone else made on another
    // column, and one where the name is taken so the index cannot be made.
    const QString foreignIndex = path() + QStringLiteral("-foreign");
    const QString noIndex = path() + QStringLiteral("-none");
    ASSERT_TRUE(std::filesystem::copy_file(path().toStdString(), foreignIndex.toStdString()));
    ASSERT_TRUE(std::filesystem::copy_file(path().toStdString(), noIndex.toStdString()));
    execSql(path(), "DROP INDEX \"Expense_goal\"");
    execSql(foreignIndex, "DROP INDEX \"Expense_goal\"; CREATE INDEX \"Expense_goal\" ON \"Expense\"(\"title\")");
    execSql(noIndex, "DROP INDEX \"Expense_goal\"; CREATE TABLE \"Expense_goal\" (x)");

    for (const QString &store : {path(), foreignIndex, noIndex}) {
        SCOPED_TRACE(store.toStdString());
        PersistenceController pc(store);
        ObjectContext &ctx = *pc.viewContext();
        int misses = 0;
        int unused = 0;
        ASSERT_EQ(sqlite3_db_status(ctx.store().handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &unused, 1), SQLITE_OK);
        const QHash<QUuid, double> sums = Goal::amountsSaved(ctx);
        ASSERT_EQ(sqlite3_db_status(ctx.store().handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &unused, 0), SQLITE_OK);
        EXPECT_FALSE(loaded(ctx, Expense::entityDescription()));
        EXPECT_EQ(sums.size(), 2);
        EXPECT_TRUE(sameBits(sums.value(goalId), inOrder));
        EXPECT_TRUE(sameBits(sums.value(otherGoalId), otherInOrder));
        // Through the index a few pages answer; the whole table is some
        // two thousand, which the store without it reads.
        if (store == path()) {
            EXPECT_LT(misses, 16);
        }
        if (store == noIndex) {
            EXPECT_GT(misses, 1000);
        }
    }
}

// Opened as the application opens it: on another thread, then handed to this
// one, with the money saved towards each goal already summed there.
std::unique_ptr<PersistenceController> openLikeTheApplication(const QString &path)
{
    return std::async(std::launch::async, [path, home = QThread::currentThread()] {
               return PersistenceController::openForFirstPage(path, home);
           }).get();
}

TEST_F(FirstUseLoad, AStoreOpenedForTheFirstPageHasTheMoneySavedReadyAndKeepsEveryRowThroughEditsAndSaves)
{
    double inOrder = 0;
    for (qsizetype i = 0; i < amounts.size(); ++i)
        if (i % 3 != 2)
            inOrder += amounts[i];
    const double edited = 0.1 + 7 + 1e16 + -1e16 + 0.3; // the first expense raised by 7
    {
        const std::unique_ptr<PersistenceController> pc = openLikeTheApplication(path());
        ASSERT_TRUE(pc->isOpen());
        ObjectContext &ctx = *pc->viewContext();
        EXPECT_EQ(ctx.thread(), QThread::currentThread());
        EXPECT_EQ(pc->thread(), QThread::currentThread());
        EXPECT_FALSE(loaded(ctx, Expense::entityDescription()));
        // Taken from the expenses before they were moved off every goal
        // behind the context's back: the sums were made while opening.
        execSql(path(), "UPDATE Expense SET goalID = NULL");
        const QHash<QUuid, double> &sums = Goal::amountsSaved(ctx);
        EXPECT_TRUE(sameBits(sums.value(goalId), inOrder));
        EXPECT_EQ(sums.size(), 2);
        EXPECT_FALSE(loaded(ctx, Expense::entityDescription()));
    }

    // A fresh store of the same rows, for what the window does next.
    fileName = QStringLiteral("Second.sqlite");
    SetUp();
    {
        const std::unique_ptr<PersistenceController> pc = openLikeTheApplication(path());
        ObjectContext &ctx = *pc->viewContext();
        Goal *goal = ctx.fetch<Goal>().constFirst();
        ASSERT_TRUE(sameBits(goal->amountSaved(), inOrder));
        // A page that needs the expenses finds every one of them, and the
        // sums made while opening agree with them bit for bit.
        const QList<Expense *> expenses = ctx.fetch<Expense>();
        ASSERT_EQ(expenses.size(), amounts.size() + 1);
        double fromRecords = 0;
        for (const Expense *e : expenses)
            if (e->goalID() == goalId)
                fromRecords += e->amount();
        EXPECT_TRUE(sameBits(fromRecords, inOrder));
        // An edit moves the sum and a save keeps every row with it.
        expenses[0]->setAmount(expenses[0]->amount() + 7);
        EXPECT_TRUE(sameBits(goal->amountSaved(), edited));
        pc->save();
        EXPECT_FALSE(ctx.hasChanges());
    }
    PersistenceController reopened(path());
    ObjectContext &ctx = *reopened.viewContext();
    EXPECT_EQ(ctx.count<Expense>(), amounts.size() + 1);
    EXPECT_EQ(ctx.fetch<Expense>().constFirst()->amount(), 0.1 + 7);
    EXPECT_TRUE(sameBits(ctx.fetch<Goal>().constFirst()->amountSaved(), edited));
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

// Reading ahead happens on other threads while the window is in use. What it
// hands over must be exactly what a first use would have read then, and the
// date index built beside it must serve the queries as a rebuilt one would.
class ReadAhead : public FirstUseLoad
{
protected:
    const QDateTime start{QDate(2026, 1, 1), QTime(12, 0)};

    void SetUp() override
    {
        FirstUseLoad::SetUp();
        PersistenceController pc(path());
        ObjectContext &ctx = *pc.viewContext();
        const QList<Expense *> expenses = ctx.fetch<Expense>();
        for (qsizetype i = 0; i < expenses.size(); ++i) {
            expenses[i]->setDate(start.addDays(i * 10));
            expenses[i]->setBilledMonth(QDateTime(QDate(2026, 1 + int(i) / 3, 1), QTime(0, 0)));
            expenses[i]->setExpenseType(i % 2 ? QStringLiteral("fixed") : QStringLiteral("dynamic"));
        }
        pc.save();
    }

    // What a page would see: every expense in order with its month, and the
    // date queries.
    QStringList seen(const ObjectContext &ctx) const
    {
        QStringList out;
        for (const Expense *e : ctx.fetch<Expense>())
            out << QStringLiteral("%1 %2 %3").arg(e->title().value_or(QString()), QString::number(e->amount()),
                                                  QString::number(e->month() ? e->month()->month() : -1));
        for (int pass = 0; pass < 2; ++pass) { // the first scans, the second builds the index
            for (const Expense *e : StoreQueries::expensesDated(ctx, start.addDays(5), start.addDays(45)))
                out << QStringLiteral("dated ") + e->title().value_or(QString());
            for (const Expense *e : StoreQueries::expensesOfTypeBilled(ctx, QStringLiteral("fixed"),
                                                                       QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                                                       QDateTime(QDate(2026, 4, 1), QTime(0, 0))))
                out << QStringLiteral("billed ") + e->title().value_or(QString());
        }
        return out;
    }

    // The dated query against a plain scan of the records.
    void expectDatedMatchesScan(const ObjectContext &ctx, const char *when) const
    {
        const qint64 from = start.addDays(5).toMSecsSinceEpoch();
        const qint64 to = start.addDays(45).toMSecsSinceEpoch();
        const QList<Expense *> scanned = ctx.fetch<Expense>([&](const Expense *e) {
            return e->dateStored().hasValue() && e->dateStored().msecs >= from && e->dateStored().msecs < to;
        });
        EXPECT_EQ(StoreQueries::expensesDated(ctx, start.addDays(5), start.addDays(45)), scanned) << when;
    }
};

TEST_F(ReadAhead, HandsOverWhatFirstUseReadsAndItsIndexFollowsEveryChange)
{
    struct Case
    {
        const char *name;
        int doublings; // of every expense row, in SQL
    };
    // The large store is read by several threads, each on its own slices.
    for (const Case &c : {Case{"small store", 0}, Case{"large store", 12}}) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.doublings; ++i)
            execSql(path(), "INSERT INTO \"Expense\" (\"title\", \"amount\", \"date\", \"billedMonth\", "
                            "\"expenseType\", \"month\") SELECT \"title\", \"amount\", \"date\", "
                            "\"billedMonth\", \"expenseType\", \"month\" FROM \"Expense\"");
        QStringList readOnFirstUse;
        {
            PersistenceController pc(path());
            readOnFirstUse = seen(*pc.viewContext());
        }
        ASSERT_GT(readOnFirstUse.size(), (amounts.size() << c.doublings) + 4);

        PersistenceController pc(path());
        ObjectContext &ctx = *pc.viewContext();
        pc.readAhead();
        EXPECT_TRUE(ctx.isReadingAhead());
        ctx.finishReadingAhead();
        EXPECT_FALSE(ctx.isReadingAhead());
        EXPECT_TRUE(loaded(ctx, Expense::entityDescription()));
        EXPECT_TRUE(loaded(ctx, Income::entityDescription()));
        expectDatedMatchesScan(ctx, "as handed over");
        EXPECT_EQ(seen(ctx).join(u'\n').toStdString(), readOnFirstUse.join(u'\n').toStdString());
        EXPECT_EQ(ctx.fetch<ExpenseMonth>().constFirst()->expenses().size(), amounts.size() << c.doublings);

        // A change moves one expense out of the range, one into it.
        QList<Expense *> expenses = ctx.fetch<Expense>();
        expenses[1]->setDate(start.addDays(400));
        expenses[6]->setDate(start.addDays(6));
        expectDatedMatchesScan(ctx, "after a change");
        expectDatedMatchesScan(ctx, "with the index rebuilt");
        Expense::create(ctx)->setDate(start.addDays(7));
        expectDatedMatchesScan(ctx, "after an insert");
    }
}

TEST_F(ReadAhead, AStoreChangedMeanwhileIsReadAfreshOnFirstUse)
{
    struct Case
    {
        const char *name;
        std::function<void(PersistenceController &)> change;
        QStringList titles; // on first use afterwards
    };
    QStringList stored;
    for (qsizetype i = 0; i < amounts.size(); ++i)
        stored << QStringLiteral("Expense %1").arg(i);
    stored << QString();
    QStringList renamed = stored;
    renamed[2] = QStringLiteral("Renamed elsewhere");
    const Case cases[] = {
        {"another connection renames an expense",
         [this](PersistenceController &) {
             execSql(path(), "UPDATE \"Expense\" SET \"title\" = 'Renamed elsewhere' "
                             "WHERE \"title\" = 'Expense 2'");
         },
         renamed},
        {"this context deletes every expense in SQL",
         [](PersistenceController &pc) { ASSERT_TRUE(pc.viewContext()->batchDelete("Expense")); },
         {}},
        {"this context saves a goal", [](PersistenceController &pc) {
             pc.viewContext()->fetch<Goal>().constFirst()->setTitle(QStringLiteral("Bigger house"));
             pc.save();
         },
         stored},
    };
    // The change comes at once (mostly before anything was read) or once
    // every expense has been read, so that what was read is out of date;
    // the outcome is the same either way.
    for (const bool afterReading : {false, true})
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(afterReading ? "after the reading" : "at once");
        fileName = QString::fromLatin1(c.name) + (afterReading ? QStringLiteral("-read") : QString())
            + QStringLiteral(".sqlite");
        SetUp();
        PersistenceController pc(path());
        ObjectContext &ctx = *pc.viewContext();
        // The reading thread builds this index once it has read the
        // expenses; the test waits for that without turning the event loop,
        // which would take the reading over.
        auto read = std::make_shared<std::promise<void>>();
        std::future<void> expensesRead = read->get_future();
        std::vector<ObjectContext::ReadAheadIndex> indexes = StoreQueries::readAheadIndexes();
        indexes.push_back({&Expense::entityDescription(), QByteArrayLiteral("test.expensesRead"),
                           [read](const std::vector<Record *> &, quint64) {
                               read->set_value();
                               return std::shared_ptr<void>();
                           }});
        ctx.readAhead(std::move(indexes));
        if (afterReading) {
            ASSERT_EQ(expensesRead.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        }
        c.change(pc);
        ctx.finishReadingAhead();
        QStringList titles;
        for (const Expense *e : ctx.fetch<Expense>())
            titles << e->title().value_or(QString());
        EXPECT_EQ(titles.join(u'|').toStdString(), c.titles.join(u'|').toStdString());
    }
}

TEST_F(ReadAhead, EndsByItselfAndAContextClosedOrResetMidwayLosesNothing)
{
    {
        PersistenceController pc(path());
        ObjectContext &ctx = *pc.viewContext();
        pc.readAhead();
        // Handed over on a later turn of the event loop, with nothing asked.
        QTRY_VERIFY_WITH_TIMEOUT(!ctx.isReadingAhead(), kPatientMs);
        EXPECT_TRUE(loaded(ctx, Expense::entityDescription()));
        EXPECT_EQ(ctx.count<Expense>(), amounts.size() + 1);
    }
    {
        PersistenceController pc(path());
        pc.readAhead(); // and closed at once
    }
    PersistenceController pc(path());
    ObjectContext &ctx = *pc.viewContext();
    pc.readAhead();
    ctx.reset();
    EXPECT_FALSE(ctx.isReadingAhead());
    EXPECT_FALSE(loaded(ctx, Expense::entityDescription()));
    EXPECT_EQ(ctx.count<Expense>(), amounts.size() + 1);
    EXPECT_EQ(ctx.fetch<ExpenseMonth>().constFirst()->expenses().size(), amounts.size());
}

// The ledger's texts and the ids of its cards, accounts and goals are shared
// between the rows that hold the same ones. Whatever a row holds must come
// back as it was written, beside thousands of rows read on several
// connections at once, and an edit to one row must stay on that row.
TEST(ExpenseTexts, EveryTextAndIdComesBackAsWrittenAndAnEditStaysOnItsOwnRow)
{
    const QList<std::optional<QUuid>> ids = {QUuid::createUuid(), QUuid::createUuid(), std::nullopt, QUuid()};
    const QUuid otherId = QUuid::createUuid();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellmoor.sqlite"));
    const QList<std::optional<QString>> texts = {
        std::nullopt,
        QStringLiteral(""),
        QStringLiteral("Groceries"),
        QStringLiteral("Caf\u00e9 \u2615 \u65e5\u672c\u8a9e \U0001F600"),
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
        QString(QChar(0x00e9)).repeated(70000) + QStringLiteral("\U0001F600"),
    };
    // Enough rows that the first use reads them on several connections.
    constexpr int kVocabularyRows = 24000;
    const auto expectSame = [&](const Expense *e, const std::optional<QString> &text, int row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(e->notes(), text);
        EXPECT_EQ(e->expenseType(), text);
        EXPECT_EQ(e->paymentMethod(), text);
        EXPECT_EQ(e->title(), text);
        EXPECT_EQ(e->category(), text);
        EXPECT_EQ(e->notes().has_value(), text.has_value());
    };
    {
        PersistenceController pc(path);
        ObjectContext &ctx = *pc.viewContext();
        for (int i = 0; i < kVocabularyRows; ++i) {
            Expense *e = Expense::create(ctx);
            e->setCategory(i % 2 ? QStringLiteral("Rent") : QStringLiteral("Food"));
            e->setPaymentMethod(QStringLiteral("Card"));
            e->setAmount(i);
            e->setGoalID(ids[i % ids.size()]);
            e->setCreditCardID(ids[(i + 1) % ids.size()]);
            e->setBankAccountID(ids[(i + 2) % ids.size()]);
        }
        for (const std::optional<QString> &text : texts) {
            Expense *e = Expense::create(ctx);
            e->setNotes(text);
            e->setExpenseType(text);
            e->setPaymentMethod(text);
            e->setTitle(text);
            e->setCategory(text);
        }
        pc.save();
    }
    {
        PersistenceController pc(path);
        ObjectContext &ctx = *pc.viewContext();
        const QList<Expense *> all = ctx.fetch<Expense>();
        ASSERT_EQ(all.size(), kVocabularyRows + texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i)
            expectSame(all[kVocabularyRows + i], texts[i], int(i));
        // The same words again are no change.
        all[0]->setCategory(QStringLiteral("Food"));
        all[kVocabularyRows + 1]->setNotes(QStringLiteral(""));
        all[4]->setGoalID(ids[0]);
        EXPECT_FALSE(ctx.hasChanges());
        all[4]->setGoalID(otherId);
        all[6]->setCreditCardID(std::nullopt);
        // Edits to rows that share their words with others.
        all[0]->setCategory(QStringLiteral("Travel"));
        all[3]->setPaymentMethod(std::nullopt);
        all[kVocabularyRows]->setNotes(QStringLiteral("")); // absent becomes empty
        all[kVocabularyRows + 1]->setNotes(std::nullopt); // empty becomes absent
        EXPECT_EQ(all[0]->category(), QStringLiteral("Travel"));
        EXPECT_EQ(all[2]->category(), QStringLiteral("Food"));
        EXPECT_EQ(all[2]->paymentMethod(), QStringLiteral("Card"));
        pc.save();
    }
    PersistenceController pc(path);
    const QList<Expense *> all = pc.viewContext()->fetch<Expense>();
    ASSERT_EQ(all.size(), kVocabularyRows + texts.size());
    EXPECT_EQ(all[0]->category(), QStringLiteral("Travel"));
    for (int i = 1; i < kVocabularyRows; ++i) {
        ASSERT_EQ(all[i]->category(), i % 2 ? QStringLiteral("Rent") : QStringLiteral("Food")) << i;
        ASSERT_EQ(all[i]->paymentMethod(), i == 3 ? std::nullopt : std::optional<QString>(QStringLiteral("Card")))
            << i;
        ASSERT_EQ(all[i]->notes(), std::nullopt) << i;
        ASSERT_EQ(all[i]->goalID(), i == 4 ? otherId : ids[i % ids.size()]) << i;
        ASSERT_EQ(all[i]->creditCardID(), i == 6 ? std::nullopt : ids[(i + 1) % ids.size()]) << i;
        ASSERT_EQ(all[i]->bankAccountID(), ids[(i + 2) % ids.size()]) << i;
    }
    EXPECT_TRUE(all[3]->goalID().has_value()); // a nil id is kept, not taken for none
    EXPECT_FALSE(all[kVocabularyRows]->goalID().has_value());
    EXPECT_EQ(all[kVocabularyRows]->notes(), QStringLiteral(""));
    EXPECT_FALSE(all[kVocabularyRows + 1]->notes().has_value());
    for (qsizetype i = 2; i < texts.size(); ++i)
        expectSame(all[kVocabularyRows + i], texts[i], int(i));
}

} // namespace
