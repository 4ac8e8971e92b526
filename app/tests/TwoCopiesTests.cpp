#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "platform/RunningCopy.h"
#include "tests/Patience.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reads what the process wrote so far until it contains text.
bool waitForOutput(QProcess &process, QByteArray &seen, const QByteArray &text, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!seen.contains(text) && !deadline.hasExpired()) {
        process.waitForReadyRead(50);
        seen += process.readAllStandardOutput();
        if (process.state() != QProcess::Running && !process.bytesAvailable())
            break;
    }
    return seen.contains(text);
}

} // namespace

// Two copies over one store each kept their own objects: one undid the
// other's renames and made its saves fail for good after a delete. A second
// start now brings the running window to the front and ends without opening
// the store, and the first copy goes on with its data.
TEST(TwoCopies, ASecondStartWakesTheFirstAndEndsWithoutOpeningTheStore)
{
    QTemporaryDir home;
    const QString dataHome = home.filePath(QStringLiteral("data"));
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString folder = dataHome + QStringLiteral("/Velmora");
    const QString store = folder + QStringLiteral("/Pellmoor.sqlite");
    {
        PersistenceController seed(store);
        ASSERT_TRUE(seed.isOpen());
        seed.viewContext()->insert<Goal>()->setTitle(QStringLiteral("Run a marathon"));
        ASSERT_TRUE(seed.viewContext()->save());
        seed.markWiped(); // a store in use, past its first-launch wipe
    }

    // The second start names the folder as the first did, and through a
    // symlink to the first one's data folder: the running copy is the same.
    const QString linkedHome = home.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(dataHome, linkedHome));
    for (const QString &secondHome : {dataHome, linkedHome}) {
        SCOPED_TRACE(("second start with XDG_DATA_HOME=" + secondHome).toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        auto start = [&](QProcess &p, const QString &data) {
            env.insert(QStringLiteral("XDG_DATA_HOME"), data);
            p.setProcessEnvironment(env);
            p.setProgram(QStringLiteral(VELMORA_APP_BINARY));
            p.start();
            return p.waitForStarted(kPatientMs);
        };

        // Its socket is there once its window is (the name depends on the
        // runtime folder, which this process now shares with the copies). A
        // copy ended by a signal leaves its socket behind; the next one
        // replaces it, so it must not count as listening.
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        const QString socket = RunningCopy::serverName(folder);
        QFile::remove(socket);
        QProcess first;
        ASSERT_TRUE(start(first, dataHome));
        const QDeadlineTimer listening(kPatientMs);
        while (!QFileInfo::exists(socket) && first.state() == QProcess::Running && !listening.hasExpired())
            first.waitForFinished(50);
        ASSERT_TRUE(QFileInfo::exists(socket)) << "the first copy never listened: "
                                               << first.readAllStandardError().toStdString();
        // Listening is not answering: the first copy answers once its window
        // is up and its event loop runs, which on a loaded machine comes long
        // after the socket. A second start gives up on a copy that stays
        // silent (and shows why), so it starts only once the first answers.
        QByteArray firstOutput;
        ASSERT_TRUE(RunningCopy(folder).wakeRunningCopy(kPatientMs)) << "the first copy never answered";
        ASSERT_TRUE(waitForOutput(first, firstOutput, "brought this window to the front", kPatientMs))
            << firstOutput.toStdString();
        firstOutput.clear();
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files);

        QProcess second;
        ASSERT_TRUE(start(second, secondHome));
        // A copy that found no one answering would show its failure window
        // and stay.
        ASSERT_TRUE(second.waitForFinished(kPatientMs)) << "the second copy did not hand over";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        EXPECT_TRUE(second.readAllStandardOutput().contains("already running"));

        EXPECT_TRUE(waitForOutput(first, firstOutput, "brought this window to the front", kPatientMs))
            << firstOutput.toStdString();
        EXPECT_EQ(first.state(), QProcess::Running) << "the first copy must keep running";
        // The second start left no trace in the data folder.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), filesBefore);

        first.terminate();
        if (!first.waitForFinished(5000)) {
            first.kill();
            first.waitForFinished(5000);
        }
    }

    PersistenceController after(store);
    ASSERT_TRUE(after.isOpen());
    EXPECT_TRUE(after.movedAsideTo().isEmpty());
    const QList<Goal *> goals = after.viewContext()->fetch<Goal>();
    ASSERT_EQ(goals.size(), 1);
    EXPECT_EQ(goals.first()->title(), QStringLiteral("Run a marathon"));
}
