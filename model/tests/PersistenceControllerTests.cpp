/*
 * Checks how the controller opens, saves, wipes and recovers its store, and how the shared
 * instance is handed out. Results are observed from outside, through the save signals, the text
 * printed to standard output, and often a fetch or a second controller on the same file. Tests on
 * the shared instance set or clear it before use and clear it again at the end, so that no store
 * is carried into a later test.
 */
#include "model/Entities.h"
#include "model/PersistenceController.h"
#include "platform/UserDefaults.h"
#include "tests/Patience.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class Controller : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The Velmora folder does not exist when a test starts, so opening this path also requires the
    // controller to create it.
    QString path() const { return dir.filePath(QStringLiteral("Velmora/Pellmoor.sqlite")); }

    // One row in each of the 22 entities.
    static void fillEveryEntity(ObjectContext &ctx)
    {
        for (const EntityDescription *e : ctx.model().entities())
            ctx.insertRecord(*e);
    }
};

// A save without changes prints nothing and emits nothing. A failed one prints one line, emits
// saveFailed once and keeps the changes pending, so that simply saving again can succeed.
TEST_F(Controller, SaveWritesOnlyWithChangesAndReportsAFailureOnce)
{
    auto pc = std::make_unique<PersistenceController>(path());
    ASSERT_TRUE(pc->isOpen()) << pc->openError().toStdString();
    QSignalSpy failed(pc.get(), &PersistenceController::saveFailed);
    QSignalSpy succeeded(pc.get(), &PersistenceController::saveSucceeded);

    testing::internal::CaptureStdout();
    pc->save();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(succeeded.count(), 0);

    Goal::create(*pc->viewContext())->setTitle(QStringLiteral("Read more"));
    // Affects one save only; the second save below goes through without anything being reset.
    pc->viewContext()->failNextSaveForTesting(QStringLiteral("disk I/O error"));
    testing::internal::CaptureStdout();
    pc->save();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Store save error: disk I/O error\n");
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(pc->viewContext()->hasChanges());

    pc->save();
    EXPECT_EQ(succeeded.count(), 1);
    // Closes the first controller, so the count that follows comes from the file.
    pc.reset();
    PersistenceController again(path());
    EXPECT_EQ(again.viewContext()->count<Goal>(), 1);
}

// The shared store may be read on another thread while the process starts.
// Once taken, it must belong to the thread that took it: change
// announcements are queued to the thread an object lives on, and would never
// arrive from a thread that has ended.
TEST_F(Controller, AStoreOpenedInTheBackgroundIsHandedToTheThreadThatTakesIt)
{
    // The default store path depends on this variable. Pointing it at the temporary directory
    // keeps the test away from the user's own store.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    {
        // Lives in its own scope so that it is closed before the background open begins. Its one
        // goal later proves that the store opened was this file.
        PersistenceController seed(PersistenceController::defaultStorePath());
        Goal::create(*seed.viewContext())->setTitle(QStringLiteral("Read more"));
        seed.save();
    }
    // Clears any instance already in place, so that shared() has to take the one opened in the
    // background.
    PersistenceController::setShared(nullptr);
    PersistenceController::openSharedInBackground();
    PersistenceController &pc = PersistenceController::shared();
    ASSERT_TRUE(pc.isOpen()) << pc.openError().toStdString();
    EXPECT_EQ(pc.viewContext()->count<Goal>(), 1);
    EXPECT_EQ(pc.thread(), QThread::currentThread());
    // Checked separately from the controller because moving a QObject to another thread takes
    // along only its children.
    EXPECT_EQ(pc.viewContext()->thread(), QThread::currentThread());

    QSignalSpy announced(pc.viewContext(), &ObjectContext::objectsDidChange);
    Goal::create(*pc.viewContext())->setTitle(QStringLiteral("Run"));
    // The wait runs the event loop, without which a queued announcement would not be delivered.
    EXPECT_TRUE(announced.wait(kPatientMs));
    PersistenceController::setShared(nullptr);
    qputenv("XDG_DATA_HOME", previous);
}

