/*
 * Keeps the rows of a described set of entities in one SQLite database. The ObjectModel
 * constructor first resolves names to indexes, which the statement cache and the column lists then
 * rely on. open() checks and migrates the file before it hands out a store. Row writes take cached
 * statements from statements(), fill them through bindRecord() and run them in stepOnce(), so the
 * first two must agree on column order: attributes, then to-one relationships. insertRow(),
 * updateRow() and deleteRow() start no transaction themselves; a caller groups them between
 * begin() and commit(), with rollback() on failure.
 */
#include "platform/store/SqliteStore.h"

#include "platform/store/Record.h"
#include "platform/store/StringInterner.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>


// ---- column codecs -------------------------------------------------------

namespace StoreColumn {

void read(sqlite3_stmt *stmt, int column, std::optional<QUuid> &out, StringInterner *)
{
    // The length is tested along with the type, so a blob of another size falls through to the
    // last branch and reads as no id instead of being read past its end.
    if (sqlite3_column_type(stmt, column) == SQLITE_BLOB && sqlite3_column_bytes(stmt, column) == 16) {
        out = QUuid::fromRfc4122(
            QByteArrayView(static_cast<const char *>(sqlite3_column_blob(stmt, column)), 16));
    } else if (sqlite3_column_type(stmt, column) == SQLITE_TEXT) {
        // Tolerate ids written as text by hand or by an older tool.
        const QUuid id(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                  sqlite3_column_bytes(stmt, column)));
        // Text that does not parse gives a null QUuid, which becomes a missing value and not an id
        // of all zeros.
        out = id.isNull() ? std::nullopt : std::optional<QUuid>(id);
    } else {
        out.reset();
    }
}

void read(sqlite3_stmt *stmt, int column, std::optional<QString> &out, StringInterner *interner)
{
    // NULL and the empty string stay distinct: NULL gives an empty optional, a zero-length value
    // gives an optional that holds "".
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
        out.reset();
        return;
    }
    // The text call comes before the size call because it may convert the value: an integer 12
    // becomes the text "12", and the size then counts those 2 bytes.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    if (size == 0)
        out = QStringLiteral("");
    else if (interner)
        out = interner->intern(text, size);
    else
        out = QString::fromUtf8(text, size);
}

void read(sqlite3_stmt *stmt, int column, SharedText &out, StringInterner *interner)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
        out = SharedText();
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    if (size == 0) {
        // One static instance serves every row with an empty text, so such rows neither allocate
        // nor reach the interner.
        static const SharedText empty(QStringLiteral(""));
        out = empty;
    } else if (interner)
        out = interner->internShared(text, size);
    else
        out = SharedText(QString::fromUtf8(text, size));
}

// Decodes through the optional overload first, so an id stored as a blob and the same id stored as
// text reach the interner as equal values. That overload ignores its interner, hence the nullptr.
void read(sqlite3_stmt *stmt, int column, SharedUuid &out, StringInterner *interner)
{
    std::optional<QUuid> id;
    read(stmt, column, id, nullptr);
    if (!id)
        out = SharedUuid();
    else if (interner)
        out = interner->internShared(*id);
    else
        out = SharedUuid(*id);
}

// Anything but a number, NULL included, reads as absent, which is the sentinel kAbsent in msecs
// and not a separate flag.
void read(sqlite3_stmt *stmt, int column, StoredDate &out, StringInterner *)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        out.msecs = sqlite3_column_int64(stmt, column);
        // A stored integer that happens to equal the sentinel is moved by one millisecond, so a
        // date that is present never reads as absent.
        if (out.msecs == StoredDate::kAbsent)
            out.msecs = StoredDate::kAbsent + 1;
        break;
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(stmt, column);
        // v == v is false only for NaN, and the bounds sit just inside the range of qint64, about
        // 9.22e18, because converting a double outside it is undefined. The fraction is dropped:
        // 1700.9 becomes 1700.
        out.msecs = (v == v && v > -9.2e18 && v < 9.2e18) ? qint64(v) : StoredDate::kAbsent;
        break;
    }
    default:
        out.msecs = StoredDate::kAbsent;
    }
}

// SQLite hands back 0 for NULL, so this reader and those for bool and the integers below need no
// NULL branch; their columns default to 0 as well.
void read(sqlite3_stmt *stmt, int column, double &out, StringInterner *)
{
    out = sqlite3_column_double(stmt, column);
}

void read(sqlite3_stmt *stmt, int column, bool &out, StringInterner *)
{
    out = sqlite3_column_int64(stmt, column) != 0;
}

