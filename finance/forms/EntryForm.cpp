/*
 * Supplies what the entry forms share: the currency code and its change signal, conversion of ids,
 * texts, dates and numbers from loosely typed maps, and the rows for pickers. Readers turn missing
 * or unreadable data into no value, or into 0 for numbers, so each form decides on its own
 * fallback. EditableEntryForm adds the choice between texts for adding and for editing.
 */
#include "finance/forms/EntryForm.h"

#include "model/CategoryStore.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"

EntryForm::EntryForm(QObject *parent)
    : QObject(parent)
{
    followDefaults(&UserDefaults::standard());
}

EntryForm::~EntryForm() = default;

void EntryForm::followDefaults(UserDefaults *defaults)
{
    // The store reports every key, so others are filtered out. Passing this as the context object
    // ends the connection when the form is destroyed.
    connect(defaults, &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == SettingsKeys::financeCurrencyCode)
            emit currencyCodeChanged();
    });
}

QString EntryForm::currencyCode() const
{
    // Read from the store at each call and not cached, so a caption built after the signal shows
    // the new code.
    return UserDefaults::standard().stringValue(SettingsKeys::financeCurrencyCode,
                                                SettingsDefaults::financeCurrencyCode);
}

QString EntryForm::trimmed(const QString &text)
{
    return CategoryStore::trimmedHorizontally(text);
}

QString EntryForm::currencyCaption(const QString &piece, const QString &code)
{
    // The piece brings the opening bracket: "Current Balance (" with USD gives "Current Balance
    // (USD)".
    return piece + code + QStringLiteral(")");
}

QString EntryForm::idText(const std::optional<QUuid> &id)
{
    return id ? id->toString(QUuid::WithoutBraces) : QString();
}

std::optional<QUuid> EntryForm::idFromText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    // Text that is not a UUID parses to a null id, which is treated as no id.
    if (id.isNull())
        return std::nullopt;
    return id;
}

std::optional<QUuid> EntryForm::idFromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<QUuid>())
        return value.value<QUuid>();
    return idFromText(value.toString());
}

// Only a missing or null entry gives no value. An empty string that is present comes back as it
// is, so a caller's fallback does not replace it.
std::optional<QString> EntryForm::textOf(const QVariantMap &map, const QString &key)
{
    const QVariant v = map.value(key);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

std::optional<QDateTime> EntryForm::dateOf(const QVariantMap &map, const QString &key)
{
    const QVariant v = map.value(key);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    const QDateTime date = v.toDateTime();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Missing or unreadable entries give 0, which the caller cannot tell from a real 0.
double EntryForm::numberOf(const QVariantMap &map, const QString &key)
{
    return map.value(key).toDouble();
}

QVariantList EntryForm::pickerItems(const QVariantList &choices, const QString &nameKey, const QString &fallback,
                                    const QString &noneLabel)
{
    QVariantList items;
    // The row with an empty value stands for no choice, and idFromText() reads that value as no
    // id. An empty label leaves the row out.
    if (!noneLabel.isEmpty())
        items.append(QVariantMap{{QStringLiteral("value"), QString()}, {QStringLiteral("label"), noneLabel}});
    for (const QVariant &choice : choices) {
        const QVariantMap m = choice.toMap();
        items.append(QVariantMap{
            {QStringLiteral("value"), m.value(QStringLiteral("id")).toString()},
            {QStringLiteral("label"), textOf(m, nameKey).value_or(fallback)},
        });
    }
    return items;
}

QVariantList EntryForm::vocabularyItems(const QStringList &values, const QStringList &labels)
{
    QVariantList items;
    // The values set the length; a value without a matching label gets an empty one instead of an
    // index error.
    for (qsizetype i = 0; i < values.size(); ++i)
        items.append(QVariantMap{{QStringLiteral("value"), values[i]}, {QStringLiteral("label"), labels.value(i)}});
    return items;
}

QString EntryForm::firstId(const QVariantList &choices)
{
    if (choices.isEmpty())
        return {};
    return choices.first().toMap().value(QStringLiteral("id")).toString();
}

std::optional<QDateTime> EntryForm::onDay(const QDateTime &date, int year, int month, int day)
{
    const QDate picked(year, month, day);
    // A day the month lacks, such as 30 February, gives no value and does not roll over into
    // March.
    if (!picked.isValid())
        return std::nullopt;
    return QDateTime(picked, date.time());
}

void EntryForm::announceSaved(const QVariantMap &values)
{
    // Values go out before finished, so a page that closes on the second signal has already
    // received them.
    emit saved(values);
    emit finished();
}

EditableEntryForm::EditableEntryForm(EntrySheetTexts texts, QObject *parent)
    : EntryForm(parent)
    , m_texts(std::move(texts))
{
}

EditableEntryForm::~EditableEntryForm() = default;

QString EditableEntryForm::headerTitle() const
{
    return isEditing() ? m_texts.editTitle : m_texts.addTitle;
}

QString EditableEntryForm::headerSubtitle() const
{
    return isEditing() ? m_texts.editSubtitle : m_texts.addSubtitle;
}

QString EditableEntryForm::primaryLabel() const
{
    // The label for editing is the same in all forms; only the one for adding comes from the
    // texts.
    return isEditing() ? QStringLiteral("Save Changes") : m_texts.addLabel;
}
