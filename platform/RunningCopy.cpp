#include "platform/RunningCopy.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr QByteArrayView kWake = "show\n";
constexpr QByteArrayView kShown = "shown\n";
} // namespace

RunningCopy::RunningCopy(const QString &dataFolder, QObject *parent)
    : QObject(parent)
    , m_folder(QDir(dataFolder).absolutePath())
{
}

RunningCopy::~RunningCopy()
{
    if (m_server)
        m_server->close();
    if (m_lockFd >= 0)
        ::close(m_lockFd); // releases the lock
}

QString RunningCopy::lockFilePath(const QString &dataFolder)
{
    return QDir(dataFolder).absoluteFilePath(QStringLiteral("Velmora.lock"));
}

QString RunningCopy::serverName(const QString &dataFolder)
{
    // The lock is on the file, whatever the folder is called; so must the
    // name be: a folder reached through a symlink, a "..", or a second mount
    // of the same tree is the same folder.
    const QFileInfo info(dataFolder);
    const QString canonical = info.canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    // The user's runtime folder is private to them; the temporary folder is
    // shared, so there the name carries the user too.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).absoluteFilePath(QStringLiteral("velmora-%1.socket").arg(hash));
    return QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("velmora-%1-%2.socket").arg(getuid()).arg(hash));
}

RunningCopy::Claim RunningCopy::claim()
{
    if (m_lockFd >= 0)
        return Claim::First;
    if (!QDir().mkpath(m_folder)) {
        m_error = QStringLiteral("cannot create the data folder %1").arg(m_folder);
        return Claim::Failed;
    }
    const QByteArray path = QFile::encodeName(lockFilePath(m_folder));
    // Close-on-exec: a program we start must not keep the lock after we end.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = errno == EACCES || errno == EROFS || errno == EPERM
            ? QStringLiteral("cannot write in the data folder %1").arg(m_folder)
            : QStringLiteral("cannot make the lock file %1: %2").arg(lockFilePath(m_folder), qt_error_string(errno));
        return Claim::Failed;
    }
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return Claim::AlreadyRunning;
        m_error = QStringLiteral("cannot lock %1: %2").arg(lockFilePath(m_folder), qt_error_string(why));
        return Claim::Failed;
    }
    // Who holds it, for a person looking at the folder.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), size_t(pid.size())) < 0) {
        // informative only
    }
    m_lockFd = fd;
    return Claim::First;
}

bool RunningCopy::listen()
{
    if (m_server)
        return true;
    const QString name = serverName(m_folder);
    // We hold the lock, so a socket left there is a crashed copy's.
    QLocalServer::removeServer(name);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name))
        return false;
    connect(server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > 64)
                        socket->abort(); // not one of ours
                    return;
                }
                if (socket->readLine(64) == kWake) {
                    emit wakeRequested();
                    socket->write(kShown.data(), kShown.size());
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
    m_server = std::move(server);
    return true;
}

bool RunningCopy::wakeRunningCopy(int timeoutMs)
{
    const QString name = serverName(m_folder);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            socket.write(kWake.data(), kWake.size());
            socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
            while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState
                   && socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            }
            if (socket.canReadLine() && socket.readLine(64) == kShown)
                return true;
        }
        // The running copy may not be listening yet.
        QThread::msleep(50);
    }
    return false;
}
