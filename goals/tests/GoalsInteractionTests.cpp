#include "tests/AppWindowTest.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "goals/GoalEditorModel.h"
#include "goals/GoalListModel.h"
#include "goals/GoalsViewModel.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsService.h"
#include "theme/ThemeManager.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The real window over an empty in-memory store, driven by mouse and
// keyboard as a person would.
class GoalsPageTest : public AppWindowTest
{
protected:
    void SetUp() override { startApp(); }

    // Searches the visual tree: delegates of views and repeaters are not
    // QObject children of what shows them.
    static QQuickItem *findIn(QQuickItem *root, const QString &objectName)
    {
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == objectName)
                return child;
            if (QQuickItem *found = findIn(child, objectName))
                return found;
        }
        return nullptr;
    }
    static void collect(QQuickItem *root, QList<QQuickItem *> &out)
    {
        for (QQuickItem *child : root->childItems()) {
            out.append(child);
            collect(child, out);
        }
    }

    QQuickItem *find(const QString &objectName) const
    {
        return findIn(m_window->contentItem(), objectName);
    }

    void clickMenuEntry(const QString &text)
    {
        QQuickItem *entry = nullptr;
        (void)waitUntil([&] {
            QList<QQuickItem *> all;
            collect(m_window->contentItem(), all);
            for (QQuickItem *i : all) {
                if (i->inherits("QQuickMenuItem") && i->property("text").toString() == text && i->isVisible())
                    entry = i;
            }
            return entry != nullptr;
        });
        ASSERT_TRUE(entry) << "no menu entry " << text.toStdString();
        // The menu's enter transition.
        settleAnimations(200);
        ASSERT_TRUE(waitForFrame(m_window));
        click(entry);
    }

    [[nodiscard]] int goalCount() const
    {
        return int(PersistenceController::shared().viewContext()->count<Goal>());
    }
};

} // namespace

TEST_F(GoalsPageTest, CreateFindAchieveRestoreAndDeleteAGoalByHand)
{
    m_viewModel->selectDestination(AppDestination::Goals);
    click(waitFor(QStringLiteral("createFirstGoalButton")));

    // The editor: type a title, pick a category, a colour and a priority.
    QQuickItem *save = waitFor(QStringLiteral("saveButton"));
    EXPECT_FALSE(save->isEnabled()) << "an empty title cannot be saved";
    click(waitFor(QStringLiteral("titleField")));
    type(QStringLiteral("Learn Rust"));
    click(find(QStringLiteral("suggestion_Learning")));
    click(find(QStringLiteral("swatch_#059669")));
    click(find(QStringLiteral("priority_High")));
    EXPECT_TRUE(save->isEnabled());
    click(save);

    EXPECT_TRUE(waitUntil([&] { return goalCount() == 1; }));
    // The sheet's scrim takes clicks until it has gone.
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("titleField")); }));
    settleAnimations(300);
    ASSERT_TRUE(waitForFrame(m_window));
    EXPECT_EQ(m_recorder->eventNames(), (QStringList{"screen_view", "screen_view", "goal_created"}));
    EXPECT_EQ(m_recorder->events("goal_created").at(0).parameters.value("category"), "Learning");

    // The list shows it; the grid shows it as a card.
    QQuickItem *row = waitFor(QStringLiteral("goalRow_Learn Rust"));
    click(find(QStringLiteral("gridModeButton")));
    EXPECT_TRUE(waitUntil([&] { return m_defaults->boolValue(QStringLiteral("goalsViewMode")); }));
    QQuickItem *card = waitFor(QStringLiteral("goalCard_Learn Rust"));

    // Mark it achieved from the card's context menu.
    click(card, Qt::RightButton);
    clickMenuEntry(QStringLiteral("Mark as Achieved"));
    click(waitFor(QStringLiteral("alertAction_Just Mark Complete")));
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("goalCard_Learn Rust")); }));
    QQuickItem *badge = find(QStringLiteral("achievedTabBadge"));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->property("text").toString(), "1");

    // The Achieved tab lists it; hovering shows Restore.
    click(find(QStringLiteral("achievedTab")));
    QQuickItem *archived = waitFor(QStringLiteral("archivedRow_Learn Rust"));
    QTest::mouseMove(m_window, centreOf(archived));
    click(waitFor(QStringLiteral("restoreButton")));
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("archivedRow_Learn Rust")); }, kPatientMs));

    // Back on the Active tab, in list mode, delete it from the row's menu.
    click(find(QStringLiteral("activeTab")));
    click(find(QStringLiteral("listModeButton")));
    row = waitFor(QStringLiteral("goalRow_Learn Rust"));
    click(row, Qt::RightButton);
    clickMenuEntry(QStringLiteral("Delete Goal"));
    EXPECT_TRUE(waitUntil([&] { return goalCount() == 0; }, kPatientMs));
    EXPECT_EQ(m_recorder->eventNames().last(), "goal_deleted");
    waitFor(QStringLiteral("createFirstGoalButton"));
}

