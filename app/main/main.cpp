#include "app/AppStartup.h"
#include "app/AppViewModel.h"
#include "model/PersistenceController.h"
#include "model/StoreNotices.h"
#include "platform/IniUserDefaults.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "platform/RunningCopy.h"
#include "theme/CaretBlink.h"
#include "theme/ControlStyle.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#ifdef VELMORA_PAGE_TOUR
#include "bench/startup/PageTour.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
// Says on standard error why start-up stopped, shows the same in a window
// and ends the process with a failure once the window is closed.
int stopStartup(QQmlEngine &engine, const StoreNotice &notice, const QString &line)
{
    std::fprintf(stderr, "%s (%s)\n", qPrintable(line), qPrintable(notice.path));
    std::fflush(stderr);
    if (QQuickWindow *window = AppStartup::createStartupFailureWindow(engine, notice)) {
        window->show();
        QGuiApplication::exec();
        delete window;
    }
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    // One running copy per data folder: two would each keep their own
    // objects and undo each other's saves. Claimed before the store is read.
    const QString dataFolder = QFileInfo(PersistenceController::defaultStorePath()).absolutePath();
    RunningCopy runningCopy(dataFolder);
    const RunningCopy::Claim claim = runningCopy.claim();

    // A long-time user's store takes a while to read; it is read beside the
    // start of the GUI, the fonts and the compiling of the window's QML,
    // which need no store, and taken over by openServices before anything
    // else uses it.
    if (claim == RunningCopy::Claim::First)
        PersistenceController::openSharedInBackground();

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Velmora/app/resources/AppIcon.svg")));

    if (claim == RunningCopy::Claim::AlreadyRunning && runningCopy.wakeRunningCopy()) {
        std::printf("Velmora is already running; its window was brought to the front.\n");
        return 0;
    }

    // Every setting read below comes from the user's own settings file.
    UserDefaults::setStandard(std::make_unique<IniUserDefaults>());
    // Deadline reminders go to the desktop's notification service.
    DesktopNotificationCenter::Options notifications;
    notifications.storePath = DesktopNotificationCenter::defaultStorePath();
    NotificationCenter::setCurrent(std::make_unique<DesktopNotificationCenter>(notifications));

    QQmlApplicationEngine engine;
    prepareQmlEngine(engine);
    const QUrl mainUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/Main.qml"));
    // Compiled only, not created: the engine keeps the compiled types for
    // the load below.
    const QQmlComponent compiled(&engine, mainUrl);

    if (claim == RunningCopy::Claim::AlreadyRunning) {
        return stopStartup(engine, startupFailureNotice(StartupFailure::AlreadyRunningMute, dataFolder, {}),
                           QStringLiteral("Velmora is already running but does not answer"));
    }
    if (claim == RunningCopy::Claim::Failed) {
        const QFileInfo folder(dataFolder);
        const StartupFailure failure = folder.isDir() && folder.isWritable() ? StartupFailure::Other
                                                                              : StartupFailure::ReadOnlyFolder;
        return stopStartup(engine, startupFailureNotice(failure, dataFolder, runningCopy.error()),
                           QStringLiteral("Velmora cannot start: ") + runningCopy.error());
    }
    QString error;
    if (!AppStartup::openServices(&error))
        return stopStartup(engine, PersistenceController::shared().openFailureNotice(), error);

    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(mainUrl);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());

    AppStartup::performStartupTasks();

    // Answered from here on, when there is a window to show: a start in the
    // meantime waits for it.
    if (window) {
        QObject::connect(&runningCopy, &RunningCopy::wakeRequested, window, [window] {
            AppStartup::bringToFront(window);
            std::printf("Another start of Velmora brought this window to the front.\n");
            std::fflush(stdout);
        });
    }
    runningCopy.listen();
    if (window)
        new PageMemoryRelief(window, AppViewModel::instance());
    CaretBlink caretBlink;

#ifdef VELMORA_STARTUP_PROBE
    // Benchmark build only: report the first frame and end the process
    // there. The clock stops at the first frame, so tearing down what was
    // built (a heavy store frees hundreds of thousands of records) is no
    // part of the figure.
    if (window) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
            std::printf("first-frame\n");
            std::fflush(stdout);
            std::_Exit(0);
        }, Qt::QueuedConnection);
    }
#endif
#ifdef VELMORA_PAGE_TOUR
    // Benchmark build only: walks every page once the first frame is up and
    // prints the resident memory on the way.
    PageTour::startAfterFirstFrame(window);
#endif
    AppStartup::readAheadAfterFirstFrame(window);
    AppStartup::prepareSettingsOnceSettled(window);
    return QGuiApplication::exec();
}
