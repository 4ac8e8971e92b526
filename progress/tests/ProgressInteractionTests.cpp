// Drives the daily record as a person would: real mouse clicks and key
// presses on the drawn window, under a virtual X server.

#include "tests/Patience.h"
#include "tests/AppWindowTest.h"
#include "tests/AnimationClock.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "model/DailyLog.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"
#include "theme/ThemeHelpers.h"
#include "theme/ThemeManager.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace {

class DailyRecordTest : public AppWindowTest
{
protected:
    void SetUp() override
    {
        // 09:30; the last check-in was yesterday.
        AppStartOptions options;
        options.now = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
        options.checkedInDaysAgo = 1;
        prepareApp(options);
        addGoal(QStringLiteral("Run"), 2);
        addGoal(QStringLiteral("Read"), 1);
        store().save();
    }

    static Goal *addGoal(const QString &title, int createdDaysAgo)
    {
        auto *goal = store().insert<Goal>();
        goal->setId(QUuid::createUuid());
        goal->setTitle(title);
        goal->setColorHex(QStringLiteral("#0891B2"));
        goal->setCreatedAt(Clock::now().addDays(-createdDaysAgo));
        return goal;
    }

    static Goal *storedGoal(const QString &title)
    {
        const auto found = store().fetch<Goal>([&](const Goal *g) { return g->title() == title; });
        return found.isEmpty() ? nullptr : found.first();
    }

    QString textOf(const QString &name, const char *property = "text")
    {
        QQuickItem *item = waitFor(name);
        return item ? item->property(property).toString() : QString();
    }
};

} // namespace

// The first start of a day shows the check-in over the dashboard; ticking two
// goals with mood and energy writes one log each, the journal lists both for
// today, the dashboard's best streak reads 1d, and the journal's sheet logs
// more progress for a goal.
TEST_F(DailyRecordTest, CheckInThenJournalThenDashboardThenLogProgress)
{
    openWindow();
    ASSERT_TRUE(m_viewModel->showDailyCheckIn());
    EXPECT_EQ(m_viewModel->selectedDestination(), AppDestination::Dashboard);
    EXPECT_EQ(textOf(QStringLiteral("statBestStreak"), "value"), QStringLiteral("\u2014"));

    click(QStringLiteral("checkInGoal_Run"));
    click(QStringLiteral("checkInGoal_Read"));
    click(QStringLiteral("mood_5"));
    click(QStringLiteral("energy_4"));
    EXPECT_EQ(textOf(QStringLiteral("energyLabel")), QStringLiteral("High"));
    click(QStringLiteral("checkInNotes"));
    type(QStringLiteral("good day"));
    click(QStringLiteral("completeCheckInButton"));

    EXPECT_FALSE(m_viewModel->showDailyCheckIn());
    EXPECT_EQ(m_defaults->dateValue(QStringLiteral("lastCheckInDate")), Clock::now());
    const QList<DailyLog *> logs = store().fetch<DailyLog>();
    ASSERT_EQ(logs.size(), 2);
    for (const DailyLog *log : logs) {
        EXPECT_EQ(log->moodScore(), 5);
        EXPECT_EQ(log->energyScore(), 4);
        EXPECT_EQ(log->productivityScore(), 4);
        EXPECT_EQ(log->notes(), QStringLiteral("good day"));
    }
    EXPECT_EQ(storedGoal(QStringLiteral("Run"))->streak(), 1);
    EXPECT_EQ(storedGoal(QStringLiteral("Read"))->streak(), 1);
    EXPECT_FALSE(store().hasChanges());
    // The dashboard comes back into view as the card leaves.
    QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("statBestStreak"), "value"), QStringLiteral("1d"), kPatientMs);
    QQuickItem *overlay = findVisible(m_window->contentItem(), QStringLiteral("checkInOverlay"));
    QTRY_VERIFY_WITH_TIMEOUT(!overlay || !overlay->isVisible(), kPatientMs);

    click(QStringLiteral("navItem:Journal"));
    EXPECT_EQ(textOf(QStringLiteral("journalEntryCount")), QStringLiteral("2 entries"));
    EXPECT_TRUE(waitFor(QStringLiteral("journalEntry_0")));
    EXPECT_TRUE(waitFor(QStringLiteral("journalEntry_1")));

    click(QStringLiteral("navItem:Dashboard"));
    EXPECT_EQ(textOf(QStringLiteral("statBestStreak"), "value"), QStringLiteral("1d"));
    EXPECT_EQ(textOf(QStringLiteral("streakBadgeText")), QStringLiteral("1d"));

    click(QStringLiteral("navItem:Journal"));
    click(QStringLiteral("logProgressButton"));
    click(QStringLiteral("goalChip_Run"));
    click(QStringLiteral("focus_5"));
    click(QStringLiteral("saveEntryButton"));
    EXPECT_EQ(textOf(QStringLiteral("journalEntryCount")), QStringLiteral("3 entries"));
    const auto runLogs = storedGoal(QStringLiteral("Run"))->sortedDailyLogs();
    ASSERT_EQ(runLogs.size(), 2);
    const auto newest = std::max_element(runLogs.begin(), runLogs.end(), [](DailyLog *a, DailyLog *b) {
        return a->productivityScore() < b->productivityScore();
    });
    EXPECT_EQ((*newest)->productivityScore(), 5);
    EXPECT_EQ((*newest)->moodScore(), 3);
    EXPECT_EQ(storedGoal(QStringLiteral("Run"))->streak(), 1) << "the sheet never raises a streak";
    EXPECT_EQ(storedGoal(QStringLiteral("Run"))->momentumState(), QStringLiteral("coasting"));
}

