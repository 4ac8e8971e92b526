#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class Goal;
class Step;
class ObjectContext;

// An ordered check-in schedule of a goal, owning steps.
class Milestone : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static Milestone *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    void setTitle(const std::optional<QString> &value) { writeAttribute(m_title, SingleLine::from(value)); }
    [[nodiscard]] qint16 order() const { return m_order; }
    void setOrder(qint16 value) { writeAttribute(m_order, value); }
    [[nodiscard]] bool isCompleted() const { return m_isCompleted; }
    void setIsCompleted(bool value) { writeAttribute(m_isCompleted, value); }
    [[nodiscard]] std::optional<QDateTime> completedAt() const { return m_completedAt.toDateTime(); }
    [[nodiscard]] StoredDate completedAtStored() const { return m_completedAt; }
    void setCompletedAt(const std::optional<QDateTime> &value) { writeDate(m_completedAt, value); }
    [[nodiscard]] std::optional<QDateTime> dueDate() const { return m_dueDate.toDateTime(); }
    [[nodiscard]] StoredDate dueDateStored() const { return m_dueDate; }
    void setDueDate(const std::optional<QDateTime> &value) { writeDate(m_dueDate, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }
    [[nodiscard]] const std::optional<QString> &frequency() const { return m_frequency; }
    void setFrequency(const std::optional<QString> &value) { writeAttribute(m_frequency, value); }

    [[nodiscard]] Goal *goal() const;
    void setGoal(Goal *value);
    [[nodiscard]] QList<Step *> steps() const;

    // By creation time; a step without one comes first.
    [[nodiscard]] QList<Step *> sortedSteps() const;
    [[nodiscard]] int completedStepsCount() const;

    enum class CompletionChange { none, completed, reopened };
    // A milestone with steps is complete exactly when every one of them is,
    // whichever way its steps changed (ticked, added or deleted). Brings
    // isCompleted and completedAt in line and says what changed; a milestone
    // without steps keeps its state, since nothing can contradict it.
    CompletionChange followSteps(const QDateTime &now);

private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_completedAt;
    StoredDate m_dueDate;
    StoredDate m_createdAt;
    qint16 m_order = 0;
    bool m_isCompleted = false;
    std::optional<QString> m_title;
    std::optional<QString> m_frequency;
    std::optional<QUuid> m_id;
    Record *m_goal = nullptr;
    QList<Record *> m_steps;
};
