// The least a Qt Quick window costs to its first frame: the floor the
// application's own start-up is measured against.
#include <QGuiApplication>
#include <QQuickWindow>
#include <QQuickItem>
#include <QQmlApplicationEngine>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1200; height: 760; visible: true; color: \"#1C1F2E\" }");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        std::printf("first-frame\n");
        std::fflush(stdout);
        std::_Exit(0); // as the application's probe does: the clock stops at the first frame
    }, Qt::QueuedConnection);
    return QGuiApplication::exec();
}
