#include "finance/forms/IncomeForm.h"

#include "platform/Clock.h"
#include "platform/NumberText.h"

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
    : EntryForm(parent)
    , m_date(Clock::now())
{
}

IncomeForm::~IncomeForm() = default;

QString IncomeForm::headerTitle() const
{
    return isEditing() ? QStringLiteral("Edit Income") : QStringLiteral("Add Income");
}

QString IncomeForm::headerSubtitle() const
{
    return isEditing() ? QStringLiteral("Update this income entry") : QStringLiteral("Record an income entry for this month");
}

QString IncomeForm::primaryLabel() const
{
    return isEditing() ? QStringLiteral("Save Changes") : QStringLiteral("Add Income");
}

QString IncomeForm::amountCaption() const
{
    return currencyCaption(QStringLiteral("Amount ("), currencyCode());
}

bool IncomeForm::saveDisabled() const
{
    return isBlank(m_title) || !parseAmount(m_amountText);
}

QVariantList IncomeForm::paymentMethodItems()
{
    return vocabularyItems(paymentMethods, paymentLabels);
}

void IncomeForm::prefill()
{
    if (!isEditing())
        return;
    m_title = textOf(m_editing, QStringLiteral("title")).value_or(QStringLiteral("Untitled"));
    m_amountText = standardDoubleText(numberOf(m_editing, QStringLiteral("amount")));
    m_date = dateOf(m_editing, QStringLiteral("date")).value_or(Clock::now());
    m_paymentMethod = textOf(m_editing, QStringLiteral("paymentMethod")).value_or(QStringLiteral("debit"));
    m_notes = textOf(m_editing, QStringLiteral("notes")).value_or(QString());
    emit changed();
}

void IncomeForm::setDay(int year, int month, int day)
{
    if (const auto picked = onDay(m_date, year, month, day))
        setDate(*picked);
}

bool IncomeForm::save()
{
    const QString title = trimmed(m_title);
    if (title.isEmpty())
        return false;
    const auto amount = parseAmount(m_amountText);
    if (!amount || !(*amount > 0))
        return false;
    const IncomeValues values{title, *amount, m_date, m_paymentMethod, m_notes};
    m_result = values;
    if (m_onSave)
        m_onSave(values);
    emit saved(values.toMap());
    emit finished();
    return true;
}
