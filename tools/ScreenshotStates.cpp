/*
 * Keeps the table that ties a page and a state name to the function producing that state, and
 * holds the helpers those functions build on. A caller looks a state up by page and name, then
 * calls its show function with a built window. The helpers search the window's visual tree,
 * turning the event loop where an item may still be on its way, and then act on what they find by
 * sending a pointer move or emitting a signal. Transient states can be frozen by one filter on the
 * application, which stays in place once installed.
 */
#include "tools/ScreenshotStates.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QTimerEvent>

#include <iterator>

// Each page's states, defined in tools/states/.
bool showGoalsAchieved(QQuickWindow &window, QString *error);
// These functions are declared outside the unnamed namespace so that they link to definitions in
// other source files. Each is named in the table below, so a declaration without a definition
// fails at link time.
bool showGoalsEditor(QQuickWindow &window, QString *error);
bool showGoalsEditorFilled(QQuickWindow &window, QString *error);
bool showGoalsListDetail(QQuickWindow &window, QString *error);
bool showGoalsRowMenu(QQuickWindow &window, QString *error);
bool showGoalsCardMenu(QQuickWindow &window, QString *error);
bool showGoalsSearch(QQuickWindow &window, QString *error);
bool showGoalsSortMenu(QQuickWindow &window, QString *error);
bool showGoalsEditorKeyboard(QQuickWindow &window, QString *error);
bool showCalendarForm(QQuickWindow &window, QString *error);
bool showCalendarCategoryPopover(QQuickWindow &window, QString *error);
bool showCalendarFollowUp(QQuickWindow &window, QString *error);
bool showCalendarNotes(QQuickWindow &window, QString *error);
bool showCalendarToast(QQuickWindow &window, QString *error);
bool showCalendarHover(QQuickWindow &window, QString *error);
bool showCalendarBills(QQuickWindow &window, QString *error);
bool showCalendarNextMonth(QQuickWindow &window, QString *error);
bool showDeadlinesAllSections(QQuickWindow &window, QString *error);
bool showCalendarNoteSteps(QQuickWindow &window, QString *error);
bool showCalendarDayFocus(QQuickWindow &window, QString *error);
bool showCalendarCheckFocus(QQuickWindow &window, QString *error);
bool showCalendarAddSubtaskFocus(QQuickWindow &window, QString *error);
bool showSettingsNotifications(QQuickWindow &window, QString *error);
bool showSettingsAppearance(QQuickWindow &window, QString *error);
bool showSettingsCustomTheme(QQuickWindow &window, QString *error);
bool showSettingsColorWell(QQuickWindow &window, QString *error);
bool showSettingsFinance(QQuickWindow &window, QString *error);
bool showSettingsResetAlert(QQuickWindow &window, QString *error);
bool showSettingsLockPrompt(QQuickWindow &window, QString *error);
bool showSettingsLockRefused(QQuickWindow &window, QString *error);
bool showSettingsExportBanner(QQuickWindow &window, QString *error);
bool showSettingsExportFailed(QQuickWindow &window, QString *error);
bool showOnboardingName(QQuickWindow &window, QString *error);
bool showOnboardingGoal(QQuickWindow &window, QString *error);
bool showOnboardingAllSet(QQuickWindow &window, QString *error);
bool showLinksAddForm(QQuickWindow &window, QString *error);
bool showLinksEditForm(QQuickWindow &window, QString *error);
bool showLinksFiltered(QQuickWindow &window, QString *error);
bool showLinksHover(QQuickWindow &window, QString *error);
bool showFinanceAllocations(QQuickWindow &window, QString *error);
bool showFinanceAllocationsNextMonth(QQuickWindow &window, QString *error);
bool showFinanceFirstRun(QQuickWindow &window, QString *error);
bool showFinanceFirstRunCards(QQuickWindow &window, QString *error);
bool showFinanceFirstRunDone(QQuickWindow &window, QString *error);
bool showFinanceLocked(QQuickWindow &window, QString *error);
bool showFinanceLockPrompt(QQuickWindow &window, QString *error);
bool showFinanceExpenseSheet(QQuickWindow &window, QString *error);
bool showFinanceExpenseSheetFilled(QQuickWindow &window, QString *error);
bool showFinanceExpenseSheetEdit(QQuickWindow &window, QString *error);
bool showFinanceIncomeSheet(QQuickWindow &window, QString *error);
bool showFinanceIncomeSheetFilled(QQuickWindow &window, QString *error);
bool showFinanceBankAccountSheet(QQuickWindow &window, QString *error);
bool showFinanceBankAccountSheetFilled(QQuickWindow &window, QString *error);
bool showFinanceCardSheet(QQuickWindow &window, QString *error);
bool showFinanceCardSheetFilled(QQuickWindow &window, QString *error);
bool showFinanceBillSheet(QQuickWindow &window, QString *error);
bool showFinanceBillSheetFilled(QQuickWindow &window, QString *error);
bool showFinanceSubscriptionSheet(QQuickWindow &window, QString *error);
bool showFinanceSubscriptionSheetFilled(QQuickWindow &window, QString *error);
bool showFinanceInvestmentSheet(QQuickWindow &window, QString *error);
bool showFinanceInvestmentSheetFilled(QQuickWindow &window, QString *error);
bool showJournalExpanded(QQuickWindow &window, QString *error);
bool showJournalEmptyDay(QQuickWindow &window, QString *error);
bool showJournalLogSheet(QQuickWindow &window, QString *error);
bool showDashboardGoalSheet(QQuickWindow &window, QString *error);
bool showAchievementsAddSheet(QQuickWindow &window, QString *error);
bool showLedgerBills(QQuickWindow &window, QString *error);
bool showLedgerBillsEmpty(QQuickWindow &window, QString *error);
bool showLedgerCommitments(QQuickWindow &window, QString *error);
bool showLedgerInvestments(QQuickWindow &window, QString *error);
bool showLedgerInvestmentsMonthly(QQuickWindow &window, QString *error);

