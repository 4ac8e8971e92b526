#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class ObjectContext;

// A credit card with its statement close and payment due days.
class CreditCard : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static CreditCard *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &name() const { return m_name; }
    void setName(const std::optional<QString> &value) { writeAttribute(m_name, SingleLine::from(value)); }
    [[nodiscard]] qint16 statementCloseDay() const { return m_statementCloseDay; }
    void setStatementCloseDay(qint16 value) { writeAttribute(m_statementCloseDay, value); }
    [[nodiscard]] qint16 paymentDueDay() const { return m_paymentDueDay; }
    void setPaymentDueDay(qint16 value) { writeAttribute(m_paymentDueDay, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }

    // The card's next payment date strictly after the reference, at 00:00.
    [[nodiscard]] QDateTime nextPaymentDate(const QDateTime &reference) const;

private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_createdAt;
    qint16 m_statementCloseDay = 0;
    qint16 m_paymentDueDay = 0;
    std::optional<QUuid> m_id;
    std::optional<QString> m_name;
};
