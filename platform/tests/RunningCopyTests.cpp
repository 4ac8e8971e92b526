#include "platform/RunningCopy.h"
#include "tests/Patience.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test gets its own runtime folder, so its socket names are its own.
class RunningCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_previousRuntime); }
    [[nodiscard]] QString folder() const { return m_data.filePath(QStringLiteral("Velmora")); }

    QTemporaryDir m_data;
    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;
};

// Asks from another thread, as a second process would, while this thread's
// event loop lets the first copy answer.
std::future<bool> wakeFromElsewhere(const QString &folder, int timeoutMs)
{
    return std::async(std::launch::async, [folder, timeoutMs] {
        RunningCopy later(folder);
        return later.claim() == RunningCopy::Claim::AlreadyRunning && later.wakeRunningCopy(timeoutMs);
    });
}

} // namespace

TEST_F(RunningCopyTest, OnlyOneCopyHoldsAFolderAndTheNextMayOnceItEnds)
{
    auto first = std::make_unique<RunningCopy>(folder());
    ASSERT_EQ(first->claim(), RunningCopy::Claim::First);
    EXPECT_TRUE(QFileInfo(RunningCopy::lockFilePath(folder())).isFile());

    RunningCopy second(folder());
    EXPECT_EQ(second.claim(), RunningCopy::Claim::AlreadyRunning);

    // Another data folder is another store: it runs side by side.
    QTemporaryDir elsewhere;
    RunningCopy other(elsewhere.path());
    EXPECT_EQ(other.claim(), RunningCopy::Claim::First);
    EXPECT_NE(RunningCopy::serverName(elsewhere.path()), RunningCopy::serverName(folder()));

    first.reset();
    RunningCopy third(folder());
    EXPECT_EQ(third.claim(), RunningCopy::Claim::First);
}

TEST_F(RunningCopyTest, ACopyKilledWhileHoldingTheFolderLeavesNoLockBehind)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RunningCopy crashed(folder());
        if (crashed.claim() == RunningCopy::Claim::First)
            ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child did not get the lock";

    EXPECT_TRUE(QFileInfo::exists(RunningCopy::lockFilePath(folder())));
    RunningCopy next(folder());
    EXPECT_EQ(next.claim(), RunningCopy::Claim::First);
}

TEST_F(RunningCopyTest, ALaterStartWakesTheRunningCopy)
{
    RunningCopy first(folder());
    ASSERT_EQ(first.claim(), RunningCopy::Claim::First);
    // A socket a crashed copy left where ours goes is cleared away.
    QFile stale(RunningCopy::serverName(folder()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    ASSERT_TRUE(first.listen());
    QSignalSpy woken(&first, &RunningCopy::wakeRequested);

    auto answered = wakeFromElsewhere(folder(), kPatientMs);
    EXPECT_TRUE(woken.wait(kPatientMs));
    EXPECT_TRUE(answered.get());
    EXPECT_EQ(woken.count(), 1);

    // Twice in a row works as well as once.
    auto again = wakeFromElsewhere(folder(), kPatientMs);
    EXPECT_TRUE(woken.wait(kPatientMs));
    EXPECT_TRUE(again.get());
}

// Started again through a symlink to the running copy's folder (or a path
// with ".." in it), a second process finds the lock on the same file and
// must find the running copy's socket too, not wait for a name nobody uses.
TEST_F(RunningCopyTest, AFolderNamedAnotherWayWakesTheSameRunningCopy)
{
    RunningCopy first(folder());
    ASSERT_EQ(first.claim(), RunningCopy::Claim::First);
    ASSERT_TRUE(first.listen());
    const QString linked = m_data.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(folder(), linked));
    const QString dotted = m_data.filePath(QStringLiteral("Velmora/../Velmora/"));
    for (const QString &other : {linked, dotted}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_EQ(RunningCopy::serverName(other), RunningCopy::serverName(folder()));
        QSignalSpy woken(&first, &RunningCopy::wakeRequested);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunningCopy later(other);
            if (later.claim() != RunningCopy::Claim::AlreadyRunning)
                ::_exit(2);
            ::_exit(later.wakeRunningCopy(kPatientMs) ? 0 : 3);
        }
        EXPECT_TRUE(woken.wait(kPatientMs)) << "the running copy was not asked";
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the lock was not seen, 3: nobody answered";
    }
}

TEST_F(RunningCopyTest, AWakeNobodyAnswersFailsWithinItsTime)
{
    RunningCopy first(folder());
    ASSERT_EQ(first.claim(), RunningCopy::Claim::First); // holding, never listening
    RunningCopy later(folder());
    ASSERT_EQ(later.claim(), RunningCopy::Claim::AlreadyRunning);
    EXPECT_FALSE(later.wakeRunningCopy(300));
}

TEST_F(RunningCopyTest, AFolderThatCannotBeMadeFailsWithTheReason)
{
    QFile blocker(m_data.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RunningCopy copy(blocker.fileName() + QStringLiteral("/Velmora"));
    EXPECT_EQ(copy.claim(), RunningCopy::Claim::Failed);
    EXPECT_FALSE(copy.error().isEmpty());
}