void read(sqlite3_stmt *stmt, int column, qint16 &out, StringInterner *)
{
    out = qint16(sqlite3_column_int(stmt, column));
}

void read(sqlite3_stmt *stmt, int column, qint32 &out, StringInterner *)
{
    out = qint32(sqlite3_column_int64(stmt, column));
}

// A missing value is stored as NULL, whether the row holds it as an
// optional or shares it with other rows.
void bindUuid(sqlite3_stmt *stmt, int index, const QUuid *id)
{
    if (!id) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    // The bytes live only until this function returns, while the statement runs later, so
    // SQLITE_TRANSIENT makes SQLite take its own copy. bindText() does the same for its UTF-8
    // buffer.
    const QByteArray bytes = id->toRfc4122();
    sqlite3_bind_blob(stmt, index, bytes.constData(), 16, SQLITE_TRANSIENT);
}

void bindText(sqlite3_stmt *stmt, int index, const QString *text)
{
    if (!text) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const QByteArray utf8 = text->toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bind(sqlite3_stmt *stmt, int index, const std::optional<QUuid> &value)
{
    // The pointer leads into the optional itself, so nothing is copied before bindUuid() encodes
    // it; a null pointer is how every caller of the two helpers says "missing".
    bindUuid(stmt, index, value ? &*value : nullptr);
}

void bind(sqlite3_stmt *stmt, int index, const std::optional<QString> &value)
{
    bindText(stmt, index, value ? &*value : nullptr);
}

void bind(sqlite3_stmt *stmt, int index, const SharedText &value)
{
    bindText(stmt, index, value.get());
}

void bind(sqlite3_stmt *stmt, int index, const SharedUuid &value)
{
    bindUuid(stmt, index, value.get());
}

// Writes the sentinel as NULL, so it never lands in the column as a number and reads back as
// absent.
void bind(sqlite3_stmt *stmt, int index, StoredDate value)
{
    if (!value.hasValue())
        sqlite3_bind_null(stmt, index);
    else
        sqlite3_bind_int64(stmt, index, value.msecs);
}

void bind(sqlite3_stmt *stmt, int index, double value)
{
    sqlite3_bind_double(stmt, index, value);
}

void bind(sqlite3_stmt *stmt, int index, bool value)
{
    sqlite3_bind_int(stmt, index, value ? 1 : 0);
}

void bind(sqlite3_stmt *stmt, int index, qint16 value)
{
    sqlite3_bind_int(stmt, index, value);
}

void bind(sqlite3_stmt *stmt, int index, qint32 value)
{
    sqlite3_bind_int64(stmt, index, value);
}

} // namespace StoreColumn

// ---- model ---------------------------------------------------------------

int EntityDescription::relationshipIndex(QByteArrayView relName) const
{
    for (size_t i = 0; i < relationships.size(); ++i)
        if (relationships[i].name == relName)
            return int(i);
    // No match is -1, which the ObjectModel constructor stores as it is in inverseIndex; test for
    // it before using the result as a subscript.
    return -1;
}

int EntityDescription::attributeIndex(QByteArrayView attrName) const
{
    for (size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i].name == attrName)
            return int(i);
    return -1;
}

// Works in passes whose order matters: every entity needs its index before the second loop can
// store target indexes, and the grouping at the end walks those target indexes. It writes into the
// descriptions it is given, so they must outlive the model.
ObjectModel::ObjectModel(int version, std::vector<EntityDescription *> entities)
    : m_version(version)
    , m_entities(std::move(entities))
{
    for (size_t i = 0; i < m_entities.size(); ++i) {
        m_entities[i]->index = int(i);
        // Cleared because the second loop appends; building another model from the same
        // descriptions would otherwise list each column twice.
        m_entities[i]->columnRelationships.clear();
    }
    for (EntityDescription *e : m_entities) {
        for (size_t r = 0; r < e->relationships.size(); ++r) {
            RelationshipDescription &rel = e->relationships[r];
            const EntityDescription *target = entity(rel.targetName);
            Q_ASSERT_X(target, "ObjectModel", rel.targetName.constData());
            // In a build without assertions an unknown target name gets this far, and -1 marks the
            // relationship as unresolved; the grouping below skips it.
            rel.targetIndex = target ? target->index : -1;
            rel.inverseIndex = target ? target->relationshipIndex(rel.inverseName) : -1;
            // Only the to-one side has a column in its table. A to-many side is stored through its
            // inverse's column, so it is left out of every statement.
            if (!rel.toMany)
                e->columnRelationships.push_back(int(r));
        }
    }
    // Groups of related entities: each is read whole, on first use when any
    // of its entities asks for that.
    m_onFirstUse.assign(m_entities.size(), -1);
    std::vector<bool> seen(m_entities.size(), false);
    for (size_t i = 0; i < m_entities.size(); ++i) {
        if (seen[i])
            continue;
        // The group doubles as the work queue of a breadth-first walk: it grows while the loop
        // below runs, so that loop goes by position and asks for the size again each time. Marking
        // an entity as seen when it is queued keeps cycles from adding it twice.
        std::vector<int> group{int(i)};
        seen[i] = true;
        bool deferred = false;
        for (size_t at = 0; at < group.size(); ++at) {
            const EntityDescription &e = *m_entities[size_t(group[at])];
            // One deferred entity defers its whole group. With entities 0 and 2 related, 1 alone,
            // and only 2 asking for it, the group is {0, 2} and m_onFirstUse ends as 0, -1, 0.
            deferred = deferred || e.loadOnFirstUse;
            for (const RelationshipDescription &rel : e.relationships) {
                if (rel.targetIndex >= 0 && !seen[size_t(rel.targetIndex)]) {
                    seen[size_t(rel.targetIndex)] = true;
                    group.push_back(rel.targetIndex);
                }
            }
        }
        if (!deferred)
            continue;
        // The walk finds members in relationship order; sorting puts them back in model order.
        std::sort(group.begin(), group.end());
        for (int member : group)
            m_onFirstUse[size_t(member)] = int(m_groups.size());
        m_groups.push_back(std::move(group));
    }
}

