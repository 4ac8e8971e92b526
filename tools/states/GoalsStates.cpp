#include "goals/GoalEditorModel.h"
#include "goals/GoalListModel.h"
#include "goals/GoalsViewModel.h"
#include "tools/DemoGoalEditor.h"
#include "tools/ScreenshotStates.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

GoalsViewModel *goalsPage(QQuickWindow &window, QString *error)
{
    auto *goals = qobject_cast<GoalsViewModel *>(shownPageViewModel(window));
    if (!goals)
        *error = QStringLiteral("the goals page is not shown");
    return goals;
}

} // namespace

bool showGoalsAchieved(QQuickWindow &window, QString *error)
{
    GoalsViewModel *goals = goalsPage(window, error);
    if (goals)
        goals->setShowingArchived(true);
    return goals;
}

bool showGoalsEditor(QQuickWindow &window, QString *error)
{
    GoalsViewModel *goals = goalsPage(window, error);
    if (goals)
        goals->setShowCreateGoal(true);
    return goals;
}

bool showGoalsEditorFilled(QQuickWindow &window, QString *error)
{
    if (!showGoalsEditor(window, error))
        return false;
    // The sheet opens in the window's overlay once the event loop has turned.
    QQuickItem *view = waitForScreenshotItem(window, QStringLiteral("createGoalView"));
    auto *editor = view ? view->property("editor").value<GoalEditorModel *>() : nullptr;
    if (!editor) {
        *error = QStringLiteral("the goal editor did not open");
        return false;
    }
    fillDemoGoalEditor(*editor);
    return true;
}

namespace {

// Menus, sheets and rows come in through the event loop: turn it until the
// item is there.
QQuickItem *waitForItem(QQuickWindow &window, const QString &name, QString *error)
{
    QQuickItem *item = waitForScreenshotItem(window, name);
    if (!item)
        *error = QStringLiteral("%1 did not appear").arg(name);
    return item;
}

// The first row or card: named after its goal, so found by prefix.
QQuickItem *firstNamed(QQuickItem *root, const QString &prefix)
{
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->isVisible() && child->objectName().startsWith(prefix))
            return child;
        if (QQuickItem *found = firstNamed(child, prefix))
            return found;
    }
    return nullptr;
}

bool openContextMenu(QQuickWindow &window, const QString &prefix, QString *error)
{
    QQuickItem *target = nullptr;
    QDeadlineTimer deadline(3000);
    while (!(target = firstNamed(window.contentItem(), prefix)) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!target) {
        *error = QStringLiteral("no %1 is shown").arg(prefix);
        return false;
    }
    // The keyboard's menu key opens the same menu as a right click.
    target->forceActiveFocus(Qt::TabFocusReason);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    return true;
}

} // namespace

bool showGoalsListDetail(QQuickWindow &window, QString *error)
{
    GoalsViewModel *goals = goalsPage(window, error);
    if (!goals)
        return false;
    goals->setGridMode(false);
    goals->toggleSelection(goals->activeGoals()->objectIdAt(1));
    return true;
}

bool showGoalsRowMenu(QQuickWindow &window, QString *error)
{
    GoalsViewModel *goals = goalsPage(window, error);
    if (!goals)
        return false;
    goals->setGridMode(false);
    return openContextMenu(window, QStringLiteral("goalRow_"), error);
}

bool showGoalsCardMenu(QQuickWindow &window, QString *error)
{
    GoalsViewModel *goals = goalsPage(window, error);
    if (!goals)
        return false;
    goals->setGridMode(true);
    return openContextMenu(window, QStringLiteral("goalCard_"), error);
}

// Typed a letter at a time, each drawn before the next, so that the grid's
// cards are handed other goals on the way rather than built afresh.
bool showGoalsSearch(QQuickWindow &window, QString *error)
{
    GoalsViewModel *goals = goalsPage(window, error);
    if (!goals)
        return false;
    goals->setGridMode(true);
    for (const char *text : {"u", "un", "n"}) {
        QDeadlineTimer drawn(150);
        while (!drawn.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        goals->setSearchText(QString::fromLatin1(text));
    }
    return true;
}

bool showGoalsSortMenu(QQuickWindow &window, QString *error)
{
    QQuickItem *sort = waitForItem(window, QStringLiteral("sortMenu"), error);
    if (!sort)
        return false;
    sort->forceActiveFocus(Qt::TabFocusReason);
    auto *popup = sort->property("popup").value<QObject *>();
    if (!popup || !QMetaObject::invokeMethod(popup, "open")) {
        *error = QStringLiteral("the Sort menu did not open");
        return false;
    }
    return true;
}

bool showGoalsEditorKeyboard(QQuickWindow &window, QString *error)
{
    if (!showGoalsEditorFilled(window, error))
        return false;
    QQuickItem *field = waitForItem(window, QStringLiteral("deadlineSwitch"), error);
    if (!field)
        return false;
    // Once the sheet has taken its size, as Tab would: the form scrolls the
    // switch into view.
    QDeadlineTimer settle(400);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    field->forceActiveFocus(Qt::TabFocusReason);
    return true;
}
