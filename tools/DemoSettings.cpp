/*
 * Writes a user name, a notification count and three reminder times into the given defaults,
 * dating the times on the day of now.
 */
#include "model/ReminderTimesStore.h"
#include "model/Settings.h"
#include "tools/DemoData.h"

void DemoData::fillSettings(UserDefaults &defaults, const QDateTime &now)
{
    Settings settings(defaults);
    settings.setUserName(QStringLiteral("Maya Lindqvist"));
    settings.setDeadlineNotifCount(3);
    const QDate day = now.date();
    saveReminderTimes({QDateTime(day, QTime(8, 30)), QDateTime(day, QTime(13, 0)), QDateTime(day, QTime(19, 15))},
                      defaults);
}
