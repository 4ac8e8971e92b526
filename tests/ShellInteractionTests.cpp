#include "tests/GuiTestSupport.h"

#include "app/AppDestination.h"
#include "app/AppStartup.h"
#include "app/AppViewModel.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsService.h"
#include "theme/AmbientClock.h"
#include "theme/ThemeManager.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "tools/DemoData.h"

#include <QPointer>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace {

struct Event
{
    QString name;
    QString screen;
    bool operator==(const Event &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Event &e)
{
    return os << e.name.toStdString() << "(" << e.screen.toStdString() << ")";
}

// Searches the visual tree: delegates of repeaters and loaders are not
// always QObject children of the item that shows them.
QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

// Builds the real window over a fresh state object and records analytics.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clock = std::make_unique<ScopedClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        auto defaults = std::make_unique<MemoryUserDefaults>();
        m_defaults = defaults.get();
        UserDefaults::setStandard(std::move(defaults));
        ThemeManager::setShared(nullptr);
        PersistenceController::setShared(PersistenceController::inMemory());
        m_recorder = std::make_unique<AnalyticsRecorder>();
    }

    void TearDown() override
    {
        m_engine.reset();
        m_viewModel.reset();
        AppViewModel::setInstance(nullptr);
        m_recorder.reset();
        PersistenceController::setShared(nullptr);
    }

    void launch(bool firstLaunch = false)
    {
        if (!firstLaunch) {
            m_defaults->setValue(QStringLiteral("onboardingComplete"), true);
            m_defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
            // The finance section's own first-run sheet holds the whole
            // window while it is up; its tests cover it.
            m_defaults->setValue(QStringLiteral("financeOnboardingComplete"), true);
        }
        m_viewModel = std::make_unique<AppViewModel>(*m_defaults);
        AppViewModel::setInstance(m_viewModel.get());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = loadMainWindow(*m_engine);
        ASSERT_TRUE(m_window);
        m_window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window, kPatientMs));
        QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
        frames.wait(2000);
    }

    QQuickItem *find(const QString &objectName) const
    {
        return findItem(m_window->contentItem(), objectName);
    }

    // Rows move into place with a spring; a click aimed mid-move lands on a
    // neighbour, as it would for a person clicking that early.
    void waitUntilStill(QQuickItem *item)
    {
        ASSERT_TRUE(waitUntilStillOnScreen(m_window, item));
    }

    void click(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mousePress(m_window, Qt::LeftButton, {}, centre.toPoint());
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, centre.toPoint(), 40);
        (void)waitForFrame(m_window);
    }

    [[nodiscard]] QString shownPage() const
    {
        auto *page = find(QStringLiteral("destinationPage"));
        return page ? page->property("source").toUrl().toString() : QString();
    }

    // Shows a destination as a page's own link would, without the sidebar's
    // motion, and waits for its page.
    [[nodiscard]] QQuickItem *showDestination(AppDestination::Destination destination)
    {
        m_viewModel->selectDestination(destination);
        QQuickItem *page = nullptr;
        (void)waitUntil([&] { return (page = destinationPage(m_window->contentItem(), destination)) != nullptr; });
        return page;
    }

    // Puts the sidebar away, or brings it back, and lets it finish sliding.
    void toggleSidebar()
    {
        QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        settleAnimations(1500);
    }

    // Holds the endless motion from here, so that two pictures of the window
    // compare pixel by pixel, and waits for the frame that shows it held.
    void holdTheBackdrop()
    {
        auto *ambient = m_engine->singletonInstance<AmbientClock *>(qmlTypeId("Velmora", 1, 0, "AmbientClock"));
        ASSERT_TRUE(ambient);
        ambient->pin(ambient->elapsed() + 1000);
        ASSERT_TRUE(waitForFrame(m_window));
    }

    [[nodiscard]] QList<Event> screenViews() const
    {
        QList<Event> out;
        for (const AnalyticsEvent &e : m_recorder->events(QStringLiteral("screen_view")))
            out.append({e.name, e.parameters.value(QStringLiteral("screen_name"))});
        return out;
    }

    std::unique_ptr<ScopedClock> m_clock;
    std::unique_ptr<AnalyticsRecorder> m_recorder;
    MemoryUserDefaults *m_defaults = nullptr;
    std::unique_ptr<AppViewModel> m_viewModel;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

