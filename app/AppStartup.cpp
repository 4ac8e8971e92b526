#include "app/AppStartup.h"

#include "app/StartupTasks.h"
#include "model/PersistenceController.h"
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
    StartupTasks::perform(defaults, [&defaults] { PersistenceController::shared().wipeOnce(defaults); });
}