const std::vector<int> &ObjectModel::firstUseGroup(int index) const
{
    // Gives entities outside any group something with static lifetime to return by reference. The
    // index itself is not checked and must come from this model.
    static const std::vector<int> none;
    const int group = m_onFirstUse[size_t(index)];
    return group < 0 ? none : m_groups[size_t(group)];
}

const EntityDescription *ObjectModel::entity(QByteArrayView name) const
{
    for (EntityDescription *e : m_entities)
        if (e->name == name)
            return e;
    return nullptr;
}

// ---- store ---------------------------------------------------------------

QByteArray quoteIdentifier(QByteArrayView name)
{
    // Names cannot be bound as parameters, so they are spliced into the SQL text, and quoting
    // keeps spaces and keywords in them literal. A quote inside is doubled: a"b becomes "a""b".
    QByteArray out("\"");
    for (char c : name) {
        if (c == '"')
            out += "\"\"";
        else
            out += c;
    }
    out += '"';
    return out;
}

namespace {
// Goes into the SQL unquoted, so it must stay a plain identifier. It is also what migrate() looks
// for in an existing table: with another name here, stores already on disk would be refused as
// Unreadable.
constexpr const char *kPrimaryKey = "_pk";
constexpr const char *kMetadataTable = "_velmora_metadata";

// Uuid, Text and Date columns accept NULL, since that is how their missing values are stored; the
// plain numbers have no missing state.
QByteArray columnType(AttributeType type)
{
    switch (type) {
    case AttributeType::Uuid:
        return "BLOB";
    case AttributeType::Text:
        return "TEXT";
    case AttributeType::Date:
        return "INTEGER";
    // The default is required, not just handy: SQLite refuses to add a NOT NULL column to an
    // existing table without a non-null default, and migrate() adds columns that way.
    case AttributeType::Double:
        return "REAL NOT NULL DEFAULT 0";
    case AttributeType::Boolean:
    case AttributeType::Int16:
    case AttributeType::Int32:
        return "INTEGER NOT NULL DEFAULT 0";
    }
    return "BLOB";
}

// Finalizes its statement on every way out of a scope. A failed prepare leaves the pointer null,
// which sqlite3_finalize() accepts.
struct Stmt
{
    sqlite3_stmt *s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// SQLite keeps just the message of the latest call on the connection, so read it before running
// anything else, a ROLLBACK included.
QString errorText(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}
} // namespace

// The prepared statements of one entity, kept for the life of the store. A null member means that
// it could not be prepared or, for update, that the entity has no columns.
struct SqliteStore::Statements
{
    sqlite3_stmt *insert = nullptr;
    sqlite3_stmt *update = nullptr;
    sqlite3_stmt *remove = nullptr;
    ~Statements()
    {
        sqlite3_finalize(insert);
        sqlite3_finalize(update);
        sqlite3_finalize(remove);
    }
};

SqliteStore::SqliteStore(const ObjectModel &model, const Options &options, sqlite3 *db)
    : m_model(model)
    , m_options(options)
    , m_db(db)
{
    // One empty slot per entity, found by EntityDescription::index and filled by statements() on
    // first use.
    m_statements.resize(model.entities().size());
}

SqliteStore::~SqliteStore()
{
    // Statements go before the connection: sqlite3_close_v2() with statements still alive only
    // postpones the close, and the file would stay open until the last one is finalized.
    m_statements.clear();
    sqlite3_close_v2(m_db);
}

SqliteStore::Status SqliteStore::classify(int code)
{
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY. This way both kinds of code sort alike.
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return Status::Opened;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT:
        return Status::Unreadable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Status::Locked;
    case SQLITE_READONLY:
        return Status::ReadOnly;
    // Covers what says nothing about the file's content, such as a full disk or an I/O error, so
    // these are not taken for a damaged store.
    default:
        return Status::Failed;
    }
}

