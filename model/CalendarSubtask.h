/*
 * Holds one subtask's values and the link to its parent task. Text and id getters return
 * references to the members, the creation time is converted on reading, and setters go through the
 * write helpers of Record.
 */
#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class CalendarTask;
class ObjectContext;

// A subtask of a calendar task.
class CalendarSubtask : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static CalendarSubtask *create(ObjectContext &context);

    // The reference is to the member itself, so it shows later writes and must not outlive the
    // record.
    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    // Only the title passes through SingleLine::from; the notes are written as given.
    void setTitle(const std::optional<QString> &value) { writeAttribute(m_title, SingleLine::from(value)); }
    [[nodiscard]] bool isCompleted() const { return m_isCompleted; }
    void setIsCompleted(bool value) { writeAttribute(m_isCompleted, value); }
    [[nodiscard]] const std::optional<QString> &notes() const { return m_notes; }
    void setNotes(const std::optional<QString> &value) { writeAttribute(m_notes, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }

    [[nodiscard]] CalendarTask *task() const;
    void setTask(CalendarTask *value);


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_createdAt;
    bool m_isCompleted = false;
    std::optional<QUuid> m_id;
    std::optional<QString> m_title;
    std::optional<QString> m_notes;
    // Null until a task is set. It must point to a CalendarTask, since task() casts it without a
    // check; setTask accepts no other type.
    Record *m_task = nullptr;
};
