#include "HeavyStore.h"
#include "model/PersistenceController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_heavy_store <store file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeHeavyStore(path);
    // The store counts as through the first run's one-time wipe, or the
    // first launch would empty it.
    PersistenceController(path).markWiped();
    return 0;
}