// Ctrl+N and the sidebar's "New Goal" end in AppViewModel::requestNewGoal
// (the shell's own tests press them); the page must answer it.
TEST_F(GoalsPageTest, NewGoalRequestOpensTheEditorOnTheGoalsPage)
{
    m_viewModel->selectDestination(AppDestination::Goals);
    waitFor(QStringLiteral("createFirstGoalButton"));
    m_viewModel->requestNewGoal();
    QPointer<QQuickItem> title = waitFor(QStringLiteral("titleField"));
    ASSERT_TRUE(title);
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Goals);
    click(find(QStringLiteral("cancelButton")));
    EXPECT_TRUE(waitUntil([&] { return !title || !title->isVisible(); }, kPatientMs));
    EXPECT_EQ(goalCount(), 0);

    // From another page the request arrives before the goals page exists.
    m_viewModel->selectDestination(AppDestination::Dashboard);
    m_viewModel->requestNewGoal();
    QPointer<QQuickItem> again = waitFor(QStringLiteral("titleField"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
}

// One stored colour text is one colour wherever the goal is drawn: the
// sidebar, the goals page's list and its cards all read it through the same
// conversion, not QML's own reading of the text.
TEST_F(GoalsPageTest, EveryViewDrawsAGoalInTheSameColour)
{
    const QColor indigo(0x4F, 0x46, 0xE5);
    struct Case { const char *title; std::optional<QString> stored; QColor expected; };
    const Case cases[] = {
        {"Canonical", QStringLiteral("#4F46E5"), indigo},
        {"No sign", QStringLiteral("4F46E5"), indigo},
        {"Blanks", QStringLiteral(" #4F46E5 "), indigo},
        // The scan stops after 12; the six-character layout puts it in blue.
        {"Stops early", QStringLiteral("#12XY56"), QColor(0, 0, 0x12)},
        {"No colour", std::nullopt, QColor(0x8B, 0x5C, 0xF6)},
    };
    ObjectContext &ctx = *PersistenceController::shared().viewContext();
    QHash<QString, QString> ids;
    int minute = 0;
    for (const Case &c : cases) {
        Goal *g = Goal::create(ctx);
        g->setId(QUuid::createUuid());
        g->setTitle(QString::fromLatin1(c.title));
        g->setColorHex(c.stored);
        g->setCreatedAt(Clock::now().addSecs(60 * minute++));
        ids.insert(QString::fromLatin1(c.title), QString::number(g->objectId()));
    }
    ctx.save();

    m_viewModel->selectDestination(AppDestination::Goals);
    QQuickItem *page = find(QStringLiteral("destinationPage"));
    ASSERT_TRUE(page);
    auto *goals = page->property("item").value<QObject *>()->property("viewModel").value<GoalsViewModel *>();
    ASSERT_TRUE(goals);
    GoalListModel *list = goals->activeGoals();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const QString title = QString::fromLatin1(c.title);
        QQuickItem *sidebarItem = waitFor(QStringLiteral("goalItem:") + ids.value(title));
        ASSERT_TRUE(sidebarItem);
        EXPECT_EQ(sidebarItem->property("goalColor").value<QColor>(), c.expected);

        const int row = list->indexOf(ids.value(title));
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->data(list->index(row), GoalListModel::GoalColorRole).value<QColor>(), c.expected);

        QQuickItem *goalRow = waitFor(QStringLiteral("goalRow_") + title);
        ASSERT_TRUE(goalRow);
        EXPECT_EQ(goalRow->property("goalColor").value<QColor>(), c.expected);
    }

    goals->setGridMode(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        QQuickItem *cell = waitFor(QStringLiteral("goalCard_") + QString::fromLatin1(c.title));
        ASSERT_TRUE(cell);
        QQuickItem *card = findIn(cell, QStringLiteral("goalCardView"));
        ASSERT_TRUE(card);
        EXPECT_EQ(card->property("goalColor").value<QColor>(), c.expected);
    }
}

