/*
 * Checks the reminder count a start-up derives from stored settings, first as a plain number, then
 * through a whole run. Each run gets fresh in-memory defaults, and two callbacks record the wipe
 * and the rescheduling.
 */
#include "app/StartupTasks.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <optional>

TEST(StartupTasksTest, ReminderCountFromStoredValue)
{
    // Zero gives the default 2; other values are held to 1 to 6. The extremes catch narrowing to
    // int before clamping: the maximum would become -1 and give 1, not 6.
    const std::pair<qint64, int> cases[] = {
        {0, 2}, {1, 1}, {2, 2}, {5, 5}, {6, 6}, {7, 6}, {-1, 1}, {-3, 1}, {24, 6},
        {std::numeric_limits<qint64>::max(), 6}, {std::numeric_limits<qint64>::min(), 1},
    };
    for (const auto &[stored, expected] : cases)
        EXPECT_EQ(StartupTasks::reminderCount(stored), expected) << stored;
}

namespace {

struct StartupRun
{
    int wipes = 0;
    // Empty means the rescheduler was never called.
    std::optional<int> rescheduledWith;
};

StartupRun runStartup(UserDefaults &defaults)
{
    StartupRun run;
    StartupTasks::setReminderRescheduler([&](int count) { run.rescheduledWith = count; });
    StartupTasks::perform(defaults, [&] { ++run.wipes; });
    // The rescheduler outlives this call and refers to the local run, so it is cleared before
    // returning.
    StartupTasks::setReminderRescheduler({});
    return run;
}

} // namespace

// A never-written "enableNotifications" reads as on, as the settings page
// shows it.
TEST(StartupTasksTest, RemindersOnlyWhenNotificationsWereTurnedOn)
{
    struct Case
    {
        const char *name;
        QVariant enabled;
        QVariant count;
        std::optional<int> expected;
    };
    // The text "false" does not count as off, though QVariant's toBool() would make it so.
    const Case cases[] = {
        {"never written", QVariant(), QVariant(), 2},
        {"off", false, qint64(3), std::nullopt},
        {"on, count never written", true, QVariant(), 2},
        {"on, one reminder", true, qint64(1), 1},
        {"on, five reminders", true, qint64(5), 5},
        {"on, negative count", true, qint64(-3), 1},
        {"stored as text", QStringLiteral("false"), qint64(5), 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryUserDefaults defaults;
        if (c.enabled.isValid())
            defaults.setValue(QStringLiteral("enableNotifications"), c.enabled);
        if (c.count.isValid())
            defaults.setValue(QStringLiteral("deadlineNotifCount"), c.count);
        const StartupRun run = runStartup(defaults);
        EXPECT_EQ(run.wipes, 1);
        EXPECT_EQ(run.rescheduledWith, c.expected);
    }
}
