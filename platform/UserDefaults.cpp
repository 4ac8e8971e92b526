/*
 * Typed reads over the one virtual value(): a getter fetches the raw variant, looks at its stored
 * type and gives the value, or false, zero, none or the caller's fallback when the type does not
 * fit, so text is not parsed into a number. The process-wide store and the in-memory one, which
 * announces changes through valueChanged, live here too.
 */
#include "platform/UserDefaults.h"

#include <QDateTime>

UserDefaults::~UserDefaults() = default;

bool UserDefaults::contains(const QString &key) const
{
    return value(key).isValid();
}

bool UserDefaults::boolValue(const QString &key) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::Bool ? v.toBool() : false;
}

qint64 UserDefaults::integerValue(const QString &key) const
{
    const QVariant v = value(key);
    // A stored bool reads as 1 or 0, but a stored double is not truncated: 3.7 gives 0.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return v.toLongLong();
    default:
        return 0;
    }
}

double UserDefaults::doubleValue(const QString &key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toDouble();
    default:
        return 0.0;
    }
}

std::optional<QString> UserDefaults::stringValue(const QString &key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<QDateTime> UserDefaults::dateValue(const QString &key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return v.toDateTime();
}

std::optional<QByteArray> UserDefaults::dataValue(const QString &key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

std::optional<QVariantList> UserDefaults::listValue(const QString &key) const
{
    const QVariant v = value(key);
    // A string list is a variant type of its own, so it is converted here; without this it would
    // read as none.
    if (v.typeId() == QMetaType::QStringList)
        return QVariant(v.toStringList()).toList();
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return v.toList();
}

bool UserDefaults::boolValue(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::Bool ? v.toBool() : fallback;
}

qint64 UserDefaults::integerValue(const QString &key, qint64 fallback) const
{
    const QVariant v = value(key);
    // Unlike the plain read, a bool does not count as a number: a stored true with fallback 5
    // gives 5.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong();
    default:
        return fallback;
    }
}

QString UserDefaults::stringValue(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : fallback;
}

namespace {
std::unique_ptr<UserDefaults> &standardSlot()
{
    static std::unique_ptr<UserDefaults> slot;
    return slot;
}
} // namespace

UserDefaults &UserDefaults::standard()
{
    auto &slot = standardSlot();
    // Made on first use, and again after setStandard() was given null. The reference holds only
    // until setStandard() replaces the store.
    if (!slot)
        slot = std::make_unique<MemoryUserDefaults>();
    return *slot;
}

void UserDefaults::setStandard(std::unique_ptr<UserDefaults> defaults)
{
    standardSlot() = std::move(defaults);
}

QVariant MemoryUserDefaults::value(const QString &key) const
{
    return m_values.value(key);
}

void MemoryUserDefaults::setValue(const QString &key, const QVariant &v)
{
    m_values.insert(key, v);
    // Sent after the insert, so a slot reading the key finds the new value; it is sent even when
    // the value is the same.
    emit valueChanged(key);
}

void MemoryUserDefaults::remove(const QString &key)
{
    // Removing an absent key sends no signal.
    if (m_values.remove(key))
        emit valueChanged(key);
}
