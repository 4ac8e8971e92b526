/*
 * Holds the steps shared by forms that record a titled amount. titledAmount is the single gate:
 * saveDisabled asks it for the button state, and a derived form's save can take the checked values
 * from it, so button and save follow one rule.
 */
#include "finance/forms/MoneyEntryForm.h"

#include "platform/Clock.h"
#include "platform/NumberText.h"

MoneyEntryForm::MoneyEntryForm(EntrySheetTexts texts, QObject *parent)
    : EditableEntryForm(std::move(texts), parent)
    , m_date(Clock::now())
{
}

MoneyEntryForm::~MoneyEntryForm() = default;

QString MoneyEntryForm::amountCaption() const
{
    return currencyCaption(QStringLiteral("Amount ("), currencyCode());
}

bool MoneyEntryForm::saveDisabled() const
{
    // The button is disabled exactly when a press would save nothing: a
    // zero or negative amount too, not only one that does not parse.
    return !titledAmount().has_value();
}

void MoneyEntryForm::setDay(int year, int month, int day)
{
    if (const auto picked = onDay(m_date, year, month, day))
        setDate(*picked);
}

void MoneyEntryForm::prefillTitleAmountAndDate()
{
    m_title = textOf(m_editing, QStringLiteral("title")).value_or(QStringLiteral("Untitled"));
    // The stored number goes back to text because the field is edited as text and parsed again by
    // titledAmount.
    m_amountText = standardDoubleText(numberOf(m_editing, QStringLiteral("amount")));
    m_date = dateOf(m_editing, QStringLiteral("date")).value_or(Clock::now());
}

std::optional<MoneyEntryForm::TitledAmount> MoneyEntryForm::titledAmount() const
{
    const QString title = trimmed(m_title);
    if (title.isEmpty())
        return std::nullopt;
    const auto amount = parseAmount(m_amountText);
    // The negated comparison refuses NaN as well as zero and negative amounts.
    if (!amount || !(*amount > 0))
        return std::nullopt;
    return TitledAmount{title, *amount};
}
