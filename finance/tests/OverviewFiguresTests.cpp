/*
 * Checks the finance overview's numbers in two stages. The first tests fill a fixture's store with
 * a few records and compare the results with sums worked out by hand, while the health scores are
 * fed plain numbers and need no store. The later tests write rows to a SQLite file, reopen it and
 * demand that monthFigures, which can answer without loading the records, agrees to the last bit
 * with the separate functions that work from the loaded records. That comparison depends on order:
 * once the separate functions have run, the expenses stay loaded in that context, so the unread
 * figures are taken first and fresh contexts are opened on the same file.
 */
#include "finance/FinanceRules.h"
#include "finance/OverviewFigures.h"
#include "finance/tests/FinanceFixture.h"
#include "finance/ledgers/LedgerRules.h"
#include "model/StoreModel.h"
#include "model/StoreQueries.h"
#include "tests/StoreFileSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

namespace {

using Overview = FinanceFixture;

TEST_F(Overview, EmptyStoreGivesZeroesAndSixEmptyMonthsEndingNow)
{
    EXPECT_EQ(OverviewFigures::totalBankBalance(OverviewFigures::bankAccounts(context())), 0);
    EXPECT_EQ(OverviewFigures::totalInvestmentValue(context(), Clock::now()), 0);
    EXPECT_EQ(OverviewFigures::pendingCardBills(context(), Clock::now()), 0);
    EXPECT_EQ(OverviewFigures::monthlySubscriptionCost(context()), 0);
    const ThisMonthFlow month = OverviewFigures::monthFlow(context(), Clock::now());
    EXPECT_EQ(month.income + month.fixed + month.dynamic, 0);
    // The six points run from the oldest month to the current one, each stamped with the first
    // instant of its month, and a month without records still gets its point.
    const auto flow = OverviewFigures::sixMonthFlow(context(), Clock::now());
    ASSERT_EQ(flow.size(), 6);
    EXPECT_EQ(flow.front().month, at(2024, 10, 1, 0));
    EXPECT_EQ(flow.back().month, at(2025, 3, 1, 0));
    for (const auto &p : flow)
        EXPECT_EQ(p.income + p.spend, 0);
    // With no income all scores are 0, the subscription score included, although a subscription
    // cost of 0 earns the full 25 as soon as there is income to compare it with.
    const HealthScores s = OverviewFigures::healthScores(month, 0, 0, {});
    EXPECT_EQ(s.healthScore + s.savingsRateScore + s.subscriptionRatioScore + s.investmentRatioScore
                  + s.diversificationScore,
              0);
}

// Each window is [first instant of the month, first instant of the next):
// a fixed expense counts by billed month, a dynamic one by date, one of no
// type nowhere.
TEST_F(Overview, MonthFiguresFollowBilledMonthForFixedAndDateForDynamic)
{
    // One card id serves both card purchases below. What tells them apart for the pending bills is
    // the billed month, not the card.
    const QUuid card = QUuid::createUuid();
    addExpense(100, at(2025, 2, 28, 23, 30), QStringLiteral("fixed"), at(2025, 3, 1, 0)); // billed this month
    // Dated in March but billed in April, so it is missing from March's fixed sum of 100 and makes
    // up the whole 40 of pending card bills.
    addExpense(40, at(2025, 3, 26), QStringLiteral("fixed"), at(2025, 4, 1, 0), card);    // billed next month
    addExpense(7, at(2025, 3, 1, 0), QStringLiteral("dynamic"));
    addExpense(9, at(2025, 3, 31, 23, 59), QStringLiteral("dynamic"));
    addExpense(11, at(2025, 4, 1, 0), QStringLiteral("dynamic"));
    // An expense without a type would lift March's spending from 129 to 629 if it slipped into
    // either sum.
    addExpense(500, at(2025, 3, 5), std::nullopt);
    // A dynamic purchase counts by its date even when it has a card and a billed month. As it is
    // billed in March already, it adds nothing to the pending bills.
    addExpense(13, at(2025, 3, 5), QStringLiteral("dynamic"), at(2025, 3, 1, 0), card); // card, billed now
    addIncome(1000, at(2025, 3, 1, 0));
    addIncome(300, at(2025, 2, 28, 23, 59));

    const ThisMonthFlow month = OverviewFigures::monthFlow(context(), Clock::now());
    EXPECT_EQ(month.income, 1000);
    EXPECT_EQ(month.fixed, 100);
    EXPECT_EQ(month.dynamic, 7 + 9 + 13);
    EXPECT_EQ(OverviewFigures::pendingCardBills(context(), Clock::now()), 40);

    // The last point must repeat the month's own figures: income 1000 and spending 100 + 29 = 129.
    // Index 4 is the month before, February.
    const auto flow = OverviewFigures::sixMonthFlow(context(), Clock::now());
    EXPECT_EQ(flow.back().income, month.income);
    EXPECT_EQ(flow.back().spend, month.fixed + month.dynamic);
    EXPECT_EQ(flow[4].income, 300);
    EXPECT_EQ(flow[4].spend, 0); // the fixed expense dated in February is March's
}

TEST_F(Overview, MonthWindowsCrossTheYear)
{
    // The first point lies five months before the month of now, and nextMonth is the start of the
    // month after it. From 31 December 2024 that gives 1 July 2024 and 1 January 2025, so the year
    // has to change in both directions across the cases.
    struct Case
    {
        QDateTime now;
        QDateTime firstPoint;
        QDateTime nextMonth;
    } cases[] = {
        {at(2024, 12, 31, 23, 59), at(2024, 7, 1, 0), at(2025, 1, 1, 0)},
        {at(2025, 2, 15), at(2024, 9, 1, 0), at(2025, 3, 1, 0)},
        {at(2025, 1, 1, 0), at(2024, 8, 1, 0), at(2025, 2, 1, 0)},
    };
    for (const Case &c : cases) {
        clock.set(c.now);
        EXPECT_EQ(OverviewFigures::sixMonthFlow(context(), c.now).front().month, c.firstPoint) << c.now.toString().toStdString();
        EXPECT_EQ(FinanceMonths::monthStart(c.now, 1), c.nextMonth);
    }
    // December: a card bill of 1 January is pending, one of December is not.
    clock.set(at(2024, 12, 20));
    const QUuid card = QUuid::createUuid();
    addExpense(25, at(2024, 12, 27), QStringLiteral("fixed"), at(2025, 1, 1, 0), card);
    addExpense(60, at(2024, 12, 2), QStringLiteral("fixed"), at(2024, 12, 1, 0), card);
    EXPECT_EQ(OverviewFigures::pendingCardBills(context(), Clock::now()), 25);
}

// Net worth counts each holding at the value the investments page shows for
// it: one valuation, whichever page reads it.
TEST_F(Overview, HoldingsCountAtTheInvestmentsPagesValue)
{
    // Taken once, so that the buy dates below and the valuation share the same instant. A second
    // reading of a moving clock would make a holding period slightly longer than two years and
    // shift the expected 2000.
    const QDateTime now = Clock::now();
    const qint64 year = qint64(ledger::secondsPerYear);
    // The expected values trace the rule for each type. Stock and crypto are units times price: 10
    // × 5 = 50. A deposit earns simple interest: 1000 at 50 % over two years is 1000 + 2 × 500 =
    // 2000, where compounding would give 2250. For the type "other" the price is the value of the
    // whole holding, so 3 units at 750 stay 750. A price that is not a number counts as 0 and so
    // cannot turn the total into NaN.
    struct Case
    {
        const char *name;
        std::optional<QString> type;
        double units, price, invested, rate;
        std::optional<QDateTime> bought;
        double expected;
    } cases[] = {
        {"no type counts as stock", std::nullopt, 10, 5, 0, 0, {}, 50},
        {"crypto", QStringLiteral("crypto"), 0.5, 30000, 1, 0, {}, 15000},
        {"deposit, two years", QStringLiteral("fixedDeposit"), 0, 0, 1000, 50, now.addSecs(-2 * year), 2000},
        {"deposit, no buy date", QStringLiteral("fixedDeposit"), 0, 0, 1000, 50, {}, 1000},
        // Bought a year ahead: worth what was put in, not 9,300 of 10,000.
        {"deposit bought in the future", QStringLiteral("fixedDeposit"), 0, 0, 10000, 7, now.addSecs(year), 10000},
        {"real estate without price", QStringLiteral("realEstate"), 0, 0, 200000, 0, {}, 200000},
        {"other with price", QStringLiteral("other"), 3, 750, 500, 0, {}, 750},
        {"price not a number", QStringLiteral("stock"), 2, std::nan(""), 0, 0, {}, 0},
    };
    for (const Case &c : cases) {
        // The holding is the sole one in the store during its round, which is why the total can be
        // compared with the value of a single holding.
        Investment *i = addInvestment(c.type, c.invested);
        i->setUnits(c.units);
        i->setCurrentPrice(c.price);
        i->setInterestRate(c.rate);
        i->setBuyDate(c.bought);
        EXPECT_DOUBLE_EQ(ledger::currentValue(*i, now), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(OverviewFigures::totalInvestmentValue(context(), now), c.expected) << c.name;
        // Removes the holding before the next round; otherwise the totals would pile up from case
        // to case.
        context().deleteObject(i);
    }
}

TEST_F(Overview, OnlyActiveHoldingsAndSubscriptionsCount)
{
    // Real estate without a price is worth what was invested, so these amounts are the values. A
    // holding without a status counts like an active one and a sold one does not: 100 + 20 = 120.
    addInvestment(QStringLiteral("realEstate"), 100);
    addInvestment(QStringLiteral("realEstate"), 20, std::nullopt);
    addInvestment(QStringLiteral("realEstate"), 4000, QStringLiteral("sold"));
    EXPECT_EQ(OverviewFigures::totalInvestmentValue(context(), Clock::now()), 120);
    EXPECT_EQ(OverviewFigures::activeHoldings(context()).size(), 2);

    // Prices are brought to one month: 1200 a year is 100, 30 a quarter is 10, and 5 without a
    // cycle is taken as monthly. Unlike a holding, a subscription without a status does not count,
    // so both rows of 999 stay out.
    struct Sub
    {
        double price;
        std::optional<QString> cycle, status;
    } subs[] = {
        {1200, QStringLiteral("annual"), QStringLiteral("active")},
        {30, QStringLiteral("quarterly"), QStringLiteral("active")},
        {5, std::nullopt, QStringLiteral("active")},
        {999, QStringLiteral("monthly"), QStringLiteral("paused")},
        {999, QStringLiteral("monthly"), std::nullopt},
    };
    for (const Sub &s : subs) {
        auto *sub = context().insert<Subscription>();
        sub->setPrice(s.price);
        sub->setBillingCycle(s.cycle);
        sub->setStatus(s.status);
    }
    EXPECT_DOUBLE_EQ(OverviewFigures::monthlySubscriptionCost(context()), 100 + 10 + 5);
}

// Each sub-score grows in proportion up to 25 or is cut off at a threshold, and fractions are
// dropped. Savings reach 25 at 20 % of income, so 19 % gives 23.75 and thus 23. Investments reach
// 25 at 15 %, so 10 % gives 16.67 and thus 16. Subscriptions earn 25 at 9.9 % of income and 0 at
// 10 %. In each row the health score is the sum of the four.
TEST(HealthScore, SubScoresFromTheMonthsFigures)
{
    // Many rows set income and fixed spending both to 1000 and subscriptions to 100. That pins the
    // savings and subscription scores at 0, so the score under test stands alone in the total.
    struct Case
    {
        const char *name;
        ThisMonthFlow month;
        double subs, invested;
        // Diversification looks at the share outside the largest type and is full at 20 %: 90/10
        // gives 12.5 and thus 12, 92/8 gives 10. Shares are summed by type first, so two stock
        // holdings of 60 and 40 count as one type and score 0.
        QList<Holding> holdings;
        HealthScores expected; // health, savings, subscriptions, investment, diversification
    } cases[] = {
        {"savings 0.2", {1000, 500, 300}, 0, 0, {}, {50, 25, 25, 0, 0}},
        {"savings 0.19", {1000, 500, 310}, 0, 0, {}, {48, 23, 25, 0, 0}},
        {"overspent", {1000, 900, 300}, 0, 0, {}, {25, 0, 25, 0, 0}},
        {"subscriptions 99", {1000, 1000, 0}, 99, 0, {}, {25, 0, 25, 0, 0}},
        {"subscriptions 100", {1000, 1000, 0}, 100, 0, {}, {0, 0, 0, 0, 0}},
        {"invested 150", {1000, 1000, 0}, 100, 150, {}, {25, 0, 0, 25, 0}},
        {"invested 100", {1000, 1000, 0}, 100, 100, {}, {16, 0, 0, 16, 0}},
        {"50/50", {1000, 1000, 0}, 100, 0, {{"stock", 50}, {"crypto", 50}}, {25, 0, 0, 0, 25}},
        {"80/20", {1000, 1000, 0}, 100, 0, {{"stock", 80}, {"crypto", 20}}, {25, 0, 0, 0, 25}},
        {"90/10", {1000, 1000, 0}, 100, 0, {{"stock", 90}, {"crypto", 10}}, {12, 0, 0, 0, 12}},
        {"one type", {1000, 1000, 0}, 100, 0, {{"stock", 60}, {"stock", 40}}, {0, 0, 0, 0, 0}},
        {"nothing invested", {1000, 1000, 0}, 100, 0, {{"stock", 0}, {"crypto", 0}}, {0, 0, 0, 0, 0}},
        {"no income", {0, 0, 0}, 0, 500, {{"stock", 50}, {"crypto", 50}}, {0, 0, 0, 0, 0}},
        {"income not a number", {std::nan(""), 0, 0}, 0, 500, {}, {0, 0, 0, 0, 0}},
        // Whole scores that binary rounding puts a hair below their number.
        {"exactly 20 % saved, 22 of 110", {110, 24.4, 63.6}, 0, 0, {}, {50, 25, 25, 0, 0}},
        {"exactly 5.6 % saved", {1000, 944, 0}, 0, 0, {}, {32, 7, 25, 0, 0}},
        {"exactly 4.2 % invested", {300, 300, 0}, 100, 12.6, {}, {7, 0, 0, 7, 0}},
        {"92/8", {1000, 1000, 0}, 100, 0, {{"stock", 92}, {"crypto", 8}}, {10, 0, 0, 0, 10}},
        {"a real shortfall still truncates", {110, 24.4, 63.7}, 0, 0, {}, {49, 24, 25, 0, 0}},
    };
    for (const Case &c : cases) {
        // The function gets all its input as arguments, which lets these cases run without a
        // fixture or a clock.
        const HealthScores s = OverviewFigures::healthScores(c.month, c.subs, c.invested, c.holdings);
        EXPECT_EQ(s.healthScore, c.expected.healthScore) << c.name;
        EXPECT_EQ(s.savingsRateScore, c.expected.savingsRateScore) << c.name;
        EXPECT_EQ(s.subscriptionRatioScore, c.expected.subscriptionRatioScore) << c.name;
        EXPECT_EQ(s.investmentRatioScore, c.expected.investmentRatioScore) << c.name;
        EXPECT_EQ(s.diversificationScore, c.expected.diversificationScore) << c.name;
    }
}

// An income next to nothing makes ratios beyond any whole number; each
// sub-score still lands within 0 to 25 (run under the sanitizer, the
// conversion itself would trap if it were undefined).
TEST(HealthScore, AbsurdLedgersStayWithinBounds)
{
    // The smallest positive double is the hardest divisor that still passes as an income above
    // zero: dividing the largest double by it overflows to infinity.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double huge = std::numeric_limits<double>::max();
    // The cases push in both directions: infinite and hugely negative investments, negative
    // spending that makes savings overflow upwards, and spending whose two parts add up beyond the
    // range of a double.
    struct Case
    {
        ThisMonthFlow month;
        double subs, invested;
    } cases[] = {
        {{tiny, 0, 0}, huge, huge},
        {{tiny, 0, 0}, 0, -huge},
        {{tiny, -huge, -huge}, 0, std::numeric_limits<double>::infinity()},
        {{huge, huge, huge}, huge, huge},
    };
    for (const Case &c : cases) {
        const HealthScores s = OverviewFigures::healthScores(c.month, c.subs, c.invested, {});
        for (std::int64_t v : {s.savingsRateScore, s.subscriptionRatioScore, s.investmentRatioScore,
                               s.diversificationScore}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 25);
        }
        // Four sub-scores of at most 25 give the upper bound of 100 for the total.
        EXPECT_LE(s.healthScore, 100);
    }
}

} // namespace

