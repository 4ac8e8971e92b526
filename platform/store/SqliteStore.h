#pragma once

#include "platform/store/EntityDescription.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

struct sqlite3;
class Record;

// One SQLite connection holding the tables of an ObjectModel. Every value is
// bound as a parameter and every identifier quoted, so no text of a record can
// change what a statement does.
class SqliteStore
{
public:
    enum class Status {
        Opened,
        // Not a database, damaged, from a newer version or of a shape we cannot
        // use: safe to move aside.
        Unreadable,
        // Another process holds the store beyond the busy timeout.
        Locked,
        // The file (or the mount it lies on) lets us read but not write: every
        // save would fail, so it is not opened at all.
        ReadOnly,
        // Anything else (cannot create the file, disk full, no permission).
        Failed,
    };

    struct Options
    {
        QString path; // ignored when inMemory
        bool inMemory = false;
        int busyTimeoutMs = 5000;
    };

    struct OpenResult
    {
        std::unique_ptr<SqliteStore> store;
        Status status = Status::Failed;
        QString error;
    };

    // Opens (creating when absent) and brings the schema up to the model.
    [[nodiscard]] static OpenResult open(const ObjectModel &model, const Options &options);
    ~SqliteStore();

    [[nodiscard]] const ObjectModel &model() const { return m_model; }
    [[nodiscard]] const Options &options() const { return m_options; }
    [[nodiscard]] sqlite3 *handle() const { return m_db; }

    bool begin(QString *error);
    bool commit(QString *error);
    void rollback();

    // Row writes; row ids of inserted records are returned through rowId.
    bool insertRow(const Record &record, const std::vector<qint64> &foreignKeys, qint64 *rowId,
                   QString *error);
    bool updateRow(const Record &record, qint64 rowId, const std::vector<qint64> &foreignKeys,
                   QString *error);
    bool deleteRow(const EntityDescription &entity, qint64 rowId, QString *error);
    // Removes every row of one entity in its own transaction.
    bool deleteAll(const EntityDescription &entity, QString *error);
    // Removes every row of each entity, and the rows of other entities that
    // their cascading relationships own, in one transaction: all or nothing.
    bool deleteAll(const std::vector<const EntityDescription *> &entities, QString *error);

    // A small key/value table of the store's own facts, kept with the data.
    [[nodiscard]] std::optional<QString> metadata(const QString &key) const;
    bool setMetadata(const QString &key, const QString &value, QString *error = nullptr);

    // Runs SQLite's quick check of the file at path on a read-only connection
    // of its own, so it can overlap other readers. Returns what it found
    // wrong, or nothing when the file passed or could not be checked at all
    // (opening it is the real open's business).
    [[nodiscard]] static std::optional<QString> quickCheck(const QString &path);

    // Classifies the last SQLite result code of this connection.
    [[nodiscard]] static Status classify(int sqliteCode);
    [[nodiscard]] QString lastError() const;

    // Statement cache entry; public for the loader in ObjectContext.
    struct Statements;

private:
    SqliteStore(const ObjectModel &model, const Options &options, sqlite3 *db);
    bool migrate(Status *status, QString *error);
    bool sizeMatchesPageCount(QString *why);
    Statements &statements(const EntityDescription &entity);

    const ObjectModel &m_model;
    Options m_options;
    sqlite3 *m_db = nullptr;
    std::vector<std::unique_ptr<Statements>> m_statements;
};

// Quotes an SQL identifier ("order" -> "\"order\"").
[[nodiscard]] QByteArray quoteIdentifier(QByteArrayView name);
