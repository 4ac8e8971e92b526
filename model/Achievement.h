/*
 * Holds one achievement's values in memory and gives typed access to them. Getters read the
 * members, converting dates on the way out, while setters go through the write helpers of Record.
 * The category is kept as a base Record pointer and cast back to its own type in the source file,
 * so a forward declaration is enough here.
 */
#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class AchievementCategory;
class ObjectContext;

// A logged win.
class Achievement : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    // Lets code that holds only a Record pointer reach the description of the actual type.
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static Achievement *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    // The title passes through SingleLine::from before it is stored; the description below is
    // written as given.
    void setTitle(const std::optional<QString> &value) { writeAttribute(m_title, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &desc() const { return m_desc; }
    void setDesc(const std::optional<QString> &value) { writeAttribute(m_desc, value); }
    // Converts from the stored form on each call and returns a new value; dateStored hands out the
    // stored form without that conversion.
    [[nodiscard]] std::optional<QDateTime> date() const { return m_date.toDateTime(); }
    [[nodiscard]] StoredDate dateStored() const { return m_date; }
    void setDate(const std::optional<QDateTime> &value) { writeDate(m_date, value); }
    [[nodiscard]] const std::optional<QString> &emoji() const { return m_emoji; }
    void setEmoji(const std::optional<QString> &value) { writeAttribute(m_emoji, value); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }

    [[nodiscard]] AchievementCategory *category() const;
    void setCategory(AchievementCategory *value);


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_date;
    StoredDate m_createdAt;
    std::optional<QString> m_emoji;
    std::optional<QUuid> m_id;
    std::optional<QString> m_title;
    std::optional<QString> m_desc;
    // Null while no category is set. Nothing in this class deletes the record it points to.
    Record *m_category = nullptr;
};
