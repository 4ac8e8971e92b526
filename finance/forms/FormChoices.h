#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>

class BankAccount;
class CreditCard;
class Expense;
class Goal;
class Income;

// Plain values a finance page hands to an entry sheet: the records offered
// for choice and the record being edited. A missing attribute is a missing
// key, so the sheet can tell "none" from an empty text. Ids are texts
// without braces.
namespace FormChoices {

// {id, name}
[[nodiscard]] QVariantList cards(const QList<CreditCard *> &cards);
// {id, name}
[[nodiscard]] QVariantList bankAccounts(const QList<BankAccount *> &accounts);
// {id, title, colorHex, targetAmount, amountSaved}; the saved amount is read
// now, from the expenses stored for the goal.
[[nodiscard]] QVariantList moneyGoals(const QList<Goal *> &goals);

// {name, balance}
[[nodiscard]] QVariantMap bankAccount(const BankAccount &account);
// {title, amount, date, expenseType, paymentMethod, creditCardID,
//  bankAccountID, category, notes, goalID}
[[nodiscard]] QVariantMap expense(const Expense &expense);
// {title, amount, date, paymentMethod, notes}
[[nodiscard]] QVariantMap income(const Income &income);

} // namespace FormChoices
