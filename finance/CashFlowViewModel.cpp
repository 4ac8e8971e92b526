#include "finance/CashFlowViewModel.h"

#include "finance/ChartGeometry.h"
#include "finance/FinanceRules.h"
#include "finance/forms/FormChoices.h"
#include "model/Goal.h"
#include "model/StoreQueries.h"
#include "model/BankAccount.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"

#include <QHash>

#include <array>

namespace {

// Four palette colours, then four fixed shades in place of the system's
// named teal, orange, pink and cyan.
constexpr std::array<const char *, 8> kAllocationPalette{
    "#E11D48", "#D97706", "#4F46E5", "#7C3AED", "#30B0C7", "#FF9500", "#FF2D55", "#32ADE6",
};
constexpr double kDonutSize = 120;

QString uuidText(const std::optional<QUuid> &id)
{
    return id ? id->toString(QUuid::WithoutBraces) : QString();
}

template<class T>
double sumOf(const QList<T *> &records)
{
    double sum = 0;
    for (const T *r : records)
        sum += r->amount();
    return sum;
}

} // namespace

CashFlowViewModel::CashFlowViewModel(QObject *parent)
    : CashFlowViewModel(PersistenceController::shared().viewContext(), parent)
{
}

CashFlowViewModel::CashFlowViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_selectedMonth(FinanceMonths::monthStart(Clock::now()))
    , m_currencyCode(Settings().financeCurrencyCode())
    , m_pageRows(new FinanceRowsModel({"key", "kind", "first", "last", "title", "dateText", "category", "amountText",
                                     "color"},
                                    this))
{
    connect(this, &CashFlowViewModel::inlineEntryChanged, this, &CashFlowViewModel::publishPageRows);
    if (m_context) {
        m_cards = CashFlowLedger::creditCards(*m_context);
        m_accounts = CashFlowLedger::bankAccounts(*m_context);
        m_ledger = std::make_unique<CashFlowLedger>(*m_context, m_accounts, m_cards);
    }
    loadMonth();
}

CashFlowViewModel::~CashFlowViewModel() = default;

QString CashFlowViewModel::monthTitle() const
{
    return FinanceMonths::monthTitle(m_selectedMonth);
}

double CashFlowViewModel::totalIncome() const
{
    return sumOf(m_month.incomes);
}

double CashFlowViewModel::totalFixed() const
{
    return sumOf(m_month.fixedExpenses);
}

double CashFlowViewModel::totalDynamic() const
{
    return sumOf(m_month.dynamicExpenses);
}

QString CashFlowViewModel::totalIncomeText() const
{
    return FinanceAmounts::cents(totalIncome(), m_currencyCode);
}

QString CashFlowViewModel::allocationStatusText() const
{
    if (fullyAllocated())
        return QStringLiteral("Fully allocated");
    return FinanceAmounts::cents(unallocated(), m_currencyCode) + QStringLiteral(" remaining to allocate");
}

QString CashFlowViewModel::spendingLineText() const
{
    return FinanceAmounts::cents(totalDynamic(), m_currencyCode) + QStringLiteral(" spent of ")
        + FinanceAmounts::cents(unallocated(), m_currencyCode) + QStringLiteral(" available");
}

QString CashFlowViewModel::allocationColor(qsizetype index)
{
    return QString::fromLatin1(kAllocationPalette[size_t(index % qsizetype(kAllocationPalette.size()))]);
}

QVariantList CashFlowViewModel::slices() const
{
    QList<double> values;
    QStringList labels;
    QStringList colors;
    for (qsizetype i = 0; i < m_month.fixedExpenses.size(); ++i) {
        const Expense *e = m_month.fixedExpenses[i];
        values.append(e->amount());
        labels.append(e->title().value_or(QStringLiteral("Untitled")));
        colors.append(allocationColor(i));
    }
    if (unallocated() > 0) {
        values.append(unallocated());
        labels.append(QStringLiteral("Remaining"));
        colors.append(QStringLiteral("#059669"));
    }
    const auto sectors = ChartGeometry::donut(values, kDonutSize);
    QVariantList list;
    // A sliver too thin to draw is left out rather than built for nothing.
    for (qsizetype i = 0; i < sectors.size(); ++i)
        if (!sectors[i].path.isEmpty())
            list.append(QVariantMap{{QStringLiteral("label"), labels[i]},
                                {QStringLiteral("value"), values[i]},
                                {QStringLiteral("color"), colors[i]},
                                {QStringLiteral("path"), sectors[i].path}});
    return list;
}

QVariantList CashFlowViewModel::bankAccountOptions() const
{
    QVariantList options{QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), QStringLiteral("None")}}};
    for (const BankAccount *a : m_accounts)
        options.append(QVariantMap{{QStringLiteral("id"), uuidText(a->id())},
                                   {QStringLiteral("name"), a->name().value_or(QStringLiteral("Unnamed Account"))}});
    return options;
}

