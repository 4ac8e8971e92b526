/*
 * Reads a month's incomes and expenses and writes changes to them, adjusting bank balances in the
 * same call. Sheet results arrive as variant maps, become entry structs through fromMap(), and are
 * copied onto records by the insert and update methods. Each write finds the account through
 * bankAccount() and posts the amount through addToBalance(), taking what it has to undo from the
 * record before that is overwritten or deleted. The ledger's methods leave the changes unsaved, so
 * a caller follows them with saveFinanceChanges().
 */
#include "finance/CashFlowLedger.h"

#include "finance/FinanceRules.h"
#include "model/BankAccount.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/StoreQueries.h"
#include "platform/store/ObjectContext.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// An empty field of a sheet is stored as no value, not as empty text.
std::optional<QString> noneIfEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Records in store order put in date order, ties kept in store order. Each
// date is read once: a sort that reached into the records at every
// comparison would miss the cache at each one on a month of thousands.
template<class T>
QList<T *> byDate(QList<T *> records)
{
    std::vector<std::pair<qint64, T *>> keyed;
    keyed.reserve(size_t(records.size()));
    for (T *r : records)
        keyed.emplace_back(r->dateStored().msecs, r);
    // Compares dates alone: comparing whole pairs would order ties by address and lose the store
    // order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i] = keyed[size_t(i)].second;
    return records;
}

std::optional<QUuid> uuidFrom(const QVariant &value)
{
    // A text also counts as convertible to QUuid, so the exact type is checked and anything else
    // is parsed as text. Empty or malformed text parses to the null id, which becomes no id.
    const QUuid id = value.canConvert<QUuid>() && value.metaType() == QMetaType::fromType<QUuid>()
        ? value.toUuid()
        : QUuid::fromString(value.toString());
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

QDateTime dateFrom(const QVariant &value)
{
    return value.toDateTime();
}

} // namespace

ExpenseEntry ExpenseEntry::fromMap(const QVariantMap &map)
{
    // A key the map lacks leaves an empty text, an amount of 0, an invalid date or no id; nothing
    // is rejected here.
    ExpenseEntry v;
    v.title = map.value(QStringLiteral("title")).toString();
    v.amount = map.value(QStringLiteral("amount")).toDouble();
    v.date = dateFrom(map.value(QStringLiteral("date")));
    v.expenseType = map.value(QStringLiteral("expenseType")).toString();
    v.paymentMethod = map.value(QStringLiteral("paymentMethod")).toString();
    v.cardID = uuidFrom(map.value(QStringLiteral("cardID")));
    v.category = map.value(QStringLiteral("category")).toString();
    v.notes = map.value(QStringLiteral("notes")).toString();
    v.bankAccountID = uuidFrom(map.value(QStringLiteral("bankAccountID")));
    v.goalID = uuidFrom(map.value(QStringLiteral("goalID")));
    return v;
}

IncomeEntry IncomeEntry::fromMap(const QVariantMap &map)
{
    IncomeEntry v;
    v.title = map.value(QStringLiteral("title")).toString();
    v.amount = map.value(QStringLiteral("amount")).toDouble();
    v.date = dateFrom(map.value(QStringLiteral("date")));
    v.paymentMethod = map.value(QStringLiteral("paymentMethod")).toString();
    v.notes = map.value(QStringLiteral("notes")).toString();
    return v;
}

// The caller is not told of a failure: it carries on with the context as it stands in memory.
void saveFinanceChanges(ObjectContext &ctx)
{
    if (!ctx.hasChanges())
        return;
    QString error;
    if (!ctx.save(&error)) {
        std::printf("Store save error: %s\n", qPrintable(error));
        // Stdout may be buffered when it is not a terminal; the flush brings the line out at once.
        std::fflush(stdout);
    }
}

// The lists hold plain pointers and the context is kept by reference: the ledger owns none of
// them, and they must outlive it.
CashFlowLedger::CashFlowLedger(ObjectContext &context, QList<BankAccount *> accounts, QList<CreditCard *> cards)
    : m_context(context)
    , m_accounts(std::move(accounts))
    , m_cards(std::move(cards))
{
}

CashFlowMonth CashFlowLedger::loadMonth(const ObjectContext &ctx, const QDateTime &month)
{
    const QDateTime start = FinanceMonths::monthStart(month);
    const QDateTime end = FinanceMonths::monthStart(month, 1);
    CashFlowMonth m;
    m.incomes = byDate(StoreQueries::incomesDated(ctx, start, end));
    // Fixed expenses go by billed month, dynamic ones by their own date. A fixed expense dated in
    // March but billed in April is therefore listed in April.
    m.fixedExpenses = byDate(StoreQueries::expensesOfTypeBilled(ctx, QStringLiteral("fixed"), start, end));
    m.dynamicExpenses = byDate(StoreQueries::expensesOfTypeDated(ctx, QStringLiteral("dynamic"), start, end));
    return m;
}