namespace {

// A row is identified by its page and name together, so a name may return on another page: "bills"
// is listed for both Calendar and Expenses. Within one page a repeated name would hide the later
// row, because the lookup stops at the first match. Names and help texts are read as Latin-1, so
// they should stay plain ASCII. The order of the rows is also the order of the help text.
const ScreenshotState kStates[] = {
    {AppDestination::Goals, "achieved", "the Achieved tab", showGoalsAchieved},
    {AppDestination::Goals, "editor", "the new-goal editor", showGoalsEditor},
    {AppDestination::Goals, "editor-filled", "the new-goal editor, filled in", showGoalsEditorFilled},
    {AppDestination::Goals, "list-detail", "the list with the second goal's detail panel open", showGoalsListDetail},
    {AppDestination::Goals, "row-menu", "the first row's context menu", showGoalsRowMenu},
    {AppDestination::Goals, "card-menu", "the grid with the first card's context menu", showGoalsCardMenu},
    {AppDestination::Goals, "search", "the grid after typing \"u\", \"un\", \"n\" in the search field", showGoalsSearch},
    {AppDestination::Goals, "sort-menu", "the Sort menu open", showGoalsSortMenu},
    {AppDestination::Goals, "editor-keyboard", "the filled editor, Tab on the deadline switch", showGoalsEditorKeyboard},
    {AppDestination::Calendar, "form", "the new-task form, filled in", showCalendarForm},
    {AppDestination::Calendar, "category", "the new-category popover", showCalendarCategoryPopover},
    {AppDestination::Calendar, "follow-up", "the follow-up popover of the first task", showCalendarFollowUp},
    {AppDestination::Calendar, "notes", "the first task's note editor and new-subtask line", showCalendarNotes},
    {AppDestination::Calendar, "hover", "the pointer over the first task, its actions shown", showCalendarHover},
    {AppDestination::Calendar, "toast", "the toast after carrying a task forward", showCalendarToast},
    {AppDestination::Calendar, "bills", "a day with a bill due", showCalendarBills},
    {AppDestination::Calendar, "next-month", "the next month, today still selected", showCalendarNextMonth},
    {AppDestination::Calendar, "note-steps", "steps to write, one with today's note", showCalendarNoteSteps},
    {AppDestination::Calendar, "day-focus", "Tab on the day after today, the pointer over the next", showCalendarDayFocus},
    {AppDestination::Calendar, "check-focus", "Tab on the first task's check, its actions shown", showCalendarCheckFocus},
    {AppDestination::Calendar, "add-subtask-focus", "Tab on the first task's add-subtask line", showCalendarAddSubtaskFocus},
    {AppDestination::Deadlines, "all-sections", "overdue, today, this week and upcoming items", showDeadlinesAllSections},
    {AppDestination::Settings, "notifications", "scrolled to the reminder times", showSettingsNotifications},
    {AppDestination::Settings, "appearance", "scrolled to the theme swatches and font cards", showSettingsAppearance},
    {AppDestination::Settings, "custom-theme", "the Custom theme chosen, with its base colour row", showSettingsCustomTheme},
    {AppDestination::Settings, "color-well", "the Custom theme's colour well open", showSettingsColorWell},
    {AppDestination::Settings, "finance", "scrolled to the finance lock and currency", showSettingsFinance},
    {AppDestination::Settings, "lock-prompt", "the owner's prompt on turning the finance lock off", showSettingsLockPrompt},
    {AppDestination::Settings, "lock-refused", "the finance lock left on after a cancelled prompt", showSettingsLockRefused},
    {AppDestination::Settings, "reset-alert", "the Reset All Data confirmation", showSettingsResetAlert},
    {AppDestination::Settings, "export-banner", "the banner after an export", showSettingsExportBanner},
    {AppDestination::Settings, "export-failed", "the banner of an export that failed, over the Data rows", showSettingsExportFailed},
    {AppDestination::Settings, "onboarding-name", "the first-run flow's name page (--overlay onboarding)", showOnboardingName},
    {AppDestination::Settings, "onboarding-goal", "the first-run flow's goal page (--overlay onboarding)", showOnboardingGoal},
    {AppDestination::Settings, "onboarding-all-set", "the first-run flow's last page (--overlay onboarding)", showOnboardingAllSet},
    {AppDestination::Links, "add", "the form for a new link", showLinksAddForm},
    {AppDestination::Links, "edit", "the form editing the first link", showLinksEditForm},
    {AppDestination::Links, "filtered", "the second category picked in the sidebar", showLinksFiltered},
    {AppDestination::Links, "hover", "the pointer over the second row, its buttons shown", showLinksHover},
    {AppDestination::Expenses, "allocations", "the Monthly Allocations tab, this month", showFinanceAllocations},
    {AppDestination::Expenses, "allocations-next-month", "the Monthly Allocations tab, a month without income",
     showFinanceAllocationsNextMonth},
    {AppDestination::Expenses, "first-run", "the first-run sheet, cash reserve", showFinanceFirstRun},
    {AppDestination::Expenses, "first-run-cards", "the first-run sheet, credit cards", showFinanceFirstRunCards},
    {AppDestination::Expenses, "first-run-done", "the first-run sheet, closing page", showFinanceFirstRunDone},
    {AppDestination::Expenses, "locked", "the lock screen after a cancelled prompt", showFinanceLocked},
    {AppDestination::Expenses, "lock-prompt", "the lock screen with the password prompt", showFinanceLockPrompt},
    {AppDestination::Expenses, "expense-sheet", "the expense sheet", showFinanceExpenseSheet},
    {AppDestination::Expenses, "expense-sheet-filled", "the expense sheet, filled in, linked to a goal", showFinanceExpenseSheetFilled},
    {AppDestination::Expenses, "expense-sheet-edit", "the expense sheet editing an expense", showFinanceExpenseSheetEdit},
    {AppDestination::Expenses, "income-sheet", "the income sheet", showFinanceIncomeSheet},
    {AppDestination::Expenses, "income-sheet-edit", "the income sheet editing an income", showFinanceIncomeSheetFilled},
    {AppDestination::Expenses, "bank-account-sheet", "the bank account sheet", showFinanceBankAccountSheet},
    {AppDestination::Expenses, "bank-account-sheet-edit", "the bank account sheet editing an account", showFinanceBankAccountSheetFilled},
    {AppDestination::Expenses, "card-sheet", "the credit card sheet", showFinanceCardSheet},
    {AppDestination::Expenses, "card-sheet-filled", "the credit card sheet, filled in", showFinanceCardSheetFilled},
    {AppDestination::Expenses, "bill-sheet", "the bill sheet", showFinanceBillSheet},
    {AppDestination::Expenses, "bill-sheet-filled", "the bill sheet, filled in, paid by card", showFinanceBillSheetFilled},
    {AppDestination::Expenses, "subscription-sheet", "the subscription sheet", showFinanceSubscriptionSheet},
    {AppDestination::Expenses, "subscription-sheet-filled", "the subscription sheet, filled in", showFinanceSubscriptionSheetFilled},
    {AppDestination::Expenses, "investment-sheet", "the investment sheet", showFinanceInvestmentSheet},
    {AppDestination::Expenses, "investment-sheet-filled", "the investment sheet, a fixed deposit filled in", showFinanceInvestmentSheetFilled},
    {AppDestination::Journal, "expanded", "today's entries, the first opened", showJournalExpanded},
    {AppDestination::Journal, "empty-day", "a day without entries", showJournalEmptyDay},
    {AppDestination::Journal, "log-sheet", "the Log Progress sheet", showJournalLogSheet},
    {AppDestination::Dashboard, "goal-sheet", "the newest goal's page in a sheet", showDashboardGoalSheet},
    {AppDestination::Achievements, "add-sheet", "the add-win sheet", showAchievementsAddSheet},
    {AppDestination::Expenses, "bills", "the Bills tab, this month's paid and unpaid bills", showLedgerBills},
    {AppDestination::Expenses, "bills-empty", "the Bills tab without bills", showLedgerBillsEmpty},
    {AppDestination::Expenses, "commitments", "the Commitments tab, inactive subscriptions open", showLedgerCommitments},
    {AppDestination::Expenses, "investments", "the Investments tab, portfolio", showLedgerInvestments},
    {AppDestination::Expenses, "investments-monthly", "the Investments tab, this month's buys", showLedgerInvestmentsMonthly},
};

} // namespace

