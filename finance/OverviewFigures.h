#pragma once

#include "model/StoreQueries.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

class BankAccount;
class Investment;
class ObjectContext;

// One month of the six-month income and spending chart.
struct MonthlyFlowPoint
{
    QDateTime month; // day 1, 00:00
    double income = 0;
    double spend = 0;
};

// The financial health score: four sub-scores of 0 to 25 and their sum.
struct HealthScores
{
    std::int64_t healthScore = 0;
    std::int64_t savingsRateScore = 0;
    std::int64_t subscriptionRatioScore = 0;
    std::int64_t investmentRatioScore = 0;
    std::int64_t diversificationScore = 0;
};

struct ThisMonthFlow
{
    double income = 0;
    double fixed = 0;   // "fixed" expenses billed this month
    double dynamic = 0; // "dynamic" expenses dated this month
};

// The overview's figures that add up expenses and incomes.
struct MonthFigures
{
    ThisMonthFlow thisMonth;
    QList<MonthlyFlowPoint> sixMonthFlow;
    double pendingCardBills = 0;
};

// One active holding for the diversification score.
struct Holding
{
    QString investmentType; // "stock" for a holding of no type
    double investedAmount = 0;
};

// The figures of the finance overview, each read afresh from the store. A
// fixed expense counts in the month it is billed in, a dynamic one in the
// month it is dated in, an expense of no (or another) type in neither.
class OverviewFigures
{
public:
    // Every account, oldest first.
    [[nodiscard]] static QList<BankAccount *> bankAccounts(const ObjectContext &ctx);
    [[nodiscard]] static double totalBankBalance(const QList<BankAccount *> &accounts);

    // Active holdings ("active" or no status), each valued as the
    // investments page values it (ledger::currentValue).
    [[nodiscard]] static double totalInvestmentValue(const ObjectContext &ctx, const QDateTime &now);
    // Card purchases billed in a month after the current one.
    [[nodiscard]] static double pendingCardBills(const ObjectContext &ctx, const QDateTime &now);
    [[nodiscard]] static ThisMonthFlow monthFlow(const ObjectContext &ctx, const QDateTime &monthStart);
    // Active subscriptions at their monthly rate.
    [[nodiscard]] static double monthlySubscriptionCost(const ObjectContext &ctx);
    // The six months ending with the current one, oldest first.
    [[nodiscard]] static QList<MonthlyFlowPoint> sixMonthFlow(const ObjectContext &ctx, const QDateTime &now);

    // monthFlow, sixMonthFlow and pendingCardBills together, each to the
    // same bit. While the expenses wait for their first use (or are still
    // being read ahead) they come from one pass over the stored rows, so a
    // first visit does not wait for every expense to be read.
    [[nodiscard]] static MonthFigures monthFigures(const ObjectContext &ctx, const QDateTime &now);
    // The sums monthFigures asks the store for, so the store's reading ahead
    // can make them before the first visit.
    [[nodiscard]] static StoreQueries::SumsAhead monthSums(const QDateTime &now);

    // Money put into holdings created since the start of the current month.
    [[nodiscard]] static double newlyInvested(const ObjectContext &ctx, const QDateTime &now);
    [[nodiscard]] static QList<Holding> activeHoldings(const ObjectContext &ctx);
    // The score from the month's figures. Every conversion to a whole number
    // is defined for any input: a ratio that is not finite or lies beyond
    // the integer range (an income very close to 0) stays within 0 to 25.
    [[nodiscard]] static HealthScores healthScores(const ThisMonthFlow &month, double monthlySubsCost,
                                                   double newlyInvested, const QList<Holding> &holdings);
};