QList<CreditCard *> CashFlowLedger::creditCards(const ObjectContext &ctx)
{
    return ctx.fetch<CreditCard>({}, StoreQueries::ascending(&CreditCard::name));
}

QList<BankAccount *> CashFlowLedger::bankAccounts(const ObjectContext &ctx)
{
    // The view model preselects the first account of this list, so the order also decides the
    // default.
    return ctx.fetch<BankAccount>({}, [](const BankAccount *a, const BankAccount *b) {
        return a->createdAtStored().msecs < b->createdAtStored().msecs;
    });
}

BankAccount *CashFlowLedger::bankAccount(const std::optional<QUuid> &id) const
{
    if (!id)
        return nullptr;
    // An account deleted since the list was made is still in it, so isDeleted() is asked before
    // the id is compared.
    for (BankAccount *a : m_accounts)
        if (!a->isDeleted() && a->id() == id)
            return a;
    return nullptr;
}

CreditCard *CashFlowLedger::creditCard(const std::optional<QUuid> &id) const
{
    if (!id)
        return nullptr;
    for (CreditCard *c : m_cards)
        if (!c->isDeleted() && c->id() == id)
            return c;
    return nullptr;
}

// No account means no posting, so callers pass on the result of bankAccount() unchecked.
void CashFlowLedger::addToBalance(BankAccount *account, double amount)
{
    if (account)
        account->setBalance(account->balance() + amount);
}

void CashFlowLedger::assignExpense(Expense *expense, const ExpenseEntry &values) const
{
    expense->setTitle(values.title);
    expense->setAmount(values.amount);
    expense->setDate(values.date);
    expense->setExpenseType(values.expenseType);
    expense->setPaymentMethod(values.paymentMethod);
    expense->setCreditCardID(values.cardID);
    expense->setCategory(noneIfEmpty(values.category));
    expense->setNotes(noneIfEmpty(values.notes));
    expense->setBankAccountID(values.bankAccountID);
    expense->setGoalID(values.goalID);
    // Derived from the date and the card, so it has to be set again whenever either changes. A
    // card that is not in the list counts as no card.
    expense->setBilledMonth(Expense::billedMonth(values.date, creditCard(values.cardID)));
}

Expense *CashFlowLedger::insertExpense(const ExpenseEntry &values)
{
    auto *expense = m_context.insert<Expense>();
    expense->setId(QUuid::createUuid());
    assignExpense(expense, values);
    addToBalance(bankAccount(values.bankAccountID), -values.amount);
    return expense;
}

void CashFlowLedger::updateExpense(Expense *expense, const ExpenseEntry &values)
{
    if (!expense || expense->isDeleted())
        return;
    // The old amount goes back before assignExpense() overwrites it and the account id. The
    // balance is read afresh for each posting, so both may hit one account: at 100, an edit from
    // 30 to 50 gives 130, then 80.
    addToBalance(bankAccount(expense->bankAccountID()), expense->amount());
    addToBalance(bankAccount(values.bankAccountID), -values.amount);
    assignExpense(expense, values);
}

void CashFlowLedger::deleteExpense(Expense *expense)
{
    if (!expense || expense->isDeleted())
        return;
    // Pays back first, while the record can still be read: an expense of 40 that took 200 to 160
    // brings it to 200 again.
    addToBalance(bankAccount(expense->bankAccountID()), expense->amount());
    m_context.deleteObject(expense);
}

// Does not check the amount; the view model refuses what is not above zero before it calls.
Income *CashFlowLedger::insertInlineIncome(double amount, const QDateTime &month,
                                           const std::optional<QUuid> &bankAccountID)
{
    auto *income = m_context.insert<Income>();
    income->setId(QUuid::createUuid());
    income->setTitle(QStringLiteral("Income"));
    income->setAmount(amount);
    income->setDate(month);
    income->setPaymentMethod(QStringLiteral("debit"));
    income->setNotes(std::nullopt);
    income->setBankAccountID(bankAccountID);
    addToBalance(bankAccount(bankAccountID), amount);
    return income;
}

void CashFlowLedger::updateIncome(Income *income, const IncomeEntry &values)
{
    if (!income || income->isDeleted())
        return;
    // IncomeEntry carries no account, so the income keeps the one it has and the difference alone
    // is posted: from 500 to 650 adds 150. This must come before setAmount(), which replaces the
    // old amount.
    BankAccount *account = bankAccount(income->bankAccountID());
    addToBalance(account, values.amount - income->amount());
    income->setTitle(values.title);
    income->setAmount(values.amount);
    income->setDate(values.date);
    income->setPaymentMethod(values.paymentMethod);
    income->setNotes(noneIfEmpty(values.notes));
}

void CashFlowLedger::deleteIncome(Income *income)
{
    if (!income || income->isDeleted())
        return;
    // The mirror of deleteExpense(): the amount the income brought in is taken out again.
    addToBalance(bankAccount(income->bankAccountID()), -income->amount());
    m_context.deleteObject(income);
}
