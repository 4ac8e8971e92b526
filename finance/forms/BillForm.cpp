/*
 * Holds the rules of the bill entry: which payment methods and cards are offered, when saving is
 * allowed, and what is handed over. The card choice follows the payment method, and save() reads
 * the card only for a credit card payment. Saved values go out by stored result, callback and
 * signals, in that order.
 */
#include "finance/forms/BillForm.h"

#include "platform/NumberText.h"

#include <algorithm>

QVariantMap BillValues::toMap() const
{
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("amount"), amount},
        {QStringLiteral("dueDay"), dueDay},
        {QStringLiteral("category"), category},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("paymentMethod"), paymentMethod},
        {QStringLiteral("cardID"), EntryForm::idText(cardId)},
    };
}

BillForm::BillForm(QObject *parent)
    : EntryForm(parent)
{
}

BillForm::~BillForm() = default;

void BillForm::setDueDay(int day)
{
    // Out-of-range days move to the nearest limit: 0 becomes 1 and 40 becomes 31.
    assign(m_dueDay, std::clamp(day, firstDay, lastDay));
}

QString BillForm::dueDayText() const
{
    return QStringLiteral("Day %1").arg(m_dueDay);
}

void BillForm::setPaymentMethod(const QString &v)
{
    if (m_paymentMethod == v)
        return;
    m_paymentMethod = v;
    // Method and card change before the one signal, so listeners do not see the switch half done.
    if (m_paymentMethod != QLatin1String("credit card"))
        m_selectedCardId.clear();
    else if (showsCardPicker() && m_selectedCardId.isEmpty())
        m_selectedCardId = firstId(m_creditCards);
    emit changed();
}

bool BillForm::showsCardPicker() const
{
    return m_paymentMethod == QLatin1String("credit card") && !m_creditCards.isEmpty();
}

bool BillForm::saveDisabled() const
{
    // An amount that was typed but cannot be read must not become a bill of
    // 0; only an empty amount means 0.
    return isBlank(m_name) || (!m_amountText.isEmpty() && !parseAmount(m_amountText));
}

QVariantList BillForm::paymentMethodItems() const
{
    QStringList values{QStringLiteral("cash"), QStringLiteral("debit")};
    QStringList labels{QStringLiteral("Cash"), QStringLiteral("Debit")};
    // Without cards the method is not offered, as there would be nothing to pick.
    if (!m_creditCards.isEmpty()) {
        values << QStringLiteral("credit card");
        labels << QStringLiteral("Credit Card");
    }
    return vocabularyItems(values, labels);
}

QVariantList BillForm::cardItems() const
{
    return pickerItems(m_creditCards, QStringLiteral("name"), QStringLiteral("Card"), QStringLiteral("Select card"));
}

bool BillForm::save()
{
    if (saveDisabled())
        return false;
    BillValues values;
    values.name = m_name;
    values.amount = parseAmount(m_amountText).value_or(0.0);
    values.dueDay = m_dueDay;
    values.category = m_category;
    values.notes = m_notes;
    values.paymentMethod = m_paymentMethod;
    // A card id left in the field is ignored for other methods; empty or unreadable text gives no
    // card.
    if (m_paymentMethod == QLatin1String("credit card"))
        values.cardId = idFromText(m_selectedCardId);
    // Stored before the callback and signals, so result() is already current when they run.
    m_result = values;
    if (m_onAdd)
        m_onAdd(values);
    emit saved(values.toMap());
    emit finished();
    return true;
}
