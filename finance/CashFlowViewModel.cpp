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

const QString kKey = QStringLiteral("key");
const QString kKind = QStringLiteral("kind");
const QString kFirst = QStringLiteral("first");
const QString kLast = QStringLiteral("last");
const QString kTitle = QStringLiteral("title");
const QString kDate = QStringLiteral("date");
const QString kAmount = QStringLiteral("amount");
const QString kCategory = QStringLiteral("category");
const QString kColor = QStringLiteral("color");
const QString kAmountText = QStringLiteral("amountText");
const QString kDateText = QStringLiteral("dateText");
const QString kIsLast = QStringLiteral("isLast");

// A record's row as it stands, without texts: they follow from the amount
// and the date the row carries, and are made when a delegate reads them.
template<class T>
QVariantMap recordRow(const T *record)
{
    return {{kKey, QString::number(record->objectId())},
            {kTitle, record->title().value_or(QStringLiteral("Untitled"))},
            {kAmount, record->amount()}};
}

// The stored instant; turning it into a local day is left to the text,
// which only shown rows need.
QVariant dateOf(StoredDate date)
{
    return date.hasValue() ? QVariant(date.msecs) : QVariant();
}

QVariantMap incomeRow(const Income *income, qsizetype)
{
    QVariantMap row = recordRow(income);
    row[kDate] = dateOf(income->dateStored());
    return row;
}

// An allocation takes its colour from its place in the month.
QVariantMap allocationRow(const Expense *expense, qsizetype index)
{
    QVariantMap row = recordRow(expense);
    row[kColor] = CashFlowViewModel::allocationColor(index);
    return row;
}

QVariantMap dynamicRow(const Expense *expense, qsizetype)
{
    QVariantMap row = recordRow(expense);
    row[kDate] = dateOf(expense->dateStored());
    row[kCategory] = expense->category().value_or(QString());
    return row;
}

template<class T>
QList<QVariantMap> rowsOf(const QList<T *> &records, QVariantMap (*rowOf)(const T *, qsizetype))
{
    QList<QVariantMap> rows;
    rows.reserve(records.size());
    for (qsizetype n = 0; n < records.size(); ++n)
        rows.append(rowOf(records[n], n));
    return rows;
}


