/*
 * Holds one saved link as a Record: typed getters read the members, and setters go through the
 * base class's write functions. Title and category are passed through SingleLine first, while the
 * address is written as given.
 */
#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class ObjectContext;

// A saved web link.
class LinkItem : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static LinkItem *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    void setTitle(const std::optional<QString> &value) { writeAttribute(m_title, SingleLine::from(value)); }
    [[nodiscard]] const std::optional<QString> &url() const { return m_url; }
    // No SingleLine step and no check that the text is a valid URL, so code that opens the link
    // has to cope with any string, or with none.
    void setUrl(const std::optional<QString> &value) { writeAttribute(m_url, value); }
    [[nodiscard]] const std::optional<QString> &category() const { return m_category; }
    // Because SingleLine may alter the text, compare against category() after setting it, not
    // against the string passed in.
    void setCategory(const std::optional<QString> &value) { writeAttribute(m_category, SingleLine::from(value)); }
    [[nodiscard]] std::optional<QDateTime> createdAt() const { return m_createdAt.toDateTime(); }
    [[nodiscard]] StoredDate createdAtStored() const { return m_createdAt; }
    void setCreatedAt(const std::optional<QDateTime> &value) { writeDate(m_createdAt, value); }


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    StoredDate m_createdAt;
    std::optional<QString> m_category;
    std::optional<QUuid> m_id;
    std::optional<QString> m_title;
    // Empty optional means no address was set, which differs from an address that is an empty
    // string.
    std::optional<QString> m_url;
};
