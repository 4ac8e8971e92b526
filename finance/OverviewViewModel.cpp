/*
 * Gathers the figures of the finance page from the object store and turns them into numbers, texts
 * and chart data. loadAll() fills the cached members, loadBankAccounts() only the account list,
 * and the figure getters compute from what was last loaded without fetching again. Writers change
 * records through the context, save, then run the loader that covers their change, which tells the
 * page through figuresChanged(). Account edits need only the account loader; income, expenses and
 * investments need every figure. Built without a context, the lists stay empty and the writers do
 * nothing.
 */
#include "finance/OverviewViewModel.h"

#include "finance/CashFlowLedger.h"
#include "finance/ChartGeometry.h"
#include "finance/FinanceRules.h"
#include "finance/forms/FormChoices.h"
#include "model/BankAccount.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/Investment.h"
#include "model/PersistenceController.h"
#include "model/StoreQueries.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "platform/store/ObjectContext.h"

#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

std::optional<QString> noneIfEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A key missing from the map gives an invalid variant, which converts to an invalid date and so
// ends up as no date.
std::optional<QDateTime> optionalDate(const QVariant &value)
{
    const QDateTime date = value.toDateTime();
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

} // namespace

OverviewViewModel::OverviewViewModel(QObject *parent)
    : OverviewViewModel(PersistenceController::shared().viewContext(), parent)
{
}

OverviewViewModel::OverviewViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_bankRows(new KeyedRowsModel({"key", "name", "balance", "balanceText", "isLast"}, this))
{
    // Read once here and not by loadAll(), so the card list stays as it was when the view model
    // was built.
    if (m_context)
        m_cards = m_context->fetch<CreditCard>();
    loadAll();
}

void OverviewViewModel::loadAll()
{

    // Must come before loadBankAccounts(), which formats each balance text with this code.
    m_currencyCode = Settings().financeCurrencyCode();
    // Runs even without a context, so that the rows are emptied. It also emits figuresChanged()
    // before the figures below are renewed; the emit at the end announces those.
    loadBankAccounts();
    if (!m_context)
        return;
    const ObjectContext &ctx = *m_context;
    // One moment for all reads, so that the figures cannot fall in different months when the clock
    // passes midnight during the load.
    const QDateTime now = Clock::now();
    m_totalInvestmentValue = OverviewFigures::totalInvestmentValue(ctx, now);
    MonthFigures figures = OverviewFigures::monthFigures(ctx, now);
    // Answered from the stored rows: the records are read behind the page,
    // so that the next visit and the other tabs find them ready.
    if (!ctx.isLoaded(Expense::entityDescription()) && !ctx.isReadingAhead())
        m_context->readAhead(StoreQueries::readAheadIndexes(OverviewFigures::monthSums(now)));
    m_pendingCCBills = figures.pendingCardBills;
    m_thisMonth = figures.thisMonth;
    m_monthlySubsCost = OverviewFigures::monthlySubscriptionCost(ctx);
    // The list is moved out of figures, not copied, which is why figures is not const.
    m_flow = std::move(figures.sixMonthFlow);
    // Only an income above 0 needs the two investment reads.
    m_scores = m_thisMonth.income > 0
        ? OverviewFigures::healthScores(m_thisMonth, m_monthlySubsCost, OverviewFigures::newlyInvested(ctx, now),
                                        OverviewFigures::activeHoldings(ctx))
        : HealthScores{};
    emit figuresChanged();
}

void OverviewViewModel::loadBankAccounts()
{
    // The pointers are kept, not only the rows, because the balance total is summed from these
    // objects.
    m_accounts = m_context ? OverviewFigures::bankAccounts(*m_context) : QList<BankAccount *>{};
    QList<QVariantMap> rows;
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        const BankAccount *a = m_accounts[i];
        // The object id as text is the row's key; accountForKey() turns it back into a number to
        // find the record.
        rows.append(QVariantMap{{QStringLiteral("key"), QString::number(a->objectId())},
                     {QStringLiteral("name"), a->name().value_or(QStringLiteral("Unnamed Account"))},
                     {QStringLiteral("balance"), a->balance()},
                     {QStringLiteral("balanceText"), FinanceAmounts::whole(a->balance(), m_currencyCode)},
                     {QStringLiteral("isLast"), i == m_accounts.size() - 1}});
    }
    m_bankRows->setRows(rows);
    emit figuresChanged();
}

