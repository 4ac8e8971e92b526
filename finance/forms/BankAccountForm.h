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
class BankAccountForm : public EditableEntryForm
{
    Q_OBJECT
    Q_PROPERTY(QString balanceCaption READ balanceCaption NOTIFY currencyCodeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString balanceText READ balanceText WRITE setBalanceText NOTIFY changed)
    Q_PROPERTY(bool saveDisabled READ saveDisabled NOTIFY changed)

public:
    explicit BankAccountForm(QObject *parent = nullptr);
    ~BankAccountForm() override;

    void setOnSave(std::function<void(const BankAccountValues &)> callback) { m_result.setCallback(std::move(callback)); }

    [[nodiscard]] QString balanceCaption() const;
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &v) { assign(m_name, v); }
    [[nodiscard]] QString balanceText() const { return m_balanceText; }
    void setBalanceText(const QString &v) { assign(m_balanceText, v); }
    [[nodiscard]] bool saveDisabled() const;

    [[nodiscard]] const std::optional<BankAccountValues> &result() const { return m_result.value(); }

    // Copies the edited account into the fields; nothing when adding.
    Q_INVOKABLE void prefill();
    // False (and nothing else) for a blank name, an unreadable balance or
    // one below 0.
    Q_INVOKABLE bool save();

private:
    QString m_name;
    QString m_balanceText;
    FormResult<BankAccountValues> m_result;
};
