#include "platform/Clock.h"
#include "platform/IniUserDefaults.h"

#include <QCoreApplication>

#include <cstdio>

// Writes the settings of someone who finished the first run and checked in
// today, so the window opens on the dashboard as it does on every ordinary
// day rather than on the first-run flow or the check-in.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_returning_user <settings file>\n");
        return 2;
    }
    IniUserDefaults defaults(QString::fromLocal8Bit(argv[1]));
    defaults.setValue(QStringLiteral("onboardingComplete"), true);
    defaults.setValue(QStringLiteral("lastCheckInDate"), Clock::now());
    return 0;
}
