#pragma once

#include "platform/store/Record.h"
#include "platform/store/SqliteStore.h"

#include <QObject>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// What changed in a context since the last announcement.
// The cores this process may run on, which may be fewer than the machine
// has: a store that splits its reading over threads asks this first.
[[nodiscard]] unsigned usableCores();

struct ObjectChanges
{
    QList<Record *> inserted;
    QList<Record *> updated;
    QList<Record *> deleted;

    [[nodiscard]] bool isEmpty() const { return inserted.isEmpty() && updated.isEmpty() && deleted.isEmpty(); }
    // True when any record of the entity appears in the changes.
    [[nodiscard]] bool touches(const EntityDescription &entity) const;
    template<class T>
    [[nodiscard]] bool touches() const
    {
        return touches(T::entityDescription());
    }
    template<class T>
    [[nodiscard]] static QList<T *> of(const QList<Record *> &list)
    {
        QList<T *> out;
        for (Record *r : list)
            if (&r->entity() == &T::entityDescription())
                out.append(static_cast<T *>(r));
        return out;
    }
};
Q_DECLARE_METATYPE(ObjectChanges)

// The main-thread object graph over one SQLite store. Opening loads every row
// of every entity, except the groups the model marks for loading on first use,
// which are read whole the first time any of their entities is fetched,
// counted or inserted into (or earlier, behind the caller's back, when it
// asks for that with readAhead); fetches and counts filter the objects in memory
// and see pending inserts, changes and deletes. save() writes everything pending in
// one transaction; a failed save rolls back and keeps it all pending.
class ObjectContext : public QObject
{
    Q_OBJECT
public:
    template<class T>
    using Predicate = std::function<bool(const T *)>;
    template<class T>
    using Comparator = std::function<bool(const T *, const T *)>;

    // Takes the store over and loads it. When loading fails, loadStatus()
    // says why and the context is empty.
    explicit ObjectContext(std::unique_ptr<SqliteStore> store, QObject *parent = nullptr);
    ~ObjectContext() override;

    [[nodiscard]] SqliteStore::Status loadStatus() const { return m_loadStatus; }
    [[nodiscard]] const QString &loadError() const { return m_loadError; }
    [[nodiscard]] SqliteStore &store() const { return *m_store; }
    [[nodiscard]] const ObjectModel &model() const { return m_store->model(); }

    template<class T>
    T *insert()
    {
        return static_cast<T *>(insertRecord(T::entityDescription()));
    }
    Record *insertRecord(const EntityDescription &entity);

    // Deletes the record and applies the delete rules of its relationships.
    void deleteObject(Record *record);

    // Every live (not deleted) record of the entity, in load-then-insert order.
    template<class T>
    [[nodiscard]] QList<T *> fetch(const Predicate<T> &predicate = {}, const Comparator<T> &less = {},
                                   qsizetype limit = 0) const
    {
        QList<T *> out;
        for (Record *r : objectsOf(T::entityDescription())) {
            if (r->isDeleted())
                continue;
            T *t = static_cast<T *>(r);
            if (!predicate || predicate(t))
                out.append(t);
        }
        if (less)
            std::stable_sort(out.begin(), out.end(), [&less](T *a, T *b) { return less(a, b); });
        if (limit > 0 && out.size() > limit)
            out.resize(limit);
        return out;
    }
    template<class T>
    [[nodiscard]] qsizetype count(const Predicate<T> &predicate = {}) const
    {
        qsizetype n = 0;
        for (Record *r : objectsOf(T::entityDescription()))
            if (!r->isDeleted() && (!predicate || predicate(static_cast<T *>(r))))
                ++n;
        return n;
    }
    // The live record of the entity with this objectId(), if any.
    template<class T>
    [[nodiscard]] T *objectWithId(quint64 objectId) const
    {
        return static_cast<T *>(objectWithId(T::entityDescription(), objectId));
    }
    [[nodiscard]] Record *objectWithId(const EntityDescription &entity, quint64 objectId) const;
    // Live records of an entity by name, for generic code.
    [[nodiscard]] QList<Record *> fetchAll(const EntityDescription &entity) const;

