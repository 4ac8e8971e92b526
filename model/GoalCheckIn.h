/*
 * Holds one check-in of a goal: its dates, three texts and the goal it belongs to. Setters pass
 * through the base class's write functions instead of assigning members, and dates are kept as
 * StoredDate and converted when read.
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

// Declared by the model; no code writes it.
class GoalCheckIn : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    // Lets code that holds only a Record reach this type's description.
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static GoalCheckIn *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] std::optional<QDateTime> date() const { return m_date.toDateTime(); }
    // The date as stored, with no conversion to QDateTime.
    [[nodiscard]] StoredDate dateStored() const { return m_date; }
    void setDate(const std::optional<QDateTime> &value) { writeDate(m_date, value); }
    [[nodiscard]] const std::optional<QString> &progress() const { return m_progress; }
    // Progress is text here, not a number, and is passed on as given, without the SingleLine step
    // that Goal's title takes.
    void setProgress(const std::optional<QString> &value) { writeAttribute(m_progress, value); }
    [[nodiscard]] const std::optional<QString> &wentWrong() const { return m_wentWrong; }
    void setWentWrong(const std::optional<QString> &value) { writeAttribute(m_wentWrong, value); }
    [[nodiscard]] const std::optional<QString> &comments() const { return m_comments; }
    void setComments(const std::optional<QString> &value) { writeAttribute(m_comments, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }

    [[nodiscard]] Goal *goal() const;
    void setGoal(Goal *value);


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_date;
    StoredDate m_createdAt;
    std::optional<QUuid> m_id;
    std::optional<QString> m_progress;
    std::optional<QString> m_wentWrong;
    std::optional<QString> m_comments;
    // Typed as Record, so this header needs only a forward declaration of Goal; null until a goal
    // is set.
    Record *m_goal = nullptr;
};
