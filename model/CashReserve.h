#pragma once

#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class ObjectContext;

// Cash in hand; the program keeps at most one.
class CashReserve : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static CashReserve *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] double amount() const { return m_amount; }
    void setAmount(double value) { writeAttribute(m_amount, value); }
    [[nodiscard]] std::optional<QDateTime> updatedAt() const { return m_updatedAt.toDateTime(); }
    [[nodiscard]] StoredDate updatedAtStored() const { return m_updatedAt; }
    void setUpdatedAt(const std::optional<QDateTime> &value) { writeDate(m_updatedAt, value); }


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_updatedAt;
    double m_amount = 0;
    std::optional<QUuid> m_id;
};
