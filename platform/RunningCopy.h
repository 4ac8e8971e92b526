#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running copy of the program per data folder. Two copies over one store
// each keep their own objects and undo each other's saves, so the first one
// holds a lock file in the data folder and listens on a local socket; a later
// start finds the lock, asks the running copy to show its window and ends
// without opening the store. The lock is the kernel's (flock on the file), so
// a copy that crashed leaves no lock behind, only the file, which is harmless.
class RunningCopy : public QObject
{
    Q_OBJECT
public:
    explicit RunningCopy(const QString &dataFolder, QObject *parent = nullptr);
    ~RunningCopy() override;

    enum class Claim {
        First,          // this process holds the folder
        AlreadyRunning, // another live process does
        Failed,         // the lock could not be made (read-only folder, ...)
    };
    // Takes the folder's lock (creating the folder when needed).
    Claim claim();
    // Why claim() failed.
    [[nodiscard]] QString error() const { return m_error; }

    // In the first copy: answers later starts. Needs the application object.
    bool listen();
    // In a later copy: asks the running one to show its window, waiting up to
    // timeoutMs for it to answer (it may be starting up itself, and a long-time
    // user's store on a busy machine takes a while).
    bool wakeRunningCopy(int timeoutMs = 15000);

    [[nodiscard]] const QString &dataFolder() const { return m_folder; }
    [[nodiscard]] static QString lockFilePath(const QString &dataFolder);
    // Where the running copy listens; per user and per data folder, however
    // the folder is named (it is resolved once it exists).
    [[nodiscard]] static QString serverName(const QString &dataFolder);

signals:
    // A later start asked for the window.
    void wakeRequested();

private:
    QString m_folder;
    int m_lockFd = -1;
    QString m_error;
    std::unique_ptr<QLocalServer> m_server;
};
