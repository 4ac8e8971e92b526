#include "app/AppStartup.h"
#include "model/PersistenceController.h"
#include "platform/IniUserDefaults.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "theme/ControlStyle.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char *argv[])
{
    // A long-time user's store takes a while to read; it is read beside the
    // start of the GUI, the fonts and the compiling of the window's QML,
    // which need no store, and taken over by openServices before anything
    // else uses it.
    PersistenceController::openSharedInBackground();

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Velmora/app/resources/AppIcon.svg")));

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

    QString error;
    if (!AppStartup::openServices(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(mainUrl);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());

    AppStartup::performStartupTasks();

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
#else
    Q_UNUSED(window)
#endif
    return QGuiApplication::exec();
}
