#pragma once

#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class Investment;
class ObjectContext;

// Declared by the model; no code writes it.
class PriceHistory : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static PriceHistory *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] double price() const { return m_price; }
    void setPrice(double value) { writeAttribute(m_price, value); }
    [[nodiscard]] std::optional<QDateTime> recordedAt() const { return m_recordedAt.toDateTime(); }
    [[nodiscard]] StoredDate recordedAtStored() const { return m_recordedAt; }
    void setRecordedAt(const std::optional<QDateTime> &value) { writeDate(m_recordedAt, value); }

    [[nodiscard]] Investment *investment() const;
    void setInvestment(Investment *value);


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_recordedAt;
    double m_price = 0;
    std::optional<QUuid> m_id;
    Record *m_investment = nullptr;
};
