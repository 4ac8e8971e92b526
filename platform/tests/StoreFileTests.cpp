#include "StoreTestModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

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

} // namespace