// Escape, the close button and the backdrop each skip: nothing is written,
// the day is recorded.
TEST_F(DailyRecordTest, TheCheckInSkipsByKeyboardAndByItsBackdrop)
{
    openWindow();
    click(QStringLiteral("checkInGoal_Run"));
    QTest::keyClick(m_window, Qt::Key_Escape);
    EXPECT_FALSE(m_viewModel->showDailyCheckIn());
    EXPECT_EQ(store().count<DailyLog>(), 0);
    EXPECT_EQ(storedGoal(QStringLiteral("Run"))->streak(), 0);
    EXPECT_TRUE(m_defaults->dateValue(QStringLiteral("lastCheckInDate")).has_value());

    for (const char *way : {"checkInCloseButton", "checkInBackdrop"}) {
        SCOPED_TRACE(way);
        m_defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now().addDays(-1));
        m_viewModel->refreshDailyCheckIn();
        ASSERT_TRUE(m_viewModel->showDailyCheckIn());
        QQuickItem *target = waitFor(QString::fromLatin1(way));
        ASSERT_TRUE(target);
        settleAnimations(700); // the card has scaled into place
        ASSERT_TRUE(waitForFrame(m_window));
        // The backdrop is clicked beside the card.
        const QPoint at = QString::fromLatin1(way) == QLatin1String("checkInBackdrop")
                              ? QPoint(40, m_window->height() / 2)
                              : centreOf(target);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, at);
        ASSERT_TRUE(waitForFrame(m_window));
        EXPECT_FALSE(m_viewModel->showDailyCheckIn());
        EXPECT_EQ(store().count<DailyLog>(), 0);
    }
}