QString SqliteStore::lastError() const
{
    return errorText(m_db);
}

// On any status but Opened the result carries no store, and the connection is closed by the time
// this returns.
SqliteStore::OpenResult SqliteStore::open(const ObjectModel &model, const Options &options)
{
    OpenResult result;
    sqlite3 *db = nullptr;
    const QByteArray path = options.inMemory ? QByteArray(":memory:") : options.path.toUtf8();
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own lock, so two threads must not use one
    // store at the same time.
    const int rc = sqlite3_open_v2(path.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        result.status = classify(rc);
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. Without one, for lack of memory, only the code can be put into words.
        result.error = db ? errorText(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return result;
    }
    // SQLite quietly falls back to reading a file it may not write, and a
    // store already at this version writes nothing at open, so nothing else
    // would notice before the user's first change failed to save.
    if (!options.inMemory && sqlite3_db_readonly(db, "main") == 1) {
        result.status = Status::ReadOnly;
        result.error = QStringLiteral("the file can be read but not written");
        sqlite3_close_v2(db);
        return result;
    }
    // From here the store owns the connection, so the failure return below closes it through the
    // destructor.
    std::unique_ptr<SqliteStore> store(new SqliteStore(model, options, db));
    sqlite3_extended_result_codes(db, 0);
    // Set before migrate(), whose first statements may already meet another connection's lock;
    // they then wait this long before the result is Locked.
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    Status status = Status::Opened;
    if (!store->migrate(&status, &result.error)) {
        result.status = status;
        if (status == Status::Unreadable) {
            // Leave a damaged store's journal where it is, so that it moves
            // aside together with the file it belongs to.
            int unused = 0;
            // This must happen while the store still exists, since the checkpoint it turns off
            // would run during the close in the destructor.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &unused);
        }
        return result;
    }
    // Once the records are in memory this connection reads only the few
    // pages a save or a lookup walks; its whole-table passes (sums asked
    // before the records are read) outgrow any cache of a large store and
    // go back to the file each time anyway. SQLite's default would keep
    // 2 MiB of pages from the last such pass for the window's life. A store
    // in memory has no file behind its pages, so it keeps them all.
    if (!options.inMemory)
        sqlite3_exec(db, "PRAGMA cache_size=-256", nullptr, nullptr, nullptr);
    result.status = Status::Opened;
    result.store = std::move(store);
    return result;
}

// Brings the file to the model's shape. The checks that can refuse a store come first, then the
// settings that cannot change inside a transaction, then all table changes in one transaction, so
// a failure leaves the old tables whole.
bool SqliteStore::migrate(Status *status, QString *error)
{
    auto fail = [&](int rc, const QString &why = {}) {
        *status = classify(rc);
        // A statement that ends without the expected row gives SQLITE_DONE, which classify()
        // counts as success; a failure must not be reported as Opened.
        if (*status == Status::Opened)
            *status = Status::Failed;
        *error = why.isEmpty() ? errorText(m_db) : why;
        return false;
    };
    auto exec = [&](const QByteArray &sql) { return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr); };

    // The first read of the file: a file that is not a database fails here.
    int version = 0;
    {
        // The inner block finalizes this statement at once. Left open on its row it would count as
        // an active read, and SQLite refuses the switch to WAL during one.
        Stmt st;
        int rc = sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &st.s, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st.s);
        if (rc != SQLITE_ROW)
            return fail(rc);
        version = sqlite3_column_int(st.s, 0);
    }
    // Runs before anything is written, so a file cut short is reported as it was found. A store in
    // memory has no file size to compare.
    if (!m_options.inMemory) {
        QString why;
        if (!sizeMatchesPageCount(&why)) {
            *status = Status::Unreadable;
            *error = why;
            return false;
        }
    }
    // Refused before the journal mode or a table is touched, so the program that wrote the newer
    // store finds it unchanged.
    if (version > m_model.version()) {
        *status = Status::Unreadable;
        *error = QStringLiteral("the store was written by a newer version (%1, this one reads up to %2)")
                     .arg(version)
                     .arg(m_model.version());
        return false;
    }
    if (!m_options.inMemory) {
        Stmt st;
        int rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &st.s, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st.s);
        if (rc != SQLITE_ROW)
            return fail(rc);
    }
    // SQLite ignores a change of foreign_keys inside a transaction, so this has to precede BEGIN.
    // The setting belongs to the connection and is needed at each open; without it ON DELETE SET
    // NULL would do nothing.
    int rc = exec("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    if (rc != SQLITE_OK)
        return fail(rc);

    // Takes the write lock at the start, so a busy store fails here and not halfway through the
    // table changes.
    rc = exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return fail(rc);
    auto abort = [&](int code, const QString &why = {}) {
        // The message is taken before the ROLLBACK, which would replace it.
        const bool r = fail(code, why);
        exec("ROLLBACK");
        return r;
    };

    for (const EntityDescription *e : m_model.entities()) {
        const QByteArray table = quoteIdentifier(e->name);
        QHash<QByteArray, bool> existing; // column -> is primary key
        {
            Stmt st;
            rc = sqlite3_prepare_v2(m_db, ("PRAGMA table_info(" + table + ")").constData(), -1, &st.s, nullptr);
            if (rc != SQLITE_OK)
                return abort(rc);
            while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
                const QByteArray col(reinterpret_cast<const char *>(sqlite3_column_text(st.s, 1)));
                // Fields 1 and 5 of a table_info row are the column's name and its place in the
                // primary key, where 0 means it is not part of the key.
                existing.insert(col, sqlite3_column_int(st.s, 5) != 0);
            }
            if (rc != SQLITE_DONE)
                return abort(rc);
        }
        QList<QByteArray> columns;
        for (const AttributeDescription &a : e->attributes)
            columns.append(quoteIdentifier(a.name) + ' ' + columnType(a.type));
        // The target table may not exist yet: SQLite resolves REFERENCES when rows change, so
        // entities can be created in any order and may refer to each other.
        for (int r : e->columnRelationships) {
            const RelationshipDescription &rel = e->relationships[size_t(r)];
            columns.append(quoteIdentifier(rel.name) + " INTEGER REFERENCES "
                           + quoteIdentifier(rel.targetName) + '(' + kPrimaryKey + ") ON DELETE SET NULL");
        }
        // table_info of an unknown table succeeds with no rows, so an empty map means the table
        // has yet to be created.
        if (existing.isEmpty()) {
            QByteArray sql = "CREATE TABLE " + table + " (" + kPrimaryKey + " INTEGER PRIMARY KEY";
            for (const QByteArray &c : columns)
                sql += ", " + c;
            sql += ')';
            rc = exec(sql);
            if (rc != SQLITE_OK)
                return abort(rc);
        } else {
            // The code passed here is chosen for its class: classify() turns SQLITE_NOTADB into
            // Unreadable, although SQLite itself reported no error.
            if (!existing.value(kPrimaryKey, false))
                return abort(SQLITE_NOTADB,
                             QStringLiteral("table %1 has a shape this version cannot use")
                                 .arg(QString::fromUtf8(e->name)));
            int i = 0;
            // Columns are matched by name alone. One the model no longer mentions stays in the
            // table with its data, and an existing one keeps its declared type.
            auto addMissing = [&](const QByteArray &name, const QByteArray &definition) {
                if (existing.contains(name))
                    return SQLITE_OK;
                return exec("ALTER TABLE " + table + " ADD COLUMN " + definition);
            };
            // i runs through both loops without a reset, because columns was filled in this same
            // order, attributes and then to-one relationships. Changing one order without the
            // other would pair names with the wrong definitions.
            for (const AttributeDescription &a : e->attributes) {
                rc = addMissing(a.name, columns[i++]);
                if (rc != SQLITE_OK)
                    return abort(rc);
            }
            for (int r : e->columnRelationships) {
                rc = addMissing(e->relationships[size_t(r)].name, columns[i++]);
                if (rc != SQLITE_OK)
                    return abort(rc);
            }
        }
        // Deleting a parent row looks its children up by these columns.
        for (int r : e->columnRelationships) {
            const QByteArray &rel = e->relationships[size_t(r)].name;
            rc = exec("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(e->name + '_' + rel) + " ON " + table
                      + '(' + quoteIdentifier(rel) + ')');
            if (rc != SQLITE_OK)
                return abort(rc);
        }
    }
    rc = exec(QByteArray("CREATE TABLE IF NOT EXISTS ") + kMetadataTable
              + " (key TEXT PRIMARY KEY, value TEXT)");
    if (rc != SQLITE_OK)
        return abort(rc);
    // A store already at this version is left unwritten, so opening one
    // costs no sync and leaves a damaged store's journal as it found it.
    if (version != m_model.version()) {
        rc = exec("PRAGMA user_version=" + QByteArray::number(m_model.version()));
        if (rc != SQLITE_OK)
            return abort(rc);
    }
    rc = exec("COMMIT");
    if (rc != SQLITE_OK)
        return abort(rc);
    // A store written before an index existed gains it here, once: the first
    // open pays for reading the table, later ones find it and write nothing.
    // An index only spares reading, so a store that cannot be given one (a
    // full disk) still opens, and the queries read the table instead.
    for (const EntityDescription *e : m_model.entities())
        for (const IndexDescription &index : e->indexes)
            exec("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(index.name) + " ON " + quoteIdentifier(e->name) + '('
                 + index.key + ')' + (index.where.isEmpty() ? QByteArray() : " WHERE " + index.where));
    return true;
}

