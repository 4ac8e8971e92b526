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
class InvestmentTranche : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static InvestmentTranche *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] double units() const { return m_units; }
    void setUnits(double value) { writeAttribute(m_units, value); }
    [[nodiscard]] double buyPrice() const { return m_buyPrice; }
    void setBuyPrice(double value) { writeAttribute(m_buyPrice, value); }
    [[nodiscard]] std::optional<QDateTime> buyDate() const { return m_buyDate.toDateTime(); }
    [[nodiscard]] StoredDate buyDateStored() const { return m_buyDate; }
    void setBuyDate(const std::optional<QDateTime> &value) { writeDate(m_buyDate, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }

    [[nodiscard]] Investment *investment() const;
    void setInvestment(Investment *value);


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_buyDate;
    StoredDate m_createdAt;
    double m_units = 0;
    double m_buyPrice = 0;
    std::optional<QUuid> m_id;
    Record *m_investment = nullptr;
};