// Returns a pointer into the static table, so the caller neither owns nor frees it and may keep it
// as long as the program runs.
const ScreenshotState *findScreenshotState(AppDestination::Destination destination, const QString &name)
{
    for (const ScreenshotState &state : kStates)
        if (state.destination == destination && name == QLatin1String(state.name))
            return &state;
    // Null means that this page has no such state, even if another page has one of that name.
    return nullptr;
}

QList<const ScreenshotState *> screenshotStates()
{
    QList<const ScreenshotState *> states;
    // The loop variable has to be a reference: the list stores addresses of the table's own rows,
    // and the address of a copy would dangle after each turn.
    for (const ScreenshotState &state : kStates)
        states.append(&state);
    return states;
}

// Builds one line per state, such as "Goals: achieved (the Achieved tab)" with its indent. Each
// line begins with a line break instead of ending in one, so the result can be appended straight
// to an option's description.
QString screenshotStatesHelp()
{
    QString help;
    for (auto it = std::begin(kStates); it != std::end(kStates); ++it)
        help += QStringLiteral("\n  %1: %2 (%3)")
                    .arg(AppDestination::title(it->destination), QLatin1String(it->name), QLatin1String(it->help));
    return help;
}

// Searches depth first, testing an item before its children and finishing one child's subtree
// before the next. With a name used twice, the match therefore depends on child order, and a deep
// item under the first child wins over a shallow one under the second. Visibility is not looked
// at, so a hidden item can be returned.
QQuickItem *findScreenshotItem(QQuickItem *root, const QString &name)
{
    // A null root is handed back as null, which is also the answer for "not found", so callers can
    // pass a missing item without a check of their own.
    if (!root || root->objectName() == name)
        return root;
    // A null from one child only ends the search of that subtree; the loop goes on with its
    // siblings.
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findScreenshotItem(child, name))
            return found;
    return nullptr;
}