// Compares the file's real length with what SQLite believes it holds. False means damage, with the
// reason in why.
bool SqliteStore::sizeMatchesPageCount(QString *why)
{
    auto pragma = [this](const char *sql) -> qint64 {
        Stmt st;
        // A failed query gives -1, which the range test below catches for both values.
        if (sqlite3_prepare_v2(m_db, sql, -1, &st.s, nullptr) != SQLITE_OK || sqlite3_step(st.s) != SQLITE_ROW)
            return -1;
        return sqlite3_column_int64(st.s, 0);
    };
    const qint64 pageSize = pragma("PRAGMA page_size");
    const qint64 pageCount = pragma("PRAGMA page_count");
    if (pageSize <= 0 || pageCount < 0)
        return true; // unreadable in another way; the reads that follow say how
    const qint64 size = QFileInfo(m_options.path).size();
    // SQLite rounds a partial last page up and reads the missing bytes as
    // zeros, so a file cut short inside its last page opens silently with
    // rows gone and a phantom of empty fields. A whole file is a whole number
    // of pages, and with no frames in the journal it holds every page.
    const QFileInfo wal(m_options.path + QStringLiteral("-wal"));
    // A write-ahead log starts with a 32-byte header, so one of that size or less holds no frames
    // and cannot account for pages missing from the main file.
    constexpr qint64 kWalHeaderBytes = 32;
    const bool journalHoldsPages = wal.exists() && wal.size() > kWalHeaderBytes;
    // With 4096-byte pages and a count of 10, the file should hold 40960 bytes. At 40000 it fails
    // the first test, as 3136 bytes are left over. At 36864 it is 9 whole pages and fails only if
    // the journal holds no frames, since the tenth may still be there.
    if (size % pageSize != 0 || (!journalHoldsPages && size < pageCount * pageSize)) {
        *why = QStringLiteral("the file is %1 bytes long, not the %2 pages of %3 bytes it should hold")
                   .arg(size)
                   .arg(pageCount)
                   .arg(pageSize);
        return false;
    }
    return true;
}

