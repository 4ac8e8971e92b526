/*
 * Gives typed access to one key-value store and builds the per-step, per-day keys. Each accessor
 * passes straight to the UserDefaults reference it was constructed with, so nothing is cached here
 * and that store must outlive the Settings object. Defaults are applied when a value is read and
 * aren't written back. A few members do more: the reminder counts are clamped on reading, the user
 * name is cleaned on writing, and empty step notes are dropped.
 */
#include "model/Settings.h"

#include "platform/SingleLine.h"

#include <algorithm>

#include <limits>

namespace {

// Joins prefix, id and day into one key. The prefixes already end in a dot, so only the one before
// the day is added. These keys are persisted: a changed format would no longer find values saved
// under the old one.
QString stepKey(const QString &prefix, const std::optional<QUuid> &id, QDate day)
{
    // QDate's own format is locale-independent; the calendar is Gregorian.
    return prefix + SettingsKeys::uuidText(id) + u'.' + day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString SettingsKeys::uuidText(const std::optional<QUuid> &id)
{
    // Steps without an id all map to the same text, so they share one check and one note per day.
    if (!id || id->isNull())
        return QStringLiteral("unknown");
    // QUuid writes lower-case hex digits, so the upper-casing is needed to match the keys in the
    // settings file.
    return id->toString(QUuid::WithoutBraces).toUpper();
}

QString SettingsKeys::stepCheck(const std::optional<QUuid> &stepId, QDate day)
{
    return stepKey(stepCheckPrefix, stepId, day);
}

QString SettingsKeys::stepCheck(const std::optional<QUuid> &stepId, const QDateTime &day)
{
    // The conversion must come before date(): 23:30 UTC is already the next day for a user two
    // hours ahead, and the key has to carry that next day.
    return stepKey(stepCheckPrefix, stepId, day.toLocalTime().date());
}

QString SettingsKeys::stepInput(const std::optional<QUuid> &stepId, QDate day)
{
    return stepKey(stepInputPrefix, stepId, day);
}

QString SettingsKeys::stepInput(const std::optional<QUuid> &stepId, const QDateTime &day)
{
    // Uses the same local-day rule as the check key, so a step's check and note for one instant
    // land on the same day.
    return stepKey(stepInputPrefix, stepId, day.toLocalTime().date());
}

Settings::Settings(UserDefaults &defaults)
    : m_defaults(defaults)
{
}

bool Settings::mockDataWiped() const
{
    return m_defaults.boolValue(SettingsKeys::mockDataWiped);
}

void Settings::setMockDataWiped(bool wiped)
{
    m_defaults.setValue(SettingsKeys::mockDataWiped, wiped);
}

bool Settings::onboardingComplete() const
{
    return m_defaults.boolValue(SettingsKeys::onboardingComplete);
}

void Settings::setOnboardingComplete(bool complete)
{
    m_defaults.setValue(SettingsKeys::onboardingComplete, complete);
}

std::optional<QDateTime> Settings::lastCheckInDate() const
{
    return m_defaults.dateValue(SettingsKeys::lastCheckInDate);
}

void Settings::setLastCheckInDate(const QDateTime &date)
{
    m_defaults.setValue(SettingsKeys::lastCheckInDate, date);
}

bool Settings::enableNotifications() const
{
    // The explicit true makes a missing value count as on; the flags read without a second
    // argument don't ask for that.
    return m_defaults.boolValue(SettingsKeys::enableNotifications, true);
}

bool Settings::enableNotificationsAtStartUp() const
{
    // One default for both readers: the switch the page shows is what the
    // start-up does.
    return enableNotifications();
}

void Settings::setEnableNotifications(bool enabled)
{
    m_defaults.setValue(SettingsKeys::enableNotifications, enabled);
}

qint64 Settings::deadlineNotifCount() const
{
    // Only a hand-edited file holds a count the stepper cannot set; it must
    // not ask for millions of reminder times.
    return std::clamp(m_defaults.integerValue(SettingsKeys::deadlineNotifCount, SettingsDefaults::deadlineNotifCount),
                      SettingsDefaults::minDeadlineNotifCount, SettingsDefaults::maxDeadlineNotifCount);
}

qint64 Settings::deadlineNotifCountAtStartUp() const
{
    // Reads without a default or clamping, so startUpReminderCount can tell 0 from a usable count.
    // Callers that need a bounded number should use that method instead.
    return m_defaults.integerValue(SettingsKeys::deadlineNotifCount);
}

int Settings::startUpReminderCount() const
{
    const qint64 stored = deadlineNotifCountAtStartUp();
    // Zero must be caught before the clamp, which would turn it into 1 instead of the default 2.
    if (stored == 0)
        return int(SettingsDefaults::deadlineNotifCount);
    // Clamping in qint64 before narrowing keeps a huge stored number from being cut to a wrong
    // int: 9 gives 6, and -5 gives 1.
    return int(std::clamp(stored, SettingsDefaults::minDeadlineNotifCount, SettingsDefaults::maxDeadlineNotifCount));
}

void Settings::setDeadlineNotifCount(qint64 count)
{
    // Stores the number as given; the range is applied by the readers.
    m_defaults.setValue(SettingsKeys::deadlineNotifCount, count);
}

qint64 Settings::dailyReminderTime() const
{
    return m_defaults.integerValue(SettingsKeys::dailyReminderTime, SettingsDefaults::dailyReminderTime);
}

void Settings::setDailyReminderTime(qint64 hour)
{
    m_defaults.setValue(SettingsKeys::dailyReminderTime, hour);
}

QString Settings::userName() const
{
    return m_defaults.stringValue(SettingsKeys::userName, QString());
}

void Settings::setUserName(const QString &name)
{
    // The name passes through SingleLine on the way in, so userName() can return the stored text
    // as it is.
    m_defaults.setValue(SettingsKeys::userName, SingleLine::from(name));
}

QString Settings::selectedTheme() const
{
    return m_defaults.stringValue(SettingsKeys::selectedTheme, SettingsDefaults::selectedTheme);
}

void Settings::setSelectedTheme(const QString &rawValue)
{
    m_defaults.setValue(SettingsKeys::selectedTheme, rawValue);
}

QString Settings::selectedFont() const
{
    return m_defaults.stringValue(SettingsKeys::selectedFont, SettingsDefaults::selectedFont);
}

void Settings::setSelectedFont(const QString &rawValue)
{
    m_defaults.setValue(SettingsKeys::selectedFont, rawValue);
}

QString Settings::customThemeBaseHex() const
{
    return m_defaults.stringValue(SettingsKeys::customThemeBaseHex, SettingsDefaults::customThemeBaseHex);
}

void Settings::setCustomThemeBaseHex(const QString &hex)
{
    m_defaults.setValue(SettingsKeys::customThemeBaseHex, hex);
}

bool Settings::goalsViewMode() const
{
    return m_defaults.boolValue(SettingsKeys::goalsViewMode);
}

void Settings::setGoalsViewMode(bool grid)
{
    m_defaults.setValue(SettingsKeys::goalsViewMode, grid);
}

QString Settings::financeCurrencyCode() const
{
    return m_defaults.stringValue(SettingsKeys::financeCurrencyCode, SettingsDefaults::financeCurrencyCode);
}

void Settings::setFinanceCurrencyCode(const QString &code)
{
    m_defaults.setValue(SettingsKeys::financeCurrencyCode, code);
}

bool Settings::financeOnboardingComplete() const
{
    return m_defaults.boolValue(SettingsKeys::financeOnboardingComplete);
}

void Settings::setFinanceOnboardingComplete(bool complete)
{
    m_defaults.setValue(SettingsKeys::financeOnboardingComplete, complete);
}

bool Settings::financeAuthEnabled() const
{
    return m_defaults.boolValue(SettingsKeys::financeAuthEnabled);
}

void Settings::setFinanceAuthEnabled(bool enabled)
{
    m_defaults.setValue(SettingsKeys::financeAuthEnabled, enabled);
}

bool Settings::stepChecked(const std::optional<QUuid> &stepId, QDate day) const
{
    return m_defaults.boolValue(SettingsKeys::stepCheck(stepId, day));
}

void Settings::setStepChecked(const std::optional<QUuid> &stepId, QDate day, bool checked)
{
    m_defaults.setValue(SettingsKeys::stepCheck(stepId, day), checked);
}

std::optional<QString> Settings::stepInput(const std::optional<QUuid> &stepId, QDate day) const
{
    // Passes no default, unlike the other text readers, so a caller can tell a note never saved
    // from one that was.
    return m_defaults.stringValue(SettingsKeys::stepInput(stepId, day));
}

void Settings::setStepInput(const std::optional<QUuid> &stepId, QDate day, const QString &text)
{
    // Returning before the write means that clearing a note's text doesn't erase the saved one.
    if (text.isEmpty())
        return;
    m_defaults.setValue(SettingsKeys::stepInput(stepId, day), text);
}
