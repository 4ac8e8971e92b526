#include "tests/GuiTestSupport.h"

#include "app/AppStartup.h"
#include "app/AppViewModel.h"
#include "model/Expense.h"
#include "model/PersistenceController.h"
#include "model/StoreNotices.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "theme/ThemeManager.h"

#include <QFile>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

void click(QQuickWindow *window, QQuickItem *item)
{
    ASSERT_TRUE(item);
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
}

QString text(QQuickItem *root, const char *name)
{
    QQuickItem *item = findVisible(root, QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<not shown>");
}

} // namespace

// Someone who starts the program from the desktop never sees standard
// output: the window itself says that the store was kept aside, as what and
// where, until they acknowledge it.
TEST(StoreWindow, AStoreKeptAsideIsToldInTheWindowUntilAcknowledged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellmoor.sqlite"));
    {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, '\x42'));
    }
    testing::internal::CaptureStdout();
    auto persistence = std::make_unique<PersistenceController>(path);
    testing::internal::GetCapturedStdout();
    const QString keptName = QFileInfo(persistence->movedAsideTo()).fileName();
    ASSERT_FALSE(keptName.isEmpty());
    PersistenceController::setShared(std::move(persistence));

    ScopedClock clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    auto defaults = std::make_unique<MemoryUserDefaults>();
    defaults->setValue(QStringLiteral("onboardingComplete"), true);
    defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
    AppViewModel viewModel(*defaults);
    UserDefaults::setStandard(std::move(defaults));
    ThemeManager::setShared(nullptr);
    AppViewModel::setInstance(&viewModel);
    {
        WarningCollector warnings;
        QQmlApplicationEngine engine;
        QQuickWindow *window = loadMainWindow(engine);
        ASSERT_TRUE(window);
        QObject *notice = window->findChild<QObject *>(QStringLiteral("storeMovedAsideNotice"));
        ASSERT_TRUE(notice);
        QTRY_VERIFY_WITH_TIMEOUT(notice->property("opened").toBool(), kPatientMs);
        const QString message = notice->property("message").toString();
        EXPECT_TRUE(message.contains(keptName)) << message.toStdString();
        EXPECT_TRUE(message.contains(QFileInfo(path).absolutePath())) << message.toStdString();
        EXPECT_EQ(notice->property("title").toString(), QStringLiteral("Velmora started with a new store"));

        click(window, findVisible(window->contentItem(), QStringLiteral("alertAction_OK")));
        QTRY_VERIFY_WITH_TIMEOUT(!notice->property("visible").toBool(), kPatientMs);
        EXPECT_EQ(warnings.take(), QStringList());
    }
    AppViewModel::setInstance(nullptr);
    PersistenceController::setShared(nullptr);
}

// A start-up that has to stop shows why, with the path, and the window's
// Quit (or Escape) ends it.
TEST(StoreWindow, TheStartUpFailureWindowShowsTheCauseAndThePathAndQuits)
{
    const StoreNotice notice = startupFailureNotice(StartupFailure::StoreIsFolder,
                                                    QStringLiteral("/home/someone/.local/share/Velmora/Pellmoor.sqlite"),
                                                    QStringLiteral("unable to open database file"));
    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "Escape" : "Quit");
        WarningCollector warnings;
        QQmlEngine engine;
        prepareEngine(engine);
        std::unique_ptr<QQuickWindow> window(AppStartup::createStartupFailureWindow(engine, notice));
        ASSERT_TRUE(window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kPatientMs));
        QQuickItem *root = window->contentItem();
        EXPECT_EQ(text(root, "startupFailureHeading"), QStringLiteral("Velmora could not start"));
        EXPECT_EQ(text(root, "startupFailureMessage"), notice.message);
        EXPECT_EQ(text(root, "startupFailurePath"), notice.path);
        EXPECT_EQ(text(root, "startupFailureDetail"), QStringLiteral("unable to open database file"));

        if (byKeyboard) {
            window->requestActivate();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kPatientMs));
            QTest::keyClick(window.get(), Qt::Key_Escape);
        } else {
            click(window.get(), findVisible(root, QStringLiteral("startupFailureQuit")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), kPatientMs);
        EXPECT_EQ(warnings.take(), QStringList());
    }
}

// The ledger a long-time user keeps is read behind the window's first frame,
// with nothing asking for it, so the first visit to the finance pages finds it
// read.
TEST(StoreWindow, TheLedgerIsReadBehindTheFirstFrame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellmoor.sqlite"));
    {
        PersistenceController writer(path);
        Expense::create(*writer.viewContext())->setAmount(12);
        writer.save();
    }
    PersistenceController::setShared(std::make_unique<PersistenceController>(path));
    ObjectContext &ctx = *PersistenceController::shared().viewContext();
    ASSERT_FALSE(ctx.isLoaded(Expense::entityDescription()));
    {
        QQuickWindow window;
        window.resize(200, 200);
        AppStartup::readAheadAfterFirstFrame(&window);
        // Whatever it queued or timed for now has run once this has.
        bool turned = false;
        QTimer::singleShot(1, [&turned] { turned = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return turned; }, kPatientMs));
        EXPECT_FALSE(ctx.isReadingAhead()) << "started before any frame";
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(ctx.isLoaded(Expense::entityDescription()), kPatientMs);
    }
    EXPECT_EQ(ctx.count<Expense>(), 1);
    PersistenceController::setShared(nullptr);
}

