#pragma once

#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>

// Typed key-value settings, the stand-in for the platform's user-defaults
// store. Values keep their type across a restart: Bool, LongLong, Double,
// QString, QDateTime, QByteArray and QVariantList (of those). Plain reads follow
// the platform's rules: an absent key reads as false / 0 / none.
class UserDefaults : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~UserDefaults() override;

    // The raw stored value; an invalid QVariant when the key is absent.
    [[nodiscard]] virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    [[nodiscard]] virtual bool contains(const QString &key) const;

    // Plain reads: a value of another type counts as absent.
    [[nodiscard]] bool boolValue(const QString &key) const;
    [[nodiscard]] qint64 integerValue(const QString &key) const;
    [[nodiscard]] double doubleValue(const QString &key) const;
    [[nodiscard]] std::optional<QString> stringValue(const QString &key) const;
    [[nodiscard]] std::optional<QDateTime> dateValue(const QString &key) const;
    [[nodiscard]] std::optional<QByteArray> dataValue(const QString &key) const;
    [[nodiscard]] std::optional<QVariantList> listValue(const QString &key) const;

    // Reads with a default, as a setting bound to a control reads its key:
    // the default stands while the key is absent or holds another type.
    [[nodiscard]] bool boolValue(const QString &key, bool fallback) const;
    [[nodiscard]] qint64 integerValue(const QString &key, qint64 fallback) const;
    [[nodiscard]] QString stringValue(const QString &key, const QString &fallback) const;

    // The process's standard store. Until one is installed, a store in memory.
    [[nodiscard]] static UserDefaults &standard();
    // Installs the standard store (the application's settings file, or a
    // fresh in-memory store per test). Ownership passes to the registry.
    static void setStandard(std::unique_ptr<UserDefaults> defaults);

signals:
    void valueChanged(const QString &key);
};

// Kept in memory only: tests and throwaway sessions.
class MemoryUserDefaults : public UserDefaults
{
    Q_OBJECT
public:
    using UserDefaults::UserDefaults;
    [[nodiscard]] QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;

private:
    QVariantHash m_values;
};
