#pragma once

#include "platform/SingleLine.h"
#include "platform/store/Record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class Achievement;
class ObjectContext;

// A category of achievements; seeded defaults are not custom.
class AchievementCategory : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    // Inserts a new, empty record into the context.
    static AchievementCategory *create(ObjectContext &context);

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &value) { writeAttribute(m_id, value); }
    [[nodiscard]] const std::optional<QString> &name() const { return m_name; }
    void setName(const std::optional<QString> &value) { writeAttribute(m_name, SingleLine::from(value)); }
    [[nodiscard]] bool isCustom() const { return m_isCustom; }
    void setIsCustom(bool value) { writeAttribute(m_isCustom, value); }

    [[nodiscard]] QList<Achievement *> achievements() const;


private:
    // Dates, numbers and vocabulary texts first: scans over many records
    // read them, and together they share few cache lines.
    bool m_isCustom = false;
    std::optional<QString> m_name;
    std::optional<QUuid> m_id;
    QList<Record *> m_achievements;
};
