#include "app/StartupTasks.h"

#include "platform/UserDefaults.h"

#include <QString>

#include <limits>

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
        return 2;
    if (stored > 1)
        return static_cast<int>(qMin<qint64>(stored, std::numeric_limits<int>::max()));
    return 1;
}

void StartupTasks::setReminderRescheduler(ReminderRescheduler value)
{
    rescheduler() = std::move(value);
}

void StartupTasks::perform(UserDefaults &defaults, const std::function<void()> &wipeOnce)
{
    if (wipeOnce)
        wipeOnce();

    // Desktop notifications need no permission on Linux: the request is
    // granted by definition, and its answer was never used anyway.

    // A plain read: a key never written counts as off here, although the
    // settings page shows the option on by default.
    if (!defaults.boolValue(QStringLiteral("enableNotifications")))
        return;
    const int count = reminderCount(defaults.integerValue(QStringLiteral("deadlineNotifCount")));
    if (rescheduler())
        rescheduler()(count);
}