// The window under the check-in is dimmed as its layers stack: the frosted
// material (the theme's background at 0.35), black at half strength over it,
// and the card's own black at 0.6 over both. They are drawn as the one layer
// they make together, not three blended over the whole window on every
// frame.
TEST_F(DailyRecordTest, TheCheckInDimsTheWindowWithOneLayer)
{
    openWindow();
    QQuickItem *overlay = findVisible(m_window->contentItem(), QStringLiteral("checkInOverlay"));
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(waitFor(QStringLiteral("checkInBackdrop")));
    settleAnimations(700); // the card has scaled into place
    QList<QColor> layers;
    (void)findItem(overlay, [&](const QQuickItem *item) {
        const QRectF area = item->mapRectToItem(overlay, QRectF(QPointF(), item->size()));
        const QColor color = item->property("color").value<QColor>();
        if (item->flags().testFlag(QQuickItem::ItemHasContents) && area.contains(overlay->boundingRect())
            && item->opacity() > 0 && color.alpha() > 0)
            layers.append(color);
        return false;
    });
    ASSERT_EQ(layers.size(), 1);
    QColor material = ThemeManager::shared().backgroundPrimary();
    material.setAlphaF(0.35f);
    const QColor expected =
        layeredColor(QColor::fromRgbF(0, 0, 0, 0.6f), layeredColor(QColor::fromRgbF(0, 0, 0, 0.5f), material));
    EXPECT_NEAR(layers[0].alphaF(), expected.alphaF(), 1e-3);
    EXPECT_NEAR(layers[0].redF(), expected.redF(), 2e-3);
    EXPECT_NEAR(layers[0].greenF(), expected.greenF(), 2e-3);
    EXPECT_NEAR(layers[0].blueF(), expected.blueF(), 2e-3);
}

// In the smallest window the card shows the newest goals to tick without a
// scroll, and Tab onto a goal below the fold scrolls it into view.
TEST_F(DailyRecordTest, TheSmallestWindowShowsTheCheckInGoalsAndTabReachesTheRest)
{
    for (int i = 3; i <= 9; ++i)
        addGoal(QStringLiteral("Goal %1").arg(i), 2 + i);
    store().save();
    openWindow();
    m_window->resize(960, 600);
    QQuickItem *scroller = waitFor(QStringLiteral("checkInScroller"));
    ASSERT_TRUE(scroller);
    settleAnimations(700); // the card has scaled into place
    ASSERT_TRUE(waitForFrame(m_window));
    auto inView = [scroller](QQuickItem *item) {
        const QRectF r = item->mapRectToItem(scroller, QRectF(0, 0, item->width(), item->height()));
        return r.top() >= 0 && r.bottom() <= scroller->height();
    };
    for (const char *name : {"checkInGoal_Read", "checkInGoal_Run", "checkInGoal_Goal 3"}) {
        SCOPED_TRACE(name);
        QQuickItem *row = waitFor(QString::fromLatin1(name));
        ASSERT_TRUE(row);
        EXPECT_TRUE(inView(row));
    }

    const QString lastName = QStringLiteral("checkInGoal_Goal 9");
    QQuickItem *last = findVisible(m_window->contentItem(), lastName);
    ASSERT_TRUE(last);
    EXPECT_FALSE(inView(last)) << "nine goals do not all fit in the smallest window";
    for (int i = 0; i < 30 && !last->hasActiveFocus(); ++i)
        QTest::keyClick(m_window, Qt::Key_Tab);
    ASSERT_TRUE(last->hasActiveFocus());
    QTRY_VERIFY_WITH_TIMEOUT(inView(last), kPatientMs);
}