    // False for an entity that waits for its first use and has not been
    // read yet. Such an entity has nothing pending, so what the store holds
    // is exactly what a fetch would give: a caller may ask the store instead.
    [[nodiscard]] bool isLoaded(const EntityDescription &entity) const
    {
        return m_loaded[size_t(entity.index)];
    }

    [[nodiscard]] bool hasChanges() const;
    // Writes every pending change in one transaction. On failure the store is
    // untouched, everything stays pending and saveFailed is emitted.
    bool save(QString *error = nullptr);
    // Forgets every record (they stay allocated, detached) and loads afresh.
    void reset();
    // Removes every row of an entity in SQL without loading it; the context
    // does not see it until reset().
    bool batchDelete(QByteArrayView entityName, QString *error = nullptr);
    // Removes every row of the entities, and the rows their cascading
    // relationships own, in one transaction (nothing on failure); the
    // context then drops those records (they read as deleted) and announces
    // didReset. Unsaved changes are saved first; when that save fails
    // nothing is deleted.
    bool batchDeleteAndReset(const QList<QByteArray> &entityNames, QString *error = nullptr);

    // Announces the changes collected so far now rather than on the next
    // event-loop turn.
    void processPendingChanges();

    // Bumped by every insert, change and delete of a record of the entity
    // and by a reset, so derived figures can be cached and stay exact.
    [[nodiscard]] quint64 generation(const EntityDescription &entity) const
    {
        return m_generations[size_t(entity.index)] + m_resetCount;
    }
    template<class T>
    [[nodiscard]] quint64 generation() const
    {
        return generation(T::entityDescription());
    }
    // The records of the entity inserted, changed or deleted after the
    // generation given, each at least once, so a cache built then can catch
    // up with them instead of being rebuilt from every record. False when
    // those changes are no longer all known (too many since, or a reset
    // between): the cache is then rebuilt.
    [[nodiscard]] bool changedSince(const EntityDescription &entity, quint64 generation,
                                    std::vector<Record *> &changed) const;
    // A slot for a cache derived from the records, dropped on reset.
    [[nodiscard]] std::shared_ptr<void> &cacheSlot(const QByteArray &key) const { return m_caches[key]; }
    // The cache of type T kept under key, made empty on its first use.
    template<class T>
    [[nodiscard]] T &cache(const QByteArray &key) const
    {
        std::shared_ptr<void> &slot = cacheSlot(key);
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T *>(slot.get());
    }

    // Something derived from an entity's records while they are read ahead,
    // so that their first use needs no pass over them either. build runs on
    // the reading thread, over the entity's records in load order before
    // they are the context's (nothing else can reach them then), and is
    // given the generation they will have; what it returns goes into
    // cacheSlot(cacheKey) when the records are taken over, which numbers
    // them in the order build saw them.
    struct ReadAheadIndex
    {
        const EntityDescription *entity = nullptr;
        QByteArray cacheKey;
        std::function<std::shared_ptr<void>(const std::vector<Record *> &records, quint64 generation)> build;
    };
    // Starts reading every group that waits for its first use on other
    // threads, leaving this one free. The records are taken over on a later
    // turn of the event loop, or by the first use if it comes sooner (it
    // then waits for the rest of the reading). Anything written to the store
    // in the meantime, here or elsewhere, drops what was read, and the first
    // use reads afresh. Does nothing for a store in memory.
    void readAhead(std::vector<ReadAheadIndex> indexes = {});
    [[nodiscard]] bool isReadingAhead() const { return m_readAhead != nullptr; }
    // Waits for a read-ahead to end and takes over what it read, if that is
    // still what the store holds.
    void finishReadingAhead();