double OverviewViewModel::totalBankBalance() const
{
    return OverviewFigures::totalBankBalance(m_accounts);
}

// Card bills still pending count as debt: 5,000 in the bank, 2,000 invested and 300 pending give
// 6,700.
double OverviewViewModel::netWorth() const
{
    return totalBankBalance() + m_totalInvestmentValue - m_pendingCCBills;
}

// Takes both kinds of spending off: income 3,000, fixed 1,200 and dynamic 500 leave 1,300, where
// spendable() gives 1,800.
double OverviewViewModel::thisMonthNet() const
{
    return m_thisMonth.income - m_thisMonth.fixed - m_thisMonth.dynamic;
}

double OverviewViewModel::spendable() const
{
    return m_thisMonth.income - m_thisMonth.fixed;
}

QString OverviewViewModel::totalBankBalanceText() const
{
    return FinanceAmounts::whole(totalBankBalance(), m_currencyCode);
}

QString OverviewViewModel::netWorthText() const
{
    return FinanceAmounts::whole(netWorth(), m_currencyCode);
}

QString OverviewViewModel::thisMonthNetText() const
{
    return FinanceAmounts::whole(thisMonthNet(), m_currencyCode);
}

QString OverviewViewModel::spendableText() const
{
    return FinanceAmounts::whole(spendable(), m_currencyCode);
}

QVariantList OverviewViewModel::sixMonthFlow() const
{
    QVariantList points;
    for (const MonthlyFlowPoint &p : m_flow)
        points.append(QVariantMap{{QStringLiteral("monthLabel"), Formatting::date(p.month, QStringLiteral("MMM"))},
                                  {QStringLiteral("income"), p.income},
                                  {QStringLiteral("spend"), p.spend}});
    return points;
}

QVariantList OverviewViewModel::flowIncome() const
{
    QVariantList values;
    for (const MonthlyFlowPoint &p : m_flow)
        values.append(p.income);
    return values;
}

QVariantList OverviewViewModel::flowSpend() const
{
    QVariantList values;
    for (const MonthlyFlowPoint &p : m_flow)
        values.append(p.spend);
    return values;
}

QVariantList OverviewViewModel::axisTicks() const
{
    double largest = 0;
    // Both series share one scale, so the larger of income and spending counts. An infinite or NaN
    // value counts as 0 and cannot stretch the axis; with no points, or only negative ones, the
    // largest value stays 0.
    for (const MonthlyFlowPoint &p : m_flow)
        largest = std::max({largest, std::isfinite(p.income) ? p.income : 0, std::isfinite(p.spend) ? p.spend : 0});
    QVariantList ticks;
    for (double t : ChartGeometry::axisTicks(largest))
        ticks.append(t);
    return ticks;
}

double OverviewViewModel::axisMax() const
{
    // The last tick, not the largest value, is the top of the plot, so bars and axis marks use the
    // same scale.
    const QVariantList ticks = axisTicks();
    return ticks.isEmpty() ? 0 : ticks.back().toDouble();
}

QString OverviewViewModel::barsPath(int series, double width, double height) const
{
    QList<double> values;
    // Series 0 is income; every other number gives spending.
    for (const MonthlyFlowPoint &p : m_flow)
        values.append(series == 0 ? p.income : p.spend);
    return ChartGeometry::bars(values, axisMax(), width, height, series, 2);
}

QString OverviewViewModel::axisLabel(double value) const
{
    // Up to 12 significant digits without trailing zeros, with the separators of the default
    // locale: 2500 reads "2,500" in US English.
    return QLocale().toString(value, 'g', 12);
}

QVariantList OverviewViewModel::creditCardChoices() const
{
    return FormChoices::cards(m_cards);
}

QVariantMap OverviewViewModel::bankAccountValues(const QString &key) const
{
    const BankAccount *account = accountForKey(key);
    return account ? FormChoices::bankAccount(*account) : QVariantMap();
}