// Every sidebar control must show its page and log exactly one screen view;
// a click on the destination already shown must log nothing.
TEST_F(ShellTest, ClickingEachDestinationShowsItsPageAndLogsOneScreenView)
{
    launch();
    QList<Event> expected{Event{"screen_view", "Dashboard"}};
    EXPECT_EQ(screenViews(), expected);
    EXPECT_EQ(shownPage(), AppDestination::pageOf(AppDestination::Dashboard));

    QVariantList order = AppDestination::navigationCases();
    std::rotate(order.begin(), order.begin() + 1, order.end()); // Dashboard last
    for (const QVariant &entry : order) {
        const int destination = entry.toInt();
        const QString title = AppDestination::titleOf(destination);
        SCOPED_TRACE(title.toStdString());
        click(find(QStringLiteral("navItem:") + title));
        EXPECT_EQ(m_viewModel->selectedDestination(), destination);
        EXPECT_EQ(shownPage(), AppDestination::pageOf(destination));
        expected.append(Event{"screen_view", title});
        EXPECT_EQ(screenViews(), expected);
    }

    click(find(QStringLiteral("navItem:Dashboard")));
    EXPECT_EQ(screenViews(), expected) << "re-selecting the shown destination";

    click(find(QStringLiteral("settingsButton")));
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Settings);
    EXPECT_EQ(shownPage(), AppDestination::pageOf(AppDestination::Settings));
    expected.append(Event{"screen_view", "Settings"});
    EXPECT_EQ(screenViews(), expected);

    click(find(QStringLiteral("sidebarNewGoal")));
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Goals);
}

TEST_F(ShellTest, NewGoalShortcutShowsGoalsAndAsksForTheEditor)
{
    launch();
    QSignalSpy requested(m_viewModel.get(), &AppViewModel::newGoalRequested);
    QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Goals);
}

// Ctrl+Q and the application menu's "Quit" end the application, also while
// the first-run flow is up.
TEST_F(ShellTest, QuitShortcutAndMenuEntryQuit)
{
    launch(/*firstLaunch=*/true);
    QSignalSpy quit(m_engine.get(), &QQmlEngine::quit);
    QTest::keyClick(m_window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quit.count(), 1);

    // The menu bar's first menu, opened and chosen with the mouse. The bar
    // and the overlay menus open in are children of the window's content item.
    QQuickItem *scene = m_window->contentItem();
    const auto shownWithText = [&](const char *type, const QString &text) {
        return findItem(scene, [&](const QQuickItem *item) {
            return item->inherits(type) && item->property("text").toString() == text;
        });
    };
    QQuickItem *first = shownWithText("QQuickMenuBarItem", QStringLiteral("&Velmora"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isEnabled());
    // The other menus wait for the flow to end.
    QQuickItem *goals = shownWithText("QQuickMenuBarItem", QStringLiteral("&Goals"));
    ASSERT_TRUE(goals);
    EXPECT_FALSE(goals->isEnabled());
    click(first);
    QQuickItem *entry = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        entry = shownWithText("QQuickMenuItem", QStringLiteral("Quit"));
        return entry && entry->width() > 0;
    }));
    waitUntilStill(entry);
    click(entry);
    EXPECT_TRUE(waitUntil([&] { return quit.count() == 2; }));
}

