#include "goals/GoalEditorModel.h"
#include "goals/GoalsViewModel.h"
#include "tools/DemoGoalEditor.h"
#include "tools/ScreenshotStates.h"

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
