/*
 * Checks and hands over a bank account's name and balance. prefill() copies an edited account into
 * the text fields, saveDisabled() judges those texts, and save() parses them again before
 * delivering the values.
 */
#include "finance/forms/BankAccountForm.h"

#include "platform/NumberText.h"

QVariantMap BankAccountValues::toMap() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("balance"), balance}};
}

BankAccountForm::BankAccountForm(QObject *parent)
    : EditableEntryForm({QStringLiteral("Add Bank Account"), QStringLiteral("Edit Account"),
                         QStringLiteral("Enter account name and current balance"), QStringLiteral("Update account details"),
                         QStringLiteral("Add Account")},
                        parent)
{
}

BankAccountForm::~BankAccountForm() = default;

QString BankAccountForm::balanceCaption() const
{
    return currencyCaption(QStringLiteral("Current Balance ("), currencyCode());
}

bool BankAccountForm::saveDisabled() const
{
    return isBlank(m_name) || !parseAmount(m_balanceText);
}

void BankAccountForm::prefill()
{
    if (!isEditing())
        return;
    // The placeholder becomes ordinary field text, so saving without changing it stores it as the
    // name.
    m_name = textOf(m_editing, QStringLiteral("name")).value_or(QStringLiteral("Unnamed Account"));
    m_balanceText = standardDoubleText(numberOf(m_editing, QStringLiteral("balance")));
    emit changed();
}

bool BankAccountForm::save()
{
    const QString name = trimmed(m_name);
    if (name.isEmpty())
        return false;
    const auto balance = parseAmount(m_balanceText);
    // Written as a negated comparison so that NaN is refused too; a plain test for below 0 would
    // let it pass.
    if (!balance || !(*balance >= 0))
        return false;
    const BankAccountValues values{name, *balance};
    m_result.deliver(*this, values);
    return true;
}