// On first launch the first-run flow lies over the check-in; finishing it
// leaves the check-in up, and skipping that records the day.
TEST_F(ShellTest, FirstLaunchOverlaysStackAndCloseInTurn)
{
    launch(/*firstLaunch=*/true);
    auto *onboarding = find(QStringLiteral("onboardingOverlay"));
    auto *checkIn = find(QStringLiteral("checkInOverlay"));
    ASSERT_TRUE(onboarding && checkIn);
    EXPECT_TRUE(onboarding->isVisible());
    EXPECT_TRUE(checkIn->isVisible());
    EXPECT_GT(onboarding->z() * 1000 + onboarding->parentItem()->childItems().indexOf(onboarding),
              checkIn->z() * 1000 + checkIn->parentItem()->childItems().indexOf(checkIn));

    // A click on the destination rows must not get through the overlays.
    click(find(QStringLiteral("navItem:Goals")));
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Dashboard);
    // Nor the window's shortcuts, nor Tab: the keyboard stays in the flow.
    QSignalSpy requested(m_viewModel.get(), &AppViewModel::newGoalRequested);
    QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(requested.count(), 0);
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Dashboard);
    auto *sidebar = find(QStringLiteral("sidebar"));
    ASSERT_TRUE(sidebar);
    EXPECT_EQ(sidebar->x(), 0);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(m_window, Qt::Key_Tab);
        QQuickItem *focused = m_window->activeFocusItem();
        if (focused && focused != m_window->contentItem()) {
            EXPECT_TRUE(onboarding->isAncestorOf(focused)) << focused->metaObject()->className();
        }
    }

    // The flow's own pages have their own test; finishing it is enough here.
    auto *flow = onboarding->findChild<QObject *>(QStringLiteral("onboardingViewModel"));
    ASSERT_TRUE(flow) << "onboarding shows " << AppDestination::onboardingUrl().toStdString();
    QMetaObject::invokeMethod(flow, "finishOnboarding");
    EXPECT_FALSE(m_viewModel->showOnboarding());
    EXPECT_TRUE(m_viewModel->showDailyCheckIn());
    QTRY_VERIFY_WITH_TIMEOUT(!onboarding->isVisible(), kPatientMs);
    EXPECT_TRUE(checkIn->isVisible());

    auto *skip = findItem(checkIn, QStringLiteral("skipCheckInButton"));
    ASSERT_TRUE(skip);
    click(skip);
    EXPECT_FALSE(m_viewModel->showDailyCheckIn());
    EXPECT_TRUE(m_defaults->dateValue(QStringLiteral("lastCheckInDate")).has_value());
    QTRY_VERIFY_WITH_TIMEOUT(!checkIn->isVisible(), kPatientMs);
}

// A theme change must rebuild the sidebar and the page (so they read the new
// colours), keep the destination and log no screen view; a font change keeps
// the tree.
TEST_F(ShellTest, ThemeChangeRebuildsTheTreeFontChangeDoesNot)
{
    launch();
    m_viewModel->selectDestination(AppDestination::Links);
    ASSERT_TRUE(waitUntil([&] { return shownPage() == AppDestination::pageOf(AppDestination::Links); }));
    QPointer<QQuickItem> sidebar = find(QStringLiteral("sidebar"));
    QPointer<QQuickItem> page = find(QStringLiteral("destinationPage"));
    ASSERT_TRUE(sidebar && page);
    const auto eventsBefore = screenViews();

    ThemeManager::shared().setCurrentFont(AppFontOption::Georgia);
    ASSERT_TRUE(waitForFrame(m_window));
    EXPECT_EQ(find(QStringLiteral("sidebar")), sidebar.data());

    ThemeManager::shared().setCurrentTheme(AppColorTheme::Forest);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("sidebar")) != sidebar.data(); }));
    auto *newSidebar = find(QStringLiteral("sidebar"));
    ASSERT_TRUE(newSidebar);
    EXPECT_NE(newSidebar, sidebar.data());
    EXPECT_NE(find(QStringLiteral("destinationPage")), page.data());
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Links);
    EXPECT_EQ(screenViews(), eventsBefore);
}

Goal *addGoal(const QString &title, const QString &color, int createdMinutesAgo, qint32 streak)
{
    ObjectContext *context = PersistenceController::shared().viewContext();
    auto *goal = context->insert<Goal>();
    goal->setTitle(title);
    goal->setColorHex(color);
    goal->setStreak(streak);
    goal->setCreatedAt(Clock::now().addSecs(-60 * createdMinutesAgo));
    return goal;
}