// Returns a message only when damage was found. No value means either a clean result or a check
// that could not be made, such as a file that would not open or was locked.
std::optional<QString> SqliteStore::quickCheck(const QString &path)
{
    sqlite3 *db = nullptr;
    // Set up before the open so that a handle from a failed open is closed too. The statement is
    // declared later and therefore finalized first.
    auto close = qScopeGuard([&db] { sqlite3_close_v2(db); });
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        return std::nullopt;
    // The check reads each page once or twice, one after another; a cache
    // the size of the default (2 MiB) would be memory filled and dropped at
    // close, and on a large store filling it costs more than reading again.
    sqlite3_exec(db, "PRAGMA cache_size=32", nullptr, nullptr, nullptr);
    Stmt st;
    // The argument 1 stops the check at the first problem, so the single row read below is either
    // "ok" or that problem.
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st.s, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st.s);
    if (rc == SQLITE_ROW) {
        const QString verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.s, 0)));
        if (verdict == u"ok")
            return std::nullopt;
        // SQLite's report spans lines; the store's messages are one line.
        return QStringLiteral("the store failed its quick check: ") + verdict.simplified();
    }
    // Damage bad enough to stop the check itself arrives as an error code and not as a row; a lock
    // or an I/O error is no verdict on the content.
    if (classify(rc) == Status::Unreadable)
        return QStringLiteral("the store failed its quick check: ") + errorText(db);
    return std::nullopt;
}

