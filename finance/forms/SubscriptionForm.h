/*
 * Declares the subscription record and the form that collects it for QML. Price and card are held
 * as text while the sheet is open; save turns them into a number and an optional id. The picker
 * and button properties are computed from the fields on demand and hold no state of their own, so
 * they cannot go stale.
 */
#pragma once

#include "finance/forms/EntryForm.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// What a successful save produces; a refused save builds none.
struct SubscriptionValues
{
    QString name;
    // Above zero in a record made by save, which refuses 0 and negative prices.
    double price = 0;
    QString billingCycle;
    QDateTime renewalDate;
    QString paymentMethod;
    // Empty when no card was chosen. It can be set even with a payment method other than
    // creditCard.
    std::optional<QUuid> cardId;

    [[nodiscard]] QVariantMap toMap() const;
};

// Field state and rules of the subscription sheet. The name goes on as
// typed, and the chosen card goes on whatever the payment method.
class SubscriptionForm : public EntryForm
{
    Q_OBJECT
    Q_PROPERTY(QVariantList creditCards READ creditCards WRITE setCreditCards NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString priceText READ priceText WRITE setPriceText NOTIFY changed)
    Q_PROPERTY(QString billingCycle READ billingCycle WRITE setBillingCycle NOTIFY changed)
    Q_PROPERTY(QDateTime renewalDate READ renewalDate WRITE setRenewalDate NOTIFY changed)
    Q_PROPERTY(QString paymentMethod READ paymentMethod WRITE setPaymentMethod NOTIFY changed)
    Q_PROPERTY(QString selectedCardId READ selectedCardId WRITE setSelectedCardId NOTIFY changed)
    Q_PROPERTY(bool showsCardPicker READ showsCardPicker NOTIFY changed)
    Q_PROPERTY(bool saveDisabled READ saveDisabled NOTIFY changed)
    Q_PROPERTY(QVariantList cycleItems READ cycleItems CONSTANT)
    Q_PROPERTY(QVariantList paymentMethodItems READ paymentMethodItems CONSTANT)
    Q_PROPERTY(QVariantList cardItems READ cardItems NOTIFY changed)

public:
    explicit SubscriptionForm(QObject *parent = nullptr);
    ~SubscriptionForm() override;

    // The codes stored in billingCycle. cycleItems supplies their labels in this same order, so a
    // new code needs a label at the same position.
    static inline const QStringList cycles{QStringLiteral("monthly"), QStringLiteral("quarterly"),
                                           QStringLiteral("annual")};

    void setOnAdd(std::function<void(const SubscriptionValues &)> callback) { m_onAdd = std::move(callback); }

    [[nodiscard]] QVariantList creditCards() const { return m_creditCards; }
    // Replaces the list and leaves selectedCardId alone, so an id picked from the old list
    // survives.
    void setCreditCards(const QVariantList &v) { assign(m_creditCards, v); }
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &v) { assign(m_name, v); }
    [[nodiscard]] QString priceText() const { return m_priceText; }
    void setPriceText(const QString &v) { assign(m_priceText, v); }
    [[nodiscard]] QString billingCycle() const { return m_billingCycle; }
    void setBillingCycle(const QString &v) { assign(m_billingCycle, v); }
    [[nodiscard]] QDateTime renewalDate() const { return m_renewalDate; }
    void setRenewalDate(const QDateTime &v) { assign(m_renewalDate, v); }
    [[nodiscard]] QString paymentMethod() const { return m_paymentMethod; }
    // Does not touch the chosen card: going from creditCard to debit hides the picker and keeps
    // the id.
    void setPaymentMethod(const QString &v) { assign(m_paymentMethod, v); }
    [[nodiscard]] QString selectedCardId() const { return m_selectedCardId; }
    void setSelectedCardId(const QString &v) { assign(m_selectedCardId, v); }
    [[nodiscard]] bool showsCardPicker() const;
    // A true result means save would refuse, but false is no promise that it will accept, since
    // the price must also be above zero.
    [[nodiscard]] bool saveDisabled() const;
    [[nodiscard]] static QVariantList cycleItems();
    [[nodiscard]] static QVariantList paymentMethodItems();
    [[nodiscard]] QVariantList cardItems() const;

    // Holds the latest successful save, and is empty before the first one.
    [[nodiscard]] const std::optional<SubscriptionValues> &result() const { return m_result; }

    // Changes the calendar day and keeps the time of day; a day that onDay refuses leaves the date
    // as it was.
    Q_INVOKABLE void setRenewalDay(int year, int month, int day);
    // True once the record is stored and announced. False means nothing was stored or emitted.
    Q_INVOKABLE bool save();

signals:
    void saved(const QVariantMap &values);

private:
    QVariantList m_creditCards;
    QString m_name;
    QString m_priceText;
    QString m_billingCycle = QStringLiteral("monthly");
    // Starts at the moment the form is created, set by the constructor.
    QDateTime m_renewalDate;
    QString m_paymentMethod = QStringLiteral("debit");
    QString m_selectedCardId;
    std::function<void(const SubscriptionValues &)> m_onAdd;
    // Written in save before m_onAdd runs.
    std::optional<SubscriptionValues> m_result;
};
