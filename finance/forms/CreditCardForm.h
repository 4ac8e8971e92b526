/*
 * Declares the values of a credit card and the form that collects them. The setters keep both days
 * within the shared limits, so save() has only the name to check before it passes the values on.
 */
#pragma once

#include "finance/forms/EntryForm.h"

#include <QVariantMap>

// The form's save() fills all three fields, so the defaults below count only for a value built
// elsewhere without them.
struct CreditCardValues
{
    QString name;
    int statementCloseDay = 25;
    int paymentDueDay = 15;

    [[nodiscard]] QVariantMap toMap() const;
};

// Field state and rules of the credit card sheet: a name and the two days
// of the month a card's statement closes and its payment falls due.
class CreditCardForm : public EntryForm
{
    Q_OBJECT
    Q_PROPERTY(QString cardName READ cardName WRITE setCardName NOTIFY changed)
    // Held within 1…28, the days every month has.
    Q_PROPERTY(int statementCloseDay READ statementCloseDay WRITE setStatementCloseDay NOTIFY changed)
    Q_PROPERTY(int paymentDueDay READ paymentDueDay WRITE setPaymentDueDay NOTIFY changed)
    Q_PROPERTY(QString statementCloseText READ statementCloseText NOTIFY changed)
    Q_PROPERTY(QString paymentDueText READ paymentDueText NOTIFY changed)
    Q_PROPERTY(bool saveDisabled READ saveDisabled NOTIFY changed)

public:
    explicit CreditCardForm(QObject *parent = nullptr);
    ~CreditCardForm() override;

    static constexpr int firstDay = 1;
    // Stopping at 28 lets both days exist in February too, so no month needs a substitute date.
    static constexpr int lastDay = 28;

    // Optional: save() skips an unset callback and still emits its signals. A second call replaces
    // the first callback.
    void setOnSave(std::function<void(const CreditCardValues &)> callback) { m_onSave = std::move(callback); }

    [[nodiscard]] QString cardName() const { return m_cardName; }
    void setCardName(const QString &v) { assign(m_cardName, v); }
    [[nodiscard]] int statementCloseDay() const { return m_statementCloseDay; }
    void setStatementCloseDay(int day);
    [[nodiscard]] int paymentDueDay() const { return m_paymentDueDay; }
    void setPaymentDueDay(int day);
    [[nodiscard]] QString statementCloseText() const;
    [[nodiscard]] QString paymentDueText() const;
    [[nodiscard]] bool saveDisabled() const { return isBlank(m_cardName); }

    // Empty until the first successful save.
    [[nodiscard]] const std::optional<CreditCardValues> &result() const { return m_result; }

    Q_INVOKABLE bool save();

signals:
    void saved(const QVariantMap &values);

private:
    QString m_cardName;
    // The starting days repeat those of CreditCardValues; change both together.
    int m_statementCloseDay = 25;
    int m_paymentDueDay = 15;
    std::function<void(const CreditCardValues &)> m_onSave;
    std::optional<CreditCardValues> m_result;
};
