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

// A run through the sidebar releases the window's cached graphics and the
// freed heap once, when the user has stayed on a page, not at every step:
// each release costs the next frame a rebuild of what it draws.
TEST(StoreWindow, MemoryIsReleasedOnceTheUserStaysOnAPage)
{
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    QQuickWindow window;
    window.resize(200, 200);
    window.show();
    PageMemoryRelief relief(&window, &viewModel, 50);
    QSignalSpy released(&relief, &PageMemoryRelief::released);

    for (const AppDestination::Destination d : {AppDestination::Goals, AppDestination::Settings,
                                                AppDestination::Calendar}) {
        viewModel.selectDestination(d);
        EXPECT_EQ(released.count(), 0) << "released while the user was still moving";
    }
    ASSERT_TRUE(waitUntil([&] { return released.count() > 0; }));
    // Whatever else was timed for the same moment has run once this has.
    bool turned = false;
    QTimer::singleShot(100, [&turned] { turned = true; });
    ASSERT_TRUE(waitUntil([&] { return turned; }));
    EXPECT_EQ(released.count(), 1);

    // Choosing the page already shown is no change.
    viewModel.selectDestination(AppDestination::Calendar);
    turned = false;
    QTimer::singleShot(100, [&turned] { turned = true; });
    ASSERT_TRUE(waitUntil([&] { return turned; }));
    EXPECT_EQ(released.count(), 1);
}