// The sidebar follows the store without a refetch by hand: new goals appear
// oldest first, archived ones leave, and the eye masks a title in place.
TEST_F(ShellTest, SidebarGoalsFollowTheStoreAndTheEyeMasksATitle)
{
    launch();
    auto *sidebar = find(QStringLiteral("sidebar"));
    ASSERT_TRUE(sidebar);
    auto *goals = sidebar->findChild<QAbstractItemModel *>(QStringLiteral("sidebarGoals"));
    ASSERT_TRUE(goals);
    EXPECT_EQ(goals->rowCount(), 0);
    EXPECT_EQ(find(QStringLiteral("streakText"))->property("text").toString(), "Start your streak");

    Goal *newer = addGoal(QStringLiteral("Learn Spanish"), QStringLiteral("#7C3AED"), 5, 3);
    Goal *older = addGoal(QStringLiteral("Run a half marathon"), QStringLiteral("#059669"), 60, 5);
    PersistenceController::shared().save();
    QTRY_COMPARE_WITH_TIMEOUT(goals->rowCount(), 2, kPatientMs);
    EXPECT_EQ(goals->index(0, 0).data(Qt::DisplayRole).toString(), "Run a half marathon");
    QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("streakText"))->property("text").toString(),
                              QStringLiteral("5 day streak"), kPatientMs);

    const QString id = QString::number(older->objectId());
    // The list builds a row on its next layout, not inside the change.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("goalItem:") + id), kPatientMs);
    auto *row = find(QStringLiteral("goalItem:") + id);
    auto *eye = findItem(row, QStringLiteral("eyeButton"));
    ASSERT_TRUE(eye);
    waitUntilStill(eye);
    QTest::mouseMove(m_window, row->mapToScene(QPointF(10, row->height() / 2)).toPoint());
    click(eye);
    EXPECT_TRUE(m_viewModel->isGoalHidden(id));
    EXPECT_EQ(goals->index(0, 0).data(Qt::DisplayRole).toString(), QString(7, QChar(0x2022)));
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Dashboard) << "the eye only masks";

    click(row);
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Goals);

    older->setIsArchived(true);
    PersistenceController::shared().save();
    QTRY_COMPARE_WITH_TIMEOUT(goals->rowCount(), 1, kPatientMs);
    EXPECT_EQ(goals->index(0, 0).data(Qt::DisplayRole).toString(), "Learn Spanish");
    Q_UNUSED(newer)
}

// Every switch the sidebar asks for (a destination row, the gear, a goal row,
// "New Goal") brings its page in with the snappy spring: transparent at the
// click, rising frame by frame on the test's clock, opaque once it has run.
TEST_F(ShellTest, SidebarSwitchesBringTheirPageInWithTheSpring)
{
    Goal *goal = addGoal(QStringLiteral("Read more"), QStringLiteral("#7C3AED"), 5, 1);
    PersistenceController::shared().save();
    launch();
    struct Switch
    {
        QString control;
        int destination;
    };
    const QList<Switch> switches{
        {QStringLiteral("navItem:Journal"), AppDestination::Journal},
        {QStringLiteral("settingsButton"), AppDestination::Settings},
        {QStringLiteral("goalItem:") + QString::number(goal->objectId()), AppDestination::Goals},
        {QStringLiteral("navItem:Dashboard"), AppDestination::Dashboard},
        {QStringLiteral("sidebarNewGoal"), AppDestination::Goals},
    };
    for (const Switch &step : switches) {
        SCOPED_TRACE(step.control.toStdString());
        ASSERT_TRUE(waitUntil([&] { return find(step.control) != nullptr; }));
        QQuickItem *control = find(step.control);
        waitUntilStill(control);
        const QPoint centre = centreOf(control);
        QTest::mouseMove(m_window, centre);

        HeldAnimationClock clock;
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
        EXPECT_EQ(m_viewModel->selectedDestination(), step.destination);
        EXPECT_TRUE(m_viewModel->destinationAnimated());
        QPointer<QQuickItem> page = destinationPage(m_window->contentItem(), step.destination);
        expectFadesInFrameByFrame(clock, page);
    }
}

