#pragma once

#include <QtGlobal>

#include <functional>

class UserDefaults;

// The work that runs each time the window's root is shown: the one-time wipe,
// the notification permission and the deadline reminders.
class StartupTasks
{
public:
    // Receives the number of reminder times a day to schedule; the
    // application hands it to the deadline reminder scheduler.
    using ReminderRescheduler = std::function<void(int count)>;

    // 0 (or never written) asks for the default two reminders; anything
    // else is held within 1...6.
    [[nodiscard]] static int reminderCount(qint64 stored);

    static void setReminderRescheduler(ReminderRescheduler rescheduler);

    // wipeOnce must itself make sure a store is wiped at most once.
    static void perform(UserDefaults &defaults, const std::function<void()> &wipeOnce);
};
