#include "StoreTestModel.h"
#include "platform/AtomicFile.h"
#include "tests/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include <sched.h>

namespace {

// Narrows the cores the calling thread, and the threads it starts, may run
// on to the first `count` of those it had, for the life of this object; the
// store sizes its reading to them. Zero keeps them all.
class CoresLimit
{
public:
    explicit CoresLimit(int count)
    {
        CPU_ZERO(&m_before);
        if (count <= 0 || sched_getaffinity(0, sizeof m_before, &m_before) != 0)
            return;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu) {
            if (CPU_ISSET(cpu, &m_before)) {
                CPU_SET(cpu, &narrowed);
                ++kept;
            }
        }
        m_narrowed = sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
    }
    ~CoresLimit()
    {
        if (m_narrowed)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    CoresLimit(const CoresLimit &) = delete;
    CoresLimit &operator=(const CoresLimit &) = delete;

private:
    cpu_set_t m_before;
    bool m_narrowed = false;
};

// On two cores a large store is read by one reader beside the check; a
// machine with more reads it on several at once.
constexpr int kCoreLimits[] = {2, 0};

void exec(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

qint64 scalar(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *st = nullptr;
    qint64 v = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

OpenedObjectStore open(const QString &path, int busyMs = 5000)
{
    SqliteStore::Options options;
    options.path = path;
    options.busyTimeoutMs = busyMs;
    return openObjectStore(testModel(), options);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Builds a valid store holding one owner, and returns its bytes.
QByteArray validStoreBytes(const QString &path)
{
    {
        auto opened = open(path);
        opened.context->insert<Owner>()->setName(QStringLiteral("precious"));
        EXPECT_TRUE(opened.context->save());
    }
    exec(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    return readAll(path);
}

// A store as a long-time user's grows: three owners, two labels and many
// items, every fifth without a label; item i has row id i + 1.
void writeItems(const QString &path, int count)
{
    auto opened = open(path);
    ASSERT_TRUE(opened.context);
    ObjectContext &ctx = *opened.context;
    QList<Owner *> owners;
    QList<Label *> labels;
    for (int i = 0; i < 3; ++i) {
        owners.append(ctx.insert<Owner>());
        owners.last()->setName(QStringLiteral("owner %1").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        labels.append(ctx.insert<Label>());
        labels.last()->setName(QStringLiteral("label %1").arg(i));
    }
    for (int i = 0; i < count; ++i) {
        Item *item = ctx.insert<Item>();
        item->setTitle(QStringLiteral("item %1").arg(i));
        item->setOrder(qint16(i % 1000));
        item->setOwner(owners[i % 3]);
        if (i % 5)
            item->setLabel(labels[i % 2]);
    }
    ASSERT_TRUE(ctx.save());
}

struct UnreadableCase
{
    const char *name;
    std::function<void(const QString &path)> damage;
};

TEST(StoreFile, UnreadableStoresAreMovedAsideWithTheirJournalAndANewOneOpens)
{
    const std::vector<UnreadableCase> cases = {
        {"garbage bytes", [](const QString &p) { writeFile(p, QByteArray(8192, '\x5a')); }},
        {"truncated",
         [](const QString &p) {
             const QByteArray bytes = validStoreBytes(p);
             writeFile(p, bytes.left(bytes.size() / 2 + 100));
         }},
        // SQLite alone opens this one silently, rows missing and a phantom
        // row of empty fields in their place.
        {"cut inside its last page",
         [](const QString &p) {
             const QByteArray bytes = validStoreBytes(p);
             writeFile(p, bytes.left(bytes.size() - 100));
         }},
        {"cut by whole pages",
         [](const QString &p) {
             const QByteArray bytes = validStoreBytes(p);
             writeFile(p, bytes.left(bytes.size() - 2 * 4096));
         }},
        // Only the quick check reads index pages at open.
        {"damaged index page",
         [](const QString &p) {
             writeItems(p, 3000);
             exec(p, "PRAGMA wal_checkpoint(TRUNCATE)");
             const qint64 page = scalar(p, "SELECT pageno FROM dbstat WHERE name = 'Item_owner' "
                                           "AND pagetype = 'leaf' ORDER BY pageno LIMIT 1");
             ASSERT_GT(page, 1);
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.seek((page - 1) * 4096 + 8));
             ASSERT_EQ(file.write(QByteArray(64, '\x7f')), 64);
         }},
        {"future version", [](const QString &p) {
             validStoreBytes(p);
             exec(p, "PRAGMA user_version=99");
         }},
        {"incompatible table", [](const QString &p) { exec(p, "CREATE TABLE \"Owner\" (name TEXT)"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.sqlite"));
        c.damage(path);
        writeFile(path + QStringLiteral("-wal"), QByteArray("journal"));
        const QByteArray before = readAll(path);

        testing::internal::CaptureStdout();
        auto opened = open(path);
        const std::string out = testing::internal::GetCapturedStdout();

        ASSERT_EQ(opened.status, SqliteStore::Status::Opened) << opened.error.toStdString();
        ASSERT_TRUE(opened.context);
        EXPECT_EQ(opened.context->count<Owner>(), 0);
        ASSERT_FALSE(opened.movedAsideTo.isEmpty());
        EXPECT_TRUE(opened.movedAsideTo.startsWith(path + QStringLiteral(".unreadable-")));
        EXPECT_EQ(readAll(opened.movedAsideTo), before) << "the damaged file is kept byte for byte";
        EXPECT_EQ(readAll(opened.movedAsideTo + QStringLiteral("-wal")), QByteArray("journal"));
        EXPECT_NE(out.find(opened.movedAsideTo.toStdString()), std::string::npos);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);

        // The fresh store works.
        opened.context->insert<Owner>();
        EXPECT_TRUE(opened.context->save());
    }
}

TEST(StoreFile, AStoreThatCannotBeCreatedFailsWithoutTouchingAnything)
{
    QTemporaryDir dir;
    // A regular file where the directory should be: unwritable even for root.
    const QString blocker = dir.filePath(QStringLiteral("notadir"));
    writeFile(blocker, "x");
    auto opened = open(blocker + QStringLiteral("/store.sqlite"));
    EXPECT_EQ(opened.status, SqliteStore::Status::Failed);
    EXPECT_FALSE(opened.context);
    EXPECT_FALSE(opened.error.isEmpty());
    EXPECT_EQ(readAll(blocker), QByteArray("x"));
}

TEST(StoreFile, ALockedStoreIsNotMovedAside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    validStoreBytes(path);
    exec(path, "PRAGMA journal_mode=DELETE");

    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto opened = open(path, 50);
    EXPECT_EQ(opened.status, SqliteStore::Status::Locked);
    EXPECT_FALSE(opened.context);
    EXPECT_TRUE(opened.movedAsideTo.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("unreadable")).size(), 0);

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    auto again = open(path);
    ASSERT_EQ(again.status, SqliteStore::Status::Opened);
    EXPECT_EQ(again.context->count<Owner>(), 1);
}

TEST(StoreFile, AnOlderStoreGainsNewColumnsAndTablesAndKeepsForeignTables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    exec(path,
         "CREATE TABLE \"Owner\" (_pk INTEGER PRIMARY KEY, \"name\" TEXT);"
         "INSERT INTO \"Owner\" (\"name\") VALUES ('old');"
         "CREATE TABLE \"Legacy\" (x INTEGER);"
         "INSERT INTO \"Legacy\" VALUES (7), (8);");
    {
        auto opened = open(path);
        ASSERT_EQ(opened.status, SqliteStore::Status::Opened) << opened.error.toStdString();
        const auto owners = opened.context->fetch<Owner>();
        ASSERT_EQ(owners.size(), 1);
        EXPECT_EQ(owners[0]->name(), QStringLiteral("old"));
        EXPECT_EQ(owners[0]->count(), 0);
        EXPECT_FALSE(owners[0]->isArchived());
        Item *i = opened.context->insert<Item>();
        i->setOwner(owners[0]);
        ASSERT_TRUE(opened.context->save());
    }
    EXPECT_EQ(scalar(path, "SELECT count(*) FROM Legacy"), 2);
    EXPECT_EQ(scalar(path, "PRAGMA user_version"), testModel().version());
    EXPECT_EQ(scalar(path, "SELECT count(*) FROM Owner WHERE isArchived = 0"), 1);
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(StoreFile, MetadataIsKeptWithTheData)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    {
        auto opened = open(path);
        EXPECT_FALSE(opened.context->store().metadata(QStringLiteral("mark")).has_value());
        EXPECT_TRUE(opened.context->store().setMetadata(QStringLiteral("mark"), QStringLiteral("1")));
    }
    auto opened = open(path);
    EXPECT_EQ(opened.context->store().metadata(QStringLiteral("mark")), QStringLiteral("1"));
}

// Opens the store writeItems(path, count) made, less every seventh row, and
// checks it holds what one reader would have read.
void readsBackWhole(const QString &path, int count)
{
    auto opened = open(path);
    ASSERT_EQ(opened.status, SqliteStore::Status::Opened) << opened.error.toStdString();
    const QList<Item *> items = opened.context->fetch<Item>();
    QList<int> expected;
    for (int i = 0; i < count; ++i)
        if ((i + 1) % 7)
            expected.append(i);
    ASSERT_EQ(items.size(), expected.size());

    QHash<QString, QList<Item *>> byOwner;
    for (qsizetype n = 0; n < items.size(); ++n) {
        const int i = expected[n];
        const Item *item = items[n];
        ASSERT_EQ(item->title(), QStringLiteral("item %1").arg(i)) << "row " << n;
        ASSERT_EQ(item->order(), i % 1000);
        if (n > 0) {
            ASSERT_GT(item->objectId(), items[n - 1]->objectId());
        }
        ASSERT_TRUE(item->owner());
        ASSERT_EQ(item->owner()->name(), QStringLiteral("owner %1").arg(i % 3));
        if (i % 5) {
            ASSERT_TRUE(item->label());
            ASSERT_EQ(item->label()->name(), QStringLiteral("label %1").arg(i % 2));
        } else {
            ASSERT_FALSE(item->label());
        }
        byOwner[*item->owner()->name()].append(items[n]);
    }
    const QList<Owner *> owners = opened.context->fetch<Owner>();
    ASSERT_EQ(owners.size(), 3);
    for (Owner *owner : owners)
        EXPECT_EQ(owner->items(), byOwner.value(*owner->name())) << "inverse lists in row order";
    qsizetype labelled = 0;
    for (Label *label : opened.context->fetch<Label>())
        labelled += label->items().size();
    EXPECT_EQ(labelled, std::count_if(expected.cbegin(), expected.cend(), [](int i) { return i % 5 != 0; }));
}

// A large store is read on several connections at once where there are
// cores enough. What comes back must be what one reader sees: every row, in
// row order, numbered in that order, with every relationship and its inverse
// in place.
TEST(StoreFile, ALargeStoreReadsBackWholeInRowOrderWithItsRelationships)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    constexpr int kItems = 40000;
    writeItems(path, kItems);
    // Holes in the row ids, as deletions leave them.
    exec(path, "DELETE FROM \"Item\" WHERE _pk % 7 = 0");

    for (const int cores : kCoreLimits) {
        SCOPED_TRACE(cores ? "on two cores" : "on every core");
        const CoresLimit limit(cores);
        readsBackWhole(path, kItems);
    }
}

// A damaged page deep inside a large store must be found while it is read,
// or by the check where no row read touches it (an index, larger than the
// check's page cache), like any other damage: the store moves aside and a
// new one opens, however many connections read it.
TEST(StoreFile, ADamagedPageInALargeStoreIsFoundAndTheStoreMovedAside)
{
    QTemporaryDir dir;
    const QString pristine = dir.filePath(QStringLiteral("pristine.sqlite"));
    writeItems(pristine, 40000);
    exec(pristine, "PRAGMA wal_checkpoint(TRUNCATE)");
    // A leaf about two thirds of the way through the table or its index.
    auto leaf = [&](const char *name) {
        const QByteArray sql = QByteArray("SELECT pageno FROM dbstat WHERE name = '") + name
            + "' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET (SELECT count(*) * 2 / 3 FROM dbstat "
              "WHERE name = '"
            + name + "' AND pagetype = 'leaf')";
        return scalar(pristine, sql.constData());
    };
    const QByteArray bytes = readAll(pristine);
    ASSERT_GT(scalar(pristine, "SELECT count(*) FROM dbstat WHERE name = 'Item_owner'"), 64);

    for (const char *name : {"Item", "Item_owner"}) {
        const qint64 page = leaf(name);
        ASSERT_GT(page, 1) << name;
        for (const int cores : kCoreLimits) {
            SCOPED_TRACE(std::string(name) + (cores ? " on two cores" : " on every core"));
            const QString path = dir.filePath(QStringLiteral("%1-%2.sqlite").arg(QLatin1String(name)).arg(cores));
            QByteArray damaged = bytes;
            damaged.replace((page - 1) * 4096, 4096, QByteArray(4096, '\xff'));
            writeFile(path, damaged);

            const CoresLimit limit(cores);
            testing::internal::CaptureStdout();
            auto opened = open(path);
            testing::internal::GetCapturedStdout();
            ASSERT_EQ(opened.status, SqliteStore::Status::Opened) << opened.error.toStdString();
            EXPECT_FALSE(opened.movedAsideTo.isEmpty());
            EXPECT_EQ(readAll(opened.movedAsideTo), damaged) << "the damaged file is kept byte for byte";
            EXPECT_EQ(opened.context->count<Item>(), 0);
        }
    }
}

// A file replaced in place is replaced whole or not at all: a write that runs
// out of room is a failure with a reason, and the file keeps what it held.
TEST(AtomicFile, AWriteThatRunsOutOfRoomFailsAndKeepsTheEarlierFile)
{
    const QByteArray earlier = "# the earlier export\n";
    const QByteArray larger(8 * 1024, 'n'); // within Qt's buffer, so the failure comes at the flush
    int tried = 0;
    for (const bool tmpfs : {true, false}) {
        SCOPED_TRACE(tmpfs ? "a full tmpfs" : "a file size limit");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Desktop"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/Velmora-Export.md");
        QString why;
        std::optional<FullTmpfs> disk;
        if (tmpfs) {
            disk.emplace(folder, 1024 * 1024, &why);
            if (!disk->mounted()) {
                std::printf("full tmpfs not tried: %s\n", qPrintable(why));
                continue;
            }
        }
        QString error;
        ASSERT_TRUE(AtomicFile::write(path, earlier, &error)) << qPrintable(error);
        {
            std::optional<FileSizeLimit> limit;
            if (disk)
                disk->fill();
            else
                limit.emplace(4 * 1024);
            ++tried;
            error.clear();
            EXPECT_FALSE(AtomicFile::write(path, larger, &error));
            EXPECT_FALSE(error.isEmpty());
            std::printf("the failure reads: %s\n", qPrintable(error));
            // The same through a file the caller opened itself.
            QSaveFile own(path);
            ASSERT_TRUE(own.open(QIODevice::WriteOnly));
            EXPECT_FALSE(AtomicFile::write(own, larger));
        }
        EXPECT_EQ(readAll(path), earlier);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).filter(QStringLiteral("Velmora")),
                  QStringList{QStringLiteral("Velmora-Export.md")})
            << "no temporary file is left behind";
        if (disk)
            QFile::remove(folder + QStringLiteral("/.filler"));
        // With room again, the same write goes through.
        EXPECT_TRUE(AtomicFile::write(path, larger, &error)) << qPrintable(error);
        EXPECT_EQ(readAll(path), larger);
    }
    EXPECT_GE(tried, 1);
}

} // namespace
