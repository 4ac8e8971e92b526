#pragma once

#include "finance/forms/EntryForm.h"

#include <QDateTime>

#include <optional>

// What an expense and an income share: a title, an amount typed as text and
// the day it happened, with one rule for when they can be saved.
class MoneyEntryForm : public EditableEntryForm
{
    Q_OBJECT
    Q_PROPERTY(QString amountCaption READ amountCaption NOTIFY currencyCodeChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY changed)
    // Off for a blank title or an amount that does not read; an amount of 0
    // or less leaves it on and the save does nothing.
    Q_PROPERTY(bool saveDisabled READ saveDisabled NOTIFY changed)
public:
    ~MoneyEntryForm() override;

    [[nodiscard]] QString amountCaption() const;
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &v) { assign(m_title, v); }
    [[nodiscard]] QString amountText() const { return m_amountText; }
    void setAmountText(const QString &v) { assign(m_amountText, v); }
    [[nodiscard]] QDateTime date() const { return m_date; }
    void setDate(const QDateTime &v) { assign(m_date, v); }
    [[nodiscard]] bool saveDisabled() const;

    Q_INVOKABLE void setDay(int year, int month, int day);

protected:
    // A new entry is dated now.
    MoneyEntryForm(EntrySheetTexts texts, QObject *parent);

    // The edited entry's title, amount and date into the fields, without a
    // signal: the caller fills the rest, then tells.
    void prefillTitleAmountAndDate();

    struct TitledAmount
    {
        QString title;
        double amount = 0;
    };
    // The trimmed title and the amount, when both can be saved.
    [[nodiscard]] std::optional<TitledAmount> titledAmount() const;

    QString m_title;
    QString m_amountText;
    QDateTime m_date;
};