#if __has_include("tools/DemoData.h")
#include "tools/DemoData.h"
#include "tools/DemoGoalEditor.h"
#include "tests/Patience.h"

// Pictures of the page's states on the demo data, written only when
// GOALS_PICTURES_DIR names a folder (they are looked at, not compared).
TEST_F(GoalsPageTest, Pictures)
{
    const QString dir = qEnvironmentVariable("GOALS_PICTURES_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set GOALS_PICTURES_DIR to write the pictures";
    ASSERT_TRUE(DemoData::fill(*PersistenceController::shared().viewContext(), Clock::now()));
    m_viewModel->selectDestination(AppDestination::Goals);
    QQuickItem *page = find(QStringLiteral("destinationPage"));
    ASSERT_TRUE(page);
    auto *goals = page->property("item").value<QObject *>()->property("viewModel").value<GoalsViewModel *>();
    ASSERT_TRUE(goals);
    auto shoot = [&](const QString &name) {
        settleAnimations(1800);
        m_window->grabWindow().save(dir + QStringLiteral("/goals-") + name + QStringLiteral(".png"));
    };
    shoot(QStringLiteral("list"));
    // A row under the pointer, then its context menu.
    auto grabNow = [&](const QString &name) {
        m_window->grabWindow().save(dir + QStringLiteral("/goals-") + name + QStringLiteral(".png"));
    };
    // A motion as a few frames, at those moments of it.
    auto frames = [&](const QString &name) {
        HeldAnimationClock clock;
        int elapsed = 0;
        for (int ms : {40, 100, 180, 300}) {
            clock.step(ms - elapsed);
            elapsed = ms;
            grabNow(QStringLiteral("%1-%2ms").arg(name).arg(ms));
        }
    };
    QQuickItem *firstRow = waitFor(QStringLiteral("goalRow_") + goals->activeGoals()->rows().at(0).titleText);
    ASSERT_TRUE(firstRow);
    QTest::mouseMove(m_window, centreOf(firstRow));
    shoot(QStringLiteral("list-hover"));
    QTest::mouseClick(m_window, Qt::RightButton, {}, centreOf(firstRow));
    shoot(QStringLiteral("list-menu"));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTest::mouseMove(m_window, QPoint(5, 5));
    goals->setGridMode(true);
    shoot(QStringLiteral("grid"));
    QQuickItem *firstCard = waitFor(QStringLiteral("goalCard_") + goals->activeGoals()->rows().at(0).titleText);
    ASSERT_TRUE(firstCard);
    QTest::mouseMove(m_window, centreOf(firstCard));
    frames(QStringLiteral("grid-hover"));
    shoot(QStringLiteral("grid-hover"));
    QTest::mouseClick(m_window, Qt::RightButton, {}, centreOf(firstCard));
    shoot(QStringLiteral("grid-menu"));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTest::mouseMove(m_window, QPoint(5, 5));
    goals->toggleSelection(goals->activeGoals()->objectIdAt(1));
    shoot(QStringLiteral("grid-selected"));
    goals->setShowingArchived(true);
    shoot(QStringLiteral("achieved"));
    goals->setShowingArchived(false);
    goals->setGridMode(false);
    goals->setShowCreateGoal(true);
    shoot(QStringLiteral("editor"));
    QQuickItem *view = find(QStringLiteral("createGoalView"));
    ASSERT_TRUE(view);
    auto *editor = view->property("editor").value<GoalEditorModel *>();
    // The custom category row and the money row moving in, a few frames each.
    editor->chooseCustom();
    frames(QStringLiteral("editor-custom"));
    settleAnimations(600);
    QList<QQuickItem *> all;
    collect(view, all);
    for (QQuickItem *i : all) {
        if (i->inherits("QQuickFlickable")) {
            i->setProperty("contentY", i->property("contentHeight").toReal() - i->height());
            break;
        }
    }
    ASSERT_TRUE(waitForFrame(m_window));
    editor->setNeedsMoney(true);
    frames(QStringLiteral("editor-money"));
    settleAnimations(600);
    editor->setNeedsMoney(false);
    editor->chooseSuggestion(QStringLiteral("Personal"));
    settleAnimations(800);
    fillDemoGoalEditor(*editor);
    shoot(QStringLiteral("editor-filled"));
}
#endif
