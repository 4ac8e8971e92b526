#pragma once

// Places to write that run out of room part-way through a write, the way a
// full disk does, for tests of what is kept when a save cannot finish.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

// While it lives, no file of this process may grow past `bytes`: a write
// that would is cut short and then fails (EFBIG), as on a full disk. Works
// for every user, root included.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
};

// A small tmpfs mounted at `folder`, seen by the calling thread only (in a
// mount namespace of its own), and filled to the last byte but for the files
// written before fill(). Needs the right to mount: `why` says when it is
// missing.
class FullTmpfs
{
public:
    FullTmpfs(const QString &folder, qint64 bytes, QString *why)
        : m_folder(folder)
    {
        if (::unshare(CLONE_NEWNS) != 0) {
            *why = QStringLiteral("no mount namespace here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        // Keep the mount from ever reaching the machine's own namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            *why = QStringLiteral("cannot make mounts private (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options.constData()) != 0) {
            *why = QStringLiteral("cannot mount a tmpfs (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~FullTmpfs()
    {
        if (m_mounted)
            ::umount2(m_folder.toLocal8Bit().constData(), MNT_DETACH);
    }
    FullTmpfs(const FullTmpfs &) = delete;
    FullTmpfs &operator=(const FullTmpfs &) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }

    // Takes every byte still free.
    void fill() const
    {
        QFile filler(QDir(m_folder).filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'f');
        while (filler.write(byte) == 1) {
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
};
