#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/StoreModel.h"
#include "platform/store/ObjectContext.h"
#include "tests/Patience.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

QString integrityCheck(const QString &path)
{
    sqlite3 *db = nullptr;
    QString verdict = QStringLiteral("cannot open");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return verdict;
}

// Every save the writer reported as done.
QList<int> reportedSaves(const QByteArray &output)
{
    QList<int> saves;
    static const QRegularExpression line(QStringLiteral("^saved (\\d+)$"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromLatin1(output)); it.hasNext();)
        saves.append(it.next().captured(1).toInt());
    return saves;
}

} // namespace

// A process killed at any moment of a save loses nothing it reported saved,
// and leaves a store that opens as it is (not moved aside) and passes the
// full integrity check.
TEST(StoreCrash, SavesReportedDoneSurviveSigkillAtRandomMoments)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellmoor.sqlite"));
    constexpr int kTrials = 8;
    int lost = 0;
    int confirmed = 0;
    QList<int> everSaved;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        QProcess writer;
        writer.setProgram(QStringLiteral(VELMORA_CRASH_WRITER));
        writer.setArguments({path});
        writer.start();
        ASSERT_TRUE(writer.waitForStarted());
        // Into the loop first, then a random moment of it: mostly mid-save,
        // since a save spends most of its time waiting for the disk.
        QByteArray output;
        while (!output.contains("saved") && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(2000);
            output += writer.readAllStandardOutput();
        }
        // Then a random number of saves on, killed at once: in the middle of
        // the save after it, at whatever point of it the kill lands.
        const qsizetype killAfter = reportedSaves(output).size() + QRandomGenerator::global()->bounded(0, 4);
        while (reportedSaves(output).size() < killAfter && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(2000);
            output += writer.readAllStandardOutput();
        }
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(kPatientMs));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();
        output += writer.readAllStandardOutput();
        const QList<int> saves = reportedSaves(output);
        ASSERT_FALSE(saves.isEmpty());
        everSaved += saves;

        EXPECT_EQ(integrityCheck(path), QStringLiteral("ok"));
        SqliteStore::Options options;
        options.path = path;
        OpenedObjectStore reopened = openObjectStore(storeModel(), options);
        ASSERT_TRUE(reopened.context) << reopened.error.toStdString();
        EXPECT_TRUE(reopened.movedAsideTo.isEmpty());
        const ObjectContext &context = *reopened.context;
        QSet<int> stored;
        for (const Goal *goal : context.fetch<Goal>()) {
            if (goal->title() == QStringLiteral("tally")) {
                EXPECT_GE(goal->streak(), saves.last());
                continue;
            }
            stored.insert(goal->streak());
            EXPECT_EQ(goal->milestones().size(), 1) << "a goal saved without its milestone";
        }
        for (int n : std::as_const(everSaved)) {
            ++confirmed;
            if (!stored.contains(n))
                ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << "of " << confirmed << " confirmed saves over " << kTrials << " kills";
    std::printf("crash consistency: %d kills, %lld saves confirmed, %d lost\n", kTrials,
                static_cast<long long>(everSaved.size()), lost);
}