namespace {

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hands the context over to the caller, who owns it. The tests rely on a new context having
// nothing loaded, so opening the same file again is how they get back to unread expenses and
// incomes.
std::unique_ptr<ObjectContext> openFile(const QString &path)
{
    SqliteStore::Options options;
    options.path = path;
    return std::move(openObjectStore(storeModel(), options).context);
}

// The month figures of a store reopened from its file, where the expenses
// wait for their first use, against the ones its records give once read.
class StoredMonthFigures : public FinanceFixture
{
protected:
    // Holds the store files and the copies made beside them, and removes them all when the test's
    // fixture is destroyed.
    QTemporaryDir dir;
    // Numbers the files, so that a second call of write in one test would start a new store and
    // not reopen the first.
    int stores = 0;

    // Rows are filled by position in the tests, so the order of these fields is part of their
    // meaning. The two flags may be left out; a date may be invalid, and the type and billed month
    // may be absent.
    struct Row
    {
        double amount;
        QDateTime date;
        std::optional<QString> type;
        std::optional<QDateTime> billed;
        bool card = false;
        bool deleted = false; // deleted and saved before the store is reopened
    };

    // Writes the rows (and incomes dated as the expenses) to a new store
    // file and returns its path.
    QString write(const QList<Row> &rows)
    {
        // The counter goes up before use, so the first file of a test is store1.sqlite.
        const QString path = dir.filePath(QStringLiteral("store%1.sqlite").arg(++stores));
        auto ctx = openFile(path);
        const QUuid card = QUuid::createUuid();
        // These pointers are borrowed: the records belong to the context, which must outlive the
        // list.
        QList<Record *> doomed;
        for (const Row &r : rows) {
            auto *e = ctx->insert<Expense>();
            e->setAmount(r.amount);
            e->setDate(r.date);
            e->setExpenseType(r.type);
            e->setBilledMonth(r.billed);
            if (r.card)
                e->setCreditCardID(card);
            // Each income is three times its expense. That gives incomes recognisable amounts of
            // their own, which the SQL edits use to find them: 57 belongs to the expense of 19, 39
            // to the one of 13.
            auto *i = ctx->insert<Income>();
            i->setAmount(r.amount * 3);
            i->setDate(r.date);
            if (r.deleted)
                doomed << e << i;
        }
        // The first save puts the doomed rows into the file, and the second removes them again.
        // Deleting before the first save would leave no trace of them, and the store would never
        // have held rows that are gone.
        EXPECT_TRUE(ctx->save());
        for (Record *r : doomed)
            ctx->deleteObject(r);
        EXPECT_TRUE(ctx->save());
        return path;
    }

