/*
 * Brings the settings page and the first-run flow into the states to be captured. A settings state
 * checks that the page is shown, scrolls to a named item where one matters, and then acts on the
 * view model or clicks the item. Some states build on others: the colour well on the custom theme,
 * the refused lock on the open prompt. The first-run states share showOnboardingStep. Because
 * items need frames to appear and settle, the event loop is turned between steps, and the order of
 * the steps matters.
 */
#include "tools/ScreenshotStates.h"

#include "finance/FinanceAuthViewModel.h"
#include "settings/OnboardingViewModel.h"
#include "settings/SettingsViewModel.h"
#include "theme/ThemeManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

SettingsViewModel *settingsPage(QQuickWindow &window, QString *error)
{
    auto *settings = qobject_cast<SettingsViewModel *>(shownPageViewModel(window));
    if (!settings)
        *error = QStringLiteral("the settings page is not shown");
    return settings;
}

// Scrolls the settings page so that the named item sits near the top.
bool scrollTo(QQuickWindow &window, const QString &name, QString *error)
{
    // The sections lay themselves out and rise into place over a few frames.
    QDeadlineTimer settle(800);
    // The full 800 ms are always spent, as the position read below would be wrong for a section
    // still on the move.
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QQuickItem *target = waitForScreenshotItem(window, name);
    QQuickItem *scroll = findScreenshotItem(window.contentItem(), QStringLiteral("settingsScroll"));
    if (!target || !scroll) {
        *error = QStringLiteral("%1 is not on the page").arg(name);
        return false;
    }
    // Content shorter than the view would give a negative limit; zero keeps the bounds for qBound
    // in order.
    const qreal maxY = qMax<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height());
    // Measured within the scrolled content, so the result does not depend on the current scroll
    // position; 24 pixels are left above the item. With content 1500 high in a view of 600, maxY
    // is 900: an item at 700 gives 676, one at 1300 is held to 900, and one at 10 gives 0.
    const qreal y = target->mapToItem(scroll->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y() - 24;
    scroll->setProperty("contentY", qBound<qreal>(0, y, maxY));
    return true;
}

// Puts the flow at the given step with the fields of the steps so far filled in. Fails with an
// error when no flow is found, either by name under the overlay or by type under the window's
// content.
bool showOnboardingStep(QQuickWindow &window, int step, QString *error)
{
    QQuickItem *overlay = waitForScreenshotItem(window, QStringLiteral("onboardingOverlay"));
    auto *flow = overlay ? overlay->findChild<OnboardingViewModel *>(QStringLiteral("onboardingViewModel")) : nullptr;
    if (!flow) {
        // The flow's view model lives in the overlay's loaded item.
        for (QObject *o : window.contentItem()->findChildren<OnboardingViewModel *>())
            flow = qobject_cast<OnboardingViewModel *>(o);
    }
    if (!flow) {
        *error = QStringLiteral("the first-run flow is not shown (use --overlay onboarding)");
        return false;
    }
    // The tests add up: step 1 fills only the name, steps 2 and 3 the name, goal title and colour.
    // The fields are set before goToStep, so the step opens on finished data.
    if (step >= 1)
        flow->setName(QStringLiteral("Maya"));
    if (step >= 2) {
        flow->setGoalTitle(QStringLiteral("Run a half marathon"));
        flow->setSelectedColor(QStringLiteral("#F97316"));
    }
    flow->goToStep(step);
    return true;
}

} // namespace

bool showSettingsNotifications(QQuickWindow &window, QString *error)
{
    // With another page shown, the first test fails at once and the wait in scrollTo is skipped.
    return settingsPage(window, error) && scrollTo(window, QStringLiteral("notificationsSwitch"), error);
}

bool showSettingsAppearance(QQuickWindow &window, QString *error)
{
    return settingsPage(window, error) && scrollTo(window, QStringLiteral("appearanceSection"), error);
}

