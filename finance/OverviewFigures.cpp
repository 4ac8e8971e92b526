/*
 * Reads accounts, investments, subscriptions, incomes and expenses through the context and reduces
 * them to the overview's numbers. Months run from one FinanceMonths::monthStart to the next.
 * monthFigures prefers stored sums, requested in the order monthSums lays down, and otherwise
 * calls the separate methods; the two routes must keep the same type and date rules. healthScores
 * touches no store: it works on totals gathered beforehand, such as those from monthFlow,
 * monthlySubscriptionCost, newlyInvested and activeHoldings.
 */
#include "finance/OverviewFigures.h"

#include "finance/FinanceRules.h"
#include "finance/ledgers/LedgerRules.h"
#include "model/BankAccount.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/Investment.h"
#include "model/StoreQueries.h"
#include "model/Subscription.h"
#include "platform/NumberText.h"
#include "platform/store/ObjectContext.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

const QString kFixed = QStringLiteral("fixed");
const QString kDynamic = QStringLiteral("dynamic");
const QString kActive = QStringLiteral("active");

// The whole part, then at most 25. A quotient that lands a hair below a whole
// number only by binary rounding (exactly 20 % saved computing as 24.999...)
// counts as that number, as percentages do. A ratio outside what a whole
// number can hold only arises from an income next to nothing; such a
// sub-score is kept within 0 to 25 rather than left to wrap or trap.
std::int64_t capped(double value)
{
    // Just under the 64-bit limit of about 9.22e18, so a value near the edge already counts as out
    // of range.
    constexpr double kLimit = 9.2e18;
    const bool sane = std::isfinite(value) && std::abs(value) < kLimit;
    const std::int64_t whole = wholeNumber(value);
    return sane ? std::min<std::int64_t>(whole, 25) : std::clamp<std::int64_t>(whole, 0, 25);
}

} // namespace

QList<BankAccount *> OverviewFigures::bankAccounts(const ObjectContext &ctx)
{
    return ctx.fetch<BankAccount>({}, [](const BankAccount *a, const BankAccount *b) {
        return a->createdAtStored().msecs < b->createdAtStored().msecs;
    });
}

double OverviewFigures::totalBankBalance(const QList<BankAccount *> &accounts)
{
    double sum = 0;
    for (const BankAccount *a : accounts)
        sum += a->balance();
    return sum;
}

double OverviewFigures::totalInvestmentValue(const ObjectContext &ctx, const QDateTime &now)
{
    // The investments page's own total, so net worth and the portfolio agree
    // on what every holding is worth.
    return ledger::portfolioValue(StoreQueries::investmentsWithStatusOrNone(ctx, kActive), now);
}

double OverviewFigures::pendingCardBills(const ObjectContext &ctx, const QDateTime &now)
{
    // The range begins at the start of next month and has no end: on 15 March, it covers bills
    // from 1 April onwards.
    return StoreQueries::amountOfCardExpensesBilledFrom(ctx, FinanceMonths::monthStart(now, 1));
}

ThisMonthFlow OverviewFigures::monthFlow(const ObjectContext &ctx, const QDateTime &monthStart)
{
    // Normalised again, so any moment within the month will do; monthFigures passes the current
    // time.
    const QDateTime start = FinanceMonths::monthStart(monthStart);
    const QDateTime end = FinanceMonths::monthStart(monthStart, 1);
    ThisMonthFlow flow;
    flow.income = StoreQueries::amountOfIncomesDated(ctx, start, end);
    flow.fixed = StoreQueries::amountOfExpensesOfTypeBilled(ctx, kFixed, start, end);
    flow.dynamic = StoreQueries::amountOfExpensesOfTypeDated(ctx, kDynamic, start, end);
    return flow;
}

double OverviewFigures::monthlySubscriptionCost(const ObjectContext &ctx)
{
    double sum = 0;
    for (const Subscription *s : StoreQueries::subscriptionsWithStatus(ctx, kActive)) {
        // A quarterly 30 and an annual 120 both count as 10 a month. A missing cycle, like any
        // other text, counts at the full price.
        const QString cycle = s->billingCycle().value_or(QStringLiteral("monthly"));
        if (cycle == QLatin1String("quarterly"))
            sum += s->price() / 3;
        else if (cycle == QLatin1String("annual"))
            sum += s->price() / 12;
        else
            sum += s->price();
    }
    return sum;
}

QList<MonthlyFlowPoint> OverviewFigures::sixMonthFlow(const ObjectContext &ctx, const QDateTime &now)
{
    QList<MonthlyFlowPoint> points;
    // In March, this runs from October of the previous year to March, and each month's end is the
    // next one's start.
    for (int offset = -5; offset <= 0; ++offset) {
        const QDateTime start = FinanceMonths::monthStart(now, offset);
        const QDateTime end = FinanceMonths::monthStart(now, offset + 1);
        MonthlyFlowPoint point;
        point.month = start;
        point.income = StoreQueries::amountOfIncomesDated(ctx, start, end);
        point.spend = StoreQueries::amountOfExpensesBilledOrDated(ctx, kFixed, start, end, kDynamic, start, end);
        points.append(point);
    }
    return points;
}

