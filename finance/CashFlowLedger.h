#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <optional>

class BankAccount;
class CreditCard;
class Expense;
class Income;
class ObjectContext;

// What an expense sheet hands back.
struct ExpenseEntry
{
    QString title;
    double amount = 0;
    QDateTime date;
    QString expenseType;
    QString paymentMethod;
    std::optional<QUuid> cardID;
    QString category; // empty: none
    QString notes;    // empty: none
    std::optional<QUuid> bankAccountID;
    std::optional<QUuid> goalID;

    // From a sheet's result as QML hands it over (ids as text, empty: none).
    [[nodiscard]] static ExpenseEntry fromMap(const QVariantMap &map);
};

// What the income sheet hands back.
struct IncomeEntry
{
    QString title;
    double amount = 0;
    QDateTime date;
    QString paymentMethod;
    QString notes; // empty: none

    [[nodiscard]] static IncomeEntry fromMap(const QVariantMap &map);
};

// One month of the Monthly Allocations page.
struct CashFlowMonth
{
    QList<Income *> incomes;       // dated in the month, oldest first
    QList<Expense *> fixedExpenses; // "fixed", billed in the month, by date
    QList<Expense *> dynamicExpenses; // "dynamic", dated in the month
};

// Saves the context when it has changes; a failure prints one line and
// keeps the changes pending, as the store controller's own save does.
void saveFinanceChanges(ObjectContext &ctx);

// The writes of the Monthly Allocations page, which keep bank balances in
// step with the money entered there: an expense takes its amount from its
// account, an income adds to its account, and an edit or a deletion undoes
// exactly what the record did, so a balance returns to where it started.
// Accounts are looked up among those given at creation only (the page's
// list); an account deleted since, or not in the list, changes nothing.
// Nothing here saves: the caller saves once the write is complete.
class CashFlowLedger
{
public:
    CashFlowLedger(ObjectContext &context, QList<BankAccount *> accounts, QList<CreditCard *> cards);

    [[nodiscard]] static CashFlowMonth loadMonth(const ObjectContext &ctx, const QDateTime &month);
    [[nodiscard]] static QList<CreditCard *> creditCards(const ObjectContext &ctx);   // by name
    [[nodiscard]] static QList<BankAccount *> bankAccounts(const ObjectContext &ctx); // oldest first

    [[nodiscard]] BankAccount *bankAccount(const std::optional<QUuid> &id) const;
    [[nodiscard]] CreditCard *creditCard(const std::optional<QUuid> &id) const;

    Expense *insertExpense(const ExpenseEntry &values);
    void updateExpense(Expense *expense, const ExpenseEntry &values);
    void deleteExpense(Expense *expense);

    // The inline entry: "Income", paid by debit, dated on the month's first
    // instant.
    Income *insertInlineIncome(double amount, const QDateTime &month, const std::optional<QUuid> &bankAccountID);
    // The income's account keeps the amount it now holds (the old amount
    // comes out, the new goes in), as an edited expense does.
    void updateIncome(Income *income, const IncomeEntry &values);
    void deleteIncome(Income *income);

private:
    void assignExpense(Expense *expense, const ExpenseEntry &values) const;
    static void addToBalance(BankAccount *account, double amount);

    ObjectContext &m_context;
    QList<BankAccount *> m_accounts;
    QList<CreditCard *> m_cards;
};