bool showSettingsCustomTheme(QQuickWindow &window, QString *error)
{
    // The view model is only checked for, not kept, because the page it belongs to is rebuilt by
    // the theme change below.
    if (!settingsPage(window, error))
        return false;
    // The base colour is set first, so the custom theme already has it when it is selected.
    ThemeManager::shared().setCustomBaseHex(QStringLiteral("#0E7C66"));
    ThemeManager::shared().setCurrentTheme(AppColorTheme::Custom);
    // The theme change rebuilds the page; wait for the new one.
    QDeadlineTimer deadline(3000);
    // customColorRow is taken as the sign that the custom theme's controls are there; the wait
    // ends with it or after 3 seconds.
    while (!deadline.hasExpired() && !findScreenshotItem(window.contentItem(), QStringLiteral("customColorRow")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return scrollTo(window, QStringLiteral("appearanceSection"), error);
}

bool showSettingsColorWell(QQuickWindow &window, QString *error)
{
    if (!showSettingsCustomTheme(window, error))
        return false;
    QQuickItem *well = waitForScreenshotItem(window, QStringLiteral("colorWell"));
    if (!well) {
        *error = QStringLiteral("the colour well did not appear");
        return false;
    }
    // Invokes clicked by name, so the well's handler runs without a pointer event.
    QMetaObject::invokeMethod(well, "clicked");
    return true;
}

bool showSettingsFinance(QQuickWindow &window, QString *error)
{
    return settingsPage(window, error) && scrollTo(window, QStringLiteral("financeAuthSwitch"), error);
}

// The lock on, and someone asking to turn it off: the owner's prompt is up.
bool showSettingsLockPrompt(QQuickWindow &window, QString *error)
{
    SettingsViewModel *settings = settingsPage(window, error);
    if (!settings || !scrollTo(window, QStringLiteral("financeAuthSwitch"), error))
        return false;
    // The lock is requested on first, so that the second request is one to turn it off, which is
    // what brings up the prompt.
    settings->requestFinanceAuthEnabled(true);
    settings->requestFinanceAuthEnabled(false);
    // Looked at right after the request, without turning the event loop; if no prompt is open, the
    // reason is taken from lockAuth.
    if (!settings->lockAuth()->promptOpen()) {
        *error = QStringLiteral("the owner cannot be asked here: %1").arg(settings->lockAuth()->errorMessage());
        return false;
    }
    return true;
}

// The prompt cancelled: the lock stays on and says so.
bool showSettingsLockRefused(QQuickWindow &window, QString *error)
{
    // Cancelling needs an open prompt, and showSettingsLockPrompt returns true only when there is
    // one.
    if (!showSettingsLockPrompt(window, error))
        return false;
    SettingsViewModel *settings = settingsPage(window, error);
    settings->lockAuth()->cancelPrompt();
    return true;
}

bool showSettingsResetAlert(QQuickWindow &window, QString *error)
{
    if (!settingsPage(window, error) || !scrollTo(window, QStringLiteral("resetRow"), error))
        return false;
    // scrollTo reports only success, so the row is looked up again to be clicked.
    QQuickItem *row = waitForScreenshotItem(window, QStringLiteral("resetRow"));
    QMetaObject::invokeMethod(row, "clicked");
    return true;
}

bool showSettingsExportBanner(QQuickWindow &window, QString *error)
{
    SettingsViewModel *settings = settingsPage(window, error);
    if (!settings)
        return false;
    // exportMarkdown takes no path, so the path must be set before it. The hold comes last, after
    // the export whose outcome the banner shows.
    settings->setExportPath(QStringLiteral("/tmp/velmora-screenshot-export.md"));
    settings->exportMarkdown();
    holdTransientState();
    return true;
}

// The banner of an export that could not be written, over the Data rows.
bool showSettingsExportFailed(QQuickWindow &window, QString *error)
{
    SettingsViewModel *settings = settingsPage(window, error);
    // Scrolling comes before the export because scrollTo turns the event loop for at least 800 ms,
    // time in which a banner already up could go away.
    if (!settings || !scrollTo(window, QStringLiteral("exportRow"), error))
        return false;
    // The folder is one not expected to exist, so the same export call as in the successful state
    // ends in a failed write.
    settings->setExportPath(QStringLiteral("/nonexistent-velmora-folder/Velmora-Export.md"));
    settings->exportMarkdown();
    holdTransientState();
    return true;
}

bool showOnboardingName(QQuickWindow &window, QString *error)
{
    return showOnboardingStep(window, 1, error);
}

bool showOnboardingGoal(QQuickWindow &window, QString *error)
{
    return showOnboardingStep(window, 2, error);
}

bool showOnboardingAllSet(QQuickWindow &window, QString *error)
{
    // Step 3 passes both tests in showOnboardingStep, so the name, goal and colour are all filled
    // in behind the last page.
    return showOnboardingStep(window, 3, error);
}
