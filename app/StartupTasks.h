#pragma once

#include <QtGlobal>

#include <functional>

class UserDefaults;

// The work that runs each time the window's root is shown: the one-time wipe,
// the notification permission and the deadline reminders.
class StartupTasks
{
public:
    // Stands in for the deadline scheduler until it exists: receives the
    // number of reminder times a day to schedule.
    using ReminderRescheduler = std::function<void(int count)>;

    // 0 (or never written) asks for the default two reminders; a count above
    // one is taken as it is; anything else becomes one.
    [[nodiscard]] static int reminderCount(qint64 stored);

    static void setReminderRescheduler(ReminderRescheduler rescheduler);

    // wipeOnce must itself make sure a store is wiped at most once.
    static void perform(UserDefaults &defaults, const std::function<void()> &wipeOnce);
};
