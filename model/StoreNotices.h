#pragma once

#include "platform/store/SqliteStore.h"

#include <QString>

// What the window tells the user about the store when it is not simply the
// one they left: a damaged store kept aside, or a start-up that had to stop.
struct StoreNotice
{
    QString title;
    QString message;
    QString path;   // the file or folder the message is about, shown in full
    QString detail; // the technical reason, for a bug report; may be empty

    [[nodiscard]] bool isEmpty() const { return title.isEmpty(); }
};

// Why the store could not be opened, as far as the user can act on it.
enum class StartupFailure {
    None,
    StoreIsFolder,
    ReadOnlyStore,
    ReadOnlyFolder,
    StoreLocked,          // another program holds the file
    AlreadyRunningMute,   // a running copy holds the folder but does not answer
    Other,
};

// Reads the file system to tell the causes apart; status is the store's.
[[nodiscard]] StartupFailure classifyOpenFailure(SqliteStore::Status status, const QString &storePath);

// A store that could not be read now lies at movedAsideTo and a new, empty
// one is in use.
[[nodiscard]] StoreNotice movedAsideNotice(const QString &movedAsideTo);

// path is the store file, or the data folder where the failure is the
// folder's; detail the technical reason.
[[nodiscard]] StoreNotice startupFailureNotice(StartupFailure failure, const QString &path,
                                               const QString &detail);
