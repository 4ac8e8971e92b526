#include "app/AppStartup.h"

#include "app/StartupTasks.h"
#include "model/PersistenceController.h"
#include "model/ReminderTimesStore.h"
#include "settings/NotificationScheduler.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AnalyticsService.h"
#include "theme/ThemeManager.h"

bool AppStartup::openServices(QString *error)
{
    PersistenceController &persistence = PersistenceController::shared();
    if (!persistence.isOpen()) {
        if (error)
            *error = persistence.openError();
        return false;
    }
    AnalyticsClient::initialise();
    AnalyticsService::shared().logEvent(AnalyticsEvents::appOpen);
    ThemeManager::shared();
    return true;
}

void AppStartup::performStartupTasks()
{
    UserDefaults &defaults = UserDefaults::standard();
    // The desktop asks no permission for notifications; the request is kept
    // for the centre that may want one, and its answer is not used.
    NotificationScheduler::shared().center().requestAuthorization({});
    StartupTasks::setReminderRescheduler([&defaults](int count) {
        NotificationScheduler::shared().rescheduleDeadlineReminders(loadReminderTimes(count, defaults),
                                                                    PersistenceController::shared().viewContext());
    });
    StartupTasks::perform(defaults, [&defaults] { PersistenceController::shared().wipeOnce(defaults); });
}