QString uuidText(const std::optional<QUuid> &id)
{
    return id ? id->toString(QUuid::WithoutBraces) : QString();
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
    , m_pageRows(new KeyedRowsModel({"key", "kind", "first", "last", "title", "dateText", "category", "amountText",
                                     "color"},
                                    this))
{
    m_pageRows->setComputedField("amountText", [this](const QVariantMap &row) {
        const auto amount = row.constFind(kAmount);
        return amount == row.cend() ? QVariant() : QVariant(FinanceAmounts::cents(amount->toDouble(), m_currencyCode));
    });
    m_pageRows->setComputedField("dateText", [this](const QVariantMap &row) {
        const auto date = row.constFind(kDate);
        return date == row.cend() ? QVariant() : QVariant(dayText(*date));
    });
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
    return StoreQueries::sumOfAmounts(m_month.incomes);
}

double CashFlowViewModel::totalFixed() const
{
    return StoreQueries::sumOfAmounts(m_month.fixedExpenses);
}

double CashFlowViewModel::totalDynamic() const
{
    return StoreQueries::sumOfAmounts(m_month.dynamicExpenses);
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

// The donut's slices: each allocation in its colour, then what is left.
CashFlowViewModel::Donut CashFlowViewModel::donut() const
{
    Donut d;
    for (qsizetype i = 0; i < m_month.fixedExpenses.size(); ++i) {
        const Expense *e = m_month.fixedExpenses[i];
        d.values.append(e->amount());
        d.labels.append(e->title().value_or(QStringLiteral("Untitled")));
        d.colors.append(allocationColor(i));
    }
    if (unallocated() > 0) {
        d.values.append(unallocated());
        d.labels.append(QStringLiteral("Remaining"));
        d.colors.append(QStringLiteral("#059669"));
    }
    d.sectors = ChartGeometry::donut(d.values, kDonutSize);
    return d;
}

QVariantList CashFlowViewModel::slices() const
{
    const Donut d = donut();
    QVariantList list;
    // A sliver too thin to draw is left out rather than built for nothing.
    for (qsizetype i = 0; i < d.sectors.size(); ++i)
        if (!d.sectors[i].path.isEmpty())
            list.append(QVariantMap{{QStringLiteral("label"), d.labels[i]},
                                    {QStringLiteral("value"), d.values[i]},
                                    {QStringLiteral("color"), d.colors[i]},
                                    {QStringLiteral("path"), d.sectors[i].path}});
    return list;
}

void CashFlowViewModel::publishDonut()
{
    const Donut d = donut();
    // Sectors never overlap, so the sectors of one colour fill the same
    // pixels as one path as they would one by one. Colours keep the order
    // in which they first appear.
    QStringList colors;
    QList<QString> paths;
    for (qsizetype i = 0; i < d.sectors.size(); ++i) {
        if (d.sectors[i].path.isEmpty())
            continue;
        qsizetype at = colors.indexOf(d.colors[i]);
        if (at < 0) {
            at = colors.size();
            colors.append(d.colors[i]);
            paths.append(QString());
        } else {
            paths[at] += QLatin1Char(' ');
        }
        paths[at] += d.sectors[i].path;
    }
    m_donutLayers.clear();
    for (qsizetype i = 0; i < colors.size(); ++i)
        m_donutLayers.append(QVariantMap{{QStringLiteral("color"), colors[i]}, {QStringLiteral("path"), paths[i]}});
}

QVariantList CashFlowViewModel::bankAccountOptions() const
{
    QVariantList options{
        QVariantMap{{QStringLiteral("value"), QString()}, {QStringLiteral("label"), QStringLiteral("None")}}};
    for (const BankAccount *a : m_accounts)
        options.append(QVariantMap{{QStringLiteral("value"), uuidText(a->id())},
                                   {QStringLiteral("label"), a->name().value_or(QStringLiteral("Unnamed Account"))}});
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
    publishDonut();
    publishPageRows();
    emit monthChanged();
}

QString CashFlowViewModel::dayText(const QVariant &date) const
{
    if (date.isNull())
        return {};
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(date.toLongLong());
    const qint64 day = when.date().toJulianDay();
    auto it = m_dayTexts.constFind(day);
    if (it == m_dayTexts.cend())
        it = m_dayTexts.insert(day, FinanceAmounts::shortDay(when));
    return *it;
}

// The rows a test or tool reads, with their texts.
QList<QVariantMap> CashFlowViewModel::shownRows(QList<QVariantMap> rows, bool markLast) const
{
    for (qsizetype n = 0; n < rows.size(); ++n) {
        QVariantMap &row = rows[n];
        if (const auto amount = row.constFind(kAmount); amount != row.cend())
            row[kAmountText] = FinanceAmounts::cents(amount->toDouble(), m_currencyCode);
        if (const auto date = row.constFind(kDate); date != row.cend())
            row[kDateText] = dayText(*date);
        row.remove(kAmount);
        row.remove(kDate);
        if (markLast)
            row[kIsLast] = n == rows.size() - 1;
    }
    return rows;
}

QList<QVariantMap> CashFlowViewModel::incomes() const
{
    return shownRows(rowsOf(m_month.incomes, &incomeRow), false);
}

QList<QVariantMap> CashFlowViewModel::fixedExpenses() const
{
    return shownRows(rowsOf(m_month.fixedExpenses, &allocationRow), true);
}

QList<QVariantMap> CashFlowViewModel::dynamicExpenses() const
{
    return shownRows(rowsOf(m_month.dynamicExpenses, &dynamicRow), true);
}

void CashFlowViewModel::publishPageRows()
{
    QList<QVariantMap> rows;
    rows.reserve(m_month.incomes.size() + m_month.fixedExpenses.size() + m_month.dynamicExpenses.size() + 6);
    // A card is its top row and its body; the first row opens it, the last
    // closes it.
    auto open = [&rows](const QString &kind) {
        rows.append(QVariantMap{{kKey, kind}, {kKind, kind}, {kFirst, true}, {kLast, false}});
    };
    auto add = [&rows](const QString &kind, QVariantMap row) {
        row[kKey] = kind + row.value(kKey).toString();
        row[kKind] = kind;
        row[kFirst] = false;
        row[kLast] = false;
        rows.append(std::move(row));
    };
    auto close = [&rows] { rows.last()[kLast] = true; };

    open(QStringLiteral("incomeTop"));
    for (QVariantMap &row : rowsOf(m_month.incomes, &incomeRow))
        add(QStringLiteral("income"), std::move(row));
    if (!hasIncomes() || m_inlineEntryOpen)
        add(QStringLiteral("incomeEntry"), {});
    close();
    if (!hasIncomes()) {
        m_pageRows->setRows(rows);
        return;
    }

    open(QStringLiteral("allocationTop"));
    for (QVariantMap &row : rowsOf(m_month.fixedExpenses, &allocationRow))
        add(QStringLiteral("allocation"), std::move(row));
    close();

    open(QStringLiteral("dynamicTop"));
    for (QVariantMap &row : rowsOf(m_month.dynamicExpenses, &dynamicRow))
        add(QStringLiteral("dynamic"), std::move(row));
    if (m_month.dynamicExpenses.isEmpty())
        add(QStringLiteral("dynamicEmpty"), {});
    close();
    m_pageRows->setRows(rows);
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
