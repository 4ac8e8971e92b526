#pragma once

#include "platform/UserDefaults.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// Every key the application keeps in its settings file, with the type and
// the default each reader uses. Pages may still bind a key directly; these
// accessors exist so that no two readers disagree about a default by accident.
// Where two readers are meant to differ (the notification switch and the
// alert count read at start-up), both readers are here, each named for whom
// it serves.
class SettingsKeys
{
public:
    static inline const QString expenseCategories = QStringLiteral("expenseCategories");
    static inline const QString mockDataWiped = QStringLiteral("mockDataWiped_v3");
    static inline const QString onboardingComplete = QStringLiteral("onboardingComplete");
    static inline const QString lastCheckInDate = QStringLiteral("lastCheckInDate");
    static inline const QString enableNotifications = QStringLiteral("enableNotifications");
    static inline const QString deadlineNotifCount = QStringLiteral("deadlineNotifCount");
    static inline const QString deadlineNotifTimes = QStringLiteral("deadlineNotifTimes");
    static inline const QString dailyReminderTime = QStringLiteral("dailyReminderTime");
    static inline const QString userName = QStringLiteral("userName");
    static inline const QString selectedTheme = QStringLiteral("selectedTheme");
    static inline const QString selectedFont = QStringLiteral("selectedFont");
    static inline const QString customThemeBaseHex = QStringLiteral("customThemeBaseHex");
    static inline const QString goalsViewMode = QStringLiteral("goalsViewMode");
    static inline const QString financeCurrencyCode = QStringLiteral("financeCurrencyCode");
    static inline const QString financeOnboardingComplete = QStringLiteral("financeOnboardingComplete");
    static inline const QString financeAuthEnabled = QStringLiteral("financeAuthEnabled");
    static inline const QString stepCheckPrefix = QStringLiteral("stepCheck.");
    static inline const QString stepInputPrefix = QStringLiteral("stepInput.");

    // "stepCheck." / "stepInput." + the step's id as upper-case canonical
    // UUID text (or "unknown" for a step without one; a null UUID counts as
    // none) + "." + the shown day as "yyyy-MM-dd". A QDateTime is taken on
    // the user's local calendar day.
    [[nodiscard]] static QString stepCheck(const std::optional<QUuid> &stepId, QDate day);
    [[nodiscard]] static QString stepCheck(const std::optional<QUuid> &stepId, const QDateTime &day);
    [[nodiscard]] static QString stepInput(const std::optional<QUuid> &stepId, QDate day);
    [[nodiscard]] static QString stepInput(const std::optional<QUuid> &stepId, const QDateTime &day);
    [[nodiscard]] static QString uuidText(const std::optional<QUuid> &id);
};

class SettingsDefaults
{
public:
    static inline const QString selectedTheme = QStringLiteral("Midnight");
    static inline const QString selectedFont = QStringLiteral("Manrope");
    static inline const QString customThemeBaseHex = QStringLiteral("#4F46E5");
    static inline const QString financeCurrencyCode = QStringLiteral("INR");
    static constexpr qint64 deadlineNotifCount = 2;
    // The stepper's range; every reader holds a stored count within it.
    static constexpr qint64 minDeadlineNotifCount = 1;
    static constexpr qint64 maxDeadlineNotifCount = 6;
    static constexpr qint64 dailyReminderTime = 9;
};

// Typed reads and writes over one user-defaults store (the standard one
// unless a test hands in its own). Cheap to construct; holds no state.
class Settings
{
public:
    explicit Settings(UserDefaults &defaults = UserDefaults::standard());

    [[nodiscard]] UserDefaults &defaults() const { return m_defaults; }

    [[nodiscard]] bool mockDataWiped() const;
    void setMockDataWiped(bool wiped);

    [[nodiscard]] bool onboardingComplete() const;
    void setOnboardingComplete(bool complete);

    // Absent, or not a date: none (the check-in is then due).
    [[nodiscard]] std::optional<QDateTime> lastCheckInDate() const;
    void setLastCheckInDate(const QDateTime &date);

    // Notifications are on until the user turns them off, for the settings
    // page and the start-up work alike.
    [[nodiscard]] bool enableNotifications() const;
    [[nodiscard]] bool enableNotificationsAtStartUp() const;
    void setEnableNotifications(bool enabled);

    // The settings page's count (2 while never written); the plain read the
    // start-up work makes (0 while never written); and the count the start-up
    // work uses: 2 for 0. Both counts are held within 1...6.
    [[nodiscard]] qint64 deadlineNotifCount() const;
    [[nodiscard]] qint64 deadlineNotifCountAtStartUp() const;
    [[nodiscard]] int startUpReminderCount() const;
    void setDeadlineNotifCount(qint64 count);

    [[nodiscard]] qint64 dailyReminderTime() const;
    void setDailyReminderTime(qint64 hour);

    [[nodiscard]] QString userName() const;
    void setUserName(const QString &name);

    // Raw values; the theme code maps them to its enumerations and decides
    // what an unknown raw value means.
    [[nodiscard]] QString selectedTheme() const;
    void setSelectedTheme(const QString &rawValue);
    [[nodiscard]] QString selectedFont() const;
    void setSelectedFont(const QString &rawValue);
    [[nodiscard]] QString customThemeBaseHex() const;
    void setCustomThemeBaseHex(const QString &hex);

    [[nodiscard]] bool goalsViewMode() const;
    void setGoalsViewMode(bool grid);

    [[nodiscard]] QString financeCurrencyCode() const;
    void setFinanceCurrencyCode(const QString &code);

    [[nodiscard]] bool financeOnboardingComplete() const;
    void setFinanceOnboardingComplete(bool complete);

    [[nodiscard]] bool financeAuthEnabled() const;
    void setFinanceAuthEnabled(bool enabled);

    [[nodiscard]] bool stepChecked(const std::optional<QUuid> &stepId, QDate day) const;
    void setStepChecked(const std::optional<QUuid> &stepId, QDate day, bool checked);
    // Absent: none (shown as empty).
    [[nodiscard]] std::optional<QString> stepInput(const std::optional<QUuid> &stepId, QDate day) const;
    // An empty note is not saved: an earlier note for that day stays.
    void setStepInput(const std::optional<QUuid> &stepId, QDate day, const QString &text);

private:
    UserDefaults &m_defaults;
};
