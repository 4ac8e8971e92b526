#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class ExpenseMonth;
class CreditCard;
class ObjectContext;

// One spending record.
class Expense : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static Expense *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] double amount() const { return m_amount; }
    void setAmount(double value) { writeAttribute(m_amount, value); }
    [[nodiscard]] std::optional<QString> category() const { return m_category.toOptional(); }
    void setCategory(const std::optional<QString> &value) { writeAttribute(m_category, SharedText(SingleLine::from(value))); }
    [[nodiscard]] std::optional<QDateTime> date() const { return m_date.toDateTime(); }
    [[nodiscard]] StoredDate dateStored() const { return m_date; }
    void setDate(const std::optional<QDateTime> &value) { writeDate(m_date, value); }
    [[nodiscard]] std::optional<QString> notes() const { return m_notes.toOptional(); }
    void setNotes(const std::optional<QString> &value) { writeAttribute(m_notes, value); }
    [[nodiscard]] std::optional<QString> title() const { return m_title.toOptional(); }
    void setTitle(const std::optional<QString> &value) { writeAttribute(m_title, SharedText(SingleLine::from(value))); }
    [[nodiscard]] std::optional<QString> expenseType() const { return m_expenseType.toOptional(); }
    void setExpenseType(const std::optional<QString> &value) { writeAttribute(m_expenseType, value); }
    [[nodiscard]] std::optional<QString> paymentMethod() const { return m_paymentMethod.toOptional(); }
    void setPaymentMethod(const std::optional<QString> &value) { writeAttribute(m_paymentMethod, value); }
    [[nodiscard]] std::optional<QUuid> creditCardID() const { return m_creditCardID.toOptional(); }
    void setCreditCardID(const std::optional<QUuid> &value) { writeAttribute(m_creditCardID, value); }
    [[nodiscard]] std::optional<QDateTime> billedMonth() const { return m_billedMonth.toDateTime(); }
    [[nodiscard]] StoredDate billedMonthStored() const { return m_billedMonth; }
    void setBilledMonth(const std::optional<QDateTime> &value) { writeDate(m_billedMonth, value); }
    [[nodiscard]] std::optional<QUuid> bankAccountID() const { return m_bankAccountID.toOptional(); }
    void setBankAccountID(const std::optional<QUuid> &value) { writeAttribute(m_bankAccountID, value); }
    [[nodiscard]] std::optional<QUuid> goalID() const { return m_goalID.toOptional(); }
    void setGoalID(const std::optional<QUuid> &value) { writeAttribute(m_goalID, value); }

    [[nodiscard]] ExpenseMonth *month() const;
    void setMonth(ExpenseMonth *value);

    // The store keeps the expenses in the order of their later date (the
    // date or the billed month) in an index that also holds every field a
    // month's sum tests, so a sum over recent months reads only their rows.
    // The index's name, and the SQL of its first key and of its card column
    // (1 for an id stored as 16 bytes, the text of one stored as text, else
    // 0), for the queries that read it.
    static constexpr const char *kLatestDateIndex = "Expense_latestDate";
    [[nodiscard]] static const QByteArray &latestDateSql();
    [[nodiscard]] static const QByteArray &storedCardSql();
    // The expenses put towards a goal, in stored order, with their goal and
    // amount: few of a long-time user's expenses, so the money saved towards
    // each goal reads them alone rather than the whole table.
    static constexpr const char *kGoalIndex = "Expense_goal";

    // The first instant of the month an expense made on date is billed in:
    // with a card, the next month from the card's statement close day on.
    [[nodiscard]] static QDateTime billedMonth(const QDateTime &date, const CreditCard *card);

private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines. Texts and related
    // ids are shared: a long-time user has a hundred thousand of these, and
    // their texts and cards repeat.
    StoredDate m_date;
    StoredDate m_billedMonth;
    double m_amount = 0;
    SharedText m_expenseType;
    SharedText m_category;
    SharedText m_notes;
    SharedText m_title;
    SharedText m_paymentMethod;
    std::optional<QUuid> m_id;
    SharedUuid m_creditCardID;
    SharedUuid m_bankAccountID;
    SharedUuid m_goalID;
    Record *m_month = nullptr;
};
