#pragma once

#include "platform/store/EntityDescription.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUuid>

// Hands out one shared copy per distinct UTF-8 text or id, so a vocabulary
// that repeats on thousands of rows costs one allocation.
class StringInterner
{
public:
    [[nodiscard]] QString intern(const char *utf8, qsizetype size) { return *internShared(utf8, size).get(); }
    [[nodiscard]] SharedText internShared(const char *utf8, qsizetype size)
    {
        const QByteArray key = QByteArray::fromRawData(utf8, size);
        auto it = m_strings.constFind(key);
        if (it != m_strings.constEnd())
            return it.value();
        SharedText s(QString::fromUtf8(utf8, size));
        m_strings.insert(QByteArray(utf8, size), s);
        return s;
    }
    [[nodiscard]] SharedUuid internShared(const QUuid &id)
    {
        auto it = m_ids.constFind(id);
        if (it != m_ids.constEnd())
            return it.value();
        SharedUuid s(id);
        m_ids.insert(id, s);
        return s;
    }
    void clear()
    {
        m_strings.clear();
        m_ids.clear();
    }

private:
    QHash<QByteArray, SharedText> m_strings;
    QHash<QUuid, SharedUuid> m_ids;
};
