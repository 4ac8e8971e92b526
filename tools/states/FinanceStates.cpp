/*
 * Brings the finance section to a tab, a first-run step or its lock. Settings are written first,
 * then the section is left and entered again so that it reads them, and only after that are its
 * models looked up and driven by name. Between steps the code runs the event loop for a fixed
 * time, since it gets no signal that the page is ready. Changed settings are not put back
 * afterwards.
 */
#include "app/AppViewModel.h"
#include "model/Settings.h"
#include "platform/auth/OwnerAuthenticator.h"
#include "tools/ScreenshotStates.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Handles events until the time is up, so timers, bindings and animations go on running, which a
// plain sleep would stop. The 20 limits a single pass in milliseconds, so a busy queue cannot
// overrun the deadline by much.
void settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Looks once, without waiting, and gives null when the page or its item is absent. Callers let the
// page settle first.
QQuickItem *financeView(QQuickWindow &window)
{
    QQuickItem *page = findScreenshotItem(window.contentItem(), QStringLiteral("destinationPage"));
    return page ? page->property("item").value<QQuickItem *>() : nullptr;
}

// The section reads its settings when it is shown, so a changed setting
// takes effect on a new showing.
QQuickItem *showFinanceAgain(QQuickWindow &window)
{
    AppViewModel *app = AppViewModel::instance();
    app->selectDestination(AppDestination::Dashboard);
    settle(100);
    app->selectDestination(AppDestination::Expenses);
    settle(300);
    return financeView(window);
}

bool chooseTab(QQuickWindow &window, int tab, QString *error)
{
    QQuickItem *view = financeView(window);
    if (!view) {
        *error = QStringLiteral("the finance section is not shown");
        return false;
    }
    view->setProperty("selectedTab", tab);
    settle(400);
    return true;
}

// Steps build on each other: 0 stays on the opening sheet, 1 enters a reserve, moves on and fills
// in a card, and 2 does all that and then skips ahead.
bool firstRunAtStep(QQuickWindow &window, int step, QString *error)
{
    Settings().setFinanceOnboardingComplete(false);
    showFinanceAgain(window);
    QQuickItem *sheet = waitForScreenshotItem(window, QStringLiteral("onboardingProgress"));
    // The model is searched for from the parent of the progress item, as it is not among that
    // item's own children.
    QObject *model = sheet ? sheet->parentItem()->findChild<QObject *>(QStringLiteral("financeOnboardingModel")) : nullptr;
    if (!model) {
        *error = QStringLiteral("the first-run sheet did not open");
        return false;
    }
    if (step >= 1) {
        model->setProperty("cashReserveText", QStringLiteral("50000"));
        QMetaObject::invokeMethod(model, "next");
        model->setProperty("cardName", QStringLiteral("Travel Rewards"));
        model->setProperty("statementCloseDay", 20);
    }
    if (step >= 2)
        QMetaObject::invokeMethod(model, "skip");
    settle(600);
    return true;
}

bool locked(QQuickWindow &window, bool promptOpen, QString *error)
{
    auto fake = std::make_unique<FakeOwnerAuthenticator>();
    OwnerAuthenticator::setShared(std::move(fake));
    Settings().setFinanceAuthEnabled(true);
    QQuickItem *view = showFinanceAgain(window);
    QObject *auth = view ? view->property("authViewModel").value<QObject *>() : nullptr;
    if (!auth) {
        *error = QStringLiteral("the finance lock is not shown");
        return false;
    }
    if (!promptOpen)
        QMetaObject::invokeMethod(auth, "cancelPrompt");
    settle(600);
    return true;
}

} // namespace

bool showFinanceAllocations(QQuickWindow &window, QString *error)
{
    return chooseTab(window, 1, error);
}

bool showFinanceAllocationsNextMonth(QQuickWindow &window, QString *error)
{
    if (!chooseTab(window, 1, error))
        return false;
    QObject *vm = shownPageViewModel(window);
    QQuickItem *view = financeView(window);
    // The finance view's own view model wins whenever there is a view; the page's model is kept
    // only when there is none.
    vm = view ? view->property("viewModel").value<QObject *>() : vm;
    if (!vm) {
        *error = QStringLiteral("the allocations page has no view model");
        return false;
    }
    QMetaObject::invokeMethod(vm, "nextMonth");
    settle(300);
    return true;
}

bool showFinanceFirstRun(QQuickWindow &window, QString *error)
{
    return firstRunAtStep(window, 0, error);
}

bool showFinanceFirstRunCards(QQuickWindow &window, QString *error)
{
    return firstRunAtStep(window, 1, error);
}

bool showFinanceFirstRunDone(QQuickWindow &window, QString *error)
{
    return firstRunAtStep(window, 2, error);
}

bool showFinanceLocked(QQuickWindow &window, QString *error)
{
    return locked(window, false, error);
}

bool showFinanceLockPrompt(QQuickWindow &window, QString *error)
{
    return locked(window, true, error);
}