namespace memoryRelief {

// Every interval in these cases either runs out at once or never does in a
// test, so what has run once the events settle depends on no machine's speed.
constexpr int kAtOnce = 1;
constexpr int kNever = 3600 * 1000;

enum class Step { Switch, Away, Back, Settle };

struct Case
{
    const char *what;
    PageMemoryRelief::Timings timings;
    std::vector<Step> steps;
    int releases;
};

// Lets every timer that runs out at once run: a timer runs after those that
// ran out before it.
void settle()
{
    bool turned = false;
    QTimer::singleShot(50, [&turned] { turned = true; });
    ASSERT_TRUE(waitUntil([&turned] { return turned; }));
}

// A small window on screen, for the relief to follow.
void show(QQuickWindow &window)
{
    window.resize(200, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

} // namespace memoryRelief

// Moving between pages keeps the window's cached graphics and the freed
// heap, whose loss the next switch pays for; they go when the window is left
// alone or after a long stay, once each.
TEST(StoreWindow, MemoryIsReleasedWhenTheWindowRestsNotAtEverySwitch)
{
    using namespace memoryRelief;
    using S = Step;
    const Case cases[] = {
        {"a run through the sidebar, then a short stay", {kNever, kAtOnce},
         {S::Switch, S::Switch, S::Switch, S::Settle}, 0},
        {"a long stay, once", {kAtOnce, kNever}, {S::Switch, S::Settle, S::Settle}, 1},
        {"every long stay", {kAtOnce, kNever}, {S::Switch, S::Settle, S::Switch, S::Settle}, 2},
        {"the window left alone", {kNever, kAtOnce}, {S::Away, S::Settle}, 1},
        {"the window left alone after switches", {kNever, kAtOnce},
         {S::Switch, S::Switch, S::Away, S::Settle}, 1},
        {"a glance away and back", {kNever, kAtOnce}, {S::Switch, S::Away, S::Back, S::Settle}, 0},
        {"a stay that a glance away interrupted goes on", {kAtOnce, kNever},
         {S::Switch, S::Away, S::Back, S::Settle}, 1},
        {"back after a rest: no more until a long stay", {kAtOnce, kAtOnce},
         {S::Switch, S::Away, S::Settle, S::Back, S::Settle, S::Switch, S::Settle}, 2},
        {"back after a rest: no more until left again", {kNever, kAtOnce},
         {S::Away, S::Settle, S::Back, S::Switch, S::Switch, S::Settle, S::Away, S::Settle}, 2},
        {"a switch while left alone", {kAtOnce, kAtOnce}, {S::Away, S::Switch, S::Settle}, 1},
    };
    const AppDestination::Destination pages[] = {AppDestination::Goals, AppDestination::Settings,
                                                  AppDestination::Calendar};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MemoryUserDefaults defaults;
        AppViewModel viewModel(defaults);
        PageMemoryRelief relief(nullptr, &viewModel, c.timings);
        QSignalSpy trimmed(&relief, &PageMemoryRelief::heapTrimmed);
        QSignalSpy released(&relief, &PageMemoryRelief::released);
        size_t next = 0;
        for (const Step step : c.steps) {
            switch (step) {
            case S::Switch:
                viewModel.selectDestination(pages[next++ % std::size(pages)]);
                break;
            case S::Away:
            case S::Back:
                relief.setWindowInUse(step == S::Back);
                break;
            case S::Settle:
                settle();
                break;
            }
        }
        EXPECT_EQ(released.count(), c.releases);
        EXPECT_EQ(trimmed.count(), c.releases) << "the heap goes back with the graphics, and only then";
    }
}

TEST(StoreWindow, ChoosingThePageAlreadyShownIsNoSwitchForTheMemoryRelief)
{
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    PageMemoryRelief relief(nullptr, &viewModel, {memoryRelief::kAtOnce, memoryRelief::kNever});
    QSignalSpy released(&relief, &PageMemoryRelief::released);
    viewModel.selectDestination(AppDestination::Calendar);
    memoryRelief::settle();
    ASSERT_EQ(released.count(), 1);
    viewModel.selectDestination(AppDestination::Calendar);
    memoryRelief::settle();
    EXPECT_EQ(released.count(), 1);
}

// The relief follows the window itself: hidden (or minimised, or behind
// another window) it is no longer in use.
TEST(StoreWindow, AHiddenWindowGivesBackItsGraphics)
{
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    QQuickWindow window;
    ASSERT_NO_FATAL_FAILURE(memoryRelief::show(window));
    PageMemoryRelief relief(&window, &viewModel, {memoryRelief::kNever, memoryRelief::kAtOnce});
    QSignalSpy released(&relief, &PageMemoryRelief::released);
    // As if the user were at it, whether or not this display gives it the
    // keyboard.
    relief.setWindowInUse(true);
    memoryRelief::settle();
    ASSERT_EQ(released.count(), 0);
    window.hide();
    EXPECT_FALSE(relief.windowInUse());
    EXPECT_TRUE(waitUntil([&] { return released.count() == 1; }));
}

// The graphics a window lets go of are only freed as it starts its next
// frame, and a window left alone draws none: the relief has one drawn then,
// or they would all be freed, and the page's made again, on the frame the
// user comes back to.
TEST(StoreWindow, ReleasingTheGraphicsDrawsTheFrameThatFreesThem)
{
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    QQuickWindow window;
    ASSERT_NO_FATAL_FAILURE(memoryRelief::show(window));
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &viewModel, [&frames] { ++frames; },
                     Qt::QueuedConnection);
    ASSERT_TRUE(waitForFrame(&window));
    memoryRelief::settle();
    const int framesBefore = frames;
    PageMemoryRelief relief(&window, &viewModel, {memoryRelief::kNever, memoryRelief::kNever});
    relief.release();
    EXPECT_TRUE(waitUntil([&] { return frames > framesBefore; })) << "the window drew nothing after letting go";
}
