// States of the dashboard.

#include "progress/DashboardViewModel.h"
#include "tools/ScreenshotStates.h"

#include <QQuickItem>
#include <QQuickWindow>

// Opens the first goal's sheet by calling the page's own openGoal. A wrong page, a missing page
// item and an empty goal list share one message, and the count is checked before entry 0 is read.
bool showDashboardGoalSheet(QQuickWindow &window, QString *error)
{
    auto *dashboard = qobject_cast<DashboardViewModel *>(shownPageViewModel(window));
    QQuickItem *page = findScreenshotItem(window.contentItem(), QStringLiteral("destinationPage"));
    auto *pageItem = page ? page->property("item").value<QObject *>() : nullptr;
    if (!dashboard || !pageItem || dashboard->goals()->count() == 0) {
        *error = QStringLiteral("the dashboard shows no goal");
        return false;
    }
    // QML functions take untyped parameters as QVariant, so the argument must be passed as one for
    // the call to match.
    return QMetaObject::invokeMethod(pageItem, "openGoal", Q_ARG(QVariant, dashboard->goals()->objectIdAt(0)));
}
