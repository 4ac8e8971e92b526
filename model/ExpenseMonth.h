#pragma once

#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class Expense;
class Income;
class ObjectContext;

// Declared by the model; no code writes it.
class ExpenseMonth : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static ExpenseMonth *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] qint16 month() const { return m_month; }
    void setMonth(qint16 value) { writeAttribute(m_month, value); }
    [[nodiscard]] qint16 year() const { return m_year; }
    void setYear(qint16 value) { writeAttribute(m_year, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }

    [[nodiscard]] QList<Expense *> expenses() const;
    [[nodiscard]] QList<Income *> incomes() const;


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_createdAt;
    qint16 m_month = 0;
    qint16 m_year = 0;
    std::optional<QUuid> m_id;
    QList<Record *> m_expenses;
    QList<Record *> m_incomes;
};