    // Compares bits and not values because the order of adding shows in the last bits, and because
    // == would accept 0.0 for -0.0. The printed numbers are rounded, so a failure may show two
    // that look alike.
    static void expectSame(const MonthFigures &a, const MonthFigures &b, const std::string &when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(sameBits(a.thisMonth.income, b.thisMonth.income)) << a.thisMonth.income << " " << b.thisMonth.income;
        EXPECT_TRUE(sameBits(a.thisMonth.fixed, b.thisMonth.fixed)) << a.thisMonth.fixed << " " << b.thisMonth.fixed;
        EXPECT_TRUE(sameBits(a.thisMonth.dynamic, b.thisMonth.dynamic)) << a.thisMonth.dynamic << " " << b.thisMonth.dynamic;
        EXPECT_TRUE(sameBits(a.pendingCardBills, b.pendingCardBills)) << a.pendingCardBills << " " << b.pendingCardBills;
        // The sizes must agree before the loop indexes both lists. A mismatch leaves this helper
        // but not the test that called it.
        ASSERT_EQ(a.sixMonthFlow.size(), b.sixMonthFlow.size());
        for (qsizetype m = 0; m < a.sixMonthFlow.size(); ++m) {
            EXPECT_EQ(a.sixMonthFlow[m].month, b.sixMonthFlow[m].month);
            EXPECT_TRUE(sameBits(a.sixMonthFlow[m].income, b.sixMonthFlow[m].income)) << m;
            EXPECT_TRUE(sameBits(a.sixMonthFlow[m].spend, b.sixMonthFlow[m].spend)) << m;
        }
    }

