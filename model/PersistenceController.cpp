/*
 * Opens the data store, keeps the context that pages work on, and manages one shared controller
 * for the process. Both constructors pass the opened store to adopt(), which falls back to an
 * empty in-memory store on failure, so a context is expected either way. The shared controller can
 * be opened early on a worker thread; shared() then waits for it and takes it over. Saving and the
 * one-time wipe go through the same context.
 */
#include "model/PersistenceController.h"

#include "model/Goal.h"
#include "model/StoreModel.h"
#include "model/StoreQueries.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <future>

namespace {
std::unique_ptr<PersistenceController> &sharedSlot()
{
    static std::unique_ptr<PersistenceController> slot;
    return slot;
}

// Valid only between openSharedInBackground() and the first get(), which empties it; the code
// below uses valid() to tell whether an opening is still to be collected.
std::future<std::unique_ptr<PersistenceController>> &pendingShared()
{
    static std::future<std::unique_ptr<PersistenceController>> pending;
    return pending;
}

// Changing this text would make stores already marked look unmarked.
constexpr auto kWipeMarkKey = "mockDataWiped_v3";
} // namespace

PersistenceController::PersistenceController(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    // SQLite can create a missing database file but not its folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    SqliteStore::Options options;
    options.path = path;
    adopt(openObjectStore(storeModel(), options));
}

PersistenceController::PersistenceController(InMemoryTag)
{
    SqliteStore::Options options;
    options.inMemory = true;
    adopt(openObjectStore(storeModel(), options));
}

std::unique_ptr<PersistenceController> PersistenceController::inMemory()
{
    return std::unique_ptr<PersistenceController>(new PersistenceController(InMemoryTag{}));
}

PersistenceController::~PersistenceController() = default;

void PersistenceController::adopt(OpenedObjectStore opened)
{
    // Set before the branch, so a store moved aside is reported whether or not another one was
    // opened.
    m_movedAsideTo = opened.movedAsideTo;
    if (opened.context) {
        m_open = true;
        m_context = std::move(opened.context);
    } else {
        m_open = false;
        m_openDetail = opened.error;
        m_failure = classifyOpenFailure(opened.status, m_path);
        // For example, a locked store after a recovery attempt gives "Store recovery failed: ",
        // then the error, then " (another program holds it)".
        m_openError = (opened.recoveryAttempted ? QStringLiteral("Store recovery failed: ")
                                                : QStringLiteral("Store load error: "))
            + opened.error;
        if (opened.status == SqliteStore::Status::Locked)
            m_openError += QStringLiteral(" (another program holds it)");
        SqliteStore::Options memory;
        memory.inMemory = true;
        m_context = std::move(openObjectStore(storeModel(), memory).context);
    }
    // The unique_ptr is the sole owner, so a QObject parent must not delete the context too.
    // Having no parent also matters later: Qt refuses to move an object with a parent to another
    // thread.
    m_context->setParent(nullptr);
    connect(m_context.get(), &ObjectContext::saveFailed, this, &PersistenceController::saveFailed);
    connect(m_context.get(), &ObjectContext::saveSucceeded, this, &PersistenceController::saveSucceeded);
}

StoreNotice PersistenceController::openFailureNotice() const
{
    // With a read-only folder the notice names the folder, not the file: for /data/a.sqlite that
    // is /data.
    const QString where = m_failure == StartupFailure::ReadOnlyFolder ? QFileInfo(m_path).absolutePath() : m_path;
    return startupFailureNotice(m_failure, where, m_openDetail);
}

QString PersistenceController::defaultStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Velmora/Pellmoor.sqlite");
}

PersistenceController &PersistenceController::shared()
{
    auto &slot = sharedSlot();
    // get() blocks until the worker is done and can be called only once; afterwards valid() is
    // false and later calls go straight to the slot.
    if (!slot && pendingShared().valid())
        slot = pendingShared().get();
    if (!slot)
        slot = std::make_unique<PersistenceController>(defaultStorePath());
    return *slot;
}

void PersistenceController::openSharedInBackground()
{
    if (sharedSlot() || pendingShared().valid())
        return;
    QThread *home = QThread::currentThread();
    // The async policy forces a real thread; a deferred one would do no work until shared() asked
    // for the result.
    pendingShared() = std::async(std::launch::async,
                                 [home, path = defaultStorePath()] { return openForFirstPage(path, home); });
}

std::unique_ptr<PersistenceController> PersistenceController::openForFirstPage(const QString &path, QThread *home)
{
    auto controller = std::make_unique<PersistenceController>(path);
    // Every goal's progress on the first page needs the money saved towards
    // it, which on a long-time user's store is a pass over tens of thousands
    // of unread expenses. Summed here it costs the window nothing; it stays
    // in the context's caches, exact until an expense changes.
    if (controller->isOpen())
        static_cast<void>(Goal::amountsSaved(*controller->m_context));
    // Objects made here belong to this thread until they are pushed to
    // the one that will use them; only their current thread may push.
    controller->m_context->moveToThread(home);
    // The context is not a child of the controller, so moving the controller would not take it
    // along; each is moved separately.
    controller->moveToThread(home);
    return controller;
}

void PersistenceController::setShared(std::unique_ptr<PersistenceController> controller)
{
    if (pendingShared().valid())
        pendingShared().get(); // a store still opening is closed, not leaked mid-read
    sharedSlot() = std::move(controller);
}

void PersistenceController::readAhead()
{
    readAhead(StoreQueries::readAheadIndexes());
}

void PersistenceController::readAhead(std::vector<ObjectContext::ReadAheadIndex> indexes)
{
    m_context->readAhead(std::move(indexes));
}

void PersistenceController::save()
{
    // Without pending changes nothing is written.
    if (!m_context->hasChanges())
        return;
    QString error;
    if (!m_context->save(&error)) {
        std::printf("Store save error: %s\n", qPrintable(error));
        std::fflush(stdout);
    }
}

const QList<QByteArray> &PersistenceController::wipedEntities()
{
    static const QList<QByteArray> names = {"Step",    "Milestone",    "DailyLog",   "Goal",       "CreditCard",
                                            "Expense", "Income",       "Subscription", "Investment", "CashReserve"};
    return names;
}

void PersistenceController::wipeAllData()
{
    for (const QByteArray &name : wipedEntities())
        m_context->batchDelete(name); // a failure skips to the next entity
    // The deletes work on the store by entity name, so the context is reset afterwards to drop
    // what it had loaded from the removed rows.
    m_context->reset();
    save();
}

bool PersistenceController::isWipeMarked() const
{
    return m_context->store().metadata(QString::fromLatin1(kWipeMarkKey)) == QStringLiteral("1");
}

void PersistenceController::markWiped()
{
    m_context->store().setMetadata(QString::fromLatin1(kWipeMarkKey), QStringLiteral("1"));
}

bool PersistenceController::wipeOnce(UserDefaults &defaults, const QString &key)
{
    const bool done = defaults.boolValue(key) || isWipeMarked();
    if (!done)
        wipeAllData();
    // Marks are set only after the wipe, so a stop partway leaves the store unmarked and the next
    // start wipes again. If just the settings were lost, the store's "1" makes done true: nothing
    // is wiped, the setting is restored and false is returned.
    markWiped();
    defaults.setValue(key, true);
    return !done;
}
