/*
 * Turns a store that failed to open, or was replaced, into text for the user. classifyOpenFailure
 * narrows the store's status with file-system checks, and startupFailureNotice words the result;
 * movedAsideNotice covers the case where start-up went on with a new store. An empty notice means
 * there is nothing to show.
 */
#include "model/StoreNotices.h"

#include <QDir>
#include <QFileInfo>

StartupFailure classifyOpenFailure(SqliteStore::Status status, const QString &storePath)
{
    if (status == SqliteStore::Status::Opened)
        return StartupFailure::None;
    const QFileInfo file(storePath);
    // Tested before the other statuses, since a folder at the store's path explains the failure
    // whichever of them was reported.
    if (file.isDir())
        return StartupFailure::StoreIsFolder;
    if (status == SqliteStore::Status::Locked)
        return StartupFailure::StoreLocked;
    // SQLite's word counts for more than the file's mode: it also covers a
    // read-only mount, and root, whom modes do not stop.
    const bool folderWritable = QFileInfo(file.absolutePath()).isWritable();
    // The case left out is a writable file in a folder that isn't: it falls through to
    // ReadOnlyFolder below, which names the place the user has to change.
    if (status == SqliteStore::Status::ReadOnly && (folderWritable || !file.isWritable()))
        return StartupFailure::ReadOnlyStore;
    // The exists() test matters because QFileInfo also reports a missing file as not writable.
    if (file.exists() && !file.isWritable())
        return StartupFailure::ReadOnlyStore;
    // The journal files are made beside the store, so a folder we cannot
    // write in fails even a store we could.
    if (!folderWritable)
        return StartupFailure::ReadOnlyFolder;
    return StartupFailure::Other;
}

StoreNotice movedAsideNotice(const QString &movedAsideTo)
{
    if (movedAsideTo.isEmpty())
        return {};
    const QFileInfo kept(movedAsideTo);
    // The message names only the file, and the path field carries its folder.
    return {
        QStringLiteral("Velmora started with a new store"),
        QStringLiteral("Your data file could not be read, so Velmora kept it as “%1” and opened a new, "
                       "empty store. Nothing was deleted; the kept file is in this folder:")
            .arg(kept.fileName()),
        QDir::toNativeSeparators(kept.absolutePath()),
        {},
    };
}

StoreNotice startupFailureNotice(StartupFailure failure, const QString &path, const QString &detail)
{
    QString message;
    // There is no default branch, so compilers that check enum switches can point out a newly
    // added failure without a message.
    switch (failure) {
    case StartupFailure::None:
        // The empty title makes isEmpty() true.
        return {};
    case StartupFailure::StoreIsFolder:
        message = QStringLiteral("Velmora’s data file is a folder, so it cannot be opened. Move the folder away "
                                 "and start Velmora again.");
        break;
    case StartupFailure::ReadOnlyStore:
        message = QStringLiteral("Velmora’s data file cannot be written. Allow writing to it and start Velmora "
                                 "again.");
        break;
    case StartupFailure::ReadOnlyFolder:
        message = QStringLiteral("Velmora cannot write in its data folder. Allow writing in it and start Velmora "
                                 "again.");
        break;
    case StartupFailure::StoreLocked:
        message = QStringLiteral("Velmora’s data file is in use by another program. Close that program and start "
                                 "Velmora again.");
        break;
    case StartupFailure::AlreadyRunningMute:
        message = QStringLiteral("Velmora is already running with this data folder but does not answer. Close it "
                                 "and start Velmora again.");
        break;
    case StartupFailure::Other:
        message = QStringLiteral("Velmora could not open its data file.");
        break;
    }
    return {QStringLiteral("Velmora could not start"), message, QDir::toNativeSeparators(path), detail};
}