// A page left goes off the screen at once but is torn down, with its view
// model, only after the next page's first frame is shown; a window that
// draws no frames (hidden) lets it go without waiting for one.
TEST_F(ShellTest, APageLeftIsTornDownAfterTheNextPageIsOnScreen)
{
    addGoal(QStringLiteral("Read more"), QStringLiteral("#7C3AED"), 5, 1);
    PersistenceController::shared().save();
    launch();
    const QList<int> route{AppDestination::Goals, AppDestination::Journal, AppDestination::Dashboard};
    int from = AppDestination::Dashboard;
    for (int to : route) {
        SCOPED_TRACE(AppDestination::title(AppDestination::Destination(to)).toStdString());
        QPointer<QQuickItem> left = destinationPage(m_window->contentItem(), from);
        ASSERT_TRUE(left);
        QPointer<QObject> leftModel = qvariant_cast<QObject *>(left->property("item").value<QObject *>()->property("viewModel"));
        // Noted as the swap reaches this thread, before anything queued
        // after it: whether the left page still stood when the frame came.
        bool stoodAtTheSwap = false;
        bool swapped = false;
        // Swaps still queued when this pass ends go with their receiver, not
        // to the pass's spent locals.
        QObject noteTaker;
        QObject::connect(m_window, &QQuickWindow::frameSwapped, &noteTaker, [&] {
            if (!swapped)
                stoodAtTheSwap = !left.isNull();
            swapped = true;
        }, Qt::QueuedConnection);

        m_viewModel->selectDestination(AppDestination::Destination(to));
        ASSERT_TRUE(left);
        EXPECT_EQ(left->parentItem(), nullptr) << "the left page still on the screen";
        ASSERT_TRUE(waitUntil([&] { return swapped; }));
        EXPECT_TRUE(stoodAtTheSwap);
        EXPECT_TRUE(waitUntil([&] { return left.isNull() && leftModel.isNull(); }));
        EXPECT_TRUE(destinationPage(m_window->contentItem(), to));
        from = to;
    }

    m_window->hide();
    QPointer<QQuickItem> left = destinationPage(m_window->contentItem(), from);
    ASSERT_TRUE(left);
    m_viewModel->selectDestination(AppDestination::Goals);
    EXPECT_TRUE(waitUntil([&] { return left.isNull(); }));
}

// A page whose background hides the backdrop is kept as one picture once it
// rests, and the window shows the pixels the page draws itself, up to the
// rounding of an edge: text, cards and the sidebar over the drifting backdrop
// alike. A page that lets the backdrop through is drawn as it is.
TEST_F(ShellTest, APageKeptAsOnePictureShowsItsOwnPixels)
{
    addGoal(QStringLiteral("Read more"), QStringLiteral("#7C3AED"), 5, 1);
    PersistenceController::shared().save();
    launch();
    m_viewModel->selectDestination(AppDestination::Settings);
    // Kept as one picture once the backdrop has moved on under it.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *page = destinationPage(m_window->contentItem(), AppDestination::Settings);
        return page && page->property("keptAsPicture").toBool();
    }));
    // The backdrop stands still from here, so that two pictures can be
    // compared pixel by pixel.
    auto *ambient = m_engine->singletonInstance<AmbientClock *>(qmlTypeId("Velmora", 1, 0, "AmbientClock"));
    ASSERT_TRUE(ambient);
    ambient->pin(ambient->elapsed() + 1000);
    for (const auto destination : {AppDestination::Settings, AppDestination::Calendar, AppDestination::Journal,
                                   AppDestination::Links, AppDestination::Expenses}) {
        SCOPED_TRACE(AppDestination::title(destination).toStdString());
        m_viewModel->selectDestination(destination);
        QQuickItem *page = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (page = destinationPage(m_window->contentItem(), destination)) != nullptr; }));
        settleAnimations(1500);
        page->setProperty("settled", true);
        ASSERT_TRUE(waitUntil([&] { return page->property("keptAsPicture").toBool(); }));
        ASSERT_TRUE(waitForFrame(m_window));
        const QImage kept = m_window->grabWindow();
        page->setProperty("settled", false);
        ASSERT_FALSE(page->property("keptAsPicture").toBool());
        ASSERT_TRUE(waitForFrame(m_window));
        const QImage drawn = m_window->grabWindow();
        ASSERT_EQ(kept.size(), drawn.size());
        // Drawn into a picture first, a pixel of a glyph's or a soft shape's
        // edge may round by a few levels of 255, never more.
        EXPECT_EQ(comparePictures(kept, drawn, 7).beyondTolerance, 0);
    }
    m_viewModel->selectDestination(AppDestination::Dashboard);
    QQuickItem *dashboard = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dashboard = destinationPage(m_window->contentItem(), AppDestination::Dashboard)) != nullptr; }));
    dashboard->setProperty("settled", true);
    EXPECT_FALSE(dashboard->property("keptAsPicture").toBool());
}

