#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Hands out one shared QString per distinct UTF-8 text, so a vocabulary that
// repeats on thousands of rows costs one allocation.
class StringInterner
{
public:
    [[nodiscard]] QString intern(const char *utf8, qsizetype size)
    {
        const QByteArray key = QByteArray::fromRawData(utf8, size);
        auto it = m_strings.constFind(key);
        if (it != m_strings.constEnd())
            return it.value();
        QString s = QString::fromUtf8(utf8, size);
        m_strings.insert(QByteArray(utf8, size), s);
        return s;
    }
    void clear() { m_strings.clear(); }

private:
    QHash<QByteArray, QString> m_strings;
};
