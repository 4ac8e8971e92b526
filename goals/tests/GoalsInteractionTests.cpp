#include "tests/GuiTestSupport.h"

#include "goals/tests/GoalsAppState.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "goals/GoalEditorModel.h"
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
class GoalsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_state = std::make_unique<GoalsAppState>([this] { m_recorder = std::make_unique<AnalyticsRecorder>(); });
        m_defaults = m_state->defaults();
        m_viewModel = m_state->viewModel();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = loadMainWindow(*m_engine);
        ASSERT_TRUE(m_window);
    }

    void TearDown() override
    {
        m_engine.reset();
        m_state.reset();
        m_recorder.reset();
        PersistenceController::setShared(nullptr);
    }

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

    // Waits for an item that an animation or a sheet brings in.
    QQuickItem *waitFor(const QString &objectName)
    {
        QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired()) {
            QQuickItem *item = find(objectName);
            if (item && item->isVisible() && item->width() > 0 && item->opacity() > 0)
                return item;
            QTest::qWait(20);
        }
        ADD_FAILURE() << "no visible item " << objectName.toStdString();
        return nullptr;
    }

    template<class F>
    static bool waitUntil(F &&condition, int ms = 3000)
    {
        QDeadlineTimer deadline(ms);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
        QTest::qWait(30);
    }

    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void click(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton)
    {
        ASSERT_TRUE(item);
        QTest::mouseMove(m_window, centreOf(item));
        QTest::qWait(20);
        QTest::mouseClick(m_window, button, {}, centreOf(item));
        QTest::qWait(150);
    }

    void clickMenuEntry(const QString &text)
    {
        QQuickItem *entry = nullptr;
        QDeadlineTimer deadline(3000);
        while (!entry && !deadline.hasExpired()) {
            QList<QQuickItem *> all;
            collect(m_window->contentItem(), all);
            for (QQuickItem *i : all) {
                if (i->inherits("QQuickMenuItem") && i->property("text").toString() == text && i->isVisible())
                    entry = i;
            }
            if (!entry)
                QTest::qWait(20);
        }
        ASSERT_TRUE(entry) << "no menu entry " << text.toStdString();
        QTest::qWait(200); // the menu's enter transition
        click(entry);
    }

    [[nodiscard]] int goalCount() const
    {
        return int(PersistenceController::shared().viewContext()->count<Goal>());
    }

    std::unique_ptr<AnalyticsRecorder> m_recorder;
    std::unique_ptr<GoalsAppState> m_state;
    MemoryUserDefaults *m_defaults = nullptr;
    AppViewModel *m_viewModel = nullptr;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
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

    EXPECT_TRUE(waitUntil([&] { return goalCount() == 1; }, 2000));
    // The sheet's scrim takes clicks until it has gone.
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("titleField")); }));
    QTest::qWait(300);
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
    QTest::qWait(300);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("goalCard_Learn Rust")); }, 3000));
    QQuickItem *badge = find(QStringLiteral("achievedTabBadge"));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->property("text").toString(), "1");

    // The Achieved tab lists it; hovering shows Restore.
    click(find(QStringLiteral("achievedTab")));
    QQuickItem *archived = waitFor(QStringLiteral("archivedRow_Learn Rust"));
    QTest::mouseMove(m_window, centreOf(archived));
    click(waitFor(QStringLiteral("restoreButton")));
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("archivedRow_Learn Rust")); }, 3000));

    // Back on the Active tab, in list mode, delete it from the row's menu.
    click(find(QStringLiteral("activeTab")));
    click(find(QStringLiteral("listModeButton")));
    row = waitFor(QStringLiteral("goalRow_Learn Rust"));
    click(row, Qt::RightButton);
    clickMenuEntry(QStringLiteral("Delete Goal"));
    EXPECT_TRUE(waitUntil([&] { return goalCount() == 0; }, 2000));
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
    EXPECT_TRUE(waitUntil([&] { return !title || !title->isVisible(); }, 3000));
    EXPECT_EQ(goalCount(), 0);

    // From another page the request arrives before the goals page exists.
    m_viewModel->selectDestination(AppDestination::Dashboard);
    m_viewModel->requestNewGoal();
    QPointer<QQuickItem> again = waitFor(QStringLiteral("titleField"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
}

#if __has_include("tools/DemoData.h")
#include "tools/DemoData.h"
#include "tools/DemoGoalEditor.h"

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
        QTest::qWait(1800);
        m_window->grabWindow().save(dir + QStringLiteral("/goals-") + name + QStringLiteral(".png"));
    };
    shoot(QStringLiteral("list"));
    goals->setGridMode(true);
    shoot(QStringLiteral("grid"));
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
    fillDemoGoalEditor(*editor);
    shoot(QStringLiteral("editor-filled"));
}
#endif