// The sidebar's frosted column and the goals page dim the backdrop under
// them, and have the backdrop do the dimming: the window looks as it does when
// each lays its own translucent layer, up to rounding; the page's dimming
// leaves with the page, and the column's follows the sidebar out.
TEST_F(ShellTest, ThePartsThatDimTheBackdropHaveTheBackdropDoIt)
{
    addGoal(QStringLiteral("Read more"), QStringLiteral("#7C3AED"), 5, 1);
    PersistenceController::shared().save();
    launch();
    QQuickItem *backdrop = find(QStringLiteral("backdrop"));
    QQuickItem *sidebar = find(QStringLiteral("sidebar"));
    ASSERT_TRUE(backdrop);
    ASSERT_TRUE(sidebar);
    // The areas the backdrop dims.
    const auto dimmed = [&] {
        QList<QRectF> areas;
        for (const QVariant &entry : backdrop->property("tints").toList()) {
            const QVariantMap tint = entry.toMap();
            if (tint.value(QStringLiteral("color")).value<QColor>().alpha() > 0)
                areas.append(tint.value(QStringLiteral("rect")).toRectF());
        }
        return areas;
    };
    const qreal width = backdrop->width();
    const qreal height = backdrop->height();
    const qreal column = sidebar->width();
    const QList<QRectF> both{QRectF(0, 0, column, height), QRectF(column, 0, width - column, height)};
    ASSERT_TRUE(showDestination(AppDestination::Goals));
    EXPECT_TRUE(waitUntil([&] { return dimmed() == both; }));
    ASSERT_TRUE(showDestination(AppDestination::Dashboard));
    EXPECT_TRUE(waitUntil([&] { return dimmed() == QList<QRectF>{both[0]}; }));
    QQuickItem *page = showDestination(AppDestination::Goals);
    ASSERT_TRUE(page);
    // With the sidebar put away the page, and its dimming, take the width.
    toggleSidebar();
    EXPECT_TRUE(waitUntil([&] { return dimmed() == QList<QRectF>{QRectF(0, 0, width, height)}; }));
    toggleSidebar();
    ASSERT_TRUE(waitUntil([&] { return dimmed() == both; }));
    holdTheBackdrop();
    const QImage byBackdrop = m_window->grabWindow();
    auto *goals = page->property("item").value<QQuickItem *>();
    ASSERT_TRUE(goals);
    ASSERT_TRUE(goals->property("backdropTinted").toBool());
    ASSERT_TRUE(sidebar->property("backdropTinted").toBool());
    backdrop->setProperty("tints", QVariantList());
    goals->setProperty("backdropTinted", false);
    sidebar->setProperty("backdropTinted", false);
    ASSERT_TRUE(waitForFrame(m_window));
    const QImage byParts = m_window->grabWindow();
    ASSERT_EQ(byBackdrop.size(), byParts.size());
    EXPECT_EQ(comparePictures(byBackdrop, byParts, 3).beyondTolerance, 0);
}

