/*
 * Declares a record whose fields are read directly from members and changed through the write
 * helpers of Record. Setters go through writeAttribute, writeDate or writeRelationship and never
 * assign a member themselves, so new setters should do the same. The private members are also
 * bound by pointer in entityDescription(), which means that renaming, adding or retyping one has
 * to be matched there.
 */
#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// A forward declaration is enough for pointers here; the cast in milestone() needs the full class,
// so the source file includes it.
class Milestone;
class ObjectContext;

// An action step of a milestone.
class Step : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static Step *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &inputType() const { return m_inputType; }
    void setInputType(const std::optional<QString> &value) { writeAttribute(m_inputType, value); }
    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    // The title is reduced by SingleLine before it is stored, while notes are written unchanged.
    void setTitle(const std::optional<QString> &value) { writeAttribute(m_title, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &notes() const { return m_notes; }
    void setNotes(const std::optional<QString> &value) { writeAttribute(m_notes, value); }
    [[nodiscard]] bool isCompleted() const { return m_isCompleted; }
    // Changes only the flag. The completion date is a separate attribute, so a caller that wants
    // both must also call setCompletedAt.
    void setIsCompleted(bool value) { writeAttribute(m_isCompleted, value); }
    [[nodiscard]] bool isRecurring() const { return m_isRecurring; }
    void setIsRecurring(bool value) { writeAttribute(m_isRecurring, value); }
    [[nodiscard]] std::optional<QDateTime> completedAt() const { return m_completedAt.toDateTime(); }
    // Returns the stored form without building a QDateTime, which suits comparisons over many
    // records.
    [[nodiscard]] StoredDate completedAtStored() const { return m_completedAt; }
    void setCompletedAt(const std::optional<QDateTime> &value) { writeDate(m_completedAt, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }
    [[nodiscard]] qint16 priority() const { return m_priority; }
    void setPriority(qint16 value) { writeAttribute(m_priority, value); }

    [[nodiscard]] Milestone *milestone() const;
    void setMilestone(Milestone *value);


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_completedAt;
    StoredDate m_createdAt;
    qint16 m_priority = 0;
    bool m_isCompleted = false;
    bool m_isRecurring = false;
    std::optional<QString> m_inputType;
    std::optional<QUuid> m_id;
    std::optional<QString> m_title;
    std::optional<QString> m_notes;
    // Held as the base type Record and null while the step has no milestone; setMilestone accepts
    // only a Milestone, which the cast in milestone() relies on.
    Record *m_milestone = nullptr;
};