StoreQueries::SumsAhead OverviewFigures::monthSums(const QDateTime &now)
{
    // The current month last, as sixMonthFlow lists it; then this month's
    // fixed and dynamic spending and the card bills still to come.
    StoreQueries::SumsAhead sums;
    // The positions are a contract with monthFigures: expense entries 0 to 5 are the months, and
    // each has a matching income range at the same index. An entry with two clauses adds both,
    // fixed by billing and dynamic by date, as sixMonthFlow does.
    for (int offset = -5; offset <= 0; ++offset) {
        const QDateTime start = FinanceMonths::monthStart(now, offset);
        const QDateTime end = FinanceMonths::monthStart(now, offset + 1);
        sums.expenses.push_back({{true, start, end, kFixed}, {false, start, end, kDynamic}});
        sums.incomes.emplace_back(start, end);
    }
    const QDateTime start = FinanceMonths::monthStart(now);
    const QDateTime end = FinanceMonths::monthStart(now, 1);
    // Entries 6, 7 and 8, in the order monthFigures reads them. The last starts where this month
    // ends and has an invalid end date and no type, the counterpart of pendingCardBills.
    sums.expenses.push_back({{true, start, end, kFixed}});
    sums.expenses.push_back({{false, start, end, kDynamic}});
    sums.expenses.push_back({{true, end, QDateTime(), std::nullopt, true}});
    return sums;
}

MonthFigures OverviewFigures::monthFigures(const ObjectContext &ctx, const QDateTime &now)
{
    const StoreQueries::SumsAhead sums = monthSums(now);
    const std::vector<std::vector<StoreQueries::ExpenseSumClause>> &expenseSums = sums.expenses;
    const std::vector<std::pair<QDateTime, QDateTime>> &incomeRanges = sums.incomes;
    const auto expenses = StoreQueries::storedExpenseSums(ctx, expenseSums);
    // Incomes are asked for only once the expense sums are there, since one missing answer sends
    // all the figures down the separate route below.
    const auto incomes = expenses ? StoreQueries::storedIncomeSums(ctx, incomeRanges) : std::nullopt;
    MonthFigures figures;
    if (!expenses || !incomes) {
        figures.thisMonth = monthFlow(ctx, now);
        figures.sixMonthFlow = sixMonthFlow(ctx, now);
        figures.pendingCardBills = pendingCardBills(ctx, now);
        return figures;
    }
    // Counts the income ranges, not the expense sums, so the three extra expense entries stay out
    // of the chart.
    for (size_t m = 0; m < incomeRanges.size(); ++m)
        figures.sixMonthFlow.append({incomeRanges[m].first, (*incomes)[m], (*expenses)[m]});
    // The last income range is the current month, so this equals the chart's final point.
    figures.thisMonth.income = incomes->back();
    figures.thisMonth.fixed = (*expenses)[6];
    figures.thisMonth.dynamic = (*expenses)[7];
    figures.pendingCardBills = (*expenses)[8];
    return figures;
}

double OverviewFigures::newlyInvested(const ObjectContext &ctx, const QDateTime &now)
{
    double sum = 0;
    for (const Investment *i : StoreQueries::investmentsCreatedFrom(ctx, FinanceMonths::monthStart(now)))
        sum += i->investedAmount();
    return sum;
}

QList<Holding> OverviewFigures::activeHoldings(const ObjectContext &ctx)
{
    QList<Holding> holdings;
    // Holdings with no type join "stock" and so form one group with it in the diversification
    // score. The amount is the money put in, not today's value.
    for (const Investment *i : StoreQueries::investmentsWithStatusOrNone(ctx, kActive))
        holdings.append({i->investmentType().value_or(QStringLiteral("stock")), i->investedAmount()});
    return holdings;
}

HealthScores OverviewFigures::healthScores(const ThisMonthFlow &month, double monthlySubsCost, double newlyInvested,
                                           const QList<Holding> &holdings)
{
    HealthScores s;
    const double income = month.income;
    // Written as a negation so that a NaN income stops here too. Without income every score stays
    // 0, diversification included, although that one does not depend on income.
    if (!(income > 0))
        return s;

    // Saving 20 % earns the full 25. Income 5000 with 3000 fixed and 1500 dynamic gives a rate of
    // 0.1, then 12.5, scored as 12. Overspending is raised to a rate of 0.
    const double rate = std::max(0.0, (income - month.fixed - month.dynamic) / income);
    s.savingsRateScore = capped(rate / 0.2 * 25);

    // All or nothing: with an income of 5000, subscriptions of 499 score 25 and 500 score 0.
    s.subscriptionRatioScore = monthlySubsCost / income < 0.1 ? 25 : 0;

    // Full marks at 15 % of income: 500 newly invested out of 5000 gives 16.67, scored as 16.
    s.investmentRatioScore = capped(newlyInvested / income / 0.15 * 25);

    if (!holdings.isEmpty()) {
        QHash<QString, double> byType;
        double total = 0;
        for (const Holding &h : holdings) {
            byType[h.investmentType] += h.investedAmount;
            total += h.investedAmount;
        }
        double largest = 0;
        bool first = true;
        for (double groupSum : std::as_const(byType)) {
            largest = first ? groupSum : std::max(largest, groupSum);
            first = false;
        }
        // The share of the largest type. A total of zero or less has no meaningful share and takes
        // 1, which scores 0 below.
        const double share = total > 0 ? largest / total : 1;
        // Up to 80 % in one type earns the full 25; above that, the score falls in a straight line
        // to 0 at 100 %. A share of 0.9 gives 12. Negative amounts can push the share past 1:
        // groups of 120 and -20 make 1.2, and the outer max turns the resulting -25 into 0.
        if (share > 0.8 || total <= 0)
            s.diversificationScore = std::max<std::int64_t>(0, capped((1 - share) / 0.2 * 25));
        else
            s.diversificationScore = 25;
    }

    s.healthScore = s.savingsRateScore + s.subscriptionRatioScore + s.investmentRatioScore + s.diversificationScore;
    return s;
}
