#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class ExpenseMonth;
class ObjectContext;

// One income record.
class Income : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static Income *create(ObjectContext &context);
    // Dates with their amounts, so a month's sum reads that month's rows
    // alone and not the table.
    static constexpr const char *kDateIndex = "Income_date";

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] double amount() const { return m_amount; }
    void setAmount(double value) { writeAttribute(m_amount, value); }
    [[nodiscard]] std::optional<QDateTime> date() const { return m_date.toDateTime(); }
    [[nodiscard]] StoredDate dateStored() const { return m_date; }
    void setDate(const std::optional<QDateTime> &value) { writeDate(m_date, value); }
    [[nodiscard]] const std::optional<QString> &notes() const { return m_notes; }
    void setNotes(const std::optional<QString> &value) { writeAttribute(m_notes, value); }
    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    void setTitle(const std::optional<QString> &value) { writeAttribute(m_title, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &paymentMethod() const { return m_paymentMethod; }
    void setPaymentMethod(const std::optional<QString> &value) { writeAttribute(m_paymentMethod, value); }
    [[nodiscard]] const std::optional<QUuid> &bankAccountID() const { return m_bankAccountID; }
    void setBankAccountID(const std::optional<QUuid> &value) { writeAttribute(m_bankAccountID, value); }

    [[nodiscard]] ExpenseMonth *month() const;
    void setMonth(ExpenseMonth *value);


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_date;
    double m_amount = 0;
    std::optional<QString> m_title;
    std::optional<QString> m_paymentMethod;
    std::optional<QUuid> m_id;
    std::optional<QString> m_notes;
    std::optional<QUuid> m_bankAccountID;
    Record *m_month = nullptr;
};
