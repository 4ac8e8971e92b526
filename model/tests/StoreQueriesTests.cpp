/*
 * Checks StoreQueries against an in-memory store, mostly for what a date range takes in: the start
 * counts, the end does not, and a record without a date is left out. The fixture opens a
 * controller for each test and shares its view context, through which records are created,
 * changed, deleted and queried. The smaller tests compare with hand-picked results. The two long
 * ones run a check after every group of changes that sets query results against a plain fetch with
 * the same condition, so the order of those steps matters: each starts from the records the last
 * one left.
 */
#include "model/PersistenceController.h"
#include "model/StoreQueries.h"

#include <gtest/gtest.h>

namespace {

// Builds a local time on the hour, midnight by default, so at(2026, 4, 1) serves both as the end
// of March and as the first moment of April.
QDateTime at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// Googletest builds a new fixture for each test, so records made in one test are not seen by the
// next.
class StoreQueriesTest : public ::testing::Test
{
protected:
    // Has to stay above ctx: members are initialised in the order they are declared, and ctx is
    // bound through this pointer.
    std::unique_ptr<PersistenceController> pc = PersistenceController::inMemory();
    ObjectContext &ctx = *pc->viewContext();

    // Passes each optional on as it is, so std::nullopt stands for an attribute without a value.
    // The card is the only one that may be left out of the call. The amount and notes are not set
    // here; tests that need them set them on the returned record.
    Expense *expense(const char *title, const std::optional<QString> &type, const std::optional<QDateTime> &date,
                     const std::optional<QDateTime> &billed, const std::optional<QUuid> &card = {})
    {
        Expense *e = Expense::create(ctx);
        e->setTitle(QString::fromLatin1(title));
        e->setExpenseType(type);
        e->setDate(date);
        e->setBilledMonth(billed);
        e->setCreditCardID(card);
        return e;
    }
    // Reduces a result to its sorted titles, so a comparison through it checks which records came
    // back but not their order. Tests that care about order compare the lists of pointers instead.
    static QStringList titles(const QList<Expense *> &list)
    {
        QStringList out;
        for (const Expense *e : list)
            out << e->title().value_or(QString());
        // QString compares by code unit, which puts capitals before small letters: "FIXED" comes
        // ahead of "dyn-in" in the expected lists.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The ranges the index tests ask for, over records dated around March 2026.
struct DateRange
{
    // The start is part of the range and the end is not, so a record dated exactly 1 April is
    // outside the range from 1 March to 1 April.
    QDateTime from, to;
};
QList<DateRange> rangesAroundMarch2026()
{
    return {
        {at(2026, 3, 1), at(2026, 4, 1)},   // a month, both edges
        {at(2026, 3, 15), at(2026, 3, 16)}, // a day with two records
        {at(2026, 4, 1), at(2026, 3, 1)},   // reversed: nothing
        {QDateTime(), at(2026, 4, 1)},      // no start: nothing
        {at(2025, 1, 1), at(2027, 1, 1)},   // everything dated
    };
}

// Each record is built to fall on one side of one rule: type, billed month, date or card. A query
// that mixes up two of them returns a wrong title, which names the rule that broke.
TEST_F(StoreQueriesTest, MonthOfExpensesByBilledMonthOrDate)
{
    const QUuid card = QUuid::createUuid();
    // Dated in February but billed in March, so it belongs to March by billed month only. The next
    // record is the reverse: dated 27 March and billed on 1 April, the excluded end.
    expense("fixed-in", u"fixed"_qs, at(2026, 2, 27), at(2026, 3, 1), card);
    expense("fixed-out", u"fixed"_qs, at(2026, 3, 27), at(2026, 4, 1), card);
    // The last hour of March is still inside the range, while "dyn-edge", one hour later at
    // midnight on 1 April, is already outside.
    expense("dyn-in", u"dynamic"_qs, at(2026, 3, 31, 23), at(2026, 3, 1));
    expense("dyn-edge", u"dynamic"_qs, at(2026, 4, 1), at(2026, 4, 1));
    expense("untyped", std::nullopt, at(2026, 3, 5), at(2026, 3, 1));
    // Its type is "Fixed" with a capital, which must not match "fixed". It still turns up in
    // expensesDated, which does not look at the type.
    expense("FIXED", u"Fixed"_qs, at(2026, 3, 5), at(2026, 3, 1));
    expense("undated", u"dynamic"_qs, std::nullopt, std::nullopt);

    const QDateTime from = at(2026, 3, 1), to = at(2026, 4, 1);
    // Twice over: by a scan, then through the date index.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(titles(StoreQueries::expensesOfTypeBilled(ctx, u"fixed"_qs, from, to)), QStringList{"fixed-in"});
        EXPECT_EQ(titles(StoreQueries::expensesOfTypeDated(ctx, u"dynamic"_qs, from, to)), QStringList{"dyn-in"});
        // Each type is judged by its own date: fixed by billed month, dynamic by date. So
        // "fixed-out" stays away although it is dated 27 March, and "fixed-in" is present although
        // it is dated in February.
        EXPECT_EQ(titles(StoreQueries::expensesBilledOrDated(ctx, u"fixed"_qs, from, to, u"dynamic"_qs, from, to)),
                  (QStringList{"dyn-in", "fixed-in"}));
        EXPECT_EQ(titles(StoreQueries::expensesDated(ctx, from, to)), (QStringList{"FIXED", "dyn-in", "fixed-out", "untyped"}));
        // Starts on the very day "fixed-out" is billed, which shows that the open-ended form
        // includes its start too.
        EXPECT_EQ(titles(StoreQueries::cardExpensesBilledFrom(ctx, card, at(2026, 4, 1))), QStringList{"fixed-out"});
        EXPECT_EQ(titles(StoreQueries::cardExpensesDatedFrom(ctx, card, at(2026, 2, 1))),
                  (QStringList{"fixed-in", "fixed-out"}));
        EXPECT_EQ(titles(StoreQueries::cardExpensesBilled(ctx, card, from, to)), QStringList{"fixed-in"});
        // No card is named here, but having one is still required: "dyn-in" and "untyped" are
        // billed in March and are left out because they have none.
        EXPECT_EQ(titles(StoreQueries::anyCardExpensesBilledFrom(ctx, from)), (QStringList{"fixed-in", "fixed-out"}));
        EXPECT_EQ(titles(StoreQueries::anyCardExpensesBilled(ctx, from, to)), QStringList{"fixed-in"});
        // An invalid bound matches nothing rather than everything.
        EXPECT_TRUE(StoreQueries::expensesDated(ctx, QDateTime(), to).isEmpty());
    }
}

// Compares lists of pointers, so order counts. The record created first has the later date, which
// makes creation order and date order differ: an answer sorted by date would give early, late and
// fail.
TEST_F(StoreQueriesTest, DateRangesFollowEveryChangeAndKeepFetchOrder)
{
    const QDateTime from = at(2026, 3, 1), to = at(2026, 4, 1);
    Expense *late = expense("late", u"dynamic"_qs, at(2026, 3, 30), at(2026, 3, 1));
    Expense *early = expense("early", u"dynamic"_qs, at(2026, 3, 2), at(2026, 3, 1));
    EXPECT_EQ(StoreQueries::expensesDated(ctx, from, to), (QList<Expense *>{late, early}));

    // The first query after a change scans, the next one builds an index:
    // both must agree.
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(StoreQueries::expensesDated(ctx, from, to), (QList<Expense *>{late, early})) << pass;
    // Moves the record just past the end of the range. The query is then repeated three times, so
    // that an answer prepared before the change would show up as a stale early.
    early->setDate(at(2026, 4, 2));
    EXPECT_EQ(StoreQueries::expensesDated(ctx, from, to), QList<Expense *>{late});
    EXPECT_EQ(StoreQueries::expensesDated(ctx, from, to), QList<Expense *>{late});
    EXPECT_EQ(StoreQueries::expensesDated(ctx, from, to), QList<Expense *>{late});
    // Dated before late but created after it, so it must come second in the result.
    Expense *added = expense("added", u"dynamic"_qs, at(2026, 3, 15), at(2026, 3, 1));
    EXPECT_EQ(StoreQueries::expensesOfTypeDated(ctx, u"dynamic"_qs, from, to), (QList<Expense *>{late, added}));
    ctx.deleteObject(late);
    EXPECT_EQ(StoreQueries::expensesDated(ctx, from, to), QList<Expense *>{added});
    // Passing an order takes the sorted path; the size shows that the deleted record does not come
    // back through it.
    EXPECT_EQ(StoreQueries::expensesDated(ctx, from, to, StoreQueries::ascending(&Expense::title)).size(), 1);
    added->setNotes(u"bill-payment:x"_qs);
    // The empty braces leave the order unset and the 1 is the limit. Only added has these notes,
    // so the limit cuts nothing off here.
    EXPECT_EQ(StoreQueries::expensesWithNotes(ctx, u"bill-payment:x"_qs, from, to, {}, 1), QList<Expense *>{added});
    // An empty or reversed range matches nothing.
    EXPECT_TRUE(StoreQueries::expensesDated(ctx, to, from).isEmpty());
}

// Covers attributes that were never set. Depending on the query, a missing value counts as the
// default, as with archived or status, or rules the record out, as with a deadline or renewal
// date.
TEST_F(StoreQueriesTest, NilComparisonsFollowTheStoreRules)
{
    Goal *active = Goal::create(ctx);
    active->setDeadline(at(2026, 5, 1));
    Goal *noDeadline = Goal::create(ctx);
    Goal *archived = Goal::create(ctx);
    archived->setIsArchived(true);
    Goal *money = Goal::create(ctx);
    money->setNeedsMoney(true);
    // The three are active, noDeadline and money. None of them had setIsArchived called, and that
    // has to count as not archived.
    EXPECT_EQ(StoreQueries::activeGoals(ctx).size(), 3);
    EXPECT_EQ(StoreQueries::archivedGoals(ctx), QList<Goal *>{archived});
    EXPECT_EQ(StoreQueries::activeGoalsWithDeadline(ctx), QList<Goal *>{active});
    EXPECT_EQ(StoreQueries::activeMoneyGoals(ctx), QList<Goal *>{money});
    Q_UNUSED(noDeadline);

    Investment *active1 = Investment::create(ctx);
    active1->setStatus(u"active"_qs);
    active1->setBuyDate(at(2026, 3, 3));
    Investment *unset = Investment::create(ctx);
    unset->setBuyDate(at(2026, 3, 4));
    Investment *sold = Investment::create(ctx);
    sold->setStatus(u"sold"_qs);
    sold->setBuyDate(at(2026, 3, 5));
    // A record without a status counts as having the one asked for, so active1 and unset both
    // match while sold does not.
    EXPECT_EQ(StoreQueries::investmentsWithStatusOrNone(ctx, u"active"_qs).size(), 2);
    // The range starts at the moment unset was bought, which is included. active1 was bought a day
    // earlier and falls out by date, and sold is within the dates but falls out by status.
    EXPECT_EQ(StoreQueries::investmentsBought(ctx, u"active"_qs, at(2026, 3, 4), at(2026, 4, 1)),
              QList<Investment *>{unset});

    Subscription *paused = Subscription::create(ctx);
    paused->setStatus(u"paused"_qs);
    Subscription *renewing = Subscription::create(ctx);
    renewing->setStatus(u"active"_qs);
    renewing->setRenewalDate(at(2026, 7, 1));
    Subscription *noDate = Subscription::create(ctx);
    noDate->setStatus(u"active"_qs);
    // Unlike the investments above, the status has to match here. The second query also wants a
    // renewal date, which leaves noDate out.
    EXPECT_EQ(StoreQueries::subscriptionsWithStatus(ctx, u"active"_qs).size(), 2);
    EXPECT_EQ(StoreQueries::subscriptionsWithStatusAndRenewal(ctx, u"active"_qs), QList<Subscription *>{renewing});

    AchievementCategory *builtIn = AchievementCategory::create(ctx);
    // Only this category is marked custom. builtIn never has the flag set and still has to be
    // found as built in, by the list and by the count.
    AchievementCategory::create(ctx)->setIsCustom(true);
    EXPECT_EQ(StoreQueries::builtInAchievementCategories(ctx), QList<AchievementCategory *>{builtIn});
    EXPECT_EQ(StoreQueries::builtInAchievementCategoryCount(ctx), 1);
}

TEST_F(StoreQueriesTest, TasksOfADayAndRepeatingTasksStillRunning)
{
    auto task = [&](const QDateTime &date, const std::optional<QString> &repeat, const std::optional<QDateTime> &until) {
        CalendarTask *t = CalendarTask::create(ctx);
        t->setDate(date);
        t->setRepeatFrequency(repeat);
        t->setRepeatUntil(until);
        return t;
    };
    CalendarTask *today = task(at(2026, 5, 10), std::nullopt, std::nullopt);
    CalendarTask *endless = task(at(2026, 5, 1), u"Daily"_qs, std::nullopt);
    // Ends on the very day asked about, and the last day still counts. The next task ends one day
    // earlier, on 9 May, and is over.
    CalendarTask *stillOn = task(at(2026, 5, 1), u"Weekly"_qs, at(2026, 5, 10));
    task(at(2026, 5, 1), u"Weekly"_qs, at(2026, 5, 9)); // ended
    task(at(2026, 5, 11), u"Daily"_qs, std::nullopt); // starts later
    task(at(2026, 5, 1), std::nullopt, std::nullopt); // one-off

    // Goes by the stored date alone: endless repeats daily from 1 May, yet it is not returned for
    // 10 May. Callers get repeating tasks from repeatingTasks instead.
    EXPECT_EQ(StoreQueries::tasksDated(ctx, at(2026, 5, 10), at(2026, 5, 11)), QList<CalendarTask *>{today});
    const auto running = StoreQueries::repeatingTasks(ctx, at(2026, 5, 10), at(2026, 5, 10));
    EXPECT_EQ(running, (QList<CalendarTask *>{endless, stillOn}));

    Bill *b = Bill::create(ctx);
    b->setDueDay(10);
    Bill::create(ctx)->setDueDay(11);
    EXPECT_EQ(StoreQueries::billsDueOn(ctx, 10), QList<Bill *>{b});

    const QUuid id = QUuid::createUuid();
    CreditCard *c = CreditCard::create(ctx);
    c->setId(id);
    // A second card that is not given the id, so the query has something to leave out.
    CreditCard::create(ctx);
    EXPECT_EQ(StoreQueries::cardsWithId(ctx, id, 1), QList<CreditCard *>{c});
}

// Incomes and calendar tasks are read through a date index once a range is
// asked for twice; every answer, before and after the
// index and after each kind of change, is the plain scan's, in its order.
TEST_F(StoreQueriesTest, IncomeAndTaskRangesAgreeWithAScanThroughEveryChange)
{
    // Holds both edges of March, the hours just inside and just outside it, a record without a
    // date and two records with the same date. Later steps pick records by their position in this
    // list, so adding or moving an entry changes what those steps test.
    const QList<std::optional<QDateTime>> dates = {at(2026, 3, 1),     at(2026, 3, 31, 23), at(2026, 4, 1),
                                                   std::nullopt,       at(2026, 2, 28, 23), at(2026, 3, 15),
                                                   at(2026, 3, 15),    at(2026, 3, 10, 8)};
    QList<Income *> incomes;
    QList<CalendarTask *> tasks;
    for (const auto &date : dates) {
        Income *i = Income::create(ctx);
        i->setDate(date);
        // Every third amount is near 1e15, where neighbouring doubles are 0.125 apart, so adding
        // 0.2 there really adds 0.25. The total therefore depends on the order of the additions,
        // and the exact comparison below only holds if the query adds in store order.
        i->setAmount(0.1 * double(incomes.size() + 1) + (incomes.size() % 3 ? 0 : 1e15));
        incomes.append(i);
        CalendarTask *t = CalendarTask::create(ctx);
        t->setDate(date);
        // Created in the reverse order of the records, so a caller's order
        // is not the store's.
        t->setCreatedAt(at(2027, 1, 1).addSecs(-3600 * incomes.size()));
        tasks.append(t);
    }
    const QList<DateRange> ranges = rangesAroundMarch2026();
    const auto byCreation = [](const CalendarTask *a, const CalendarTask *b) {
        return a->createdAtStored().msecs < b->createdAtStored().msecs;
    };
    // Asks for each range in three passes, so that the answers are compared both before and after
    // a repeated query can switch to the index. It reads the store as it is at the time of the
    // call, so it can be run again after any change.
    auto check = [&](const char *when) {
        for (int pass = 0; pass < 3; ++pass) {
            for (const DateRange &c : ranges) {
                SCOPED_TRACE(testing::Message() << when << " pass " << pass << " from " << c.from.toString(Qt::ISODate).toStdString()
                                                << " to " << c.to.toString(Qt::ISODate).toStdString());
                // The 0 only stands in for an invalid start; inRange tests the start first and
                // matches nothing in that case.
                const qint64 from = c.from.isValid() ? c.from.toMSecsSinceEpoch() : 0;
                const qint64 to = c.to.toMSecsSinceEpoch();
                auto inRange = [&](StoredDate d) { return c.from.isValid() && d.hasValue() && d.msecs >= from && d.msecs < to; };
                const QList<Income *> incomesIn = ctx.fetch<Income>([&](const Income *i) { return inRange(i->dateStored()); });
                EXPECT_EQ(StoreQueries::incomesDated(ctx, c.from, c.to), incomesIn);
                double income = 0;
                for (const Income *i : incomesIn)
                    income += i->amount();
                // Compares doubles exactly on purpose: the expected total is added up in fetch
                // order, and a different order could round differently.
                EXPECT_EQ(StoreQueries::amountOfIncomesDated(ctx, c.from, c.to), income);
                EXPECT_EQ(StoreQueries::tasksDated(ctx, c.from, c.to),
                          ctx.fetch<CalendarTask>([&](const CalendarTask *t) { return inRange(t->dateStored()); }));
                // The same records in the caller's order, which for the first eight tasks is the
                // reverse of store order.
                EXPECT_EQ(StoreQueries::tasksDated(ctx, c.from, c.to, byCreation),
                          ctx.fetch<CalendarTask>([&](const CalendarTask *t) { return inRange(t->dateStored()); },
                                                  byCreation));
            }
        }
    };
    check("as created");
    // Leaves March but stays within the range that runs from 2025 to 2027, so one answer loses the
    // record while another must keep it.
    incomes[0]->setDate(at(2026, 5, 1));
    tasks[0]->setDate(at(2026, 5, 1));
    check("after a move out of the month");
    incomes[3]->setDate(at(2026, 3, 20));
    tasks[3]->setDate(at(2026, 3, 20));
    check("after an undated record got a date");
    incomes[7]->setDate(at(2026, 3, 2));
    tasks[7]->setDate(at(2026, 3, 2));
    check("after a move within the month");
    // Changes an amount without touching a date. The record is dated 1 April, so only the total of
    // the wide range changes, and a total kept from an earlier pass would be wrong.
    incomes[2]->setAmount(0.7);
    check("after an amount changed");
    // One of the two records on 15 March. The one-day range now holds only the record at position
    // 5, and the delete below leaves it empty until the insert.
    incomes[6]->setDate(std::nullopt);
    tasks[6]->setDate(std::nullopt);
    check("after a date was cleared");
    ctx.deleteObject(incomes[5]);
    ctx.deleteObject(tasks[5]);
    check("after a delete");
    Income::create(ctx)->setDate(at(2026, 3, 15));
    CalendarTask::create(ctx)->setDate(at(2026, 3, 15));
    check("after an insert");
    ASSERT_TRUE(ctx.save());
    check("after a save");
    // More changes at once than the index keeps up with: it starts afresh.
    for (int i = 0; i < 600; ++i) {
        // Days repeat every 28 records and hours every 24, so the same moment returns every 168
        // records and is shared by three or four of them. Records with equal dates must still come
        // back in store order.
        Income::create(ctx)->setDate(at(2026, 3, 1 + i % 28, i % 24));
        CalendarTask::create(ctx)->setDate(at(2026, 3, 1 + i % 28, i % 24));
    }
    check("after a bulk insert");

    // A task that starts repeating, and one that stops, move in and out of
    // the list of repeating tasks.
    tasks[1]->setRepeatFrequency(u"Daily"_qs);
    // tasks[1] is dated 31 March and has no end, so it is running on 10 May. The hundreds of other
    // tasks do not repeat and must stay out.
    EXPECT_EQ(StoreQueries::repeatingTasks(ctx, at(2026, 5, 10), at(2026, 5, 10)), QList<CalendarTask *>{tasks[1]});
    tasks[2]->setRepeatFrequency(u"Weekly"_qs);
    // Both changes happen before the next query, which has to see one task join the list and the
    // other leave it.
    tasks[1]->setRepeatFrequency(std::nullopt);
    EXPECT_EQ(StoreQueries::repeatingTasks(ctx, at(2026, 5, 10), at(2026, 5, 10)), QList<CalendarTask *>{tasks[2]});
    ctx.deleteObject(tasks[2]);
    EXPECT_TRUE(StoreQueries::repeatingTasks(ctx, at(2026, 5, 10), at(2026, 5, 10)).isEmpty());
}

// Every date query on expenses, through each kind of change the index keeps
// up with (a date moved within and out of a month, a billed month moved, a
// date cleared, a filtered attribute changed, a delete, an insert, a save)
// and through more changes at once than it keeps up with: each answer is the
// plain scan's, in its order, with and without the caller's order.
TEST_F(StoreQueriesTest, ExpenseRangesAgreeWithAScanThroughEveryChange)
{
    const QUuid card = QUuid::createUuid();
    const QUuid otherCard = QUuid::createUuid();
    const QList<std::optional<QDateTime>> dates = {at(2026, 3, 1),  at(2026, 3, 31, 23), at(2026, 4, 1),
                                                   std::nullopt,     at(2026, 2, 28, 23), at(2026, 3, 15),
                                                   at(2026, 3, 15),  at(2026, 3, 10, 8),  at(2026, 5, 2)};
    QList<Expense *> expenses;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const auto &date = dates[i];
        // The first of the month the record is dated in, moved one month on for odd positions.
        // Position 0, dated 1 March, is billed on 1 March, while position 5, dated 15 March, is
        // billed on 1 April, so a query that uses the wrong one of the two dates gives a different
        // answer.
        const std::optional<QDateTime> billed =
            date ? std::optional<QDateTime>(QDateTime(QDate(date->date().year(), date->date().month(), 1), QTime(0, 0)).addMonths(i % 2))
                 : std::nullopt;
        // Type goes by threes, card by twos and notes by fours, so the filters overlap in
        // different ways: position 3 is fixed with a card, position 6 is fixed without one.
        Expense *e = expense("e", i % 3 == 0 ? std::optional<QString>(u"fixed"_qs) : std::optional<QString>(u"dynamic"_qs),
                             date, billed, i % 2 ? std::optional<QUuid>(card) : std::nullopt);
        e->setNotes(i % 4 == 0 ? std::optional<QString>(u"note"_qs) : std::nullopt);
        // Amounts fall as records are created, so a caller's order is not
        // the store's.
        e->setAmount(100.0 - double(i));
        expenses.append(e);
    }
    const QList<DateRange> ranges = rangesAroundMarch2026();
    const auto byAmount = [](const Expense *a, const Expense *b) { return a->amount() < b->amount(); };
    const QString fixed = u"fixed"_qs, dynamic = u"dynamic"_qs, note = u"note"_qs;
    auto check = [&](const char *when) {
        for (int pass = 0; pass < 3; ++pass) {
            for (const DateRange &c : ranges) {
                SCOPED_TRACE(testing::Message() << when << " pass " << pass << " from "
                                                << c.from.toString(Qt::ISODate).toStdString() << " to "
                                                << c.to.toString(Qt::ISODate).toStdString());
                const qint64 from = c.from.isValid() ? c.from.toMSecsSinceEpoch() : 0;
                const qint64 to = c.to.toMSecsSinceEpoch();
                auto in = [&](StoredDate d) { return c.from.isValid() && d.hasValue() && d.msecs >= from && d.msecs < to; };
                // For the queries without an end. An invalid start still matches nothing, as in
                // the closed form.
                auto onOrAfter = [&](StoredDate d) { return c.from.isValid() && d.hasValue() && d.msecs >= from; };
                // Compares an optional with a string, so a record without a type never matches.
                auto typed = [](const Expense *e, const QString &type) { return e->expenseType() == type; };
                EXPECT_EQ(StoreQueries::expensesDated(ctx, c.from, c.to),
                          ctx.fetch<Expense>([&](const Expense *e) { return in(e->dateStored()); }));
                EXPECT_EQ(StoreQueries::expensesDated(ctx, c.from, c.to, byAmount),
                          ctx.fetch<Expense>([&](const Expense *e) { return in(e->dateStored()); }, byAmount));
                EXPECT_EQ(StoreQueries::expensesOfTypeBilled(ctx, fixed, c.from, c.to),
                          ctx.fetch<Expense>([&](const Expense *e) { return typed(e, fixed) && in(e->billedMonthStored()); }));
                EXPECT_EQ(StoreQueries::expensesOfTypeDated(ctx, dynamic, c.from, c.to, byAmount),
                          ctx.fetch<Expense>([&](const Expense *e) { return typed(e, dynamic) && in(e->dateStored()); },
                                             byAmount));
                // A record has one type, so it can match only one of the two halves and is not
                // returned or added up twice.
                EXPECT_EQ(StoreQueries::expensesBilledOrDated(ctx, fixed, c.from, c.to, dynamic, c.from, c.to),
                          ctx.fetch<Expense>([&](const Expense *e) {
                              return (typed(e, fixed) && in(e->billedMonthStored()))
                                  || (typed(e, dynamic) && in(e->dateStored()));
                          }));
                auto sum = [](const QList<Expense *> &list) {
                    double total = 0;
                    for (const Expense *e : list)
                        total += e->amount();
                    return total;
                };
                // Adds up the list that was checked against the scan above, in the same order, so
                // the totals can be compared exactly.
                EXPECT_EQ(StoreQueries::amountOfExpensesOfTypeBilled(ctx, fixed, c.from, c.to),
                          sum(StoreQueries::expensesOfTypeBilled(ctx, fixed, c.from, c.to)));
                EXPECT_EQ(StoreQueries::amountOfExpensesOfTypeDated(ctx, dynamic, c.from, c.to),
                          sum(StoreQueries::expensesOfTypeDated(ctx, dynamic, c.from, c.to)));
                EXPECT_EQ(StoreQueries::amountOfExpensesBilledOrDated(ctx, fixed, c.from, c.to, dynamic, c.from, c.to),
                          sum(ctx.fetch<Expense>([&](const Expense *e) {
                              return (typed(e, fixed) && in(e->billedMonthStored()))
                                  || (typed(e, dynamic) && in(e->dateStored()));
                          })));
                EXPECT_EQ(StoreQueries::expensesWithNotes(ctx, note, c.from, c.to),
                          ctx.fetch<Expense>([&](const Expense *e) { return e->notes() == note && in(e->dateStored()); }));
                EXPECT_EQ(StoreQueries::cardExpensesBilled(ctx, card, c.from, c.to),
                          ctx.fetch<Expense>([&](const Expense *e) { return e->creditCardID() == card && in(e->billedMonthStored()); }));
                EXPECT_EQ(StoreQueries::anyCardExpensesBilled(ctx, c.from, c.to),
                          ctx.fetch<Expense>([&](const Expense *e) { return e->creditCardID() && in(e->billedMonthStored()); }));
                // Uses only the start of each range. For the reversed range this means everything
                // billed from 1 April on, not an empty answer.
                EXPECT_EQ(StoreQueries::anyCardExpensesBilledFrom(ctx, c.from, byAmount),
                          ctx.fetch<Expense>([&](const Expense *e) { return e->creditCardID() && onOrAfter(e->billedMonthStored()); },
                                             byAmount));
            }
        }
    };
    check("as created");
    // Was the last of March and becomes one of the first, passing the records dated 10 and 15
    // March. Its place in the unsorted answer must not change, as that follows the store and not
    // the date.
    expenses[1]->setDate(at(2026, 3, 2));
    check("after a move within the month");
    expenses[0]->setDate(at(2026, 5, 1));
    expenses[0]->setBilledMonth(at(2026, 5, 1));
    check("after a move out of the month");
    expenses[2]->setBilledMonth(at(2026, 3, 1));
    check("after a billed month moved back");
    expenses[3]->setDate(at(2026, 3, 20));
    expenses[3]->setBilledMonth(at(2026, 3, 1));
    check("after an undated record got dates");
    // Only the date goes. The billed month, 1 April, stays, so the record leaves the answers by
    // date but remains in the card answers by billed month.
    expenses[7]->setDate(std::nullopt);
    check("after a date was cleared");
    // Changes which date counts for this record: as dynamic it was in March by its date, as fixed
    // it goes by its billed month, 1 April, and drops out of the combined March answer.
    expenses[5]->setExpenseType(fixed);
    expenses[4]->setAmount(0.1);
    // This record had no card before. It now joins the queries for any card but must stay out of
    // those for card.
    expenses[6]->setCreditCardID(otherCard);
    expenses[8]->setNotes(note);
    check("after a type, an amount, a card and a note changed");
    ctx.deleteObject(expenses[6]);
    check("after a delete");
    Expense *added = expense("added", dynamic, at(2026, 3, 15), at(2026, 3, 1), card);
    check("after an insert");
    // The end of the one-day range from 15 to 16 March, so the new record leaves that range but
    // stays in the month.
    added->setDate(at(2026, 3, 16));
    // Created and deleted between two checks, so no query may ever return it.
    ctx.deleteObject(expense("gone", fixed, at(2026, 3, 3), at(2026, 3, 1)));
    check("after an insert moved and an insert deleted");
    ASSERT_TRUE(ctx.save());
    check("after a save");
    // Several records new at once, some dated before others already held,
    // one deleted again and one of them moved: each keeps its place in
    // store order, whatever order the changes come in.
    QList<Expense *> batch;
    // Dates run backwards from 28 March in steps of two days while the records are created
    // forwards, so store order and date order are opposites. Even ones are billed in March and odd
    // ones in February.
    for (int i = 0; i < 12; ++i)
        batch.append(expense("batch", i % 2 ? fixed : dynamic, at(2026, 3, 28 - 2 * i, i), at(2026, 3 - i % 2, 1),
                             i % 3 ? std::optional<QUuid>(card) : std::nullopt));
    ctx.deleteObject(batch[4]);
    batch[7]->setDate(at(2026, 2, 27));
    check("after several inserts at once");
    ASSERT_TRUE(ctx.save());
    check("after the inserts were saved");
    // More changes at once than the index keeps up with: it starts afresh.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 300; ++i)
            expense("bulk", i % 2 ? fixed : dynamic, at(2026, 3, 1 + i % 28, i % 24), at(2026, 3 + round, 1),
                    i % 3 ? std::optional<QUuid>(card) : std::nullopt)
                ->setAmount(i % 7);
    // The 900 new records share seven amounts, 0 to 6, so sorting by amount meets many ties, and
    // the queries have to break them just as the scan does.
    check("after a bulk insert");
    // Moves records across the edge of the month as well: position 4 goes from 28 February to 3
    // March. Records without a date are kept without one.
    for (Expense *e : ctx.fetch<Expense>())
        e->setDate(e->dateStored().hasValue() ? std::optional<QDateTime>(e->date()->addDays(3)) : std::nullopt);
    check("after every date moved");
}

// A missing category sorts before every value when ascending and after every value when
// descending. The empty braces in the fetch stand for no condition, so all three records are
// returned.
TEST_F(StoreQueriesTest, SortHelpersOrderByAKey)
{
    LinkItem *b = LinkItem::create(ctx);
    b->setCategory(u"b"_qs);
    LinkItem *none = LinkItem::create(ctx);
    LinkItem *a = LinkItem::create(ctx);
    a->setCategory(u"a"_qs);
    EXPECT_EQ(ctx.fetch<LinkItem>({}, StoreQueries::ascending(&LinkItem::category)), (QList<LinkItem *>{none, a, b}));
    EXPECT_EQ(ctx.fetch<LinkItem>({}, StoreQueries::descending(&LinkItem::category)), (QList<LinkItem *>{b, a, none}));
}

} // namespace
