// States of the achievements page.

#include "tools/ScreenshotStates.h"

#include <QQuickWindow>

bool showAchievementsAddSheet(QQuickWindow &window, QString *error)
{
    return pressScreenshotButton(window, QStringLiteral("addWinButton"), error);
}
