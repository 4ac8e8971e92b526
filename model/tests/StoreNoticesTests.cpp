#include "model/Entities.h"
#include "model/PersistenceController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A store of a few hundred goals, closed so that it is one whole file.
void writeGoals(const QString &path)
{
    PersistenceController pc(path);
    ASSERT_TRUE(pc.isOpen());
    for (int i = 0; i < 300; ++i)
        pc.viewContext()->insert<Goal>()->setTitle(QStringLiteral("goal %1 with a title long enough to fill pages").arg(i));
    ASSERT_TRUE(pc.viewContext()->save());
}

struct DamagedCase
{
    const char *name;
    std::function<void(const QString &)> damage;
};

} // namespace

// Every damaged store is caught at open, kept byte for byte, and the window
// says what was kept, under which name and where, and that a new store is in
// use. A file cut inside its last page used to open silently with rows gone.
TEST(StoreNotices, DamagedStoresAreKeptAsideAndTheUserIsToldWhere)
{
    const std::vector<DamagedCase> cases = {
        {"cut inside its last page",
         [](const QString &p) {
             const QByteArray bytes = readAll(p);
             writeAll(p, bytes.left(bytes.size() - 300));
         }},
        {"cut by whole pages",
         [](const QString &p) {
             const QByteArray bytes = readAll(p);
             writeAll(p, bytes.left(bytes.size() - 3 * 4096));
         }},
        {"garbage", [](const QString &p) { writeAll(p, QByteArray(16384, '\x3c')); }},
        {"future version",
         [](const QString &p) {
             sqlite3 *db = nullptr;
             ASSERT_EQ(sqlite3_open(p.toUtf8().constData(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version=9999", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    int caught = 0;
    for (const DamagedCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmora/Pellmoor.sqlite"));
        writeGoals(path);
        c.damage(path);
        const QByteArray damaged = readAll(path);

        testing::internal::CaptureStdout();
        PersistenceController pc(path);
        testing::internal::GetCapturedStdout();

        ASSERT_TRUE(pc.isOpen()) << pc.openError().toStdString();
        ASSERT_FALSE(pc.movedAsideTo().isEmpty()) << "opened as it was, with "
                                                  << pc.viewContext()->count<Goal>() << " goals";
        ++caught;
        EXPECT_EQ(pc.viewContext()->count<Goal>(), 0);
        EXPECT_EQ(readAll(pc.movedAsideTo()), damaged);

        const StoreNotice notice = pc.movedAsideNotice();
        EXPECT_EQ(notice.title, QStringLiteral("Velmora started with a new store"));
        EXPECT_TRUE(notice.message.contains(QFileInfo(pc.movedAsideTo()).fileName()))
            << notice.message.toStdString();
        EXPECT_TRUE(notice.message.contains(QStringLiteral("new, empty store")));
        EXPECT_EQ(notice.path, QFileInfo(path).absolutePath());
    }
    std::printf("damaged stores caught: %d of %zu\n", caught, cases.size());

    // A store that opened as it was has nothing to say.
    QTemporaryDir dir;
    PersistenceController fine(dir.filePath(QStringLiteral("Pellmoor.sqlite")));
    EXPECT_TRUE(fine.movedAsideNotice().isEmpty());
    EXPECT_TRUE(fine.openFailureNotice().isEmpty());
}

TEST(StoreNotices, StartUpFailuresNameTheirCauseAndTheFileOrFolder)
{
    const bool root = ::geteuid() == 0; // permissions do not stop root
    struct Case
    {
        const char *name;
        bool needsPermissions;
        std::function<void(const QString &store)> arrange;
        StartupFailure expected;
        bool aboutFolder;
    };
    const std::vector<Case> cases = {
        {"store path is a folder", false, [](const QString &p) { QDir().mkpath(p); },
         StartupFailure::StoreIsFolder, false},
        {"read-only store", true,
         [](const QString &p) {
             writeGoals(p);
             QFile::setPermissions(p, QFile::ReadOwner);
         },
         StartupFailure::ReadOnlyStore, false},
        {"read-only folder", true,
         [](const QString &p) {
             writeGoals(p);
             QFile::setPermissions(QFileInfo(p).absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
         },
         StartupFailure::ReadOnlyFolder, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && root)
            continue;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmora/Pellmoor.sqlite"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        c.arrange(path);

        PersistenceController pc(path);
        QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_FALSE(pc.isOpen());
        EXPECT_EQ(pc.openFailure(), c.expected);
        EXPECT_TRUE(pc.movedAsideTo().isEmpty()) << "a store that is merely out of reach is never moved";
        const StoreNotice notice = pc.openFailureNotice();
        EXPECT_EQ(notice.title, QStringLiteral("Velmora could not start"));
        EXPECT_FALSE(notice.message.isEmpty());
        EXPECT_FALSE(notice.detail.isEmpty());
        EXPECT_EQ(notice.path, c.aboutFolder ? QFileInfo(path).absolutePath() : path);
    }

    // Held by another program: told apart from a damaged or unreachable file.
    QTemporaryDir dir;
    const QString held = dir.filePath(QStringLiteral("Pellmoor.sqlite"));
    writeGoals(held);
    EXPECT_EQ(classifyOpenFailure(SqliteStore::Status::Locked, held), StartupFailure::StoreLocked);
    EXPECT_TRUE(startupFailureNotice(StartupFailure::StoreLocked, held, {}).message.contains(
        QStringLiteral("in use by another program")));
    EXPECT_EQ(classifyOpenFailure(SqliteStore::Status::Opened, held), StartupFailure::None);
}
