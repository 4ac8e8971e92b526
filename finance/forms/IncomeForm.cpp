/*
 * Turns the income sheet's fields into one IncomeValues record and fills those fields from a
 * stored entry when one is edited. Control runs from prefill, through the setters, to save, which
 * takes the title and amount already checked by titledAmount, adds the date, payment method and
 * notes, and hands the record to m_result.
 */
#include "finance/forms/IncomeForm.h"

QVariantMap IncomeValues::toMap() const
{
    return {
        {QStringLiteral("title"), title},
        {QStringLiteral("amount"), amount},
        {QStringLiteral("date"), date},
        {QStringLiteral("paymentMethod"), paymentMethod},
        {QStringLiteral("notes"), notes},
    };
}

IncomeForm::IncomeForm(QObject *parent)
    : MoneyEntryForm({QStringLiteral("Add Income"), QStringLiteral("Edit Income"),
                      QStringLiteral("Record an income entry for this month"), QStringLiteral("Update this income entry"),
                      QStringLiteral("Add Income")},
                     parent)
{
}

IncomeForm::~IncomeForm() = default;

QVariantList IncomeForm::paymentMethodItems()
{
    return vocabularyItems(paymentMethods, paymentLabels);
}

void IncomeForm::prefill()
{
    if (!isEditing())
        return;
    prefillTitleAmountAndDate();
    m_paymentMethod = textOf(m_editing, QStringLiteral("paymentMethod")).value_or(QStringLiteral("debit"));
    m_notes = textOf(m_editing, QStringLiteral("notes")).value_or(QString());
    // The fields above are written directly, not through the setters, so this one signal announces
    // them together.
    emit changed();
}

bool IncomeForm::save()
{
    const auto entry = titledAmount();
    if (!entry)
        return false;
    const IncomeValues values{entry->title, entry->amount, m_date, m_paymentMethod, m_notes};
    m_result.deliver(*this, values);
    return true;
}
