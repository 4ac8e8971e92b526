#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Replaces a file whole or not at all. The bytes go to a temporary file
// beside it that takes the file's place only once every byte is known to be
// on disk; on any failure the file keeps what it held and the reason is
// returned. QSaveFile alone is not enough: Qt 6.4 commits a file whose
// buffered bytes failed to reach a full disk, leaving it empty.
namespace AtomicFile {

// The folder must exist.
bool write(const QString &path, const QByteArray &content, QString *error = nullptr);

// The same on a file the caller made, open or not; it is committed or
// cancelled here.
bool write(QSaveFile &file, const QByteArray &content, QString *error = nullptr);

} // namespace AtomicFile