// Asks for the write lock right away, so a competing writer shows up here and not at the first
// row. SQLite does not nest transactions: a second begin() before commit() or rollback() fails.
bool SqliteStore::begin(QString *error)
{
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = errorText(m_db);
        return false;
    }
    return true;
}

// A failed commit can leave the transaction open, for instance when the store is busy, so the
// caller still has to call rollback().
bool SqliteStore::commit(QString *error)
{
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = errorText(m_db);
        return false;
    }
    return true;
}

void SqliteStore::rollback()
{
    // SQLite ends the transaction by itself after some errors, such as a full disk. Autocommit is
    // on again then, and a ROLLBACK would only fail, so this can be called after any failure.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Prepares an entity's statements once and keeps them. For columns a and b of table T the texts
// are INSERT INTO "T" ("a","b") VALUES (?,?) and UPDATE "T" SET "a"=?,"b"=? WHERE _pk=?, with the
// parameters in the order bindRecord() fills them.
SqliteStore::Statements &SqliteStore::statements(const EntityDescription &e)
{
    auto &slot = m_statements[size_t(e.index)];
    if (slot)
        return *slot;
    slot = std::make_unique<Statements>();
    const QByteArray table = quoteIdentifier(e.name);
    QList<QByteArray> names;
    for (const AttributeDescription &a : e.attributes)
        names.append(quoteIdentifier(a.name));
    for (int r : e.columnRelationships)
        names.append(quoteIdentifier(e.relationships[size_t(r)].name));
    QByteArray ins = "INSERT INTO " + table + " (";
    QByteArray vals;
    QByteArray upd = "UPDATE " + table + " SET ";
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i) {
            ins += ',';
            vals += ',';
            upd += ',';
        }
        ins += names[i];
        vals += '?';
        upd += names[i] + "=?";
    }
    // An empty column list is not valid SQL, so an entity without columns needs this form to get a
    // row at all.
    if (names.isEmpty())
        ins = "INSERT INTO " + table + " DEFAULT VALUES";
    else
        ins += ") VALUES (" + vals + ')';
    upd += QByteArray(" WHERE ") + kPrimaryKey + "=?";
    const QByteArray del = "DELETE FROM " + table + " WHERE " + kPrimaryKey + "=?";
    // Results are not tested here: a statement that fails to prepare stays null, and stepOnce()
    // fails on it. The persistent flag tells SQLite that these are kept for long and reused often.
    sqlite3_prepare_v3(m_db, ins.constData(), -1, SQLITE_PREPARE_PERSISTENT, &slot->insert, nullptr);
    if (!names.isEmpty())
        sqlite3_prepare_v3(m_db, upd.constData(), -1, SQLITE_PREPARE_PERSISTENT, &slot->update, nullptr);
    sqlite3_prepare_v3(m_db, del.constData(), -1, SQLITE_PREPARE_PERSISTENT, &slot->remove, nullptr);
    return *slot;
}

namespace {
// Returns the first parameter number left free, which updateRow() uses for the row id: 3
// attributes and 2 foreign keys fill 1 to 5 and return 6. foreignKeys must hold one entry per
// columnRelationships entry, in that order.
int bindRecord(sqlite3_stmt *st, const Record &record, const std::vector<qint64> &foreignKeys)
{
    const EntityDescription &e = record.entity();
    int index = 1;
    for (const AttributeDescription &a : e.attributes)
        a.bind(record, st, index++);
    for (qint64 fk : foreignKeys) {
        // Row ids in use are positive, as Record::isSaved() also assumes, so 0 stands for no
        // target or one without a row yet and is stored as NULL.
        if (fk > 0)
            sqlite3_bind_int64(st, index++, fk);
        else
            sqlite3_bind_null(st, index++);
    }
    return index;
}

bool stepOnce(sqlite3 *db, sqlite3_stmt *st, QString *error)
{
    if (!st) {
        if (error)
            *error = errorText(db);
        return false;
    }
    const int rc = sqlite3_step(st);
    // Reset on failure as well, or the cached statement could not be bound again for the next row.
    // Bindings survive a reset, so they are cleared separately, which also frees the copied texts
    // and ids.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = errorText(db);
        return false;
    }
    return true;
}
} // namespace

// rowId is set only on success. It is read straight after the insert because SQLite remembers just
// the connection's latest one.
bool SqliteStore::insertRow(const Record &record, const std::vector<qint64> &foreignKeys, qint64 *rowId,
                            QString *error)
{
    Statements &s = statements(record.entity());
    if (s.insert)
        bindRecord(s.insert, record, foreignKeys);
    if (!stepOnce(m_db, s.insert, error))
        return false;
    *rowId = sqlite3_last_insert_rowid(m_db);
    return true;
}

