/*
 * Holds a calendar task as a record whose reads come straight from members, while its writes pass
 * through the base class's write helpers. Plain values use writeAttribute, dates use writeDate,
 * and the category uses a relationship write. Dates are kept in the store's own form and converted
 * on reading. Related records are held as base pointers and cast to their types in the source
 * file, where those types are complete.
 */
#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class CalendarSubtask;
class TaskCategory;
class ObjectContext;

// A task on a calendar day, possibly repeating.
class CalendarTask : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    // Gives code that holds only a Record the same shared description that the static function
    // returns for the type.
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static CalendarTask *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    // The title passes through SingleLine before it is written, unlike the notes, which are
    // written as given. Assigning m_title directly would skip both that step and the write helper.
    void setTitle(const std::optional<QString> &value) { writeAttribute(m_title, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &notes() const { return m_notes; }
    void setNotes(const std::optional<QString> &value) { writeAttribute(m_notes, value); }
    // Each date has two readers: this one converts the stored form to an optional QDateTime on
    // every call, and the Stored variant hands back the member without conversion, which suits
    // comparisons over many records.
    [[nodiscard]] std::optional<QDateTime> date() const { return m_date.toDateTime(); }
    [[nodiscard]] StoredDate dateStored() const { return m_date; }
    void setDate(const std::optional<QDateTime> &value) { writeDate(m_date, value); }
    [[nodiscard]] bool isCompleted() const { return m_isCompleted; }
    void setIsCompleted(bool value) { writeAttribute(m_isCompleted, value); }
    [[nodiscard]] bool isFollowUp() const { return m_isFollowUp; }
    void setIsFollowUp(bool value) { writeAttribute(m_isFollowUp, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }
    [[nodiscard]] const std::optional<QString> &repeatFrequency() const { return m_repeatFrequency; }
    void setRepeatFrequency(const std::optional<QString> &value) { writeAttribute(m_repeatFrequency, value); }
    [[nodiscard]] std::optional<QDateTime> repeatUntil() const { return m_repeatUntil.toDateTime(); }
    [[nodiscard]] StoredDate repeatUntilStored() const { return m_repeatUntil; }
    void setRepeatUntil(const std::optional<QDateTime> &value) { writeDate(m_repeatUntil, value); }
    [[nodiscard]] std::optional<QDateTime> carriedFromDate() const { return m_carriedFromDate.toDateTime(); }
    [[nodiscard]] StoredDate carriedFromDateStored() const { return m_carriedFromDate; }
    void setCarriedFromDate(const std::optional<QDateTime> &value) { writeDate(m_carriedFromDate, value); }

    // Builds a new list on each call, so changing the returned list does not change the task's
    // subtasks. The pointers in it still refer to the task's own subtask records.
    [[nodiscard]] QList<CalendarSubtask *> subtasks() const;
    [[nodiscard]] TaskCategory *category() const;
    void setCategory(TaskCategory *value);

    // By creation time; a subtask without one comes first.
    [[nodiscard]] QList<CalendarSubtask *> sortedSubtasks() const;

private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_date;
    StoredDate m_createdAt;
    StoredDate m_repeatUntil;
    StoredDate m_carriedFromDate;
    // The flags need initialisers because a plain bool has no empty state; the optional members
    // start empty by themselves.
    bool m_isCompleted = false;
    bool m_isFollowUp = false;
    std::optional<QString> m_repeatFrequency;
    std::optional<QUuid> m_id;
    std::optional<QString> m_title;
    std::optional<QString> m_notes;
    QList<Record *> m_subtasks;
    // Kept as a Record pointer so the generic relationship code can bind to it; category()
    // restores the type. Null means no category.
    Record *m_category = nullptr;
};
