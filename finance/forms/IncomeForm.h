#pragma once

#include "finance/forms/EntryForm.h"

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
class IncomeForm : public EntryForm
{
    Q_OBJECT
    // The edited income (FormChoices::income); empty to add.
    Q_PROPERTY(QVariantMap editing READ editing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
    Q_PROPERTY(QString amountCaption READ amountCaption NOTIFY currencyCodeChanged)

    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY changed)
    Q_PROPERTY(QString paymentMethod READ paymentMethod WRITE setPaymentMethod NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool saveDisabled READ saveDisabled NOTIFY changed)
    Q_PROPERTY(QVariantList paymentMethodItems READ paymentMethodItems CONSTANT)

public:
    explicit IncomeForm(QObject *parent = nullptr);
    ~IncomeForm() override;

    static inline const QStringList paymentMethods{QStringLiteral("cash"), QStringLiteral("debit"),
                                                   QStringLiteral("creditCard")};
    static inline const QStringList paymentLabels{QStringLiteral("Cash"), QStringLiteral("Debit"),
                                                  QStringLiteral("Credit Card")};

    void setOnSave(std::function<void(const IncomeValues &)> callback) { m_onSave = std::move(callback); }

    [[nodiscard]] QVariantMap editing() const { return m_editing; }
    void setEditing(const QVariantMap &v) { assign(m_editing, v); }
    [[nodiscard]] bool isEditing() const { return !m_editing.isEmpty(); }
    [[nodiscard]] QString headerTitle() const;
    [[nodiscard]] QString headerSubtitle() const;
    [[nodiscard]] QString primaryLabel() const;
    [[nodiscard]] QString amountCaption() const;

    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &v) { assign(m_title, v); }
    [[nodiscard]] QString amountText() const { return m_amountText; }
    void setAmountText(const QString &v) { assign(m_amountText, v); }
    [[nodiscard]] QDateTime date() const { return m_date; }
    void setDate(const QDateTime &v) { assign(m_date, v); }
    [[nodiscard]] QString paymentMethod() const { return m_paymentMethod; }
    void setPaymentMethod(const QString &v) { assign(m_paymentMethod, v); }
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &v) { assign(m_notes, v); }
    [[nodiscard]] bool saveDisabled() const;
    [[nodiscard]] static QVariantList paymentMethodItems();

    [[nodiscard]] const std::optional<IncomeValues> &result() const { return m_result; }

    // Copies the edited income into the fields; nothing when adding.
    Q_INVOKABLE void prefill();
    Q_INVOKABLE void setDay(int year, int month, int day);
    Q_INVOKABLE bool save();

signals:
    void saved(const QVariantMap &values);

private:
    QVariantMap m_editing;
    QString m_title;
    QString m_amountText;
    QDateTime m_date;
    QString m_paymentMethod = QStringLiteral("debit");
    QString m_notes;
    std::function<void(const IncomeValues &)> m_onSave;
    std::optional<IncomeValues> m_result;
};