// True means the statement ran, not that a row matched: an unknown rowId changes nothing and still
// succeeds.
bool SqliteStore::updateRow(const Record &record, qint64 rowId, const std::vector<qint64> &foreignKeys,
                            QString *error)
{
    Statements &s = statements(record.entity());
    if (!s.update)
        return true; // an entity without columns has nothing to update
    const int index = bindRecord(s.update, record, foreignKeys);
    sqlite3_bind_int64(s.update, index, rowId);
    return stepOnce(m_db, s.update, error);
}

// Rows that refer to the deleted one stay, with their reference set to NULL by the foreign key.
// Cascading deletes are up to the caller.
bool SqliteStore::deleteRow(const EntityDescription &entity, qint64 rowId, QString *error)
{
    Statements &s = statements(entity);
    if (s.remove)
        sqlite3_bind_int64(s.remove, 1, rowId);
    return stepOnce(m_db, s.remove, error);
}

// Runs inside the caller's transaction if one is open, otherwise as its own. Unlike the overload
// below, it does not look for owned rows.
bool SqliteStore::deleteAll(const EntityDescription &entity, QString *error)
{
    const QByteArray sql = "DELETE FROM " + quoteIdentifier(entity.name);
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = errorText(m_db);
        return false;
    }
    return true;
}

// Expects parents before children in the list and runs in its own transaction, so it must not be
// called between begin() and commit(). If A and B are listed and A owns C through C's column p,
// the order is: C where p is not NULL, then B, then A.
bool SqliteStore::deleteAll(const std::vector<const EntityDescription *> &entities, QString *error)
{
    QList<QByteArray> statements;
    for (const EntityDescription *entity : entities) {
        // Owned rows go first: the owners' removal would only clear their
        // reference and leave them behind.
        for (const RelationshipDescription &rel : entity->relationships) {
            // Without an inverse there is no column to tell owned rows from others, so such a
            // relationship is passed over.
            if (!rel.toMany || rel.deleteRule != DeleteRule::Cascade || rel.inverseName.isEmpty())
                continue;
            // Despite its name, this tells whether the entity holding the owned rows is itself
            // listed. If so, its table is emptied below anyway and needs no statement of its own.
            const bool ownerListed = std::any_of(entities.begin(), entities.end(), [&](const EntityDescription *e) {
                return e->name == rel.targetName;
            });
            if (!ownerListed)
                statements.append("DELETE FROM " + quoteIdentifier(rel.targetName) + " WHERE "
                                  + quoteIdentifier(rel.inverseName) + " IS NOT NULL");
        }
    }
    // Children before parents, so no reference is cleared on the way.
    for (auto it = entities.rbegin(); it != entities.rend(); ++it)
        statements.append("DELETE FROM " + quoteIdentifier((*it)->name));
    if (!begin(error))
        return false;
    for (const QByteArray &sql : statements) {
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            // Copied before rollback(), whose own statement would replace the message.
            if (error)
                *error = errorText(m_db);
            rollback();
            return false;
        }
    }
    if (!commit(error)) {
        rollback();
        return false;
    }
    return true;
}

// No value covers both an unknown key and a failed query; lastError() is the place to look for the
// latter.
std::optional<QString> SqliteStore::metadata(const QString &key) const
{
    Stmt st;
    const QByteArray sql = QByteArray("SELECT value FROM ") + kMetadataTable + " WHERE key=?";
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st.s, nullptr) != SQLITE_OK)
        return std::nullopt;
    const QByteArray k = key.toUtf8();
    sqlite3_bind_text(st.s, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.s) != SQLITE_ROW)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.s, 0)),
                             sqlite3_column_bytes(st.s, 0));
}

bool SqliteStore::setMetadata(const QString &key, const QString &value, QString *error)
{
    Stmt st;
    // Replacing works because key is the table's primary key: a second write of the same key takes
    // the place of the first instead of adding a row.
    const QByteArray sql = QByteArray("INSERT OR REPLACE INTO ") + kMetadataTable + " (key, value) VALUES (?, ?)";
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st.s, nullptr) != SQLITE_OK) {
        if (error)
            *error = errorText(m_db);
        return false;
    }
    const QByteArray k = key.toUtf8();
    const QByteArray v = value.toUtf8();
    // Parameters count from 1, while the result columns read in metadata() count from 0.
    sqlite3_bind_text(st.s, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.s, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.s) != SQLITE_DONE) {
        if (error)
            *error = errorText(m_db);
        return false;
    }
    return true;
}