    // Test seams: make the next save fail inside its transaction, or make
    // batch deletes of one entity fail. Not reachable from the environment.
    void failNextSaveForTesting(const QString &message = QStringLiteral("simulated save failure"));
    void failBatchDeleteForTesting(const QByteArray &entityName);

signals:
    // Coalesced per event-loop turn; records are grouped by what happened.
    void objectsDidChange(const ObjectChanges &changes);
    void didSave(const ObjectChanges &changes);
    void saveSucceeded();
    void saveFailed(const QString &error);
    void didReset();

private:
    friend class Record;
    void markUpdated(Record *record);
    void noteChanged(Record *record); // announcement only, nothing to write
    void scheduleAnnouncement();
    enum class LoadCheck { None, QuickCheck };
    void load(LoadCheck check);
    // The entity's records, reading its group from the store on first use.
    [[nodiscard]] const std::vector<Record *> &objectsOf(const EntityDescription &entity) const
    {
        if (!m_loaded[size_t(entity.index)])
            // Reading what the store already holds changes nothing a caller
            // can see, so a const fetch may do it.
            const_cast<ObjectContext *>(this)->loadGroup(entity.index);
        return m_objects[size_t(entity.index)];
    }
    void loadGroup(int entityIndex);
    struct LoadSlice;
    int readSlices(std::vector<LoadSlice> &slices, unsigned readers);
    void adoptSlices(std::vector<LoadSlice> &slices);
    int readSlice(sqlite3 *db, LoadSlice &slice, StringInterner *interner);
    bool readOnReaderConnections(std::vector<LoadSlice> &slices, unsigned readers);
    bool planSlices(const std::vector<LoadSlice> &wholes, std::vector<LoadSlice> &planned, qint64 *rows);
    bool readPlanned(const QByteArray &path, std::vector<LoadSlice> &planned, unsigned readers,
                     const std::atomic<bool> *cancelled);
    struct ReadAhead;
    void dropReadAhead();
    void detachAll();
    void forgetDeleted(const std::vector<const EntityDescription *> &entities);
    void setToOne(Record *source, int relationshipIndex, Record *target);
    void removeFromMany(Record *owner, int relationshipIndex, Record *member);
    [[nodiscard]] std::vector<qint64> foreignKeys(const Record &record, bool *unresolved) const;

    std::unique_ptr<SqliteStore> m_store;
    SqliteStore::Status m_loadStatus = SqliteStore::Status::Opened;
    QString m_loadError;
    std::vector<std::vector<Record *>> m_objects; // per entity index
    std::vector<char> m_loaded; // per entity index
    std::vector<std::unique_ptr<Record>> m_retired; // detached by reset, kept allocated
    std::vector<Record *> m_inserted;
    std::vector<Record *> m_updated;
    std::vector<Record *> m_deleted;
    ObjectChanges m_pending;
    QSet<Record *> m_pendingUpdated;
    bool m_announcementScheduled = false;
    QString m_failNextSave;
    QByteArray m_failBatchDelete;
    std::unique_ptr<StringInterner> m_interner;
    std::vector<quint64> m_generations;
    quint64 m_resetCount = 0;
    // Per entity: which records changed from generation `since` on, each
    // with the generation its change reached. Bounded: a long run of changes
    // starts the journal afresh, and what was built before it rebuilds.
    struct ChangeJournal
    {
        quint64 since = 0;
        std::vector<std::pair<quint64, Record *>> entries;
    };
    std::vector<ChangeJournal> m_journals;
    void restartJournals();
    mutable QHash<QByteArray, std::shared_ptr<void>> m_caches;
    std::unique_ptr<ReadAhead> m_readAhead;
    void bump(Record *record);
};

// Opens the store at options.path; a store that cannot be read is moved aside
// (never deleted) with its -wal and -shm files and a new empty one opened.
struct OpenedObjectStore
{
    std::unique_ptr<ObjectContext> context; // null when opening failed
    SqliteStore::Status status = SqliteStore::Status::Failed;
    QString error;
    QString movedAsideTo; // where an unreadable store went, if one did
    bool recoveryAttempted = false; // the store was unreadable and recovery ran
};
[[nodiscard]] OpenedObjectStore openObjectStore(const ObjectModel &model, const SqliteStore::Options &options);