void CashFlowViewModel::setInlineAmountText(const QString &text)
{
    if (text == m_inlineAmountText)
        return;
    m_inlineAmountText = text;
    emit inlineEntryChanged();
}

void CashFlowViewModel::setInlineBankID(const QString &id)
{
    if (id == m_inlineBankID)
        return;
    m_inlineBankID = id;
    emit inlineEntryChanged();
}

bool CashFlowViewModel::inlineAmountParses() const
{
    return FinanceAmounts::parseTyped(m_inlineAmountText).has_value();
}

void CashFlowViewModel::loadMonth()
{

    m_month = m_context ? CashFlowLedger::loadMonth(*m_context, m_selectedMonth) : CashFlowMonth{};
    publishRows();
    emit monthChanged();
}

void CashFlowViewModel::publishRows()
{
    // A month has at most 31 day texts; formatting each once keeps a month
    // of thousands of entries cheap.
    QHash<qint64, QString> dayTexts;
    auto dayText = [&dayTexts](const std::optional<QDateTime> &date) {
        if (!date)
            return QString();
        const qint64 day = date->date().toJulianDay();
        auto it = dayTexts.find(day);
        if (it == dayTexts.end())
            it = dayTexts.insert(day, FinanceAmounts::shortDay(*date));
        return *it;
    };
    const QString untitled = QStringLiteral("Untitled");

    m_incomeRows.clear();
    for (const Income *i : std::as_const(m_month.incomes))
        m_incomeRows.append(QVariantMap{{QStringLiteral("key"), QString::number(i->objectId())},
                                        {QStringLiteral("title"), i->title().value_or(untitled)},
                                        {QStringLiteral("dateText"), dayText(i->date())},
                                        {QStringLiteral("amountText"), FinanceAmounts::cents(i->amount(), m_currencyCode)}});

    m_fixedRows.clear();
    const auto &fixedList = m_month.fixedExpenses;
    for (qsizetype n = 0; n < fixedList.size(); ++n) {
        const Expense *e = fixedList[n];
        m_fixedRows.append(QVariantMap{{QStringLiteral("key"), QString::number(e->objectId())},
                                       {QStringLiteral("title"), e->title().value_or(untitled)},
                                       {QStringLiteral("amountText"), FinanceAmounts::cents(e->amount(), m_currencyCode)},
                                       {QStringLiteral("color"), allocationColor(n)},
                                       {QStringLiteral("isLast"), n == fixedList.size() - 1}});
    }

    m_dynamicRows.clear();
    const auto &dynamicList = m_month.dynamicExpenses;
    for (qsizetype n = 0; n < dynamicList.size(); ++n) {
        const Expense *e = dynamicList[n];
        m_dynamicRows.append(QVariantMap{{QStringLiteral("key"), QString::number(e->objectId())},
                                         {QStringLiteral("title"), e->title().value_or(untitled)},
                                         {QStringLiteral("dateText"), dayText(e->date())},
                                         {QStringLiteral("category"), e->category().value_or(QString())},
                                         {QStringLiteral("amountText"), FinanceAmounts::cents(e->amount(), m_currencyCode)},
                                         {QStringLiteral("isLast"), n == dynamicList.size() - 1}});
    }
    publishPageRows();
}

void CashFlowViewModel::publishPageRows()
{
    QList<QVariantMap> rows;
    // Every row of a card; the first opens it, the last closes it.
    auto card = [&rows](const QString &kind, const QList<QVariantMap> &body) {
        QVariantMap top{{QStringLiteral("key"), kind}, {QStringLiteral("kind"), kind}};
        const qsizetype start = rows.size();
        rows.append(top);
        for (QVariantMap row : body)
            rows.append(row);
        rows[start][QStringLiteral("first")] = true;
        for (qsizetype i = start; i < rows.size(); ++i) {
            rows[i][QStringLiteral("last")] = i == rows.size() - 1;
            if (i > start)
                rows[i][QStringLiteral("first")] = false;
        }
    };
    auto kinded = [](const QList<QVariantMap> &list, const QString &kind) {
        QList<QVariantMap> out;
        out.reserve(list.size());
        for (QVariantMap row : list) {
            row[QStringLiteral("kind")] = kind;
            row[QStringLiteral("key")] = kind + row.value(QStringLiteral("key")).toString();
            out.append(row);
        }
        return out;
    };

    QList<QVariantMap> income = kinded(m_incomeRows, QStringLiteral("income"));
    if (!hasIncomes() || m_inlineEntryOpen)
        income.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("incomeEntry")},
                       {QStringLiteral("kind"), QStringLiteral("incomeEntry")}});
    card(QStringLiteral("incomeTop"), income);
    if (hasIncomes()) {
        card(QStringLiteral("allocationTop"), kinded(m_fixedRows, QStringLiteral("allocation")));
        QList<QVariantMap> dynamic = kinded(m_dynamicRows, QStringLiteral("dynamic"));
        if (dynamic.isEmpty())
            dynamic.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("dynamicEmpty")},
                            {QStringLiteral("kind"), QStringLiteral("dynamicEmpty")}});
        card(QStringLiteral("dynamicTop"), dynamic);
    }
    m_pageRows->setRows(std::move(rows));
}

