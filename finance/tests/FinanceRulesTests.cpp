/*
 * Checks the finance rules that need no view model: tab titles, typed and shown amounts, chart
 * geometry and the writes made at first run. The tab, amount and chart tests are plain functions
 * of their arguments and compare exact strings or numbers, so a change in rounding or path format
 * shows up here. The last two tests write through the fixture's context and take the time from its
 * clock, which they move by hand.
 */
#include "finance/ChartGeometry.h"
#include "finance/FinanceRules.h"
#include "finance/FinanceSetup.h"
#include "model/CashReserve.h"
#include "finance/tests/FinanceFixture.h"

#include <cmath>

namespace {

TEST(FinanceTabs, TitlesInOrderAndOnlyExactRawValuesMakeATab)
{
    QStringList titles;
    for (FinanceTab tab : FinanceTabs::allCases())
        titles << FinanceTabs::rawValue(tab);
    EXPECT_EQ(titles, (QStringList{"Overview", "Monthly Allocations", "Commitments", "Investments", "Bills"}));
    EXPECT_EQ(FinanceTabs::fromRawValue(QStringLiteral("Monthly Allocations")), FinanceTab::CashFlow);
    for (const char *text : {"monthly allocations", "Cash Flow", "", " Bills"})
        EXPECT_FALSE(FinanceTabs::fromRawValue(QString::fromLatin1(text)).has_value()) << text;
}

TEST(FinanceAmounts, TypedAmountsAreTakenExactlyAsTyped)
{
    // Text is refused, not repaired: spaces, grouping commas and currency signs give no value
    // instead of a guess. 1e400 is a well-formed number but exceeds a double, so it is refused
    // just like "inf".
    struct Case
    {
        const char *text;
        std::optional<double> expected;
    } cases[] = {
        {"50000", 50000}, {"12.5", 12.5}, {"1e3", 1000}, {"-4", -4}, {"0", 0},
        {"", std::nullopt}, {" 500", std::nullopt}, {"500 ", std::nullopt}, {"abc", std::nullopt},
        {"1,000", std::nullopt}, {"12,5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e400", std::nullopt}, {"₹500", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FinanceAmounts::parseTyped(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(FinanceAmounts, AllocationsShowTwoFractionDigitsOverviewNone)
{
    EXPECT_EQ(FinanceAmounts::cents(1200.5, QStringLiteral("INR")), QStringLiteral("₹1,200.50"));
    // Two digits are shown even for yen, a currency without a minor unit.
    EXPECT_EQ(FinanceAmounts::cents(300, QStringLiteral("JPY")), QStringLiteral("¥300.00"));
    EXPECT_EQ(FinanceAmounts::whole(1234.4, QStringLiteral("USD")), QStringLiteral("$1,234"));
}

TEST(ChartGeometry, DonutSharesTheTurnAndDrawsOneSliceAsAWholeRing)
{
    const auto one = ChartGeometry::donut({300}, 120);
    ASSERT_EQ(one.size(), 1);
    // Size 120 gives an outer radius of 60 and a hole of 33. The sweep flag, the last digit, is 1
    // outside and 0 inside, so the two edges run in opposite directions.
    EXPECT_TRUE(one[0].path.contains(QStringLiteral("A 60.00 60.00 0 1 1")));
    EXPECT_TRUE(one[0].path.contains(QStringLiteral("A 33.00 33.00 0 1 0")));

    // A slice of 3/4 takes the long way round; a quarter does not.
    const auto split = ChartGeometry::donut({3, 1}, 120);
    ASSERT_EQ(split.size(), 2);
    EXPECT_TRUE(split[0].path.startsWith(QStringLiteral("M ")));
    EXPECT_TRUE(split[0].path.contains(QStringLiteral("0 1 1 ")));
    EXPECT_FALSE(split[1].path.contains(QStringLiteral("0 1 1 ")));

    // Nothing to draw for values that take no part or would stay under half
    // a pixel; a thin slice still shows, giving up part of its gap.
    const auto odd = ChartGeometry::donut({0, std::nan(""), -5, 1e-9, 10}, 120);
    // There is one entry per value, drawn or not, so slice i still belongs to value i.
    ASSERT_EQ(odd.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(odd[i].path.isEmpty()) << i;
    EXPECT_FALSE(odd[4].path.isEmpty());
    const auto thin = ChartGeometry::donut({39.99, 4160.01}, 120);
    EXPECT_FALSE(thin[0].path.isEmpty());
    EXPECT_TRUE(ChartGeometry::donut({}, 120).isEmpty());
}

TEST(ChartGeometry, AxisTicksAreRoundAndCoverTheLargestValue)
{
    // The last tick is the first multiple of the step that reaches the maximum: 4500 in steps of
    // 2000 ends at 6000, while 10000 in steps of 2500 ends on 10000 itself. Zero and NaN leave a
    // single tick.
    struct Case
    {
        double max;
        QList<double> ticks;
    } cases[] = {
        {0, {0}},
        {std::nan(""), {0}},
        {1, {0, 0.25, 0.5, 0.75, 1}},
        {4500, {0, 2000, 4000, 6000}},
        {5000, {0, 2000, 4000, 6000}},
        {10000, {0, 2500, 5000, 7500, 10000}},
        {73, {0, 20, 40, 60, 80}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChartGeometry::axisTicks(c.max), c.ticks) << c.max;
}

TEST(ChartGeometry, BarsStandSideBySideInTheirMonthsBand)
{
    // Two months in 200 × 100: bands of 100, bars of 35, the pair centred.
    const QString income = ChartGeometry::bars({50, 0}, 100, 200, 100, 0, 2);
    // The pair takes 70 of the band's 100, which leaves 15 at each side. Spending, series 1, in
    // the second month starts at 100 + 15 + 35 = 150. The zero months add nothing to the path.
    EXPECT_EQ(income, QStringLiteral("M 15.00 100.00 L 15.00 50.00 L 50.00 50.00 L 50.00 100.00 Z"));
    const QString spend = ChartGeometry::bars({0, 100}, 100, 200, 100, 1, 2);
    EXPECT_EQ(spend, QStringLiteral("M 150.00 100.00 L 150.00 0.00 L 185.00 0.00 L 185.00 100.00 Z"));
    EXPECT_TRUE(ChartGeometry::bars({1, 2}, 0, 200, 100, 0, 2).isEmpty());
}

using FirstRunSetup = FinanceFixture;

TEST_F(FirstRunSetup, TheCashReserveIsOneRowKeptAcrossVisits)
{
    CashReserve *first = FinanceSetup::saveCashReserve(context(), 50000, Clock::now());
    const auto id = first->id();
    ASSERT_TRUE(id.has_value());
    // Moving the clock makes the second time stamp differ from the first, so a stamp set on
    // insertion alone would fail below.
    clock.advance(60'000);
    CashReserve *second = FinanceSetup::saveCashReserve(context(), 60000, Clock::now());
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->id(), id);
    EXPECT_EQ(second->amount(), 60000);
    EXPECT_EQ(second->updatedAt(), Clock::now());
    EXPECT_EQ(context().count<CashReserve>(), 1);
}

TEST_F(FirstRunSetup, CardsKeepTheirNameAsTypedAndDaysWithinTheMonth)
{
    CreditCard *card = FinanceSetup::insertCard(context(), QStringLiteral(" Cashback "), 10, 3, Clock::now());
    EXPECT_EQ(card->name(), QStringLiteral(" Cashback "));
    EXPECT_EQ(card->statementCloseDay(), 10);
    EXPECT_EQ(card->paymentDueDay(), 3);
    // Days are clamped to 1 through 28, which every month has.
    CreditCard *odd = FinanceSetup::insertCard(context(), QStringLiteral("x"), 0, 31, Clock::now());
    EXPECT_EQ(odd->statementCloseDay(), 1);
    EXPECT_EQ(odd->paymentDueDay(), 28);
}

} // namespace
