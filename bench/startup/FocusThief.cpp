// A small window that takes the keyboard focus and keeps it for the given
// seconds: the idle figure uses it to leave the application running but no
// longer the active one, as when the user works in another program.
#include <QGuiApplication>
#include <QRasterWindow>
#include <QTimer>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 15;
    QRasterWindow window;
    window.resize(200, 100);
    window.show();
    window.requestActivate();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return QGuiApplication::exec();
}