void CashFlowViewModel::moveMonth(int offset)
{
    m_selectedMonth = FinanceMonths::monthStart(m_selectedMonth, offset);
    loadMonth();
}

void CashFlowViewModel::previousMonth()
{
    moveMonth(-1);
}

void CashFlowViewModel::nextMonth()
{
    moveMonth(1);
}

void CashFlowViewModel::openInlineIncomeEntry()
{
    m_inlineBankID = m_accounts.isEmpty() ? QString() : uuidText(m_accounts.front()->id());
    m_inlineAmountText.clear();
    m_inlineEntryOpen = true;
    emit inlineEntryChanged();
}

void CashFlowViewModel::preselectIncomeAccount()
{
    if (!m_inlineBankID.isEmpty() || m_accounts.isEmpty())
        return;
    m_inlineBankID = uuidText(m_accounts.front()->id());
    emit inlineEntryChanged();
}

bool CashFlowViewModel::insertInlineIncome()
{
    const auto amount = FinanceAmounts::parseTyped(m_inlineAmountText);
    if (!amount || !(*amount > 0) || !m_ledger)
        return false;
    const QUuid bank = QUuid::fromString(m_inlineBankID);
    m_ledger->insertInlineIncome(*amount, m_selectedMonth, bank.isNull() ? std::nullopt : std::optional<QUuid>(bank));
    saveFinanceChanges(*m_context);
    AnalyticsService::shared().logEvent(QStringLiteral("income_added"));
    loadMonth();
    m_inlineAmountText.clear();
    m_inlineEntryOpen = false;
    emit inlineEntryChanged();
    return true;
}

Expense *CashFlowViewModel::expenseForKey(const QString &key) const
{
    if (!m_context)
        return nullptr;
    Expense *e = m_context->objectWithId<Expense>(key.toULongLong());
    return e && !e->isDeleted() ? e : nullptr;
}

Income *CashFlowViewModel::incomeForKey(const QString &key) const
{
    if (!m_context)
        return nullptr;
    Income *i = m_context->objectWithId<Income>(key.toULongLong());
    return i && !i->isDeleted() ? i : nullptr;
}

void CashFlowViewModel::insertExpense(const QVariantMap &values)
{
    if (!m_ledger)
        return;
    const ExpenseEntry v = ExpenseEntry::fromMap(values);
    m_ledger->insertExpense(v);
    saveFinanceChanges(*m_context);
    AnalyticsService::shared().logEvent(QStringLiteral("expense_added"),
                                        {{QStringLiteral("amount_range"), AnalyticsService::amountRange(v.amount)}});
    loadMonth();
}

void CashFlowViewModel::updateExpense(const QString &key, const QVariantMap &values)
{
    Expense *expense = expenseForKey(key);
    if (!expense || !m_ledger)
        return;
    m_ledger->updateExpense(expense, ExpenseEntry::fromMap(values));
    saveFinanceChanges(*m_context);
    loadMonth();
}

void CashFlowViewModel::updateIncome(const QString &key, const QVariantMap &values)
{
    Income *income = incomeForKey(key);
    if (!income || !m_ledger)
        return;
    m_ledger->updateIncome(income, IncomeEntry::fromMap(values));
    saveFinanceChanges(*m_context);
    loadMonth();
}

void CashFlowViewModel::deleteIncome(const QString &key)
{
    Income *income = incomeForKey(key);
    if (!income || !m_ledger)
        return;
    m_ledger->deleteIncome(income);
    saveFinanceChanges(*m_context);
    loadMonth();
}

void CashFlowViewModel::deleteExpense(const QString &key)
{
    Expense *expense = expenseForKey(key);
    if (!expense || !m_ledger)
        return;
    m_ledger->deleteExpense(expense);
    saveFinanceChanges(*m_context);
    loadMonth();
}

QVariantList CashFlowViewModel::creditCardChoices() const
{
    return FormChoices::cards(m_cards);
}

QVariantList CashFlowViewModel::bankAccountChoices() const
{
    return FormChoices::bankAccounts(m_accounts);
}

QVariantList CashFlowViewModel::moneyGoalChoices() const
{
    if (!m_context)
        return {};
    return FormChoices::moneyGoals(StoreQueries::activeMoneyGoals(*m_context, StoreQueries::ascending(&Goal::title)));
}

QVariantMap CashFlowViewModel::expenseValues(const QString &key) const
{
    const Expense *e = expenseForKey(key);
    return e ? FormChoices::expense(*e) : QVariantMap();
}

QVariantMap CashFlowViewModel::incomeValues(const QString &key) const
{
    const Income *i = incomeForKey(key);
    return i ? FormChoices::income(*i) : QVariantMap();
}
