#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class UserDefaults;

// What every finance entry form shares: the finance currency for its money
// caption, the text rules of its fields and the end of a successful save.
// A form owns only its field state; it hands validated plain values to the
// page that opened it and never touches the store.
class EntryForm : public QObject
{
    Q_OBJECT
    // "financeCurrencyCode", "INR" while it was never written; follows changes.
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY currencyCodeChanged)
public:
    explicit EntryForm(QObject *parent = nullptr);
    ~EntryForm() override;

    [[nodiscard]] QString currencyCode() const;

    // A text without its leading and trailing spaces, tabs and other space
    // separators; line breaks are kept.
    [[nodiscard]] static QString trimmed(const QString &text);
    [[nodiscard]] static bool isBlank(const QString &text) { return trimmed(text).isEmpty(); }
    // "Amount (" + code + ")"; the caption style shows it in upper case.
    [[nodiscard]] static QString currencyCaption(const QString &piece, const QString &code);

    // Ids travel to QML as text without braces; an empty text is none.
    [[nodiscard]] static QString idText(const std::optional<QUuid> &id);
    [[nodiscard]] static std::optional<QUuid> idFromText(const QString &text);
    [[nodiscard]] static std::optional<QUuid> idFromVariant(const QVariant &value);

    // Reading the plain values pages hand in: a missing or null key is none.
    [[nodiscard]] static std::optional<QString> textOf(const QVariantMap &map, const QString &key);
    [[nodiscard]] static std::optional<QDateTime> dateOf(const QVariantMap &map, const QString &key);
    [[nodiscard]] static double numberOf(const QVariantMap &map, const QString &key);
    // Picker items {value, label} from {id, <nameKey>} choices; a choice
    // without a name shows the fallback. With a none label, a first item
    // stands for no choice (value "").
    [[nodiscard]] static QVariantList pickerItems(const QVariantList &choices, const QString &nameKey,
                                                  const QString &fallback, const QString &noneLabel = {});
    // {value, label} pairs of a fixed vocabulary.
    [[nodiscard]] static QVariantList vocabularyItems(const QStringList &values, const QStringList &labels);
    // The date moved to a calendar day, its time of day kept; none for a
    // day that does not exist.
    [[nodiscard]] static std::optional<QDateTime> onDay(const QDateTime &date, int year, int month, int day);
    // The id of the first choice, "" when there is none.
    [[nodiscard]] static QString firstId(const QVariantList &choices);

    // The values handed to the page, then the end of the sheet.
    void announceSaved(const QVariantMap &values);

signals:
    void currencyCodeChanged();
    // The values of a successful save, as QML receives them (ids as text,
    // "" for none).
    void saved(const QVariantMap &values);
    // Sent after the result went out: the sheet closes.
    void finished();
    // Any field changed; every derived property notifies with it.
    void changed();

protected:
    template<typename T>
    void assign(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
    }

private:
    void followDefaults(UserDefaults *defaults);
};

// The words of a sheet that adds a record or edits one; while editing, the
// primary button reads "Save Changes".
struct EntrySheetTexts
{
    QString addTitle;
    QString editTitle;
    QString addSubtitle;
    QString editSubtitle;
    QString addLabel;
};

// A form that adds a record, or edits the one its page hands in.
class EditableEntryForm : public EntryForm
{
    Q_OBJECT
    // The edited record, as FormChoices gives it; empty to add.
    Q_PROPERTY(QVariantMap editing READ editing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
public:
    ~EditableEntryForm() override;

    [[nodiscard]] QVariantMap editing() const { return m_editing; }
    void setEditing(const QVariantMap &v) { assign(m_editing, v); }
    [[nodiscard]] bool isEditing() const { return !m_editing.isEmpty(); }
    [[nodiscard]] QString headerTitle() const;
    [[nodiscard]] QString headerSubtitle() const;
    [[nodiscard]] QString primaryLabel() const;

protected:
    EditableEntryForm(EntrySheetTexts texts, QObject *parent);

    QVariantMap m_editing;

private:
    EntrySheetTexts m_texts;
};

// The one result of a form: the page's callback and what was handed to it.
template<typename Values>
class FormResult
{
public:
    void setCallback(std::function<void(const Values &)> callback) { m_callback = std::move(callback); }
    [[nodiscard]] const std::optional<Values> &value() const { return m_value; }

    void deliver(EntryForm &form, const Values &values)
    {
        m_value = values;
        if (m_callback)
            m_callback(values);
        form.announceSaved(values.toMap());
    }

private:
    std::function<void(const Values &)> m_callback;
    std::optional<Values> m_value;
};
