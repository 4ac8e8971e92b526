#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"
#include "model/Enumerations.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class DailyLog;
class GoalCheckIn;
class Milestone;
class Step;
class ObjectContext;

// A user goal, broken into milestones, with daily logs.
class Goal : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static Goal *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    void setTitle(const std::optional<QString> &value) { writeAttribute(m_title, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &category() const { return m_category; }
    void setCategory(const std::optional<QString> &value) { writeAttribute(m_category, SingleLine::from(value)); }
    [[nodiscard]] qint16 priority() const { return m_priority; }
    void setPriority(qint16 value) { writeAttribute(m_priority, value); }
    [[nodiscard]] std::optional<QDateTime> deadline() const { return m_deadline.toDateTime(); }
    [[nodiscard]] StoredDate deadlineStored() const { return m_deadline; }
    void setDeadline(const std::optional<QDateTime> &value) { writeDate(m_deadline, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }
    [[nodiscard]] const std::optional<QString> &colorHex() const { return m_colorHex; }
    void setColorHex(const std::optional<QString> &value) { writeAttribute(m_colorHex, value); }
    [[nodiscard]] const std::optional<QString> &notes() const { return m_notes; }
    void setNotes(const std::optional<QString> &value) { writeAttribute(m_notes, value); }
    [[nodiscard]] bool isArchived() const { return m_isArchived; }
    void setIsArchived(bool value) { writeAttribute(m_isArchived, value); }
    [[nodiscard]] qint32 streak() const { return m_streak; }
    void setStreak(qint32 value) { writeAttribute(m_streak, value); }
    [[nodiscard]] const std::optional<QString> &momentumState() const { return m_momentumState; }
    void setMomentumState(const std::optional<QString> &value) { writeAttribute(m_momentumState, value); }
    [[nodiscard]] double manualProgress() const { return m_manualProgress; }
    void setManualProgress(double value) { writeAttribute(m_manualProgress, value); }
    [[nodiscard]] bool needsMoney() const { return m_needsMoney; }
    void setNeedsMoney(bool value) { writeAttribute(m_needsMoney, value); }
    [[nodiscard]] double targetAmount() const { return m_targetAmount; }
    void setTargetAmount(double value) { writeAttribute(m_targetAmount, value); }

    [[nodiscard]] QList<Milestone *> milestones() const;
    [[nodiscard]] QList<DailyLog *> dailyLogs() const;
    [[nodiscard]] QList<GoalCheckIn *> checkIns() const;

    // Money saved towards the target: the amounts of every expense whose
    // goalID is this goal's id; 0 without an id or a context.
    [[nodiscard]] double amountSaved() const;
    // The same for every goal id at once, kept until an expense changes.
    [[nodiscard]] static const QHash<QUuid, double> &amountsSaved(const ObjectContext &context);
    // Money ratio (capped at 1) for a money goal with a target, else the share
    // of completed steps, else manualProgress exactly as stored.
    [[nodiscard]] double overallProgress() const;
    [[nodiscard]] QList<Milestone *> sortedMilestones() const;
    // Newest date first; a log without a date comes last.
    [[nodiscard]] QList<DailyLog *> sortedDailyLogs() const;
    [[nodiscard]] int totalStepCount() const;
    [[nodiscard]] int completedStepCount() const;
    [[nodiscard]] int completedMilestoneCount() const;
    // The stored state; absent or unknown text reads as coasting.
    [[nodiscard]] MomentumState momentum() const;
    // Recomputes the state from the number of daily logs (at most seven count),
    // stores it and saves the context, dropping a failure.
    void updateMomentum(ObjectContext &context);
    [[nodiscard]] bool isOverdue() const;
    // Whole days from now to the deadline, truncated towards zero.
    [[nodiscard]] std::optional<int> daysRemaining() const;
    // The next instant after now at which daysRemaining may change (the
    // count changes just after it); none without a deadline.
    // Both read the clock once through GoalCountdown, as the pages do.
    [[nodiscard]] std::optional<QDateTime> nextDaysRemainingChange() const;

private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_deadline;
    StoredDate m_createdAt;
    double m_manualProgress = 0;
    double m_targetAmount = 0;
    qint32 m_streak = 0;
    qint16 m_priority = 0;
    bool m_isArchived = false;
    bool m_needsMoney = false;
    std::optional<QString> m_category;
    std::optional<QString> m_colorHex;
    std::optional<QString> m_momentumState;
    std::optional<QUuid> m_id;
    std::optional<QString> m_title;
    std::optional<QString> m_notes;
    QList<Record *> m_milestones;
    QList<Record *> m_dailyLogs;
    QList<Record *> m_checkIns;
};
