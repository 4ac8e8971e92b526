/*
 * Stores settings as JSON text in an INI file through QSettings and turns them back into typed
 * QVariants. On the way in, setValue() encodes the value, hands the text to m_settings, calls
 * sync() and then emits valueChanged. On the way out, value() fetches the text and decode()
 * rebuilds the QVariant, giving an invalid one for whatever it cannot read. encodeObject() and
 * decodeObject() mirror each other, so a type tag added or renamed in one must be matched in the
 * other.
 */
#include "platform/IniUserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Both names are part of the stored format: entries written under other names would decode as
// absent.
const QString kType = QStringLiteral("type");
const QString kValue = QStringLiteral("value");

// Declared ahead because lists and their elements encode each other recursively.
std::optional<QJsonObject> encodeObject(const QVariant &v);

// One element that cannot be encoded refuses the whole list, so a list is never stored with gaps.
// Each element carries its own type tag, which lets lists nest and mix types.
std::optional<QJsonValue> encodeList(const QVariantList &list)
{
    QJsonArray array;
    for (const QVariant &item : list) {
        const auto encoded = encodeObject(item);
        if (!encoded)
            return std::nullopt;
        array.append(*encoded);
    }
    return array;
}

QJsonObject typed(const char *type, const QJsonValue &value)
{
    return QJsonObject{{kType, QString::fromLatin1(type)}, {kValue, value}};
}

std::optional<QJsonObject> encodeObject(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return typed("Bool", v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        // As text: a JSON number is a double and would lose digits past 2^53.
        return typed("LongLong", QString::number(v.toLongLong()));
    // Unsigned values share the signed LongLong tag, so they must fit it: 9223372036854775807 is
    // kept, while 9223372036854775808 is refused instead of wrapping to a negative number.
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok || v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return typed("LongLong", QString::number(n));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // As text with round-trip precision; JSON has no infinity or NaN.
        const double d = v.toDouble();
        // Seventeen significant digits identify every double: 0.1 is written as
        // 0.10000000000000001 and reads back as the same value. Infinities and NaN become the
        // words that decodeObject() looks for.
        return typed("Double", QString::number(d, 'g', 17));
    }
    case QMetaType::QString:
        return typed("QString", v.toString());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return std::nullopt;
        // Kept in UTC to the millisecond, so the instant survives but the original time zone does
        // not.
        return typed("QDateTime", dt.toUTC().toString(Qt::ISODateWithMs));
    }
    case QMetaType::QByteArray:
        // Base64 is plain ASCII, so bytes that are not valid text survive the JSON.
        return typed("QByteArray", QString::fromLatin1(v.toByteArray().toBase64()));
    case QMetaType::QStringList: {
        const auto list = encodeList(QVariant(v.toStringList()).toList());
        return list ? std::optional(typed("QVariantList", *list)) : std::nullopt;
    }
    case QMetaType::QVariantList: {
        const auto list = encodeList(v.toList());
        return list ? std::optional(typed("QVariantList", *list)) : std::nullopt;
    }
    // An invalid QVariant also ends here, so a list holding one is refused.
    default:
        return std::nullopt;
    }
}