// A page with an opaque background of its own hides the backdrop under it,
// and the backdrop leaves that area undrawn, with no change to the window. A
// page fading in, or one that lets the backdrop through, has all of it.
TEST_F(ShellTest, TheBackdropLeavesOutWhatAnOpaquePageHides)
{
    launch();
    QQuickItem *backdrop = find(QStringLiteral("backdrop"));
    QQuickItem *sidebar = find(QStringLiteral("sidebar"));
    ASSERT_TRUE(backdrop);
    ASSERT_TRUE(sidebar);
    const auto covered = [&] { return backdrop->property("covered").toRectF(); };
    const QRectF pageArea(sidebar->width(), 0, backdrop->width() - sidebar->width(), backdrop->height());
    for (const auto destination : {AppDestination::Calendar, AppDestination::Settings, AppDestination::Journal,
                                   AppDestination::Links, AppDestination::Expenses}) {
        SCOPED_TRACE(AppDestination::title(destination).toStdString());
        ASSERT_TRUE(showDestination(destination));
        EXPECT_TRUE(waitUntil([&] { return covered() == pageArea; }));
    }
    for (const auto destination : {AppDestination::Dashboard, AppDestination::Goals}) {
        SCOPED_TRACE(AppDestination::title(destination).toStdString());
        ASSERT_TRUE(showDestination(destination));
        EXPECT_TRUE(waitUntil([&] { return covered().isEmpty(); }));
    }

    // Through a page on its way in the backdrop shows.
    {
        QQuickItem *item = find(QStringLiteral("navItem:Calendar"));
        ASSERT_TRUE(item);
        waitUntilStill(item);
        HeldAnimationClock clock;
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(item));
        QPointer<QQuickItem> page = destinationPage(m_window->contentItem(), AppDestination::Calendar);
        ASSERT_TRUE(page);
        EXPECT_LT(page->opacity(), 1.0);
        EXPECT_TRUE(covered().isEmpty());
        for (int frame = 0; frame < 120 && page && page->opacity() < 1.0; ++frame)
            clock.step(AnimationClock::kFrameMs);
        EXPECT_EQ(covered(), pageArea);
    }

    // With the sidebar put away the page takes the width.
    toggleSidebar();
    EXPECT_TRUE(waitUntil([&] { return covered() == QRectF(QPointF(0, 0), backdrop->size()); }));
    toggleSidebar();
    ASSERT_TRUE(waitUntil([&] { return covered() == pageArea; }));

    holdTheBackdrop();
    const QImage leftOut = m_window->grabWindow();
    backdrop->setProperty("covered", QRectF());
    ASSERT_TRUE(waitForFrame(m_window));
    const QImage whole = m_window->grabWindow();
    ASSERT_EQ(leftOut.size(), whole.size());
    EXPECT_EQ(comparePictures(leftOut, whole).beyondTolerance, 0);
}

// A user with more goals than the sidebar can show opens the window with the
// destinations in view, not scrolled down to the goal rows.
TEST_F(ShellTest, SidebarOpensAtItsTopWithManyGoals)
{
    for (int i = 0; i < 60; ++i)
        addGoal(QStringLiteral("Goal %1").arg(i), QStringLiteral("#7C3AED"), 10 + i, 1);
    PersistenceController::shared().save();
    launch();
    auto *list = find(QStringLiteral("sidebarList"));
    ASSERT_TRUE(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), 60, kPatientMs);
    // The rows fade in and the list settles.
    settleAnimations(1000);
    ASSERT_TRUE(waitForFrame(m_window));
    EXPECT_DOUBLE_EQ(list->property("contentY").toReal(), list->property("originY").toReal());
    EXPECT_FALSE(list->property("atYEnd").toBool());
}

// A theme change rebuilds the window while the old sidebar may still have
// its scroll position to settle: that pending work must go with it, never
// run on a sidebar already torn down.
TEST_F(ShellTest, ThemeChangeWhileTheSidebarSettlesLeavesAWorkingWindow)
{
    for (int i = 0; i < 12; ++i)
        addGoal(QStringLiteral("Goal %1").arg(i), QStringLiteral("#0E7C66"), 10 + i, 1);
    PersistenceController::shared().save();
    launch();
    const AppColorTheme themes[] = {AppColorTheme::Forest, AppColorTheme::Custom, AppColorTheme::Ocean};
    for (const AppColorTheme theme : themes) {
        // The list grows and the window is sized: each asks the list to
        // return to its top once the frame is done.
        addGoal(QStringLiteral("Late goal"), QStringLiteral("#E11D48"), 1, 0);
        PersistenceController::shared().save();
        m_window->resize(m_window->width() + 10, m_window->height() + 10);
        QCoreApplication::processEvents();
        ThemeManager::shared().setCurrentTheme(theme);
        ASSERT_TRUE(waitForFrame(m_window));
    }
    auto *list = find(QStringLiteral("sidebarList"));
    ASSERT_TRUE(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), 15, kPatientMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->property("contentY").toReal(), list->property("originY").toReal(), kPatientMs);
}

