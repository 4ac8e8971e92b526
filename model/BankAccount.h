#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class ObjectContext;

// A bank account with its running balance.
class BankAccount : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static BankAccount *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &name() const { return m_name; }
    void setName(const std::optional<QString> &value) { writeAttribute(m_name, SingleLine::from(value)); }
    [[nodiscard]] double balance() const { return m_balance; }
    void setBalance(double value) { writeAttribute(m_balance, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_createdAt;
    double m_balance = 0;
    std::optional<QUuid> m_id;
    std::optional<QString> m_name;
};