// The check-in card is as tall as the window gives it, at the smallest window
// and at a large one, and "Complete Check-In" has 32 on every side: to the
// card's edges, to the scrolling sections above and to "Skip for today" below.
TEST_F(DailyRecordTest, TheCheckInCardFillsItsHeightWithRoomAroundComplete)
{
    openWindow();
    for (const QSize size : {QSize(960, 600), QSize(1920, 1200)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        m_window->resize(size);
        ASSERT_TRUE(waitUntil([&] { return m_window->contentItem()->size() == QSizeF(size); }));
        QQuickItem *complete = waitFor(QStringLiteral("completeCheckInButton"));
        QQuickItem *scroller = waitFor(QStringLiteral("checkInScroller"));
        QQuickItem *skip = waitFor(QStringLiteral("skipCheckInButton"));
        ASSERT_TRUE(complete && scroller && skip);
        QQuickItem *card = complete;
        while (card && !card->objectName().startsWith(QLatin1String("checkInCard_")))
            card = card->parentItem();
        ASSERT_TRUE(card);
        // The whole height below the menu bar.
        ASSERT_TRUE(waitUntil([&] {
            return card->height() == card->parentItem()->height() && card->parentItem()->height() > size.height() - 40;
        })) << card->height();
        ASSERT_TRUE(waitUntilStillOnScreen(m_window, complete));
        const QRectF button = complete->mapRectToItem(card, QRectF(0, 0, complete->width(), complete->height()));
        const QRectF above = scroller->mapRectToItem(card, QRectF(0, 0, scroller->width(), scroller->height()));
        const QRectF below = skip->mapRectToItem(card, QRectF(0, 0, skip->width(), skip->height()));
        EXPECT_NEAR(button.left(), 32.0, 0.01);
        EXPECT_NEAR(card->width() - button.right(), 32.0, 0.01);
        EXPECT_NEAR(button.top() - above.bottom(), 32.0, 0.01);
        EXPECT_NEAR(below.top() - button.bottom(), 32.0, 0.01);
        EXPECT_LE(below.bottom(), card->height());
    }
}

// The log sheet spaces its parts 32 apart and keeps "Save Entry" whole in
// view: a large window shows the whole sheet, at least 520 high; the
// smallest squeezes it and its fields scroll above the buttons, so the note
// is still reached and the entry saved.
TEST_F(DailyRecordTest, TheLogSheetKeepsItsSaveInViewAtEverySize)
{
    m_defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
    openWindow();
    click(QStringLiteral("navItem:Journal"));
    int saved = 0;
    for (const QSize size : {QSize(1920, 1200), QSize(960, 600)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        m_window->resize(size);
        ASSERT_TRUE(waitUntil([&] { return m_window->contentItem()->size() == QSizeF(size); }));
        click(QStringLiteral("logProgressButton"));
        QQuickItem *sheet = waitFor(QStringLiteral("addLogView"));
        QQuickItem *fields = waitFor(QStringLiteral("logFieldsScroller"));
        QQuickItem *save = waitFor(QStringLiteral("saveEntryButton"));
        ASSERT_TRUE(sheet && fields && save);
        ASSERT_TRUE(waitUntilStillOnScreen(m_window, save));
        const QRectF inSheet = save->mapRectToItem(sheet, QRectF(0, 0, save->width(), save->height()));
        EXPECT_GE(inSheet.top(), 0.0);
        EXPECT_NEAR(sheet->height() - inSheet.bottom(), 32.0, 0.01);
        const QRectF inWindow = save->mapRectToScene(QRectF(0, 0, save->width(), save->height()));
        EXPECT_TRUE(QRectF(QPointF(), m_window->size()).contains(inWindow));
        const QRectF area = fields->mapRectToItem(sheet, QRectF(0, 0, fields->width(), fields->height()));
        EXPECT_NEAR(inSheet.top() - area.bottom(), 32.0, 0.01);
        // The parts of the column, 32 apart.
        QQuickItem *column = fields->property("contentItem").value<QQuickItem *>()->childItems().value(0);
        ASSERT_TRUE(column);
        const QList<QQuickItem *> parts = column->childItems();
        ASSERT_GE(parts.size(), 6);
        for (int i = 1; i < parts.size(); ++i)
            EXPECT_NEAR(parts[i]->y() - (parts[i - 1]->y() + parts[i - 1]->height()), 32.0, 0.01) << i;
        const qreal needed = fields->property("contentHeight").toReal();
        if (size.height() >= 1200) {
            EXPECT_GE(sheet->height(), 520.0);
            EXPECT_LE(needed, fields->height()) << "a large window shows the whole sheet";
        } else {
            EXPECT_GT(needed, fields->height()) << "the smallest window squeezes the sheet";
        }

        click(QStringLiteral("logNotes"));
        type(QStringLiteral("ok"));
        click(save);
        ++saved;
        EXPECT_EQ(textOf(QStringLiteral("journalEntryCount")), QStringLiteral("%1 entries").arg(saved));
    }
    const auto logs = store().fetch<DailyLog>();
    ASSERT_EQ(logs.size(), 2);
    for (const DailyLog *log : logs)
        EXPECT_EQ(log->notes(), QStringLiteral("ok"));
}

// Journal cards are built only while in view: a card opened, scrolled out of
// view and back is still open, and a card never opened is still closed.
TEST_F(DailyRecordTest, AJournalCardScrolledOutAndBackStaysOpen)
{
    Goal *run = storedGoal(QStringLiteral("Run"));
    for (int i = 0; i < 40; ++i) {
        DailyLog *log = DailyLog::create(store());
        log->setId(QUuid::createUuid());
        log->setDate(Clock::now().date().startOfDay());
        log->setCreatedAt(Clock::now().addSecs(-60 * i));
        log->setNotes(QStringLiteral("Note %1").arg(i));
        log->setMoodScore(3);
        log->setEnergyScore(3);
        log->setProductivityScore(3);
        log->setGoal(run);
    }
    m_defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
    ASSERT_TRUE(store().save());
    WarningCollector warnings;
    openWindow();
    m_window->resize(960, 600);
    click(QStringLiteral("navItem:Journal"));

    QPointer<QQuickItem> first = waitFor(QStringLiteral("journalEntry_0"));
    ASSERT_TRUE(first);
    click(waitFor(QStringLiteral("expandButton"), first));
    EXPECT_TRUE(waitFor(QStringLiteral("entryNotes"), first));
    QQuickItem *list = waitFor(QStringLiteral("journalEntries"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(wheelUntil(m_window, list, +1, [&] { return first.isNull(); })) << "the card stayed built";
    ASSERT_TRUE(wheelUntil(m_window, list, -1, [&] { return list->property("atYBeginning").toBool(); }));
    first = waitFor(QStringLiteral("journalEntry_0"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->property("isExpanded").toBool());
    EXPECT_TRUE(waitFor(QStringLiteral("entryNotes"), first));
    QQuickItem *second = waitFor(QStringLiteral("journalEntry_1"));
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->property("isExpanded").toBool());
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// The dashboard's links to other pages switch inside the snappy spring: the
// new page comes in from transparent and settles opaque, frame by frame on
// the test's clock.
TEST_F(DailyRecordTest, DashboardLinksBringTheirPageInWithTheSpring)
{
    for (Goal *goal : store().fetch<Goal>())
        store().deleteObject(goal);
    m_defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
    ASSERT_TRUE(store().save());
    openWindow();
    auto pageOf = [&](int destination) { return destinationPage(m_window->contentItem(), destination); };
    struct Link
    {
        const char *button;
        int destination;
    };
    for (const Link link : {Link{"createFirstGoalButton", AppDestination::Goals},
                            Link{"seeAllWinsButton", AppDestination::Achievements}}) {
        SCOPED_TRACE(link.button);
        click(QStringLiteral("navItem:Dashboard"));
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem *dashboard = pageOf(AppDestination::Dashboard);
            return dashboard && dashboard->opacity() == 1.0;
        }));
        QQuickItem *button = waitFor(QLatin1String(link.button));
        ASSERT_TRUE(button);
        hover(button);

        HeldAnimationClock clock;
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(button));
        EXPECT_EQ(m_viewModel->selectedDestination(), link.destination);
        EXPECT_TRUE(m_viewModel->destinationAnimated());
        QPointer<QQuickItem> page = pageOf(link.destination);
        expectFadesInFrameByFrame(clock, page);
    }
}

// The backdrop's drift redraws the whole dashboard on every step, so any
// part of it drawn through an offscreen layer of its own is drawn twice on
// each step: once into the layer, once from it. The quote's glass card keeps
// its text clear of its rounded corners and has nothing to cut along them.
TEST_F(DailyRecordTest, TheDashboardDrawsNothingThroughAnOffscreenLayer)
{
    m_defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
    openWindow();
    ASSERT_TRUE(waitFor(QStringLiteral("quoteText")));
    ASSERT_TRUE(waitFor(QStringLiteral("dashboardGoal_Run")));
    ASSERT_TRUE(waitFor(QStringLiteral("seeAllWinsButton")));
    QQuickItem *page = destinationPage(m_window->contentItem(), AppDestination::Dashboard);
    ASSERT_TRUE(page);
    QStringList layered;
    (void)findItem(page, [&](const QQuickItem *item) {
        const auto *layer = item->property("layer").value<QObject *>();
        if (layer && layer->property("enabled").toBool())
            layered.append(QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ')
                           + item->objectName());
        return false;
    });
    EXPECT_TRUE(layered.isEmpty()) << qPrintable(layered.join(QStringLiteral(", ")));
}

// The window a returning user opens shows the dashboard. Its goal cards,
// quote and recent wins are built just after the window's first frame; they
// show the store as it is by then, edits made before that frame included,
// and follow it afterwards. Coming back to the page in a window already on
// screen builds them just after the frame that first shows the page: they
// fade in only after a delay, so the page comes up without waiting for them.
TEST_F(DailyRecordTest, TheDashboardBuildsItsCardsAfterItsFirstFrameAndKeepsThemRight)
{
    m_defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
    Goal *run = storedGoal(QStringLiteral("Run"));
    ASSERT_TRUE(run);
    m_state->makeViewModel();
    m_viewModel = m_state->viewModel();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(*m_engine);
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/Main.qml")));
    ASSERT_EQ(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    ASSERT_TRUE(m_window);
    ASSERT_FALSE(m_window->isExposed());

    // Before the first frame: the header and figures, no cards yet.
    EXPECT_TRUE(exists(QStringLiteral("dashboardGreeting")));
    EXPECT_TRUE(exists(QStringLiteral("statTotal")));
    EXPECT_FALSE(exists(QStringLiteral("dashboardGoalGrid")));
    EXPECT_FALSE(exists(QStringLiteral("quoteText")));
    EXPECT_FALSE(exists(QStringLiteral("seeAllWinsButton")));

    // An edit in the meantime is what the card shows once it is built.
    run->setTitle(QStringLiteral("Run a marathon"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window, kPatientMs));
    EXPECT_TRUE(waitFor(QStringLiteral("dashboardGoal_Run a marathon")));
    EXPECT_TRUE(waitFor(QStringLiteral("dashboardGoal_Read")));
    EXPECT_TRUE(waitFor(QStringLiteral("quoteText")));
    EXPECT_TRUE(waitFor(QStringLiteral("seeAllWinsButton")));
    EXPECT_FALSE(exists(QStringLiteral("dashboardGoal_Run")));

    // And the cards follow the store from then on.
    run->setTitle(QStringLiteral("Run a half marathon"));
    EXPECT_TRUE(waitFor(QStringLiteral("dashboardGoal_Run a half marathon")));
    EXPECT_FALSE(exists(QStringLiteral("dashboardGoal_Run a marathon")));

    // Back on the page in a window on screen: the page's first frame comes
    // without them too, and they are built once it is on screen.
    m_viewModel->selectDestination(AppDestination::Goals);
    ASSERT_TRUE(waitUntil([&] { return destinationPage(m_window->contentItem(), AppDestination::Goals); }));
    QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
    m_viewModel->selectDestination(AppDestination::Dashboard);
    ASSERT_TRUE(destinationPage(m_window->contentItem(), AppDestination::Dashboard));
    EXPECT_TRUE(exists(QStringLiteral("statTotal")));
    EXPECT_FALSE(exists(QStringLiteral("dashboardGoalGrid")));
    EXPECT_FALSE(exists(QStringLiteral("quoteText")));
    EXPECT_FALSE(exists(QStringLiteral("seeAllWinsButton")));
    const int framesBefore = int(frames.size());
    EXPECT_TRUE(waitFor(QStringLiteral("dashboardGoal_Run a half marathon")));
    EXPECT_GT(int(frames.size()), framesBefore);
    EXPECT_TRUE(waitFor(QStringLiteral("quoteText")));
    EXPECT_TRUE(waitFor(QStringLiteral("seeAllWinsButton")));
}
