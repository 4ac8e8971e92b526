/*
 * Copies model records into variant maps, so that a sheet works on plain values and not on the
 * records themselves. The list functions give one map per record, in the order received, without
 * filtering; the single-record functions build the map that opens a sheet for editing. Optional
 * attributes go through put() or putId(), while plain numbers are inserted directly.
 */
#include "finance/forms/FormChoices.h"

#include "finance/forms/EntryForm.h"
#include "model/BankAccount.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Income.h"

namespace {

// T is deduced from a std::optional, so a plain value does not compile here and has to use
// insert().
template<typename T>
void put(QVariantMap &map, const QString &key, const std::optional<T> &value)
{
    if (value)
        map.insert(key, QVariant::fromValue(*value));
}

// Ids become text to match the values of the pickers; put() would store a QUuid instead.
void putId(QVariantMap &map, const QString &key, const std::optional<QUuid> &id)
{
    if (id)
        map.insert(key, EntryForm::idText(id));
}

} // namespace

namespace FormChoices {

QVariantList cards(const QList<CreditCard *> &cards)
{
    QVariantList out;
    // Elements are dereferenced without a check, so the list must hold no null pointers. A card
    // without a name gets no "name" key, and its picker item reads "Card".
    for (const CreditCard *card : cards) {
        QVariantMap m;
        putId(m, QStringLiteral("id"), card->id());
        put(m, QStringLiteral("name"), card->name());
        out.append(m);
    }
    return out;
}

QVariantList bankAccounts(const QList<BankAccount *> &accounts)
{
    QVariantList out;
    for (const BankAccount *account : accounts) {
        QVariantMap m;
        putId(m, QStringLiteral("id"), account->id());
        put(m, QStringLiteral("name"), account->name());
        out.append(m);
    }
    return out;
}

QVariantList moneyGoals(const QList<Goal *> &goals)
{
    QVariantList out;
    for (const Goal *goal : goals) {
        QVariantMap m;
        putId(m, QStringLiteral("id"), goal->id());
        put(m, QStringLiteral("title"), goal->title());
        put(m, QStringLiteral("colorHex"), goal->colorHex());
        // Both sums are present for each goal; ExpenseForm::linkedGoalFigures() reads them and
        // shows nothing for a target of 0.
        m.insert(QStringLiteral("targetAmount"), goal->targetAmount());
        m.insert(QStringLiteral("amountSaved"), goal->amountSaved());
        out.append(m);
    }
    return out;
}

QVariantMap bankAccount(const BankAccount &account)
{
    QVariantMap m;
    put(m, QStringLiteral("name"), account.name());
    m.insert(QStringLiteral("balance"), account.balance());
    return m;
}

QVariantMap expense(const Expense &expense)
{
    QVariantMap m;
    put(m, QStringLiteral("title"), expense.title());
    // Inserted unconditionally, which keeps the map from being empty: isEditing() takes an empty
    // map as adding, even if all optional attributes are missing.
    m.insert(QStringLiteral("amount"), expense.amount());
    put(m, QStringLiteral("date"), expense.date());
    put(m, QStringLiteral("expenseType"), expense.expenseType());
    put(m, QStringLiteral("paymentMethod"), expense.paymentMethod());
    putId(m, QStringLiteral("creditCardID"), expense.creditCardID());
    putId(m, QStringLiteral("bankAccountID"), expense.bankAccountID());
    put(m, QStringLiteral("category"), expense.category());
    put(m, QStringLiteral("notes"), expense.notes());
    putId(m, QStringLiteral("goalID"), expense.goalID());
    return m;
}

// As in expense(), the unconditional amount makes the map count as a record being edited.
QVariantMap income(const Income &income)
{
    QVariantMap m;
    put(m, QStringLiteral("title"), income.title());
    m.insert(QStringLiteral("amount"), income.amount());
    put(m, QStringLiteral("date"), income.date());
    put(m, QStringLiteral("paymentMethod"), income.paymentMethod());
    put(m, QStringLiteral("notes"), income.notes());
    return m;
}

} // namespace FormChoices
