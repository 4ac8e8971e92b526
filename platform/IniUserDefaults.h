#pragma once

#include "platform/UserDefaults.h"

#include <QSettings>

// The application's settings file: an INI file under the XDG config dir,
// ~/.config/Velmora/Velmora.ini. Each value is kept as a small JSON text that
// names its type, so a Bool stays a Bool and a QDateTime a QDateTime across a
// restart (an INI file on its own only knows text). Every write is synced at
// once; QSettings replaces the file atomically, so a crash mid-write leaves
// the previous file. A value that cannot be decoded, or one of a type we do
// not keep, reads as absent and stays in the file until it is overwritten.
class IniUserDefaults : public UserDefaults
{
    Q_OBJECT
public:
    explicit IniUserDefaults(const QString &filePath = defaultFilePath(), QObject *parent = nullptr);
    ~IniUserDefaults() override;

    [[nodiscard]] static QString defaultFilePath();
    [[nodiscard]] QString filePath() const;

    [[nodiscard]] QVariant value(const QString &key) const override;
    // Keeps Bool, integers (as LongLong), floating point (as Double), QString,
    // QDateTime, QByteArray and lists of those (QStringList becomes a
    // QVariantList of texts). An invalid QVariant removes the key; a value of
    // another type is refused with a warning and the stored value is kept.
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;

    // The typed text stored for a value, and its inverse (invalid QVariant
    // when the text is not one we wrote). Public so tests can craft files.
    [[nodiscard]] static std::optional<QString> encode(const QVariant &value);
    [[nodiscard]] static QVariant decode(const QString &text);

private:
    // written is the text now kept under key, or nullopt after a removal.
    void sync(const QString &key, const std::optional<QString> &written);

    QSettings m_settings;
    bool m_warnedCannotWrite = false;
    bool m_warnedUnreadableLines = false;
};
