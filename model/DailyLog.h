/*
 * Holds one day's scores and notes as a record, with a link to a goal. Reads return members
 * directly or convert stored dates, while writes go through the base class's helpers, so members
 * should not be assigned around them. The goal is a base pointer inside and a typed pointer
 * outside.
 */
#pragma once

#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class Goal;
class ObjectContext;

// One dated record of mood, energy and productivity for a goal.
class DailyLog : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    // Lets code holding only a Record reach this type's description, which is the same object the
    // static function returns.
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static DailyLog *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] std::optional<QDateTime> date() const { return m_date.toDateTime(); }
    // Returns the date in its stored form, without the conversion to QDateTime that date() makes
    // on every call.
    [[nodiscard]] StoredDate dateStored() const { return m_date; }
    void setDate(const std::optional<QDateTime> &value) { writeDate(m_date, value); }
    [[nodiscard]] const std::optional<QString> &notes() const { return m_notes; }
    void setNotes(const std::optional<QString> &value) { writeAttribute(m_notes, value); }
    [[nodiscard]] qint16 moodScore() const { return m_moodScore; }
    // The score is written as given, with no range applied here, so a caller that needs limits
    // must apply them first.
    void setMoodScore(qint16 value) { writeAttribute(m_moodScore, value); }
    [[nodiscard]] qint16 energyScore() const { return m_energyScore; }
    void setEnergyScore(qint16 value) { writeAttribute(m_energyScore, value); }
    [[nodiscard]] qint16 productivityScore() const { return m_productivityScore; }
    void setProductivityScore(qint16 value) { writeAttribute(m_productivityScore, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }

    [[nodiscard]] Goal *goal() const;
    void setGoal(Goal *value);

    [[nodiscard]] QString moodEmoji() const;
    [[nodiscard]] QString energyEmoji() const;

private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_date;
    StoredDate m_createdAt;
    // A score has no empty state: a new log reads 0 until a score is set, the same as a log
    // explicitly set to 0.
    qint16 m_moodScore = 0;
    qint16 m_energyScore = 0;
    qint16 m_productivityScore = 0;
    std::optional<QUuid> m_id;
    std::optional<QString> m_notes;
    // Null until a goal is set. Only goal() should give it its type, since Goal is merely declared
    // in this header.
    Record *m_goal = nullptr;
};
