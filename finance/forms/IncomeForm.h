#pragma once

#include "finance/forms/MoneyEntryForm.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The five values an income sheet hands to its page.
struct IncomeValues
{
    QString title;
    double amount = 0;
    QDateTime date;
    QString paymentMethod;
    QString notes;

    [[nodiscard]] QVariantMap toMap() const;
};

// Field state and rules of the income sheet, for a new income or an edited
// one; it offers no account or card choice.
class IncomeForm : public MoneyEntryForm
{
    Q_OBJECT

    Q_PROPERTY(QString paymentMethod READ paymentMethod WRITE setPaymentMethod NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(QVariantList paymentMethodItems READ paymentMethodItems CONSTANT)

public:
    explicit IncomeForm(QObject *parent = nullptr);
    ~IncomeForm() override;

    static inline const QStringList paymentMethods{QStringLiteral("cash"), QStringLiteral("debit"),
                                                   QStringLiteral("creditCard")};
    static inline const QStringList paymentLabels{QStringLiteral("Cash"), QStringLiteral("Debit"),
                                                  QStringLiteral("Credit Card")};

    void setOnSave(std::function<void(const IncomeValues &)> callback) { m_result.setCallback(std::move(callback)); }


    [[nodiscard]] QString paymentMethod() const { return m_paymentMethod; }
    void setPaymentMethod(const QString &v) { assign(m_paymentMethod, v); }
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &v) { assign(m_notes, v); }
    [[nodiscard]] static QVariantList paymentMethodItems();

    [[nodiscard]] const std::optional<IncomeValues> &result() const { return m_result.value(); }

    // Copies the edited income into the fields; nothing when adding.
    Q_INVOKABLE void prefill();
    Q_INVOKABLE bool save();

private:
    QString m_paymentMethod = QStringLiteral("debit");
    QString m_notes;
    FormResult<IncomeValues> m_result;
};
