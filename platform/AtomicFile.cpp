#include "platform/AtomicFile.h"

#include <QSaveFile>

namespace AtomicFile {

bool write(const QString &path, const QByteArray &content, QString *error)
{
    QSaveFile file(path);
    return write(file, content, error);
}

bool write(QSaveFile &file, const QByteArray &content, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why.isEmpty() ? QStringLiteral("the file could not be written") : why;
        file.cancelWriting();
        return false;
    };
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(content) != content.size())
        return fail(file.errorString());
    // The bytes may still sit in Qt's buffer; only a flush that reached the
    // file, with no error recorded on the way, makes the file worth keeping.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (file.size() != content.size())
        return fail(QStringLiteral("only %1 of %2 bytes reached the disk").arg(file.size()).arg(content.size()));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace AtomicFile