namespace {

void collectItems(QQuickItem *root, QList<QQuickItem *> &out)
{
    for (QQuickItem *child : root->childItems()) {
        out.append(child);
        collectItems(child, out);
    }
}

// How many keyboard-focus rings are drawn for the focused item: one, or a
// second ring drawn over or around the first.
int focusRingsShownFor(QQuickWindow *window, QQuickItem *focused)
{
    QList<QQuickItem *> all;
    collectItems(window->contentItem(), all);
    if (window->contentItem()->parentItem())
        collectItems(window->contentItem()->parentItem(), all);
    int shown = 0;
    for (QQuickItem *item : all) {
        if (!QByteArray(item->metaObject()->className()).startsWith("FocusRing") || !item->property("shown").toBool())
            continue;
        // The ring's target is the focused item or a part of it (a switch
        // rings its track); a ring on a scope around the focus does not
        // count, it shows whenever anything inside it has focus.
        auto *target = item->property("target").value<QQuickItem *>();
        for (QQuickItem *it = target; it; it = it->parentItem()) {
            if (it == focused) {
                ++shown;
                break;
            }
        }
    }
    return shown;
}

QString describe(QQuickItem *item)
{
    QStringList path;
    for (QQuickItem *it = item; it && path.size() < 4; it = it->parentItem())
        path << QStringLiteral("%1(%2)").arg(QString::fromLatin1(it->metaObject()->className()), it->objectName());
    return path.join(QStringLiteral(" < "));
}

} // namespace

// Every stop that Tab reaches on every page, at the smallest window, shows
// the keyboard-focus ring, and only one.
TEST_F(ShellTest, TabThroughEveryPageShowsAFocusRingOnEachStop)
{
    ASSERT_TRUE(DemoData::fill(*PersistenceController::shared().viewContext(), Clock::now()));
    launch();
    m_window->resize(960, 600);
    for (const AppDestination::Destination destination : AppDestination::allCases()) {
        const QString title = AppDestination::title(destination);
        SCOPED_TRACE(title.toStdString());
        m_viewModel->selectDestination(destination);
        ASSERT_TRUE(waitUntil([&] { return shownPage() == AppDestination::pageOf(destination); }));
        // The page comes in with a transition.
        settleAnimations(1000);
        auto *page = find(QStringLiteral("destinationPage"));
        ASSERT_TRUE(page);
        page->forceActiveFocus(Qt::TabFocusReason);
        QSet<QQuickItem *> seen;
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(m_window, Qt::Key_Tab);
            // A row builds its buttons when it takes focus; a person's next
            // Tab comes after that.
            ASSERT_TRUE(waitForFrame(m_window));
            QQuickItem *focused = m_window->activeFocusItem();
            if (!focused)
                continue;
            // Focus came round to a stop it had already reached.
            if (seen.contains(focused))
                break;
            seen.insert(focused);
            if (!focused->isVisible() || focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit"))
                continue;
            EXPECT_EQ(focusRingsShownFor(m_window, focused), 1) << "focus rings on " << describe(focused).toStdString();
        }
        EXPECT_GE(seen.size(), 1) << "Tab reached nothing on the page";
    }
}

// A failed save must be visible until a later save succeeds.
TEST_F(ShellTest, FailedSaveShowsANoticeUntilASaveSucceeds)
{
    launch();
    auto *notice = find(QStringLiteral("saveFailedNotice"));
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->property("failing").toBool());

    ObjectContext *context = PersistenceController::shared().viewContext();
    addGoal(QStringLiteral("Write a novel"), QStringLiteral("#E11D48"), 1, 0);
    context->failNextSaveForTesting();
    PersistenceController::shared().save();
    EXPECT_TRUE(notice->property("failing").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), kPatientMs);

    PersistenceController::shared().save();
    EXPECT_FALSE(notice->property("failing").toBool());
}

// "app_open" is logged once, before the root (and its state object) exists.
TEST_F(ShellTest, AppOpenIsLoggedBeforeTheRootIsBuilt)
{
    AppViewModel::setInstance(nullptr);
    QString error;
    ASSERT_TRUE(AppStartup::openServices(&error)) << error.toStdString();
    EXPECT_EQ(m_recorder->eventNames(), QStringList{"app_open"});
    EXPECT_EQ(AppViewModel::instance(), nullptr);

    {
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/Main.qml")));
        ASSERT_EQ(engine.rootObjects().size(), 1);
        EXPECT_NE(AppViewModel::instance(), nullptr);
        EXPECT_EQ(m_recorder->eventNames(), (QStringList{"app_open", "screen_view"}));
    }
    delete AppViewModel::instance();
}

} // namespace
