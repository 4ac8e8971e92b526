#include "app/AppStartup.h"
#include "platform/IniUserDefaults.h"
#include "theme/AppFontOption.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Velmora/app/resources/AppIcon.svg")));

    // Every setting read below comes from the user's own settings file.
    UserDefaults::setStandard(std::make_unique<IniUserDefaults>());

    QString error;
    if (!AppStartup::openServices(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    registerApplicationFonts();

    QQmlApplicationEngine engine;
    // Qt 6.4 does not yet look for modules under the standard resource prefix.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());

    AppStartup::performStartupTasks();

#ifdef VELMORA_STARTUP_PROBE
    // Benchmark build only: report the first frame and quit.
    if (window) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
            std::printf("first-frame\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }, Qt::QueuedConnection);
    }
#else
    Q_UNUSED(window)
#endif
    return QGuiApplication::exec();
}
