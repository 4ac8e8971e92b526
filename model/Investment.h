/*
 * Holds one investment's values in memory as a Record, with typed getters and setters over private
 * members. Changes go through writeAttribute or writeDate instead of plain assignment, so the base
 * class takes part in each one. Dates are kept as StoredDate and turned into QDateTime on request,
 * and some texts pass through SingleLine on the way in. The links to tranches and price history
 * can only be read here; they are set from the child's side.
 */
#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// Pointers and references are all this header needs, so the three types are only declared; the
// child headers do the same with Investment, which avoids a circular include.
class InvestmentTranche;
class PriceHistory;
class ObjectContext;

// One holding.
class Investment : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    // Lets code that holds only a Record pointer reach the right description; it is the same
    // shared object the static function returns.
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static Investment *create(ObjectContext &context);

    // The returned reference points into this record. Copy the value if it must outlive the record
    // or a later setId.
    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &name() const { return m_name; }
    // The text goes through SingleLine before it is written, so name() can return something
    // different from what was passed in.
    void setName(const std::optional<QString> &value) { writeAttribute(m_name, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &symbol() const { return m_symbol; }
    void setSymbol(const std::optional<QString> &value) { writeAttribute(m_symbol, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &type() const { return m_type; }
    // Unlike the name and symbol, this text is written exactly as given, so the caller is
    // responsible for passing a value the rest of the program recognises.
    void setType(const std::optional<QString> &value) { writeAttribute(m_type, value); }
    [[nodiscard]] double units() const { return m_units; }
    void setUnits(double value) { writeAttribute(m_units, value); }
    [[nodiscard]] double buyPrice() const { return m_buyPrice; }
    void setBuyPrice(double value) { writeAttribute(m_buyPrice, value); }
    [[nodiscard]] double currentPrice() const { return m_currentPrice; }
    void setCurrentPrice(double value) { writeAttribute(m_currentPrice, value); }
    // Returned by value because the QDateTime is made from the stored form on each call; code that
    // compares many records can use buyDateStored() and skip that conversion.
    [[nodiscard]] std::optional<QDateTime> buyDate() const { return m_buyDate.toDateTime(); }
    [[nodiscard]] StoredDate buyDateStored() const { return m_buyDate; }
    void setBuyDate(const std::optional<QDateTime> &value) { writeDate(m_buyDate, value); }
    [[nodiscard]] const std::optional<QString> &notes() const { return m_notes; }
    // Skips SingleLine, unlike the name and symbol, so the notes reach writeAttribute unchanged.
    void setNotes(const std::optional<QString> &value) { writeAttribute(m_notes, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }
    [[nodiscard]] const std::optional<QString> &status() const { return m_status; }
    void setStatus(const std::optional<QString> &value) { writeAttribute(m_status, value); }
    [[nodiscard]] double sellPrice() const { return m_sellPrice; }
    void setSellPrice(double value) { writeAttribute(m_sellPrice, value); }
    [[nodiscard]] std::optional<QDateTime> sellDate() const { return m_sellDate.toDateTime(); }
    [[nodiscard]] StoredDate sellDateStored() const { return m_sellDate; }
    void setSellDate(const std::optional<QDateTime> &value) { writeDate(m_sellDate, value); }
    [[nodiscard]] double interestRate() const { return m_interestRate; }
    void setInterestRate(double value) { writeAttribute(m_interestRate, value); }
    [[nodiscard]] std::optional<QDateTime> maturityDate() const { return m_maturityDate.toDateTime(); }
    [[nodiscard]] StoredDate maturityDateStored() const { return m_maturityDate; }
    void setMaturityDate(const std::optional<QDateTime> &value) { writeDate(m_maturityDate, value); }
    [[nodiscard]] double investedAmount() const { return m_investedAmount; }
    void setInvestedAmount(double value) { writeAttribute(m_investedAmount, value); }
    [[nodiscard]] const std::optional<QString> &investmentType() const { return m_investmentType; }
    void setInvestmentType(const std::optional<QString> &value) { writeAttribute(m_investmentType, value); }

    // The caller gets a list of its own: adding to it or removing from it does not change the
    // relationship. To link a tranche, call setInvestment on the tranche.
    [[nodiscard]] QList<InvestmentTranche *> tranches() const;
    [[nodiscard]] QList<PriceHistory *> priceHistory() const;


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_buyDate;
    StoredDate m_createdAt;
    StoredDate m_sellDate;
    StoredDate m_maturityDate;
    // The numbers are plain doubles, so a value that was never set reads as 0 and can't be told
    // apart from a real 0. The optional fields do keep that difference.
    double m_units = 0;
    double m_buyPrice = 0;
    double m_currentPrice = 0;
    double m_sellPrice = 0;
    double m_interestRate = 0;
    double m_investedAmount = 0;
    std::optional<QString> m_status;
    std::optional<QString> m_type;
    std::optional<QString> m_investmentType;
    std::optional<QUuid> m_id;
    std::optional<QString> m_name;
    std::optional<QString> m_symbol;
    std::optional<QString> m_notes;
    // Held as Record pointers, the form the relationship description binds to; tranches() and
    // priceHistory() restore the real types.
    QList<Record *> m_tranches;
    QList<Record *> m_priceHistory;
};