    // Tells whether at least one sum changed between two sets of figures. Month stamps and a
    // difference in length do not count as a change; the loop stops at the shorter list.
    static bool differs(const MonthFigures &a, const MonthFigures &b)
    {
        bool same = sameBits(a.thisMonth.income, b.thisMonth.income) && sameBits(a.thisMonth.fixed, b.thisMonth.fixed)
            && sameBits(a.thisMonth.dynamic, b.thisMonth.dynamic) && sameBits(a.pendingCardBills, b.pendingCardBills);
        for (qsizetype m = 0; m < a.sixMonthFlow.size() && m < b.sixMonthFlow.size(); ++m)
            same = same && sameBits(a.sixMonthFlow[m].income, b.sixMonthFlow[m].income)
                && sameBits(a.sixMonthFlow[m].spend, b.sixMonthFlow[m].spend);
        return !same;
    }

    // The figures as the overview computed them before any of them could
    // come from the stored rows.
    static MonthFigures fromRecords(const ObjectContext &ctx, const QDateTime &now)
    {
        // These calls load the expenses into the context and leave them there. Figures meant to
        // come from an unread store must therefore be taken from the same context before this
        // runs.
        MonthFigures f;
        f.thisMonth = OverviewFigures::monthFlow(ctx, now);
        f.sixMonthFlow = OverviewFigures::sixMonthFlow(ctx, now);
        f.pendingCardBills = OverviewFigures::pendingCardBills(ctx, now);
        return f;
    }
};

TEST_F(StoredMonthFigures, AnUnreadStoreGivesTheRecordsFiguresBitForBitAtEveryMonthEdge)
{
    const QString fixed = QStringLiteral("fixed");
    const QString dynamic = QStringLiteral("dynamic");
    // Amounts whose sum depends on the order they are added in.
    const double big = 1e16;
    // Doubles near 1e16 lie 2 apart, so 1e16 + 0.1 - 1e16 gives 0 while 1e16 - 1e16 + 0.1 gives
    // 0.1: a sum made in another order shows up. The first three rows sit on March's first
    // instant, one millisecond before it and on March's last millisecond. No amount occurs twice,
    // because the SQL edits below pick their row by amount.
    const QList<Row> rows = {
        {0.1, at(2025, 3, 1, 0), dynamic, at(2025, 3, 1, 0)},
        {big, at(2025, 3, 1, 0).addMSecs(-1), dynamic, at(2025, 2, 1, 0)},
        {0.2, at(2025, 3, 31, 23, 59).addSecs(59).addMSecs(999), dynamic, at(2025, 3, 1, 0)},
        {-big, at(2025, 2, 28, 23, 30), fixed, at(2025, 3, 1, 0)},
        {0.3, at(2025, 2, 3), fixed, at(2025, 2, 1, 0), true},
        {0.7, at(2025, 3, 26), fixed, at(2025, 4, 1, 0), true},
        {5.5, at(2026, 1, 26), dynamic, at(2026, 2, 1, 0), true},
        {13, at(2025, 3, 5), dynamic, at(2025, 3, 1, 0), true},
        {17, at(2024, 9, 30, 23, 59), fixed, at(2024, 10, 1, 0)},
        {19, at(2024, 10, 1, 0), dynamic, at(2024, 10, 1, 0)},
        {23, at(2024, 9, 30, 23, 59), dynamic, at(2024, 9, 1, 0)},
        {500, at(2025, 3, 5), std::nullopt, at(2025, 3, 1, 0)},
        {29, at(2025, 3, 5), QStringLiteral("Fixed"), at(2025, 3, 1, 0)},
        {31, at(2025, 3, 6), dynamic, std::nullopt},
        {37, QDateTime(), fixed, at(2025, 3, 1, 0)},
        {1000, at(2025, 3, 7), dynamic, at(2025, 3, 1, 0), true, true},
        {2000, at(2025, 1, 7), fixed, at(2025, 1, 1, 0), false, true},
    };
    const QString path = write(rows);
    // Values no page writes but a store may hold: a fraction of a
    // millisecond, a date as text.
    execSql(path, "UPDATE \"Expense\" SET \"date\" = \"date\" + 0.75 WHERE \"amount\" = 19");
    // Puts the billed month half a millisecond before October 2024, the first month of the window
    // seen from March 2025. Rounding to whole milliseconds could move the row across that edge.
    execSql(path, "UPDATE \"Expense\" SET \"billedMonth\" = \"billedMonth\" - 0.5 WHERE \"amount\" = 17");
    execSql(path, "UPDATE \"Expense\" SET \"date\" = 'March' WHERE \"amount\" = 31");
    execSql(path, "UPDATE \"Income\" SET \"date\" = \"date\" - 0.25 WHERE \"amount\" = 39");
    // Incomes a fraction either side of the window's first instant, and one
    // dated in text.
    execSql(path, "UPDATE \"Income\" SET \"date\" = \"date\" + 0.75 WHERE \"amount\" = 57");
    // The income of 51 was dated 30 September, 23:59. Adding 59999.5 milliseconds puts it half a
    // millisecond before October, just as the line above puts the income of 57 just inside.
    execSql(path, "UPDATE \"Income\" SET \"date\" = \"date\" + 59999.5 WHERE \"amount\" = 51");
    execSql(path, "UPDATE \"Income\" SET \"date\" = 'March' WHERE \"amount\" = 93");
    // Card ids as a tool may have left them: as text (read as an id), as
    // text that is no id, as a short blob, as a number.
    execSql(path, "UPDATE \"Expense\" SET \"creditCardID\" = '{3f2504e0-4f89-11d3-9a0c-0305e82c3301}' "
                  "WHERE \"amount\" = 0.2");
    execSql(path, "UPDATE \"Expense\" SET \"creditCardID\" = 'no card' WHERE \"amount\" = 0.7");
    execSql(path, "UPDATE \"Expense\" SET \"creditCardID\" = x'0102' WHERE \"amount\" = 5.5");
    execSql(path, "UPDATE \"Expense\" SET \"creditCardID\" = 7 WHERE \"amount\" = 13");
    // The added 2678400000 milliseconds are 31 days, the length of March. The purchase of 1 March
    // thus gains a card and a bill in April, which makes it pending for a now in March.
    execSql(path, "UPDATE \"Expense\" SET \"creditCardID\" = '{3f2504e0-4f89-11d3-9a0c-0305e82c3302}', "
                  "\"billedMonth\" = \"billedMonth\" + 2678400000 WHERE \"amount\" = 0.1");

    // The same rows in a store that keeps its expenses' index, in one whose
    // index of that name was made by someone else on another column, and in
    // one where the name is taken so the index cannot be made (the table is
    // read whole).
    const QString foreignIndex = path + QStringLiteral("-foreign");
    const QString noIndex = path + QStringLiteral("-none");
    // Copied after the edits above, so that all three stores hold the same unusual values and
    // differ in their indexes alone.
    ASSERT_TRUE(std::filesystem::copy_file(path.toStdString(), foreignIndex.toStdString()));
    ASSERT_TRUE(std::filesystem::copy_file(path.toStdString(), noIndex.toStdString()));
    // The index keeps its name but now sorts by title. Code that went by the name alone would get
    // rows in an order that says nothing about dates.
    execSql(foreignIndex, "DROP INDEX \"Expense_latestDate\"; CREATE INDEX \"Expense_latestDate\" ON \"Expense\"(\"title\");"
                          "DROP INDEX \"Income_date\"; CREATE INDEX \"Income_date\" ON \"Income\"(\"title\")");
    // SQLite keeps tables and indexes in one namespace, so a table of this name blocks the
    // creation of the index.
    execSql(noIndex, "DROP INDEX \"Expense_latestDate\"; CREATE TABLE \"Expense_latestDate\" (x);"
                     "DROP INDEX \"Income_date\"; CREATE TABLE \"Income_date\" (x)");

    // Months that end and start the year, the window's first and last
    // instants, the month of the edits.
    const QDateTime nows[] = {at(2025, 3, 10), at(2025, 3, 1, 0), at(2025, 3, 31, 23, 59), at(2025, 2, 28, 23, 59),
                              at(2024, 12, 31, 23, 59), at(2025, 1, 1, 0), at(2025, 8, 31), at(2026, 1, 15)};
    for (const QString &store : {path, foreignIndex, noIndex}) {
        for (const QDateTime &now : nows) {
            // The last eight characters are enough to tell the stores apart in a failure message:
            // 1.sqlite, -foreign and ite-none.
            const std::string when = store.right(8).toStdString() + " " + now.toString(Qt::ISODate).toStdString();
            // Opened anew for each date, since the previous round ended with its records loaded.
            auto ctx = openFile(store);
            ASSERT_TRUE(ctx) << when;
            ASSERT_FALSE(ctx->isLoaded(Expense::entityDescription()));
            const MonthFigures stored = OverviewFigures::monthFigures(*ctx, now);
            // Proves that the figures came from the stored rows. Had monthFigures loaded the
            // records, the comparison below would set the records against themselves.
            EXPECT_FALSE(ctx->isLoaded(Expense::entityDescription())) << when;
            EXPECT_FALSE(ctx->isLoaded(Income::entityDescription())) << when;
            const MonthFigures read = fromRecords(*ctx, now);
            EXPECT_TRUE(ctx->isLoaded(Expense::entityDescription()));
            expectSame(stored, read, when);
            // Asked again now that the expenses are loaded, so monthFigures has to agree in that
            // state as well.
            expectSame(OverviewFigures::monthFigures(*ctx, now), read, when + " once read");
        }
    }
    // The cases reach every figure.
    auto ctx = openFile(path);
    // Guards against comparisons that pass because both sides are 0. The window's first month is
    // October 2024, where the expense of 19 falls.
    const MonthFigures march = OverviewFigures::monthFigures(*ctx, at(2025, 3, 10));
    EXPECT_NE(march.thisMonth.fixed, 0);
    EXPECT_NE(march.thisMonth.dynamic, 0);
    EXPECT_NE(march.pendingCardBills, 0);
    EXPECT_NE(march.sixMonthFlow.front().spend, 0);
}

// A store written before the expenses had their index: it gains it when it
// opens, once, and keeps every row.
TEST_F(StoredMonthFigures, AnOlderStoreGainsTheExpensesIndexOnceAndKeepsItsRows)
{
    // Dates run from January to April on days 1 to 28, which exist in February too. The billed
    // month is the next one in the same cycle, so an April expense is billed in January, and every
    // third row has a card.
    QList<Row> rows;
    for (int i = 0; i < 500; ++i)
        rows.append({0.1 * i, at(2025, 1 + i % 4, 1 + i % 28), i % 2 ? QStringLiteral("fixed") : QStringLiteral("dynamic"),
                     at(2025, 1 + (i + 1) % 4, 1, 0), i % 3 == 0});
    const QString path = write(rows);
    execSql(path, "DROP INDEX \"Expense_latestDate\"");
    // Asks the file through a connection of its own, apart from the store's code. The result stays
    // -1 when the statement cannot be prepared or yields no row, so a failed query cannot pass for
    // a count of 0.
    auto count = [&path](const char *sql) {
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_stmt *st = nullptr;
        qint64 n = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    };
    const char *indexCount = "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'Expense_latestDate'";
    // Confirms that the index is really gone before the store is opened; otherwise finding it
    // afterwards would prove nothing.
    ASSERT_EQ(count(indexCount), 0);
    const QDateTime now = at(2025, 3, 10);
    MonthFigures first;
    {
        // The block ends the context's life before the file is examined through other connections
        // and read as bytes.
        auto ctx = openFile(path);
        ASSERT_TRUE(ctx);
        // The very first figures after the index is made, taken before fromRecords loads the
        // expenses.
        first = OverviewFigures::monthFigures(*ctx, now);
        EXPECT_FALSE(ctx->isLoaded(Expense::entityDescription()));
        expectSame(first, fromRecords(*ctx, now), "as the index was made");
        EXPECT_EQ(ctx->fetch<Expense>().size(), rows.size());
    }
    EXPECT_EQ(count(indexCount), 1);
    // INDEXED BY makes SQLite fail rather than fall back on another plan, so this count goes
    // through the new index. It equals the number of rows when those written before the index
    // existed have their entries too.
    EXPECT_EQ(count("SELECT count(*) FROM \"Expense\" INDEXED BY \"Expense_latestDate\""), rows.size());
    // The integrity check returns the single row 'ok' when it finds nothing wrong, and other text
    // otherwise.
    EXPECT_EQ(count("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
    // Opened again, the store finds its index and is left as it was.
    const QByteArray bytes = readFile(path);
    {
        auto ctx = openFile(path);
        ASSERT_TRUE(ctx);
        expectSame(OverviewFigures::monthFigures(*ctx, now), first, "once the index was there");
    }
    // Equal bytes show that the second opening and the reading wrote nothing to the file, so the
    // index was neither rebuilt nor touched.
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(count(indexCount), 1);
}

// A store large enough that its recent rows are read in two parts at once:
// every half hour over sixteen months, so rows sit on and around wherever
// the parts meet, with amounts whose sums depend on the order they are
// added in. The figures are the records' to the last bit, as the store reads
// ahead too, and when another connection holds the write lock (the rows are
// then read in one part).
TEST_F(StoredMonthFigures, ALargeStoreReadInPartsGivesTheRecordsFiguresBitForBit)
{
    // 24,000 half hours are 500 days, from September 2024 into January 2026, so the three dates
    // below have six full months of rows behind them or start inside them.
    QList<Row> rows;
    const QDateTime first = at(2024, 9, 1, 0);
    for (int i = 0; i < 24000; ++i) {
        const QDateTime date = first.addSecs(qint64(i) * 30 * 60);
        // Every 11th amount is 1e16, every 13th of the others -1e16, and the rest run from 0 to
        // 9.6. The large ones swallow small amounts or cancel each other depending on the order,
        // so two partial sums added together would not match one running sum.
        const double amount = i % 11 == 0 ? 1e16 : i % 13 == 0 ? -1e16 : 0.1 * (i % 97);
        // Every third expense is billed a month late and has a card, which gives the pending bills
        // something to count at each of the dates.
        const QDateTime billed = i % 3 == 0 ? FinanceMonths::monthStart(date, 1) : FinanceMonths::monthStart(date);
        rows.append({amount, date, i % 2 ? QStringLiteral("fixed") : QStringLiteral("dynamic"), billed, i % 3 == 0,
                     i % 29 == 0});
    }
    const QString path = write(rows);
    const QDateTime nows[] = {at(2025, 3, 10), at(2025, 1, 1, 0), at(2025, 12, 31, 23, 59)};
    for (const QDateTime &now : nows) {
        const std::string when = now.toString(Qt::ISODate).toStdString();
        auto ctx = openFile(path);
        ASSERT_TRUE(ctx) << when;
        // Taken before the reading ahead starts, so this result is the plain case of an unread
        // store.
        const MonthFigures stored = OverviewFigures::monthFigures(*ctx, now);
        ctx->readAhead(StoreQueries::readAheadIndexes());
        const MonthFigures readingAhead = OverviewFigures::monthFigures(*ctx, now);
        MonthFigures writerAtWork;
        {
            sqlite3 *writer = nullptr;
            ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
            // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first
            // write. Nothing is changed, and the rollback gives the lock back.
            ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            writerAtWork = OverviewFigures::monthFigures(*ctx, now);
            sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(writer);
        }
        // Has to be checked before the next line, which loads the expenses. It shows that none of
        // the three results above was made from loaded records.
        ASSERT_FALSE(ctx->isLoaded(Expense::entityDescription())) << when;
        const MonthFigures read = fromRecords(*ctx, now);
        expectSame(stored, read, when);
        expectSame(readingAhead, read, when + " as the store reads ahead");
        expectSame(writerAtWork, read, when + " beside a writer");
        EXPECT_NE(read.sixMonthFlow.back().spend, 0) << when;
        EXPECT_NE(read.thisMonth.fixed, 0) << when;
    }
}

TEST_F(StoredMonthFigures, FiguresTakenWhileTheStoreReadsAheadFollowEditsMadeAfterwards)
{
    // The large amounts stop near 1e6 here. Sums of that size still show a change of a few tenths,
    // whereas sums around 1e16 could round a small edit away and leave differs with nothing to
    // find.
    QList<Row> rows;
    for (int i = 0; i < 3000; ++i)
        rows.append({i % 7 == 0 ? 1e6 + 0.1 : 0.1 * i, at(2025, 1 + i % 3, 1 + i % 28, i % 24),
                     i % 2 ? QStringLiteral("fixed") : QStringLiteral("dynamic"),
                     at(2025, 1 + (i + 1) % 4, 1, 0), i % 5 == 0});
    const QString written = write(rows);
    const QDateTime now = at(2025, 3, 10);
    struct Case
    {
        // Also becomes the ending of the case's file name, so names must differ from each other
        // and hold no path separator.
        const char *name;
        std::function<void(ObjectContext &)> edit;
    };
    const Case cases[] = {
        {"an expense moved into the month", [&](ObjectContext &ctx) {
             Expense *e = ctx.fetch<Expense>()[4];
             e->setDate(at(2025, 3, 2));
             e->setBilledMonth(at(2025, 3, 1, 0));
         }},
        {"an expense deleted", [](ObjectContext &ctx) { ctx.deleteObject(ctx.fetch<Expense>()[9]); }},
        {"an income added", [&](ObjectContext &ctx) {
             auto *i = ctx.insert<Income>();
             i->setAmount(77);
             i->setDate(at(2025, 3, 3));
         }},
        {"an income moved to the last instant of the month before", [&](ObjectContext &ctx) {
             // Picks the first income of March or later and moves it one millisecond before March,
             // so the amount must leave one month's sum and appear in the one before.
             Income *i = ctx.fetch<Income>([&](const Income *i) { return i->date() >= at(2025, 3, 1, 0); })[0];
             i->setDate(at(2025, 3, 1, 0).addMSecs(-1));
         }},
        {"an income deleted", [&](ObjectContext &ctx) {
             ctx.deleteObject(ctx.fetch<Income>([&](const Income *i) { return i->date() >= at(2025, 2, 1, 0); })[5]);
         }},
        {"a card purchase billed next month", [&](ObjectContext &ctx) {
             Expense *e = ctx.fetch<Expense>()[12];
             e->setCreditCardID(QUuid::createUuid());
             e->setBilledMonth(at(2025, 4, 1, 0));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on its own copy of the rows as written.
        const QString path = written + QString::fromLatin1(c.name);
        ASSERT_TRUE(std::filesystem::copy_file(written.toStdString(), path.toStdString()));
        auto ctx = openFile(path);
        ctx->readAhead(StoreQueries::readAheadIndexes());
        // Without a reading in progress the case would test nothing beyond an ordinary visit.
        ASSERT_TRUE(ctx->isReadingAhead());
        const MonthFigures during = OverviewFigures::monthFigures(*ctx, now);
        EXPECT_TRUE(ctx->isReadingAhead()); // it did not wait for the reading
        c.edit(*ctx);
        const MonthFigures after = OverviewFigures::monthFigures(*ctx, now);
        // Makes sure the edit touches a figure; otherwise stale sums would pass the comparisons
        // that follow.
        EXPECT_TRUE(differs(during, after));
        // Opened before the save, so this second context still sees the rows as written. Its
        // records are the measure for the figures taken before the edit.
        auto before = openFile(path);
        expectSame(during, fromRecords(*before, now), "during the reading");
        ASSERT_TRUE(ctx->save());
        auto saved = openFile(path);
        // The stored rows are asked first and the records second, both from one new context. Each
        // must give what the edited context gave before the save.
        expectSame(OverviewFigures::monthFigures(*saved, now), after, "from the saved rows");
        expectSame(fromRecords(*saved, now), after, "from the saved records");
    }
}

// The overview's month sums made while the store reads ahead: the first
// visit takes them, to the bit of what its records give, and they follow
// whatever changes after the reading (an edit, a reset, the month turning).
TEST_F(StoredMonthFigures, SumsMadeAheadAreTheRecordsToTheBitAndFollowWhatChangesAfter)
{
    QList<Row> rows;
    for (int i = 0; i < 3000; ++i)
        rows.append({i % 11 == 0 ? 1e16 : i % 13 == 0 ? -1e16 : 0.1 * (i % 97), at(2025, 1 + i % 3, 1 + i % 28, i % 24),
                     i % 2 ? QStringLiteral("fixed") : QStringLiteral("dynamic"), at(2025, 1 + (i + 1) % 4, 1, 0),
                     i % 5 == 0});
    const QString path = write(rows);
    const QDateTime now = at(2025, 3, 10);
    struct Case
    {
        const char *name;
        // Runs once on each of two contexts, so it has to pick the same record in both. The cases
        // do so by position, which relies on both contexts fetching in the same order.
        std::function<void(ObjectContext &)> change;
        // The date the figures are asked for. It may differ from the one the sums were made for.
        QDateTime visit;
    };
    const Case cases[] = {
        {"nothing", [](ObjectContext &) {}, now},
        {"an expense moved into the month", [&](ObjectContext &ctx) {
             Expense *e = ctx.fetch<Expense>()[4];
             e->setDate(at(2025, 3, 2));
             e->setBilledMonth(at(2025, 3, 1, 0));
         }, now},
        {"an expense's amount", [](ObjectContext &ctx) { ctx.fetch<Expense>()[7]->setAmount(3.3); }, now},
        {"an expense deleted", [](ObjectContext &ctx) { ctx.deleteObject(ctx.fetch<Expense>()[9]); }, now},
        {"an income added", [&](ObjectContext &ctx) {
             auto *i = ctx.insert<Income>();
             i->setAmount(77);
             i->setDate(at(2025, 3, 3));
         }, now},
        {"an income's amount", [](ObjectContext &ctx) { ctx.fetch<Income>()[2]->setAmount(-0.7); }, now},
        {"a card purchase billed next month", [&](ObjectContext &ctx) {
             // The two contexts get different random ids here, so the comparison also needs
             // figures that do not depend on which card it is.
             Expense *e = ctx.fetch<Expense>()[12];
             e->setCreditCardID(QUuid::createUuid());
             e->setBilledMonth(at(2025, 4, 1, 0));
         }, now},
        {"the store reset", [](ObjectContext &ctx) { ctx.reset(); }, now},
        {"the month turned", [](ObjectContext &) {}, at(2025, 4, 1, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto ctx = openFile(path);
        ASSERT_TRUE(ctx);
        // Hands the month sums to the reading ahead, so they are made along with it. They are tied
        // to the date given here.
        ctx->readAhead(StoreQueries::readAheadIndexes(OverviewFigures::monthSums(now)));
        // Waits for the reading to end, so the change below meets finished sums and loaded
        // records, not a reading still under way.
        ctx->finishReadingAhead();
        ASSERT_TRUE(ctx->isLoaded(Expense::entityDescription()));
        c.change(*ctx);
        // The same change on records that were read with nothing made ahead.
        auto plain = openFile(path);
        (void)plain->fetch<Expense>();
        c.change(*plain);
        expectSame(OverviewFigures::monthFigures(*ctx, c.visit), fromRecords(*plain, c.visit), "the first visit");
        // The first visit may have used up the sums made ahead. The second must reach the same
        // bits by whatever way is left.
        expectSame(OverviewFigures::monthFigures(*ctx, c.visit), fromRecords(*plain, c.visit), "a later visit");
    }
}

} // namespace