// Finds the record behind a row's key. Text that is not a number becomes id 0, and a record
// already marked deleted counts as not found. A non-null result also proves that m_context is set,
// so the update and delete methods use it without checking again.
BankAccount *OverviewViewModel::accountForKey(const QString &key) const
{
    if (!m_context)
        return nullptr;
    BankAccount *a = m_context->objectWithId<BankAccount>(key.toULongLong());
    return a && !a->isDeleted() ? a : nullptr;
}

void OverviewViewModel::addBankAccount(const QString &name, double balance)
{
    if (!m_context)
        return;
    auto *account = m_context->insert<BankAccount>();
    account->setId(QUuid::createUuid());
    account->setName(name);
    account->setBalance(balance);
    account->setCreatedAt(Clock::now());
    saveFinanceChanges(*m_context);
    // Enough after an account change: netWorth() adds up the balances at each call, and the other
    // figures do not depend on bank accounts.
    loadBankAccounts();
}

void OverviewViewModel::updateBankAccount(const QString &key, const QString &name, double balance)
{
    BankAccount *account = accountForKey(key);
    if (!account)
        return;
    account->setName(name);
    account->setBalance(balance);
    saveFinanceChanges(*m_context);
    loadBankAccounts();
}

void OverviewViewModel::deleteBankAccount(const QString &key)
{
    BankAccount *account = accountForKey(key);
    if (!account)
        return;
    // m_accounts still holds this pointer until loadBankAccounts() rebuilds the list, so no total
    // should be read before that.
    m_context->deleteObject(account);
    saveFinanceChanges(*m_context);
    loadBankAccounts();
}

void OverviewViewModel::insertIncome(const QVariantMap &values)
{
    if (!m_context)
        return;
    const IncomeEntry v = IncomeEntry::fromMap(values);
    auto *income = m_context->insert<Income>();
    income->setId(QUuid::createUuid());
    income->setTitle(v.title);
    income->setAmount(v.amount);
    income->setDate(v.date);
    income->setPaymentMethod(v.paymentMethod);
    income->setNotes(noneIfEmpty(v.notes));
    saveFinanceChanges(*m_context);
    // Income enters this month's figures, the chart and the health scores, so everything is loaded
    // again.
    loadAll();
}

void OverviewViewModel::insertExpense(const QVariantMap &values)
{
    if (!m_context)
        return;
    // No account is listed here, so the ledger moves no balance.
    CashFlowLedger ledger(*m_context, {}, m_cards);
    ledger.insertExpense(ExpenseEntry::fromMap(values));
    saveFinanceChanges(*m_context);
    loadAll();
}

void OverviewViewModel::insertInvestment(const QVariantMap &values)
{
    if (!m_context)
        return;
    auto *investment = m_context->insert<Investment>();
    const double buyPrice = values.value(QStringLiteral("buyPrice")).toDouble();
    const double currentPrice = values.value(QStringLiteral("currentPrice")).toDouble();
    investment->setId(QUuid::createUuid());
    investment->setName(values.value(QStringLiteral("name")).toString());
    investment->setInvestmentType(values.value(QStringLiteral("investmentType")).toString());
    investment->setUnits(values.value(QStringLiteral("units")).toDouble());
    investment->setBuyPrice(buyPrice);
    // A current price that is missing, unreadable or not above 0 falls back to the buy price:
    // bought at 120 with no current price, the holding starts at 120.
    investment->setCurrentPrice(currentPrice > 0 ? currentPrice : buyPrice);
    investment->setBuyDate(optionalDate(values.value(QStringLiteral("buyDate"))));
    investment->setInvestedAmount(values.value(QStringLiteral("investedAmount")).toDouble());
    investment->setInterestRate(values.value(QStringLiteral("interestRate")).toDouble());
    investment->setMaturityDate(optionalDate(values.value(QStringLiteral("maturityDate"))));
    investment->setNotes(noneIfEmpty(values.value(QStringLiteral("notes")).toString()));
    // Set here and not taken from the map, so each investment entered on this page starts as
    // active.
    investment->setStatus(QStringLiteral("active"));
    investment->setCreatedAt(Clock::now());
    saveFinanceChanges(*m_context);
    loadAll();
}
