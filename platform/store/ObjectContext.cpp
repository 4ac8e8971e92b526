#include "platform/store/ObjectContext.h"

#include "platform/Clock.h"
#include "platform/store/StringInterner.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <sqlite3.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QScopeGuard>

#include <atomic>
#include <cstdio>
#include <future>
#include <limits>
#include <optional>
#include <thread>

namespace {
quint32 g_nextObjectId = 0;
}

// ---- Record --------------------------------------------------------------

Record::Record() = default;
Record::~Record() = default;

void Record::attributeDidChange()
{
    m_context->markUpdated(this);
}

void Record::writeRelationship(int relationshipIndex, Record *target)
{
    if (!canChange())
        return;
    if (target && target->m_context != m_context)
        return; // records of two contexts never point at each other
    m_context->setToOne(this, relationshipIndex, target);
}

bool ObjectChanges::touches(const EntityDescription &entity) const
{
    for (const QList<Record *> *list : {&inserted, &updated, &deleted})
        for (Record *r : *list)
            if (&r->entity() == &entity)
                return true;
    return false;
}

// ---- ObjectContext -------------------------------------------------------

ObjectContext::ObjectContext(std::unique_ptr<SqliteStore> store, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_interner(std::make_unique<StringInterner>())
{
    qRegisterMetaType<ObjectChanges>();
    load(LoadCheck::QuickCheck);
}

namespace {

struct PendingLink
{
    Record *source;
    int relationship;
    qint64 targetRowId;
};

} // namespace

// One range of one entity's rows (by row id, inclusive), read on one
// connection: what the loader reads, and what it found there.
struct ObjectContext::LoadSlice
{
    const EntityDescription *entity = nullptr;
    qint64 first = std::numeric_limits<qint64>::min();
    qint64 last = std::numeric_limits<qint64>::max();
    std::vector<Record *> records;
    std::vector<PendingLink> links;
};

namespace {

QByteArray selectSql(const EntityDescription &e)
{
    QByteArray sql = "SELECT _pk";
    for (const AttributeDescription &a : e.attributes)
        sql += ',' + quoteIdentifier(a.name);
    for (int r : e.columnRelationships)
        sql += ',' + quoteIdentifier(e.relationships[size_t(r)].name);
    sql += " FROM " + quoteIdentifier(e.name) + " WHERE _pk BETWEEN ?1 AND ?2 ORDER BY _pk";
    return sql;
}

// Over the loader's slices, which are private to the context.
template<class Slices>
void deleteRecords(Slices &slices)
{
    for (auto &slice : slices) {
        for (Record *r : slice.records)
            delete r;
        slice.records.clear();
        slice.links.clear();
    }
}

// A store with fewer rows than this is read on one connection: threads would
// cost more than they save.
constexpr qint64 kParallelRows = 20000;
// Rows (by row id span) one slice of a large entity covers.
constexpr qint64 kSliceRows = 16384;
constexpr unsigned kMaxReaders = 4;
// Pages a reader's connection caches. Each reads its rows once, in row id
// order, so a larger cache would only be memory filled and dropped at close.
constexpr int kReaderCachePages = 32;

// How much less the reading ahead asks of the scheduler than the window.
constexpr int kReadAheadNice = 10;

} // namespace

unsigned usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return unsigned(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// Changes with every commit to the store: PRAGMA data_version sees the
// commits of other connections (and brings this one up to date with them),
// the file control this connection's own as well.
std::optional<std::pair<qint64, unsigned>> storeVersion(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    const bool ok = sqlite3_step(st) == SQLITE_ROW;
    const qint64 others = ok ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    unsigned own = 0;
    if (!ok || sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &own) != SQLITE_OK)
        return std::nullopt;
    return std::pair{others, own};
}

} // namespace

// A reading of the groups that wait for their first use, on other threads.
struct ObjectContext::ReadAhead
{
    quint64 serial = 0;
    std::vector<int> entities; // what is read, by entity index
    std::vector<LoadSlice> slices;
    std::vector<ReadAheadIndex> indexes;
    std::vector<std::shared_ptr<void>> built; // one per index, by the thread
    std::vector<quint64> generations; // one per index, at the start
    std::pair<qint64, unsigned> version;
    std::atomic<bool> cancelled{false};
    bool read = false; // by the thread, when every slice was read
    std::thread thread;
};

ObjectContext::~ObjectContext()
{
    dropReadAhead();
    for (auto &list : m_objects)
        for (Record *r : list)
            delete r;
}

