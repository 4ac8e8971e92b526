#pragma once

#include "model/StoreNotices.h"
#include "platform/store/ObjectContext.h"

#include <QObject>
#include <QString>

#include <memory>

class QThread;
class UserDefaults;

// Opens the one local store "Pellmoor", recovers from a store that cannot be
// read, and owns the main-thread view context every page works on.
class PersistenceController : public QObject
{
    Q_OBJECT
public:
    // Opens (creating when absent) the store file at path.
    explicit PersistenceController(const QString &path, QObject *parent = nullptr);
    // A store kept in memory only, for tests and throwaway sessions.
    [[nodiscard]] static std::unique_ptr<PersistenceController> inMemory();
    ~PersistenceController() override;

    // The process's controller, opening ~/.local/share/Velmora/Pellmoor.sqlite
    // on first use.
    [[nodiscard]] static PersistenceController &shared();
    // Starts opening the shared controller's store on another thread, so that
    // reading a long-time user's store overlaps the rest of the start-up.
    // shared() waits for it and hands it over; nothing may use the store
    // before that, and the controller then lives on the calling thread.
    static void openSharedInBackground();
    // What openSharedInBackground does on its thread: opens the store at
    // path, works out there what the first page would otherwise read the
    // store for, and hands the controller to the thread home.
    [[nodiscard]] static std::unique_ptr<PersistenceController> openForFirstPage(const QString &path,
                                                                                QThread *home);
    // Installs the shared controller (tests give each case a fresh one); null
    // forgets it so the next shared() opens the default store again.
    static void setShared(std::unique_ptr<PersistenceController> controller);
    [[nodiscard]] static QString defaultStorePath();

    // False when no store could be opened: the caller reports openError() and
    // stops. The view context then holds an in-memory store so nothing crashes,
    // but nothing in it is kept.
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] const QString &openError() const { return m_openError; }
    // Why no store could be opened, and what the window says about it.
    [[nodiscard]] StartupFailure openFailure() const { return m_failure; }
    [[nodiscard]] StoreNotice openFailureNotice() const;
    // Where an unreadable store was moved, if one was, and what the window
    // says about it.
    [[nodiscard]] const QString &movedAsideTo() const { return m_movedAsideTo; }
    [[nodiscard]] StoreNotice movedAsideNotice() const { return ::movedAsideNotice(m_movedAsideTo); }
    [[nodiscard]] const QString &storePath() const { return m_path; }

    [[nodiscard]] ObjectContext *viewContext() const { return m_context.get(); }

    // Starts reading what the store keeps for its first use (a long-time
    // user's ledger) on other threads, with the indexes the queries build
    // over it, so that the first page to need it finds it ready; or with
    // the indexes given (StoreQueries::readAheadIndexes with the sums a page
    // will ask for).
    void readAhead();
    void readAhead(std::vector<ObjectContext::ReadAheadIndex> indexes);

    // Saves the view context when it has changes. A failure prints one line
    // ("Store save error: ...") and keeps the changes pending.
    void save();
    // Removes every row of the ten goal and finance entities in SQL (a failure
    // skips to the next entity), then resets the view context.
    void wipeAllData();

    // The one-time start-up wipe runs only for a store that never had it: its
    // mark is kept in the store as well as in the settings, so a lost settings
    // file can never empty a store twice.
    [[nodiscard]] bool isWipeMarked() const;
    void markWiped();
    // If either mark is set, sets both and wipes nothing; otherwise wipes, then
    // sets both. Returns whether it wiped.
    bool wipeOnce(UserDefaults &defaults, const QString &key = QStringLiteral("mockDataWiped_v3"));

    // The ten entities the wipe removes, in order.
    [[nodiscard]] static const QList<QByteArray> &wipedEntities();

signals:
    void saveFailed(const QString &error);
    void saveSucceeded();

private:
    struct InMemoryTag
    {
    };
    explicit PersistenceController(InMemoryTag);
    void adopt(OpenedObjectStore opened);

    QString m_path;
    bool m_open = false;
    QString m_openError;
    QString m_openDetail;
    StartupFailure m_failure = StartupFailure::None;
    QString m_movedAsideTo;
    std::unique_ptr<ObjectContext> m_context;
};
