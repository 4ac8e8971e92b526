#include "finance/FinanceRules.h"
#include "finance/OverviewFigures.h"
#include "finance/tests/FinanceFixture.h"
#include "finance/ledgers/LedgerRules.h"

#include <cmath>
#include <limits>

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
    const auto flow = OverviewFigures::sixMonthFlow(context(), Clock::now());
    ASSERT_EQ(flow.size(), 6);
    EXPECT_EQ(flow.front().month, at(2024, 10, 1, 0));
    EXPECT_EQ(flow.back().month, at(2025, 3, 1, 0));
    for (const auto &p : flow)
        EXPECT_EQ(p.income + p.spend, 0);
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
    const QUuid card = QUuid::createUuid();
    addExpense(100, at(2025, 2, 28, 23, 30), QStringLiteral("fixed"), at(2025, 3, 1, 0)); // billed this month
    addExpense(40, at(2025, 3, 26), QStringLiteral("fixed"), at(2025, 4, 1, 0), card);    // billed next month
    addExpense(7, at(2025, 3, 1, 0), QStringLiteral("dynamic"));
    addExpense(9, at(2025, 3, 31, 23, 59), QStringLiteral("dynamic"));
    addExpense(11, at(2025, 4, 1, 0), QStringLiteral("dynamic"));
    addExpense(500, at(2025, 3, 5), std::nullopt);
    addExpense(13, at(2025, 3, 5), QStringLiteral("dynamic"), at(2025, 3, 1, 0), card); // card, billed now
    addIncome(1000, at(2025, 3, 1, 0));
    addIncome(300, at(2025, 2, 28, 23, 59));

    const ThisMonthFlow month = OverviewFigures::monthFlow(context(), Clock::now());
    EXPECT_EQ(month.income, 1000);
    EXPECT_EQ(month.fixed, 100);
    EXPECT_EQ(month.dynamic, 7 + 9 + 13);
    EXPECT_EQ(OverviewFigures::pendingCardBills(context(), Clock::now()), 40);

    const auto flow = OverviewFigures::sixMonthFlow(context(), Clock::now());
    EXPECT_EQ(flow.back().income, month.income);
    EXPECT_EQ(flow.back().spend, month.fixed + month.dynamic);
    EXPECT_EQ(flow[4].income, 300);
    EXPECT_EQ(flow[4].spend, 0); // the fixed expense dated in February is March's
}

TEST_F(Overview, MonthWindowsCrossTheYear)
{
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
    const QDateTime now = Clock::now();
    const qint64 year = qint64(ledger::secondsPerYear);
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
        Investment *i = addInvestment(c.type, c.invested);
        i->setUnits(c.units);
        i->setCurrentPrice(c.price);
        i->setInterestRate(c.rate);
        i->setBuyDate(c.bought);
        EXPECT_DOUBLE_EQ(ledger::currentValue(*i, now), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(OverviewFigures::totalInvestmentValue(context(), now), c.expected) << c.name;
        context().deleteObject(i);
    }
}

TEST_F(Overview, OnlyActiveHoldingsAndSubscriptionsCount)
{
    addInvestment(QStringLiteral("realEstate"), 100);
    addInvestment(QStringLiteral("realEstate"), 20, std::nullopt);
    addInvestment(QStringLiteral("realEstate"), 4000, QStringLiteral("sold"));
    EXPECT_EQ(OverviewFigures::totalInvestmentValue(context(), Clock::now()), 120);
    EXPECT_EQ(OverviewFigures::activeHoldings(context()).size(), 2);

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

TEST(HealthScore, SubScoresFromTheMonthsFigures)
{
    struct Case
    {
        const char *name;
        ThisMonthFlow month;
        double subs, invested;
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
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double huge = std::numeric_limits<double>::max();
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
        EXPECT_LE(s.healthScore, 100);
    }
}

} // namespace