// Handlers, timers and deferred work run inside this call, so the page may change while it waits.
// With ms at 0 it looks once and returns; a negative value makes the deadline never expire, so the
// wait then ends only when the item appears.
QQuickItem *waitForScreenshotItem(QQuickWindow &window, const QString &name, int ms)
{
    QDeadlineTimer deadline(ms);
    // The first look comes before any event is handled, so an item that is already there is
    // returned at once.
    QQuickItem *item = findScreenshotItem(window.contentItem(), name);
    while (!item && !deadline.hasExpired()) {
        // The 50 ms is an upper bound on one round of event handling, not a sleep: the call
        // returns earlier when nothing is pending.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The search starts again from the window's content item, as the events just handled may
        // have added or replaced whole subtrees. It also follows the last round of events, so an
        // item created just as the time runs out is still found.
        item = findScreenshotItem(window.contentItem(), name);
    }
    return item;
}

// Goes from the item named "destinationPage" to the object in its item property, and from there to
// that object's viewModel property. It looks only once and does not wait, so the page must be
// loaded before the call.
QObject *shownPageViewModel(QQuickWindow &window)
{
    QQuickItem *page = findScreenshotItem(window.contentItem(), QStringLiteral("destinationPage"));
    // Reading a property that is missing or holds no object gives a null pointer, so each step
    // that fails ends in null instead of a crash.
    auto *pageItem = page ? page->property("item").value<QObject *>() : nullptr;
    return pageItem ? pageItem->property("viewModel").value<QObject *>() : nullptr;
}