// Strict on purpose of the tag: the JSON value must have the form encodeObject() writes, with no
// conversion between types. A Bool entry holding the text "true" gives an invalid QVariant, as
// does an unknown tag or a missing value.
QVariant decodeObject(const QJsonValue &json)
{
    if (!json.isObject())
        return {};
    const QJsonObject object = json.toObject();
    const QString type = object.value(kType).toString();
    const QJsonValue value = object.value(kValue);
    if (type == u"Bool") {
        return value.isBool() ? QVariant(value.toBool()) : QVariant();
    }
    if (type == u"LongLong") {
        bool ok = false;
        // toString() gives an empty text for a bare JSON number, which then fails to parse, so
        // only the quoted form is accepted.
        const qlonglong n = value.toString().toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    if (type == u"Double") {
        const QString text = value.toString();
        if (text == u"inf")
            return QVariant(std::numeric_limits<double>::infinity());
        if (text == u"-inf")
            return QVariant(-std::numeric_limits<double>::infinity());
        if (text == u"nan")
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    if (type == u"QString") {
        return value.isString() ? QVariant(value.toString()) : QVariant();
    }
    if (type == u"QDateTime") {
        if (!value.isString())
            return {};
        const QDateTime dt = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    if (type == u"QByteArray") {
        if (!value.isString())
            return {};
        // Without the abort option Qt would skip bad characters and return altered bytes; here
        // damaged text reads as absent.
        const auto result = QByteArray::fromBase64Encoding(
            value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return result ? QVariant(*result) : QVariant();
    }
    if (type == u"QVariantList") {
        if (!value.isArray())
            return {};
        QVariantList list;
        for (const QJsonValue &item : value.toArray()) {
            QVariant decoded = decodeObject(item);
            // As in encoding, one bad element rejects the whole list. An empty array is still a
            // valid, empty list.
            if (!decoded.isValid())
                return {};
            list.append(decoded);
        }
        return list;
    }
    return {};
}

} // namespace

// Creates the folder along with any missing parents. Failure is not reported here; a write that
// QSettings cannot make is reported by sync().
IniUserDefaults::IniUserDefaults(const QString &filePath, QObject *parent)
    : UserDefaults(parent)
    , m_settings(filePath, QSettings::IniFormat)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
}

IniUserDefaults::~IniUserDefaults()
{
    m_settings.sync();
}

QString IniUserDefaults::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Velmora/Velmora.ini");
}

QString IniUserDefaults::filePath() const
{
    return m_settings.fileName();
}

// For example, true becomes {"type":"Bool","value":true}.
std::optional<QString> IniUserDefaults::encode(const QVariant &value)
{
    const auto object = encodeObject(value);
    if (!object)
        return std::nullopt;
    return QString::fromUtf8(QJsonDocument(*object).toJson(QJsonDocument::Compact));
}

QVariant IniUserDefaults::decode(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    return decodeObject(doc.object());
}

// A missing key, a malformed entry and an unknown type all give the same invalid QVariant, so
// callers cannot tell them apart.
QVariant IniUserDefaults::value(const QString &key) const
{
    const QVariant raw = m_settings.value(key);
    // Anything we wrote is a QString; a hand-edited line may read as a list.
    if (raw.typeId() != QMetaType::QString)
        return {};
    return decode(raw.toString());
}

void IniUserDefaults::setValue(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    // Encoding comes before m_settings is touched, so a refused value changes nothing and emits no
    // signal.
    const auto text = encode(value);
    if (!text) {
        qWarning("IniUserDefaults: a value of type %s cannot be kept under \"%s\"",
                 value.typeName(), qUtf8Printable(key));
        return;
    }
    m_settings.setValue(key, *text);
    sync(key, *text);
    // Emitted last, so a listener that calls value() gets the new value. It is sent even when the
    // value is unchanged or sync() has warned.
    emit valueChanged(key);
}

void IniUserDefaults::remove(const QString &key)
{
    // Removing an absent key neither syncs nor signals.
    if (!m_settings.contains(key))
        return;
    m_settings.remove(key);
    sync(key, std::nullopt);
    emit valueChanged(key);
}

void IniUserDefaults::sync(const QString &key, const std::optional<QString> &written)
{
    m_settings.sync();
    // Writes report no error to their callers; one line of each kind helps
    // whoever wonders why a setting did not stick or where it went.
    const auto warnCannotWrite = [this] {
        // exchange() returns the old flag while setting it, so each object gives this warning once
        // at most.
        if (!std::exchange(m_warnedCannotWrite, true))
            qWarning("IniUserDefaults: cannot write %s", qUtf8Printable(m_settings.fileName()));
    };
    switch (m_settings.status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        warnCannotWrite();
        return;
    case QSettings::FormatError:
        break;
    }
    // A line of the old file that could not be parsed leaves FormatError for
    // good, and QSettings then records no later write failure, so whether
    // this write reached the file is asked of the file itself.
    const QSettings onDisk(m_settings.fileName(), QSettings::IniFormat);
    const QVariant stored = onDisk.value(key);
    // A write counts only if the key reads back as exactly the same text; a removal counts only if
    // the key is absent.
    const bool landed = written ? stored.typeId() == QMetaType::QString && stored.toString() == *written
                                : !stored.isValid();
    if (!landed) {
        warnCannotWrite();
        return;
    }
    if (!std::exchange(m_warnedUnreadableLines, true))
        qWarning("IniUserDefaults: %s has lines that cannot be read; they are left as they are",
                 qUtf8Printable(m_settings.fileName()));
}
