#include "model/Entities.h"
#include "model/PersistenceController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

#include <grp.h>
#include <pwd.h>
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

namespace {

// What one start-up showed, as the child process that opened the store saw it.
struct OpenOutcome
{
    int failure = -1;
    QString title;
    QString message;
    QString path;
    bool saved = false;
};

constexpr char kOpenChildVariable[] = "VELMORA_TEST_OPEN_STORE";
constexpr int kCannotDropRoot = 97;

// Opens the store in a process of its own: as the user running the test, or,
// under root (whom file modes do not stop), as the unprivileged "nobody", so
// that a read-only file or folder is as read-only as it is for a real user.
// Empty when root cannot become anyone else here.
std::optional<OpenOutcome> openInChild(const QString &store, uid_t uid, gid_t gid)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kOpenChildVariable), store);
    child.setProcessEnvironment(env);
    if (::geteuid() == 0) {
        child.setChildProcessModifier([uid, gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(kCannotDropRoot);
        });
    }
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=StoreNoticesChild.DISABLED_OpenTheStoreNamedInTheEnvironment")});
    if (!child.waitForFinished(60000))
        return OpenOutcome{};
    if (child.exitCode() == kCannotDropRoot)
        return std::nullopt;
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("OUTCOME\x1f"));
    OpenOutcome outcome;
    if (at < 0)
        return outcome;
    const QStringList fields = out.mid(at).section(QLatin1Char('\n'), 0, 0).split(QChar(0x1f));
    if (fields.size() != 6)
        return outcome;
    outcome.failure = fields[1].toInt();
    outcome.title = fields[2];
    outcome.message = fields[3];
    outcome.path = fields[4];
    outcome.saved = fields[5] == QStringLiteral("saved");
    return outcome;
}

} // namespace

// Runs only as openInChild's process: opens the store, says what the window
// would show, and whether a change then saves.
TEST(StoreNoticesChild, DISABLED_OpenTheStoreNamedInTheEnvironment)
{
    const QString path = qEnvironmentVariable(kOpenChildVariable);
    ASSERT_FALSE(path.isEmpty());
    PersistenceController pc(path);
    const StoreNotice notice = pc.openFailureNotice();
    bool saved = false;
    if (pc.isOpen()) {
        pc.viewContext()->insert<Goal>()->setTitle(QStringLiteral("one more"));
        saved = pc.viewContext()->save();
    }
    const QChar sep(0x1f);
    const QString line = QStringLiteral("OUTCOME") + sep + QString::number(int(pc.openFailure())) + sep
        + notice.title + sep + notice.message + sep + notice.path + sep
        + (saved ? QStringLiteral("saved") : QStringLiteral("unsaved")) + QLatin1Char('\n');
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// The store at open, as the user meets it: a store that can be written opens
// and keeps a change; one that can only be read is refused with the window
// that names the file, never opened to lose every change quietly.
TEST(StoreNotices, AStoreThatCannotBeWrittenIsRefusedAtOpen)
{
    const bool root = ::geteuid() == 0;
    const passwd *nobody = root ? ::getpwnam("nobody") : nullptr;
    if (root && !nobody)
        GTEST_SKIP() << "running as root with no unprivileged user to open the store as";
    const uid_t uid = nobody ? nobody->pw_uid : ::geteuid();
    const gid_t gid = nobody ? nobody->pw_gid : ::getegid();

    using P = QFile::Permissions;
    const P Writable = QFile::ReadOwner | QFile::WriteOwner;
    const P ReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const P Folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const P ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
    struct Case
    {
        const char *name;
        P fileMode;
        P folderMode;
        StartupFailure expected;
        const char *says; // part of the message; empty when the store opens
        bool aboutFolder;
    };
    const std::vector<Case> cases = {
        {"writable store", Writable, Folder, StartupFailure::None, "", false},
        {"read-only store file", ReadOnly, Folder, StartupFailure::ReadOnlyStore,
         "data file cannot be written", false},
        {"read-only store file in a read-only folder", ReadOnly, ReadOnlyFolder, StartupFailure::ReadOnlyStore,
         "data file cannot be written", false},
        {"read-only folder", Writable, ReadOnlyFolder, StartupFailure::ReadOnlyFolder,
         "cannot write in its data folder", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)); // others may pass through
        const QString folder = dir.filePath(QStringLiteral("Velmora"));
        const QString path = folder + QStringLiteral("/Pellmoor.sqlite");
        QDir().mkpath(folder);
        writeGoals(path); // closed, so no journal is left beside it
        ASSERT_EQ(::chown(folder.toLocal8Bit().constData(), uid, gid), 0);
        ASSERT_EQ(::chown(path.toLocal8Bit().constData(), uid, gid), 0);
        QFile::setPermissions(path, c.fileMode);
        QFile::setPermissions(folder, c.folderMode);
        const QByteArray before = readAll(path);

        const std::optional<OpenOutcome> seen = openInChild(path, uid, gid);
        QFile::setPermissions(folder, Folder);
        if (!seen)
            GTEST_SKIP() << "running as root and cannot become another user here, so file modes cannot be "
                            "tested";
        EXPECT_EQ(seen->failure, int(c.expected));
        if (c.expected == StartupFailure::None) {
            EXPECT_TRUE(seen->title.isEmpty()) << seen->message.toStdString();
            EXPECT_TRUE(seen->saved) << "a store that opens keeps a change";
            continue;
        }
        EXPECT_FALSE(seen->saved);
        EXPECT_EQ(seen->title, QStringLiteral("Velmora could not start"));
        EXPECT_TRUE(seen->message.contains(QString::fromUtf8(c.says))) << seen->message.toStdString();
        EXPECT_EQ(seen->path, c.aboutFolder ? folder : path);
        EXPECT_EQ(readAll(path), before) << "a refused store is left as it was";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "and nothing is moved aside";
    }
}

TEST(StoreNotices, StartUpFailuresNameTheirCauseAndTheFileOrFolder)
{
    // A store path that is a folder stops root as well.
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmora/Pellmoor.sqlite"));
        QDir().mkpath(path);
        PersistenceController pc(path);
        EXPECT_FALSE(pc.isOpen());
        EXPECT_EQ(pc.openFailure(), StartupFailure::StoreIsFolder);
        EXPECT_TRUE(pc.movedAsideTo().isEmpty()) << "a store that is merely out of reach is never moved";
        const StoreNotice notice = pc.openFailureNotice();
        EXPECT_EQ(notice.title, QStringLiteral("Velmora could not start"));
        EXPECT_FALSE(notice.detail.isEmpty());
        EXPECT_EQ(notice.path, path);
    }

    // SQLite's own word that the file is read-only names the file, even
    // where the file's mode says it could be written (a read-only mount).
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Pellmoor.sqlite"));
        writeGoals(path);
        EXPECT_EQ(classifyOpenFailure(SqliteStore::Status::ReadOnly, path), StartupFailure::ReadOnlyStore);
        EXPECT_TRUE(startupFailureNotice(StartupFailure::ReadOnlyStore, path, {}).message.contains(
            QStringLiteral("cannot be written")));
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
