#include "finance/forms/BankAccountForm.h"

#include "platform/NumberText.h"

QVariantMap BankAccountValues::toMap() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("balance"), balance}};
}

BankAccountForm::BankAccountForm(QObject *parent)
    : EntryForm(parent)
{
}

BankAccountForm::~BankAccountForm() = default;

QString BankAccountForm::headerTitle() const
{
    return isEditing() ? QStringLiteral("Edit Account") : QStringLiteral("Add Bank Account");
}

QString BankAccountForm::headerSubtitle() const
{
    return isEditing() ? QStringLiteral("Update account details") : QStringLiteral("Enter account name and current balance");
}

QString BankAccountForm::primaryLabel() const
{
    return isEditing() ? QStringLiteral("Save Changes") : QStringLiteral("Add Account");
}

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
    if (!balance || !(*balance >= 0))
        return false;
    const BankAccountValues values{name, *balance};
    m_result = values;
    if (m_onSave)
        m_onSave(values);
    emit saved(values.toMap());
    emit finished();
    return true;
}