TEST_F(Controller, WipeEmptiesTheTenEntitiesAndKeepsTheRest)
{
    auto pc = std::make_unique<PersistenceController>(path());
    fillEveryEntity(*pc->viewContext());
    pc->save();
    // Taken before the wipe to show that records held across it end up detached. Code that keeps
    // such pointers has to fetch again afterwards.
    Record *kept = pc->viewContext()->fetchAll(*pc->viewContext()->model().entity("Bill"))[0];
    // Makes one of the deletes fail, to show that the wipe carries on with the other entities.
    pc->viewContext()->failBatchDeleteForTesting("Goal");
    pc->wipeAllData();
    EXPECT_TRUE(kept->isDetached());

    auto *ctx = pc->viewContext();
    for (const EntityDescription *e : ctx->model().entities()) {
        // Each entity began with one row. Those on the wipe list must now have none, except Goal,
        // whose delete was made to fail, and all others keep theirs.
        const bool wiped = PersistenceController::wipedEntities().contains(e->name) && e->name != "Goal";
        EXPECT_EQ(ctx->fetchAll(*e).size(), wiped ? 0 : 1) << e->name.constData();
    }
    EXPECT_FALSE(ctx->hasChanges());

    // On an empty store the wipe is silent.
    auto empty = PersistenceController::inMemory();
    testing::internal::CaptureStdout();
    empty->wipeAllData();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Either the mark in the store or the flag in the settings is enough to prevent the wipe, so it
// runs only when both are absent. Whichever was missing is filled in, and both are set afterwards
// in every case.
TEST_F(Controller, TheStartUpWipeRunsOncePerStoreWhateverTheSettingsSay)
{
    struct Case
    {
        const char *name;
        bool settingsFlag;
        bool storeMark;
        bool wipes;
    };
    const std::vector<Case> cases = {
        {"fresh install", false, false, true},
        {"settings file lost", false, true, false},
        {"store replaced", true, false, false},
        {"both set", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir d;
        PersistenceController pc(d.filePath(QStringLiteral("Pellmoor.sqlite")));
        Goal::create(*pc.viewContext());
        pc.save();
        if (c.storeMark)
            pc.markWiped();
        MemoryUserDefaults defaults;
        if (c.settingsFlag)
            defaults.setValue(QStringLiteral("mockDataWiped_v3"), true);

        EXPECT_EQ(pc.wipeOnce(defaults), c.wipes);
        EXPECT_EQ(pc.viewContext()->count<Goal>(), c.wipes ? 0 : 1);
        EXPECT_TRUE(pc.isWipeMarked());
        EXPECT_TRUE(defaults.boolValue(QStringLiteral("mockDataWiped_v3")));

        // A second start with the settings lost wipes nothing.
        Goal::create(*pc.viewContext());
        pc.save();
        // Empty settings leave only the mark in the store to stop a second wipe.
        MemoryUserDefaults lost;
        EXPECT_FALSE(pc.wipeOnce(lost));
        // The count is 1 where the first start wiped and 2 where it did not, hence a lower bound.
        EXPECT_GE(pc.viewContext()->count<Goal>(), 1);
    }
}

// A file of 4096 identical bytes lacks the header of a SQLite database, so it cannot be opened as
// one. The controller moves it aside, starts a new store in its place and prints where the old
// file went.
TEST_F(Controller, UnreadableStoreIsMovedAsideAndAnUncreatableOneReportsFailure)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x07'));
    }
    testing::internal::CaptureStdout();
    PersistenceController pc(path());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(pc.isOpen());
    EXPECT_FALSE(pc.movedAsideTo().isEmpty());
    EXPECT_TRUE(QFile::exists(pc.movedAsideTo()));
    EXPECT_NE(out.find(pc.movedAsideTo().toStdString()), std::string::npos);

    // An ordinary file stands where the path needs a folder, so neither the folder nor the store
    // can be created.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    PersistenceController broken(blocker + QStringLiteral("/Pellmoor.sqlite"));
    EXPECT_FALSE(broken.isOpen());
    EXPECT_TRUE(broken.openError().startsWith(QStringLiteral("Store load error: ")));
    // Even a controller that failed to open has a context, so callers may use it without a null
    // check.
    ASSERT_NE(broken.viewContext(), nullptr);
}

TEST_F(Controller, WhenRecoveryCannotMoveTheStoreItFailsAndKeepsTheFile)
{
    // A name so long that no longer name can sit beside it.
    const QString longPath = dir.filePath(QString(240, QLatin1Char('p')));
    {
        QFile f(longPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x07'));
    }
    PersistenceController pc(longPath);
    EXPECT_FALSE(pc.isOpen());
    EXPECT_TRUE(pc.openError().startsWith(QStringLiteral("Store recovery failed: "))) << pc.openError().toStdString();
    QFile f(longPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A failed recovery must leave the original bytes as they were, since they are the only copy.
    EXPECT_EQ(f.readAll(), QByteArray(4096, '\x07'));
}

// An instance that has been set is returned by every shared() call until it is replaced. After
// clearing it, the test asks only for the default path and does not call shared() again.
TEST_F(Controller, SharedInstanceCanBeReplacedByTests)
{
    PersistenceController::setShared(PersistenceController::inMemory());
    ObjectContext *ctx = PersistenceController::shared().viewContext();
    EXPECT_EQ(PersistenceController::shared().viewContext(), ctx);
    PersistenceController::setShared(nullptr);
    EXPECT_TRUE(PersistenceController::defaultStorePath().endsWith(QStringLiteral("/Velmora/Pellmoor.sqlite")));
}

} // namespace
