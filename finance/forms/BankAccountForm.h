#pragma once

#include "finance/forms/EntryForm.h"

#include <QVariantMap>

struct BankAccountValues
{
    QString name;
    double balance = 0;

    [[nodiscard]] QVariantMap toMap() const;
};

// Field state and rules of the bank account sheet: a name and the current
// balance, for a new account or an edited one.
class BankAccountForm : public EntryForm
{
    Q_OBJECT
    // The edited account (FormChoices::bankAccount); empty to add.
    Q_PROPERTY(QVariantMap editing READ editing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
    Q_PROPERTY(QString balanceCaption READ balanceCaption NOTIFY currencyCodeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString balanceText READ balanceText WRITE setBalanceText NOTIFY changed)
    Q_PROPERTY(bool saveDisabled READ saveDisabled NOTIFY changed)

public:
    explicit BankAccountForm(QObject *parent = nullptr);
    ~BankAccountForm() override;

    void setOnSave(std::function<void(const BankAccountValues &)> callback) { m_onSave = std::move(callback); }

    [[nodiscard]] QVariantMap editing() const { return m_editing; }
    void setEditing(const QVariantMap &v) { assign(m_editing, v); }
    [[nodiscard]] bool isEditing() const { return !m_editing.isEmpty(); }
    [[nodiscard]] QString headerTitle() const;
    [[nodiscard]] QString headerSubtitle() const;
    [[nodiscard]] QString primaryLabel() const;
    [[nodiscard]] QString balanceCaption() const;
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &v) { assign(m_name, v); }
    [[nodiscard]] QString balanceText() const { return m_balanceText; }
    void setBalanceText(const QString &v) { assign(m_balanceText, v); }
    [[nodiscard]] bool saveDisabled() const;

    [[nodiscard]] const std::optional<BankAccountValues> &result() const { return m_result; }

    // Copies the edited account into the fields; nothing when adding.
    Q_INVOKABLE void prefill();
    // False (and nothing else) for a blank name, an unreadable balance or
    // one below 0.
    Q_INVOKABLE bool save();

signals:
    void saved(const QVariantMap &values);

private:
    QVariantMap m_editing;
    QString m_name;
    QString m_balanceText;
    std::function<void(const BankAccountValues &)> m_onSave;
    std::optional<BankAccountValues> m_result;
};
