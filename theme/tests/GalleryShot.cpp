// Takes a picture of the component gallery (see CMakeLists.txt for how).
#include "theme/AppFontOption.h"
#include "theme/ControlStyle.h"
#include "theme/ThemeManager.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// Pulls in the statically linked QML module; without it the linker may drop the plugin and the
// import would fail.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        qWarning("usage: theme_gallery_shot out.png [theme] [font] [delay-ms] [file.qml]");
        return 2;
    }
    registerApplicationFonts();
    // Theme and font are set before the QML loads, so the gallery is built with them from the
    // start.
    if (args.size() > 2)
        ThemeManager::shared().setCurrentThemeRawValue(args[2]);
    if (args.size() > 3)
        ThemeManager::shared().setCurrentFontRawValue(args[3]);
    const int delay = args.size() > 4 ? args[4].toInt() : 2600;

    QQmlApplicationEngine engine;
    prepareQmlEngine(engine);
    engine.load(QUrl::fromLocalFile(args.size() > 5 ? args[5] : QStringLiteral(VELMORA_GALLERY_QML)));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    // Stays 1 if the event loop ends before the timer fires, for example when the window is closed
    // early.
    int status = 1;
    // Captures locals by reference, which holds because app.exec() keeps main's frame alive until
    // the quit.
    QTimer::singleShot(delay, [&] {
        status = window->grabWindow().save(args[1]) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
