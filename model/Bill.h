#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class ObjectContext;

// A monthly bill.
class Bill : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static Bill *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &name() const { return m_name; }
    void setName(const std::optional<QString> &value) { writeAttribute(m_name, SingleLine::from(value)); }
    [[nodiscard]] double amount() const { return m_amount; }
    void setAmount(double value) { writeAttribute(m_amount, value); }
    [[nodiscard]] qint16 dueDay() const { return m_dueDay; }
    void setDueDay(qint16 value) { writeAttribute(m_dueDay, value); }
    [[nodiscard]] const std::optional<QString> &category() const { return m_category; }
    void setCategory(const std::optional<QString> &value) { writeAttribute(m_category, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &notes() const { return m_notes; }
    void setNotes(const std::optional<QString> &value) { writeAttribute(m_notes, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }
    [[nodiscard]] const std::optional<QString> &paymentMethod() const { return m_paymentMethod; }
    void setPaymentMethod(const std::optional<QString> &value) { writeAttribute(m_paymentMethod, value); }
    [[nodiscard]] const std::optional<QUuid> &creditCardID() const { return m_creditCardID; }
    void setCreditCardID(const std::optional<QUuid> &value) { writeAttribute(m_creditCardID, value); }

    // The day of the month a bill with this due day falls on in the month of
    // `inMonth`: a due day past the month's length moves to its last day, so
    // a bill due on the 31st is paid on 30 April and 28 or 29 February. A due
    // day outside 1...31 falls on no day (0).
    [[nodiscard]] static int dueDayInMonth(int dueDay, QDate inMonth);
    // Whether the bill falls due on that day of the calendar.
    [[nodiscard]] bool isDueOn(QDate day) const;

private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_createdAt;
    double m_amount = 0;
    qint16 m_dueDay = 0;
    std::optional<QString> m_category;
    std::optional<QString> m_paymentMethod;
    std::optional<QUuid> m_id;
    std::optional<QString> m_name;
    std::optional<QString> m_notes;
    std::optional<QUuid> m_creditCardID;
};
