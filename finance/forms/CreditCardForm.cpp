/*
 * Keeps a credit card's two monthly days in range and hands over the entry once its name is not
 * empty. Texts and saved values come from the same fields.
 */
#include "finance/forms/CreditCardForm.h"

#include <algorithm>

QVariantMap CreditCardValues::toMap() const
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("statementCloseDay"), statementCloseDay},
            {QStringLiteral("paymentDueDay"), paymentDueDay}};
}

CreditCardForm::CreditCardForm(QObject *parent)
    : EntryForm(parent)
{
}

CreditCardForm::~CreditCardForm() = default;

void CreditCardForm::setStatementCloseDay(int day)
{
    // Clamped, not refused: 31 becomes 28.
    assign(m_statementCloseDay, std::clamp(day, firstDay, lastDay));
}

void CreditCardForm::setPaymentDueDay(int day)
{
    assign(m_paymentDueDay, std::clamp(day, firstDay, lastDay));
}

QString CreditCardForm::statementCloseText() const
{
    return QStringLiteral("Day %1 of each month").arg(m_statementCloseDay);
}

QString CreditCardForm::paymentDueText() const
{
    return QStringLiteral("Day %1 of the following month").arg(m_paymentDueDay);
}

bool CreditCardForm::save()
{
    // The trimmed name is both tested and stored, so outer spaces never reach the saved card.
    const QString name = trimmed(m_cardName);
    if (name.isEmpty())
        return false;
    const CreditCardValues values{name, m_statementCloseDay, m_paymentDueDay};
    // Stored first, so that the callback can already read result().
    m_result = values;
    if (m_onSave)
        m_onSave(values);
    emit saved(values.toMap());
    emit finished();
    return true;
}
