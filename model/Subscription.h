/*
 * Holds one subscription's values in memory and connects them to the store. Getters read the
 * members directly or convert a stored date, while setters pass through the write helpers of the
 * base record instead of assigning. The static description tells the store which member belongs to
 * which attribute, and the virtual entity() gives the same description to code that holds only a
 * base Record.
 */
#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class ObjectContext;

// A recurring subscription.
class Subscription : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static Subscription *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &name() const { return m_name; }
    // Name and category go through SingleLine::from before the write, so the value read back can
    // differ from the one passed in.
    void setName(const std::optional<QString> &value) { writeAttribute(m_name, SingleLine::from(value)); }
    [[nodiscard]] double price() const { return m_price; }
    void setPrice(double value) { writeAttribute(m_price, value); }
    // Converted from the stored form on each call and so returned by value, whereas the text and
    // id getters return references that show later writes.
    [[nodiscard]] std::optional<QDateTime> renewalDate() const { return m_renewalDate.toDateTime(); }
    [[nodiscard]] StoredDate renewalDateStored() const { return m_renewalDate; }
    void setRenewalDate(const std::optional<QDateTime> &value) { writeDate(m_renewalDate, value); }
    [[nodiscard]] const std::optional<QString> &billingCycle() const { return m_billingCycle; }
    void setBillingCycle(const std::optional<QString> &value) { writeAttribute(m_billingCycle, value); }
    [[nodiscard]] const std::optional<QString> &category() const { return m_category; }
    void setCategory(const std::optional<QString> &value) { writeAttribute(m_category, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &status() const { return m_status; }
    // Written as given. StoreQueries compares status exactly, so a record set to "Active" is not
    // found by a query for "active".
    void setStatus(const std::optional<QString> &value) { writeAttribute(m_status, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }
    [[nodiscard]] const std::optional<QString> &paymentMethod() const { return m_paymentMethod; }
    void setPaymentMethod(const std::optional<QString> &value) { writeAttribute(m_paymentMethod, value); }
    [[nodiscard]] const std::optional<QUuid> &creditCardID() const { return m_creditCardID; }
    void setCreditCardID(const std::optional<QUuid> &value) { writeAttribute(m_creditCardID, value); }


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_renewalDate;
    StoredDate m_createdAt;
    // Not optional, so a price that was never set reads as 0 and cannot be told from a real price
    // of 0.
    double m_price = 0;
    std::optional<QString> m_status;
    std::optional<QString> m_billingCycle;
    std::optional<QString> m_category;
    std::optional<QString> m_paymentMethod;
    std::optional<QUuid> m_id;
    std::optional<QString> m_name;
    std::optional<QUuid> m_creditCardID;
};
