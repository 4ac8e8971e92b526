/*
 * Validates the subscription inputs and publishes them as a SubscriptionValues record. The setters
 * fill the fields, saveDisabled gives the button state, and save applies its own stricter price
 * check before it stores the record, runs the callback and emits saved, then finished.
 */
#include "finance/forms/SubscriptionForm.h"

#include "platform/Clock.h"
#include "platform/NumberText.h"

QVariantMap SubscriptionValues::toMap() const
{
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("price"), price},
        {QStringLiteral("billingCycle"), billingCycle},
        {QStringLiteral("renewalDate"), renewalDate},
        {QStringLiteral("paymentMethod"), paymentMethod},
        {QStringLiteral("cardID"), EntryForm::idText(cardId)},
    };
}

SubscriptionForm::SubscriptionForm(QObject *parent)
    : EntryForm(parent)
    , m_renewalDate(Clock::now())
{
}

SubscriptionForm::~SubscriptionForm() = default;

bool SubscriptionForm::showsCardPicker() const
{
    // Without cards there is nothing to pick, so the method alone does not show the picker.
    return m_paymentMethod == QLatin1String("creditCard") && !m_creditCards.isEmpty();
}

bool SubscriptionForm::saveDisabled() const
{
    // Looks at whether the price can be read, not at its sign: a price of 0 leaves the button on,
    // and save then returns false.
    return m_name.isEmpty() || !parseAmount(m_priceText);
}

QVariantList SubscriptionForm::cycleItems()
{
    // Labels pair with cycles by position, so both lists must keep the same order and length.
    return vocabularyItems(cycles, {QStringLiteral("Monthly"), QStringLiteral("Quarterly"), QStringLiteral("Annual")});
}

QVariantList SubscriptionForm::paymentMethodItems()
{
    return vocabularyItems({QStringLiteral("cash"), QStringLiteral("debit"), QStringLiteral("creditCard")},
                           {QStringLiteral("Cash"), QStringLiteral("Debit"), QStringLiteral("Credit Card")});
}

QVariantList SubscriptionForm::cardItems() const
{
    return pickerItems(m_creditCards, QStringLiteral("name"), QStringLiteral("Card"), QStringLiteral("Select card"));
}

void SubscriptionForm::setRenewalDay(int year, int month, int day)
{
    if (const auto picked = onDay(m_renewalDate, year, month, day))
        setRenewalDate(*picked);
}

bool SubscriptionForm::save()
{
    if (m_name.isEmpty())
        return false;
    const auto price = parseAmount(m_priceText);
    if (!price || !(*price > 0))
        return false;
    const SubscriptionValues values{m_name, *price, m_billingCycle, m_renewalDate, m_paymentMethod,
                                    idFromText(m_selectedCardId)};
    // Stored before the callback and signals, so whoever they reach can already read result().
    m_result = values;
    if (m_onAdd)
        m_onAdd(values);
    emit saved(values.toMap());
    emit finished();
    return true;
}