// The item is dereferenced without a check, so callers must have found it first. The point is
// relative to the item's top left corner: for an unscaled, unrotated item at (100, 40) in the
// window, (5, 5) becomes (105, 45).
void hoverScreenshotItem(QQuickWindow &window, QQuickItem *item, QPointF at)
{
    const QPointF scene = item->mapToScene(at);
    // The event goes to the window, not the item, so its local position is the scene position as
    // well; only the global one needs mapping to the screen. With no button held, it counts as
    // hovering and not as a drag.
    QMouseEvent move(QEvent::MouseMove, scene, scene, window.mapToGlobal(scene.toPoint()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sending delivers the event before the call returns, so the window has handled the move by
    // then. Posting would not do here: the event queue takes ownership of a posted event, and this
    // one lives on the stack.
    QCoreApplication::sendEvent(&window, &move);
}

// Waits for the button for the default time of waitForScreenshotItem, then emits its signal
// directly. No pointer event is involved, so neither the button's position nor whether something
// covers it matters. The error pointer is written on failure and must not be null.
bool pressScreenshotButton(QQuickWindow &window, const QString &name, QString *error)
{
    QQuickItem *button = waitForScreenshotItem(window, name);
    // The call by name also fails when the item has no clicked signal that takes no arguments, so
    // a wrong kind of item gives the same error as a missing one. On success, handlers connected
    // directly have run by the time this returns.
    if (!button || !QMetaObject::invokeMethod(button, "clicked")) {
        *error = QStringLiteral("%1 could not be pressed").arg(name);
        return false;
    }
    return true;
}

namespace {

// Swallows the firing of every one-shot QTimer: the hides and clears that
// end a toast or banner. Animations run on the window's own clock and the
// tool's settle poll is a repeating timer, so both go on.
class OneShotTimerHold : public QObject
{
protected:
    // Runs before the watched object gets the event. Returning true ends delivery there, so the
    // timer's own handler is not reached and its timeout signal is not emitted.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            // Timer events also reach objects that started a timer by themselves; the cast gives
            // null for those, and they pass through untouched.
            const auto *timer = qobject_cast<const QTimer *>(watched);
            // The check is made at delivery and not when a timer starts, so a one-shot timer
            // already running when the filter is installed is held too.
            if (timer && timer->isSingleShot())
                return true;
        }
        // Everything else goes to the base class, which lets the event through.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Needs an existing application object. The effect covers the whole application and is not lifted
// again, so call it only when nothing later in the run depends on a one-shot timer. It must come
// before the timer to be held has fired, as a hide that already ran is not undone.
void holdTransientState()
{
    // The static pointer makes later calls do nothing, so states may call this freely without
    // stacking up filters.
    static OneShotTimerHold *hold = nullptr;
    if (hold)
        return;
    hold = new OneShotTimerHold;
    // The application becomes the owner and deletes the filter when it is destroyed.
    hold->setParent(QCoreApplication::instance());
    // A filter on the application object sees the events of the other objects in its thread too,
    // so timers need not be found one by one.
    QCoreApplication::instance()->installEventFilter(hold);
}
