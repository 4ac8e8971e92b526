/*
 * Runs the start-up steps in order: the wipe, which happens even with notifications turned off,
 * then the setting check, then the reminder count. That count goes to one process-wide
 * rescheduler, which has to be set before perform is called; while it is empty, nothing is
 * scheduled.
 */
#include "app/StartupTasks.h"

#include "model/Settings.h"
#include "platform/UserDefaults.h"

#include <QString>

#include <algorithm>

namespace {

StartupTasks::ReminderRescheduler &rescheduler()
{
    static StartupTasks::ReminderRescheduler instance;
    return instance;
}

} // namespace

int StartupTasks::reminderCount(qint64 stored)
{
    if (stored == 0)
        return int(SettingsDefaults::deadlineNotifCount);
    // Clamped while still 64 bits wide, so a huge stored number ends at the maximum instead of
    // being cut by the cast.
    return int(std::clamp(stored, SettingsDefaults::minDeadlineNotifCount, SettingsDefaults::maxDeadlineNotifCount));
}

void StartupTasks::setReminderRescheduler(ReminderRescheduler value)
{
    rescheduler() = std::move(value);
}

void StartupTasks::perform(UserDefaults &defaults, const std::function<void()> &wipeOnce)
{
    if (wipeOnce)
        wipeOnce();

    // The same default as the settings page shows: on until turned off.
    if (!Settings(defaults).enableNotificationsAtStartUp())
        return;
    const int count = reminderCount(defaults.integerValue(QStringLiteral("deadlineNotifCount")));
    if (rescheduler())
        rescheduler()(count);
}