// Reads one slice's rows into new records on the given connection; the
// records are not yet the context's (no object id, not listed).
int ObjectContext::readSlice(sqlite3 *db, LoadSlice &slice, StringInterner *interner)
{
    const EntityDescription &e = *slice.entity;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, selectSql(e).constData(), -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_bind_int64(st, 1, slice.first);
    sqlite3_bind_int64(st, 2, slice.last);
    const int nattrs = int(e.attributes.size());
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Record *r = e.create();
        r->m_context = this;
        r->m_rowId = sqlite3_column_int64(st, 0);
        for (int i = 0; i < nattrs; ++i) {
            const AttributeDescription &a = e.attributes[size_t(i)];
            a.read(*r, st, i + 1, a.interned ? interner : nullptr);
        }
        int col = nattrs + 1;
        for (int rel : e.columnRelationships) {
            if (sqlite3_column_type(st, col) != SQLITE_NULL)
                slice.links.push_back({r, rel, sqlite3_column_int64(st, col)});
            ++col;
        }
        slice.records.push_back(r);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Splits each entity's rows into slices of row ids, for several readers to
// share. Rows counts the row ids spanned. False when the store could not say.
bool ObjectContext::planSlices(const std::vector<LoadSlice> &wholes, std::vector<LoadSlice> &planned, qint64 *rows)
{
    sqlite3 *db = m_store->handle();
    qint64 total = 0;
    for (const LoadSlice &whole : wholes) {
        sqlite3_stmt *st = nullptr;
        // Each bound on its own: asked together, the store reads every row
        // of the table to find them, asked apart it looks up either end.
        const QByteArray table = quoteIdentifier(whole.entity->name);
        const QByteArray sql = "SELECT (SELECT min(_pk) FROM " + table + "), (SELECT max(_pk) FROM " + table + ')';
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            return false;
        const bool ok = sqlite3_step(st) == SQLITE_ROW;
        const bool empty = !ok || sqlite3_column_type(st, 0) == SQLITE_NULL;
        const qint64 low = empty ? 0 : sqlite3_column_int64(st, 0);
        const qint64 high = empty ? 0 : sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        if (!ok)
            return false;
        if (empty)
            continue;
        const qint64 span = high - low; // row ids are positive, so this cannot overflow
        total += span + 1;
        for (qint64 from = low;; from += kSliceRows) {
            const qint64 last = high - from < kSliceRows ? high : from + kSliceRows - 1;
            LoadSlice &slice = planned.emplace_back();
            slice.entity = whole.entity;
            slice.first = from;
            slice.last = last;
            if (last == high)
                break;
        }
    }
    *rows = total;
    return true;
}

// Reads the planned slices on their own read-only connections, the calling
// thread being one of the readers. A reader stops early when cancelled is
// set. False (the slices then hold nothing) when any reading failed or was
// cancelled.
bool ObjectContext::readPlanned(const QByteArray &path, std::vector<LoadSlice> &planned, unsigned readers,
                                const std::atomic<bool> *cancelled)
{
    static const QByteArray kReaderCacheSql = "PRAGMA cache_size=" + QByteArray::number(kReaderCachePages);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto stop = [&] { return failed || (cancelled && *cancelled); };
    auto work = [&] {
        sqlite3 *reader = nullptr;
        if (sqlite3_open_v2(path.constData(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
                != SQLITE_OK
            || sqlite3_exec(reader, kReaderCacheSql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
            || sqlite3_exec(reader, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            failed = true;
        }
        StringInterner interner;
        for (size_t i; !stop() && (i = next++) < planned.size();)
            if (readSlice(reader, planned[i], &interner) != SQLITE_OK)
                failed = true;
        if (reader)
            sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(reader);
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < readers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    if (stop()) {
        deleteRecords(planned);
        return false;
    }
    return true;
}

// A long-time user's store holds hundreds of thousands of rows, and reading
// them is most of opening it. Large stores are read on read-only connections
// of their own, a few at once where there are cores for them, each taking
// slices of row ids; the context's own connection holds the write lock
// meanwhile, so every reader sees the same committed state. Even one such
// reader spares the context's connection a page cache filled with every
// row's pages. Any trouble leaves the reading to the one connection, which
// then also tells what went wrong. False when nothing was read here.
bool ObjectContext::readOnReaderConnections(std::vector<LoadSlice> &slices, unsigned readers)
{
    const SqliteStore::Options &options = m_store->options();
    if (options.inMemory || readers < 1)
        return false;
    sqlite3 *db = m_store->handle();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    auto release = qScopeGuard([db] { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); });

    std::vector<LoadSlice> planned;
    qint64 total = 0;
    if (!planSlices(slices, planned, &total) || total < kParallelRows)
        return false;
    if (!readPlanned(options.path.toUtf8(), planned, readers, nullptr))
        return false;
    slices = std::move(planned);
    return true;
}

// Reads the slices' rows, on up to the given number of connections when
// there are many. Returns SQLITE_OK, or the error that stopped the reading
// (the slices then hold nothing).
int ObjectContext::readSlices(std::vector<LoadSlice> &slices, unsigned readers)
{
    if (readOnReaderConnections(slices, readers))
        return SQLITE_OK;
    int rc = SQLITE_OK;
    for (LoadSlice &slice : slices)
        if ((rc = readSlice(m_store->handle(), slice, m_interner.get())) != SQLITE_OK)
            break;
    if (rc != SQLITE_OK)
        deleteRecords(slices);
    return rc;
}

void ObjectContext::load(LoadCheck check)
{
    const auto &entities = model().entities();
    m_objects.assign(entities.size(), {});
    m_generations.assign(entities.size(), 0);
    restartJournals();
    m_loaded.assign(entities.size(), 1);
    sqlite3 *db = m_store->handle();
    const auto keepJournal = [db] {
        // Keep the journal of a damaged store as it is, so it moves aside
        // with the file rather than being folded into it on close.
        int unused = 0;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &unused);
    };

    // Damage the rows we read never touch (an index, a free page, a table
    // read only on first use) is found by the quick check, which reads every
    // page on its own connection while the rows are read here; it costs a
    // core, not the wait.
    std::future<std::optional<QString>> damage;
    if (check == LoadCheck::QuickCheck && !m_store->options().inMemory)
        damage = std::async(std::launch::async, &SqliteStore::quickCheck, m_store->options().path);
    // The check keeps a core busy until it is done, and the store is opened
    // while the window's thread builds the window: readers beyond the cores
    // left would only take turns with both, and each costs a connection and
    // its memory. A reset or a first use has the waiting caller's core too.
    const unsigned cores = usableCores();
    unsigned readers = damage.valid() ? (cores > 2 ? cores - 2 : 1) : cores;
    readers = std::min(readers, kMaxReaders);

    std::vector<LoadSlice> slices;
    for (const EntityDescription *e : entities) {
        if (model().loadsOnFirstUse(e->index))
            m_loaded[size_t(e->index)] = 0;
        else
            slices.emplace_back().entity = e;
    }
    if (const int rc = readSlices(slices, readers); rc != SQLITE_OK) {
        m_loadStatus = SqliteStore::classify(rc);
        if (m_loadStatus == SqliteStore::Status::Opened)
            m_loadStatus = SqliteStore::Status::Failed;
        m_loadError = QString::fromUtf8(sqlite3_errmsg(db));
        if (m_loadStatus == SqliteStore::Status::Unreadable)
            keepJournal();
        return; // the future's destructor waits for the check
    }
    if (damage.valid()) {
        if (std::optional<QString> found = damage.get()) {
            m_loadStatus = SqliteStore::Status::Unreadable;
            m_loadError = *found;
            keepJournal();
            deleteRecords(slices);
            return;
        }
    }
    m_loadStatus = SqliteStore::Status::Opened;
    m_loadError.clear();
    adoptSlices(slices);
}

void ObjectContext::loadGroup(int entityIndex)
{
    if (m_readAhead) {
        finishReadingAhead();
        if (m_loaded[size_t(entityIndex)])
            return;
    }
    const std::vector<int> &group = model().firstUseGroup(entityIndex);
    std::vector<LoadSlice> slices;
    for (int i : group) {
        m_loaded[size_t(i)] = 1;
        slices.emplace_back().entity = model().entities()[size_t(i)];
    }
    if (const int rc = readSlices(slices, std::min(kMaxReaders, usableCores())); rc != SQLITE_OK) {
        // The store passed its checks when it opened, so this is a passing
        // trouble (the disk, the memory). The entities read as empty until
        // the next start; nothing is written over what the store holds, as
        // a save only writes what was changed here.
        std::printf("Store load error: %s (%s)\n", model().entities()[size_t(entityIndex)]->name.constData(),
                    sqlite3_errmsg(m_store->handle()));
        std::fflush(stdout);
        return;
    }
    adoptSlices(slices);
}

void ObjectContext::readAhead(std::vector<ReadAheadIndex> indexes)
{
    const SqliteStore::Options &options = m_store->options();
    if (m_readAhead || options.inMemory || m_loadStatus != SqliteStore::Status::Opened)
        return;
    auto ahead = std::make_unique<ReadAhead>();
    std::vector<LoadSlice> wholes;
    for (const EntityDescription *e : model().entities()) {
        if (m_loaded[size_t(e->index)])
            continue;
        ahead->entities.push_back(e->index);
        wholes.emplace_back().entity = e;
    }
    if (wholes.empty())
        return;
    // The version first: a commit after it, even one the plan below
    // already sees, then drops what is read.
    const auto version = storeVersion(m_store->handle());
    qint64 rows = 0;
    if (!version || !planSlices(wholes, ahead->slices, &rows))
        return;
    ahead->version = *version;
    for (ReadAheadIndex &index : indexes) {
        if (!index.entity || !index.build || m_loaded[size_t(index.entity->index)])
            continue;
        ahead->generations.push_back(generation(*index.entity));
        ahead->indexes.push_back(std::move(index));
    }
    ahead->built.resize(ahead->indexes.size());
    static quint64 serials = 0;
    ahead->serial = ++serials;

    // One core stays with the window: of the cores this process may run on,
    // which may be fewer than the machine has.
    const unsigned cores = usableCores();
    const unsigned readers = rows < kParallelRows ? 1 : std::clamp(cores, 2u, kMaxReaders) - 1;
    ReadAhead *raw = ahead.get();
    raw->thread = std::thread([this, raw, readers, path = options.path.toUtf8()] {
        // Background work: where cores are few, the window's threads go first
        // (the readers this thread starts inherit it).
        setpriority(PRIO_PROCESS, id_t(gettid()), kReadAheadNice);
        if (readPlanned(path, raw->slices, readers, &raw->cancelled)) {
            for (size_t i = 0; i < raw->indexes.size() && !raw->cancelled; ++i) {
                std::vector<Record *> records;
                for (const LoadSlice &slice : raw->slices)
                    if (slice.entity == raw->indexes[i].entity)
                        records.insert(records.end(), slice.records.begin(), slice.records.end());
                raw->built[i] = raw->indexes[i].build(records, raw->generations[i]);
            }
            raw->read = true;
        }
        QMetaObject::invokeMethod(
            this,
            [this, serial = raw->serial] {
                if (m_readAhead && m_readAhead->serial == serial)
                    finishReadingAhead();
            },
            Qt::QueuedConnection);
    });
    m_readAhead = std::move(ahead);
}

void ObjectContext::finishReadingAhead()
{
    if (!m_readAhead)
        return;
    const std::unique_ptr<ReadAhead> ahead = std::move(m_readAhead);
    ahead->thread.join();
    // A reset drops the reading before it forgets the records, and a batch
    // delete commits first, so the version covers both.
    bool current = ahead->read && !ahead->cancelled && storeVersion(m_store->handle()) == ahead->version;
    for (int e : ahead->entities)
        current = current && !m_loaded[size_t(e)];
    for (size_t i = 0; i < ahead->indexes.size(); ++i)
        current = current && generation(*ahead->indexes[i].entity) == ahead->generations[i];
    if (!current) {
        deleteRecords(ahead->slices);
        return;
    }
    for (int e : ahead->entities)
        m_loaded[size_t(e)] = 1;
    adoptSlices(ahead->slices);
    for (size_t i = 0; i < ahead->indexes.size(); ++i) {
        if (!ahead->built[i])
            continue;
        m_caches[ahead->indexes[i].cacheKey] = std::move(ahead->built[i]);
    }
}

void ObjectContext::dropReadAhead()
{
    if (!m_readAhead)
        return;
    m_readAhead->cancelled = true;
    finishReadingAhead(); // cancelled, so it only frees what was read
}

// Lists and numbers the records that were read, and links them.
void ObjectContext::adoptSlices(std::vector<LoadSlice> &slices)
{
    const auto &entities = model().entities();
    // Slices are in entity order and, within an entity, in row id order, so
    // records are listed and numbered as one reader would have done.
    std::vector<bool> isTarget(entities.size(), false);
    for (LoadSlice &slice : slices) {
        auto &objects = m_objects[size_t(slice.entity->index)];
        objects.reserve(objects.size() + slice.records.size());
        for (Record *r : slice.records) {
            r->m_objectId = ++g_nextObjectId;
            objects.push_back(r);
        }
        for (const PendingLink &l : slice.links)
            isTarget[size_t(slice.entity->relationships[size_t(l.relationship)].targetIndex)] = true;
    }

    std::vector<QHash<qint64, Record *>> byRowId(entities.size());
    for (size_t i = 0; i < entities.size(); ++i) {
        if (!isTarget[i])
            continue;
        byRowId[i].reserve(qsizetype(m_objects[i].size()));
        for (Record *r : m_objects[i])
            byRowId[i].insert(r->m_rowId, r);
    }
    for (const LoadSlice &slice : slices) {
        for (const PendingLink &l : slice.links) {
            const EntityDescription &e = l.source->entity();
            const RelationshipDescription &rel = e.relationships[size_t(l.relationship)];
            Record *target = byRowId[size_t(rel.targetIndex)].value(l.targetRowId);
            if (!target)
                continue;
            rel.setOne(*l.source, target);
            if (rel.inverseIndex >= 0) {
                const RelationshipDescription &inv = target->entity().relationships[size_t(rel.inverseIndex)];
                if (inv.toMany)
                    inv.many(*target).append(l.source);
                else
                    inv.setOne(*target, l.source);
            }
        }
    }
}

Record *ObjectContext::insertRecord(const EntityDescription &entity)
{
    Q_ASSERT(entity.index >= 0 && size_t(entity.index) < m_objects.size()
             && model().entities()[size_t(entity.index)] == &entity);
    // Read first, so a fetch lists the stored records before the new one.
    (void)objectsOf(entity);
    Record *r = entity.create();
    r->m_context = this;
    r->m_objectId = ++g_nextObjectId;
    r->m_state = Record::Inserted | Record::Announced;
    m_objects[size_t(entity.index)].push_back(r);
    m_inserted.push_back(r);
    bump(r);
    m_pending.inserted.append(r);
    scheduleAnnouncement();
    return r;
}

Record *ObjectContext::objectWithId(const EntityDescription &entity, quint64 objectId) const
{
    for (Record *r : objectsOf(entity))
        if (r->objectId() == objectId)
            return r->isDeleted() ? nullptr : r;
    return nullptr;
}

QList<Record *> ObjectContext::fetchAll(const EntityDescription &entity) const
{
    QList<Record *> out;
    for (Record *r : objectsOf(entity))
        if (!r->isDeleted())
            out.append(r);
    return out;
}

namespace {
// Enough for any edit a person makes between two queries; a bulk change
// beyond it costs the caches one rebuild, as any change did before.
constexpr size_t kJournalLength = 512;
} // namespace

void ObjectContext::bump(Record *record)
{
    const size_t index = size_t(record->entity().index);
    ++m_generations[index];
    ChangeJournal &journal = m_journals[index];
    const quint64 now = generation(record->entity());
    // A record's setters bump one after another; it is listed once for them.
    if (!journal.entries.empty() && journal.entries.back().second == record) {
        journal.entries.back().first = now;
        return;
    }
    if (journal.entries.size() >= kJournalLength) {
        journal.entries.clear();
        journal.since = now;
        return;
    }
    journal.entries.emplace_back(now, record);
}

void ObjectContext::restartJournals()
{
    const auto &entities = model().entities();
    m_journals.assign(entities.size(), {});
    for (const EntityDescription *e : entities)
        m_journals[size_t(e->index)].since = generation(*e);
}

bool ObjectContext::changedSince(const EntityDescription &entity, quint64 since, std::vector<Record *> &changed) const
{
    const ChangeJournal &journal = m_journals[size_t(entity.index)];
    if (since < journal.since || since > generation(entity))
        return false;
    for (auto it = journal.entries.rbegin(); it != journal.entries.rend() && it->first > since; ++it)
        changed.push_back(it->second);
    return true;
}

void ObjectContext::markUpdated(Record *r)
{
    bump(r);
    if (!(r->m_state & (Record::Inserted | Record::Updated))) {
        r->m_state |= Record::Updated;
        m_updated.push_back(r);
    }
    noteChanged(r);
}

void ObjectContext::noteChanged(Record *r)
{
    bump(r);
    if (r->m_state & (Record::Announced | Record::Deleted | Record::Detached))
        return;
    r->m_state |= Record::Announced;
    m_pending.updated.append(r);
    scheduleAnnouncement();
}

void ObjectContext::removeFromMany(Record *owner, int relationshipIndex, Record *member)
{
    const RelationshipDescription &rel = owner->entity().relationships[size_t(relationshipIndex)];
    if (rel.many(*owner).removeOne(member))
        noteChanged(owner);
}

void ObjectContext::setToOne(Record *source, int relationshipIndex, Record *target)
{
    const RelationshipDescription &rel = source->entity().relationships[size_t(relationshipIndex)];
    Q_ASSERT(!rel.toMany);
    Record *old = rel.one(*source);
    if (old == target)
        return;
    if (target && target->isDeleted())
        return;
    if (old && rel.inverseIndex >= 0) {
        const RelationshipDescription &inv = old->entity().relationships[size_t(rel.inverseIndex)];
        if (inv.toMany) {
            removeFromMany(old, rel.inverseIndex, source);
        } else if (inv.one(*old) == source) {
            inv.setOne(*old, nullptr);
            markUpdated(old);
        }
    }
    rel.setOne(*source, target);
    markUpdated(source);
    if (target && rel.inverseIndex >= 0) {
        const RelationshipDescription &inv = target->entity().relationships[size_t(rel.inverseIndex)];
        if (inv.toMany) {
            inv.many(*target).append(source);
            noteChanged(target);
        } else {
            if (Record *previous = inv.one(*target); previous && previous != source) {
                rel.setOne(*previous, nullptr);
                markUpdated(previous);
            }
            inv.setOne(*target, source);
            markUpdated(target);
        }
    }
}

void ObjectContext::deleteObject(Record *r)
{
    if (!r || r->m_context != this || r->isDeleted())
        return;
    // Take it out of this turn's announcements before flagging it; a record
    // inserted and deleted within one turn is never announced at all.
    if ((r->m_state & Record::Announced) && (r->m_state & Record::Inserted)) {
        m_pending.inserted.removeOne(r);
    } else {
        if (r->m_state & Record::Announced)
            m_pending.updated.removeOne(r);
        m_pending.deleted.append(r);
    }
    r->m_state = quint8((r->m_state & ~Record::Announced) | Record::Deleted);
    bump(r);
    if (!(r->m_state & Record::Inserted))
        m_deleted.push_back(r);

    const EntityDescription &e = r->entity();
    for (size_t i = 0; i < e.relationships.size(); ++i) {
        const RelationshipDescription &rel = e.relationships[i];
        if (!rel.toMany) {
            Record *target = rel.one(*r);
            if (!target)
                continue;
            if (rel.inverseIndex >= 0) {
                const RelationshipDescription &inv = target->entity().relationships[size_t(rel.inverseIndex)];
                if (inv.toMany) {
                    removeFromMany(target, rel.inverseIndex, r);
                } else if (inv.one(*target) == r) {
                    inv.setOne(*target, nullptr);
                    markUpdated(target);
                }
            }
            rel.setOne(*r, nullptr);
            continue;
        }
        const QList<Record *> members = rel.many(*r);
        rel.many(*r).clear();
        for (Record *m : members) {
            if (rel.deleteRule == DeleteRule::Cascade) {
                deleteObject(m);
            } else if (rel.inverseIndex >= 0) {
                const RelationshipDescription &inv = m->entity().relationships[size_t(rel.inverseIndex)];
                if (!inv.toMany && inv.one(*m) == r) {
                    inv.setOne(*m, nullptr);
                    markUpdated(m);
                }
            }
        }
    }
    scheduleAnnouncement();
}

bool ObjectContext::hasChanges() const
{
    if (!m_deleted.empty())
        return true;
    for (Record *r : m_inserted)
        if (!r->isDeleted())
            return true;
    for (Record *r : m_updated)
        if (!r->isDeleted())
            return true;
    return false;
}

std::vector<qint64> ObjectContext::foreignKeys(const Record &record, bool *unresolved) const
{
    const EntityDescription &e = record.entity();
    std::vector<qint64> keys;
    keys.reserve(e.columnRelationships.size());
    for (int i : e.columnRelationships) {
        Record *target = e.relationships[size_t(i)].one(record);
        if (target && target->m_rowId <= 0 && unresolved)
            *unresolved = true;
        keys.push_back(target ? target->m_rowId : 0);
    }
    return keys;
}

bool ObjectContext::save(QString *errorOut)
{
    if (!hasChanges())
        return true;
    QString error;
    std::vector<Record *> provisional;
    auto failed = [&]() {
        m_store->rollback();
        for (Record *r : provisional) {
            r->m_rowId = 0;
            r->m_provisionalRowId = false;
        }
        if (errorOut)
            *errorOut = error;
        emit saveFailed(error);
        return false;
    };

    if (!m_store->begin(&error))
        return failed();
    std::vector<Record *> fixups;
    for (Record *r : m_inserted) {
        if (r->isDeleted())
            continue;
        bool unresolved = false;
        const std::vector<qint64> keys = foreignKeys(*r, &unresolved);
        qint64 rowId = 0;
        if (!m_store->insertRow(*r, keys, &rowId, &error))
            return failed();
        r->m_rowId = rowId;
        r->m_provisionalRowId = true;
        provisional.push_back(r);
        if (unresolved)
            fixups.push_back(r);
    }
    for (Record *r : fixups)
        if (!m_store->updateRow(*r, r->m_rowId, foreignKeys(*r, nullptr), &error))
            return failed();
    for (Record *r : m_updated) {
        if (r->isDeleted())
            continue;
        if (!m_store->updateRow(*r, r->m_rowId, foreignKeys(*r, nullptr), &error))
            return failed();
    }
    for (Record *r : m_deleted)
        if (!m_store->deleteRow(r->entity(), r->m_rowId, &error))
            return failed();
    if (!m_failNextSave.isEmpty()) {
        error = m_failNextSave;
        m_failNextSave.clear();
        return failed();
    }
    if (!m_store->commit(&error))
        return failed();

    ObjectChanges saved;
    std::vector<bool> compact(m_objects.size(), false);
    for (Record *r : m_inserted) {
        r->m_state &= quint8(~Record::Inserted);
        r->m_provisionalRowId = false;
        if (r->isDeleted())
            compact[size_t(r->entity().index)] = true;
        else
            saved.inserted.append(r);
    }
    for (Record *r : m_updated) {
        r->m_state &= quint8(~Record::Updated);
        if (!r->isDeleted())
            saved.updated.append(r);
    }
    for (Record *r : m_deleted) {
        compact[size_t(r->entity().index)] = true;
        saved.deleted.append(r);
    }
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (!compact[i])
            continue;
        auto &list = m_objects[i];
        auto keep = std::stable_partition(list.begin(), list.end(), [](Record *r) { return !r->isDeleted(); });
        for (auto it = keep; it != list.end(); ++it)
            m_retired.emplace_back(*it);
        list.erase(keep, list.end());
    }
    if (errorOut)
        errorOut->clear();
    emit didSave(saved);
    emit saveSucceeded();
    return true;
}

void ObjectContext::detachAll()
{
    for (auto &list : m_objects) {
        for (Record *r : list) {
            r->m_state = quint8((r->m_state & ~Record::Announced) | Record::Detached);
            r->m_context = nullptr;
            m_retired.emplace_back(r);
        }
        list.clear();
    }
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
    m_pending = {};
    m_interner->clear();
    m_caches.clear();
    m_resetCount += quint64(1) << 40;
    restartJournals();
}

void ObjectContext::reset()
{
    dropReadAhead();
    detachAll();
    load(LoadCheck::None);
    emit didReset();
}

bool ObjectContext::batchDelete(QByteArrayView entityName, QString *error)
{
    const EntityDescription *e = model().entity(entityName);
    if (!e) {
        if (error)
            *error = QStringLiteral("no entity named %1").arg(QString::fromUtf8(entityName));
        return false;
    }
    if (!m_failBatchDelete.isEmpty() && m_failBatchDelete == entityName) {
        if (error)
            *error = QStringLiteral("simulated batch delete failure");
        return false;
    }
    return m_store->deleteAll(*e, error);
}

bool ObjectContext::batchDeleteAndReset(const QList<QByteArray> &entityNames, QString *error)
{
    std::vector<const EntityDescription *> entities;
    for (const QByteArray &name : entityNames) {
        const EntityDescription *e = model().entity(name);
        if (!e) {
            if (error)
                *error = QStringLiteral("no entity named %1").arg(QString::fromUtf8(name));
            return false;
        }
        if (!m_failBatchDelete.isEmpty() && m_failBatchDelete == name) {
            if (error)
                *error = QStringLiteral("simulated batch delete failure");
            return false;
        }
        entities.push_back(e);
    }
    // Forgetting the deleted records drops unsaved work, and some of it may
    // belong to records that stay.
    if (hasChanges() && !save(error))
        return false;
    if (!m_store->deleteAll(entities, error))
        return false;
    forgetDeleted(entities);
    emit didReset();
    return true;
}

void ObjectContext::forgetDeleted(const std::vector<const EntityDescription *> &entities)
{
    // The rows are gone from the store; the context drops the same records
    // in memory (what a reload would give) without reading every other
    // entity again.
    std::vector<bool> whole(m_objects.size(), false);
    for (const EntityDescription *e : entities)
        whole[size_t(e->index)] = true;
    auto detach = [this](Record *r) {
        r->m_state = quint8((r->m_state & ~Record::Announced) | Record::Detached);
        r->m_context = nullptr;
        m_retired.emplace_back(r);
    };
    // Rows owned through a cascading relationship went with their owners.
    for (const EntityDescription *e : entities) {
        for (const RelationshipDescription &rel : e->relationships) {
            if (!rel.toMany || rel.deleteRule != DeleteRule::Cascade || rel.targetIndex < 0
                || whole[size_t(rel.targetIndex)])
                continue;
            const EntityDescription &owned = *model().entities()[size_t(rel.targetIndex)];
            const RelationshipDescription &back = owned.relationships[size_t(rel.inverseIndex)];
            auto &list = m_objects[size_t(rel.targetIndex)];
            list.erase(std::remove_if(list.begin(), list.end(), [&](Record *r) {
                           if (!back.one(*r))
                               return false;
                           detach(r);
                           return true;
                       }),
                       list.end());
        }
    }
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (!whole[i])
            continue;
        for (Record *r : m_objects[i])
            detach(r);
        m_objects[i].clear();
    }
    // What stays no longer points at what went (the store cleared those
    // references too).
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const EntityDescription &e = *model().entities()[i];
        for (const RelationshipDescription &rel : e.relationships) {
            for (Record *r : m_objects[i]) {
                if (rel.toMany) {
                    rel.many(*r).removeIf([](Record *t) { return t->isDetached(); });
                } else if (Record *t = rel.one(*r); t && t->isDetached()) {
                    rel.setOne(*r, nullptr);
                }
            }
        }
    }
    auto live = [](Record *r) { return !r->isDetached(); };
    m_pending.inserted.removeIf([&](Record *r) { return !live(r); });
    m_pending.updated.removeIf([&](Record *r) { return !live(r); });
    m_pending.deleted.removeIf([&](Record *r) { return !live(r); });
    m_pendingUpdated.removeIf([&](Record *r) { return !live(r); });
    m_caches.clear();
    m_resetCount += quint64(1) << 40;
    restartJournals();
}

void ObjectContext::scheduleAnnouncement()
{
    if (m_announcementScheduled)
        return;
    m_announcementScheduled = true;
    QMetaObject::invokeMethod(this, &ObjectContext::processPendingChanges, Qt::QueuedConnection);
}

void ObjectContext::processPendingChanges()
{
    m_announcementScheduled = false;
    ObjectChanges changes;
    std::swap(changes, m_pending);
    for (Record *r : changes.inserted)
        r->m_state &= quint8(~Record::Announced);
    for (Record *r : changes.updated)
        r->m_state &= quint8(~Record::Announced);
    if (!changes.isEmpty())
        emit objectsDidChange(changes);
}

void ObjectContext::failNextSaveForTesting(const QString &message)
{
    m_failNextSave = message.isEmpty() ? QStringLiteral("simulated save failure") : message;
}

void ObjectContext::failBatchDeleteForTesting(const QByteArray &entityName)
{
    m_failBatchDelete = entityName;
}

// ---- opening with recovery -----------------------------------------------

namespace {
QString moveAside(const QString &path, QString *error)
{
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString base = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(base) || QFileInfo::exists(base + QStringLiteral("-wal")); ++n)
        base = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, base)) {
        *error = QStringLiteral("could not move %1 aside").arg(path);
        return {};
    }
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, base + suffix);
    return base;
}
} // namespace

OpenedObjectStore openObjectStore(const ObjectModel &model, const SqliteStore::Options &options)
{
    OpenedObjectStore out;
    auto attempt = [&]() {
        SqliteStore::OpenResult opened = SqliteStore::open(model, options);
        if (opened.status != SqliteStore::Status::Opened) {
            out.status = opened.status;
            out.error = opened.error;
            return;
        }
        auto context = std::make_unique<ObjectContext>(std::move(opened.store));
        if (context->loadStatus() != SqliteStore::Status::Opened) {
            out.status = context->loadStatus();
            out.error = context->loadError();
            // Close before moving so nothing holds the file.
            context.reset();
            return;
        }
        out.status = SqliteStore::Status::Opened;
        out.error.clear();
        out.context = std::move(context);
    };
    attempt();
    if (out.status != SqliteStore::Status::Unreadable || options.inMemory)
        return out;

    out.recoveryAttempted = true;
    const QString reason = out.error;
    QString moveError;
    out.movedAsideTo = moveAside(options.path, &moveError);
    if (out.movedAsideTo.isEmpty()) {
        out.status = SqliteStore::Status::Failed;
        out.error = moveError + QStringLiteral(" (") + reason + QLatin1Char(')');
        return out;
    }
    std::printf("Store could not be opened (%s); moved it to %s\n", qPrintable(reason),
                qPrintable(out.movedAsideTo));
    std::fflush(stdout);
    attempt();
    if (out.status == SqliteStore::Status::Unreadable)
        out.status = SqliteStore::Status::Failed;
    return out;
}
