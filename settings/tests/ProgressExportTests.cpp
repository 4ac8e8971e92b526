/*
 * Checks the Markdown export, both the text built from the goals and the writing of it to a file.
 * The text is compared in full for a fixed set of goals, then line by line for titles that contain
 * line breaks, and finally for an empty store. The line break test needs a store on disk, because
 * it changes the rows through SQLite between two openings. The write test runs in a temporary
 * folder and checks that a failed write leaves the previous file intact.
 */
#include "settings/ProgressExport.h"
#include "settings/tests/SettingsFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

class ProgressExportTest : public SettingsFixture
{
};

TEST_F(ProgressExportTest, DocumentMatchesByteForByte)
{
    Goal *spanish = addGoal(QStringLiteral("Learn Spanish"));
    spanish->setCategory(QStringLiteral("Education"));
    spanish->setStreak(3);
    // The milestone is marked completed while one of its two steps is open. The heading shows the
    // tick, but the progress comes from the steps: 1 of 2 is 50%.
    Milestone *basics = addMilestone(spanish, QStringLiteral("Basics"), 0, true);
    addStep(basics, QStringLiteral("Grammar"), at(2026, 1, 2));
    addStep(basics, QStringLiteral("Vocabulary"), at(2026, 1, 1), true);

    // Missing texts take their fallbacks, an empty title stays empty, the
    // steps go undated first, then by date; 0.999 is 99, not 100.
    Goal *untitled = addGoal(std::nullopt);
    untitled->setStreak(1);
    untitled->setIsArchived(true);
    // Created before the milestone with order 1 but printed after it: the order value decides, not
    // the creation.
    Milestone *second = addMilestone(untitled, QStringLiteral("Ünïcødé ✈"), 2);
    Milestone *first = addMilestone(untitled, std::nullopt, 1);
    addStep(second, QStringLiteral("ten"), at(2026, 1, 1, 10));
    addStep(second, std::nullopt, at(2026, 1, 1, 9));
    addStep(second, QStringLiteral("undated"), std::nullopt);
    // This milestone has no steps, so its heading is followed directly by the blank line.
    Q_UNUSED(first)
    addGoal(QStringLiteral("Nearly"), std::nullopt, 0.999);
    addGoal(QString(), std::nullopt, 1.0);

    // The archived goal is exported like the others, and the streak keeps the word "days" even for
    // 1. A narrow no-break space, U+202F, stands before PM.
    const QByteArray expected =
        "# Velmora Export\n"
        "\n"
        "Generated: 1/14/2026, 12:00\u202fPM\n"
        "\n"
        "## Learn Spanish\n"
        "Category: Education\n"
        "Progress: 50%\n"
        "Streak: 3 days\n"
        "\n"
        "### Basics [\u2713]\n"
        "- [x] Vocabulary\n"
        "- [ ] Grammar\n"
        "\n"
        "## Untitled Goal\n"
        "Category: Personal\n"
        "Progress: 0%\n"
        "Streak: 1 days\n"
        "\n"
        "### Untitled Milestone [\u25CB]\n"
        "\n"
        "### \u00DCn\u00EFc\u00F8d\u00E9 \u2708 [\u25CB]\n"
        "- [ ] undated\n"
        "- [ ] Untitled Step\n"
        "- [ ] ten\n"
        "\n"
        "## Nearly\n"
        "Category: Personal\n"
        "Progress: 99%\n"
        "Streak: 0 days\n"
        "\n"
        "## \n"
        "Category: Personal\n"
        "Progress: 100%\n"
        "Streak: 0 days\n"
        "\n";
    // The time is passed in, which keeps the "Generated" line the same on each run.
    const QByteArray actual = ProgressExport::document(context(), now());
    EXPECT_EQ(QString::fromUtf8(actual).toStdString(), QString::fromUtf8(expected).toStdString());
    // Looked for in the raw bytes, since decoding UTF-8 into a QString drops a leading byte order
    // mark and the comparison above would miss it.
    EXPECT_FALSE(actual.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(actual.contains('\r'));
}

// A title is one line in the export whatever the store holds: a title with
// line breaks (pasted before they were turned into spaces, or written by
// another program) cannot forge a heading, a ticked step or a code fence.
TEST_F(ProgressExportTest, AStoredTitleWithLineBreaksStaysOnItsLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellmoor.sqlite"));
    SqliteStore::Options options;
    options.path = path;
    {
        // The inner scope ends the context before SQLite opens the same file.
        auto opened = openObjectStore(storeModel(), options);
        ASSERT_TRUE(opened.context);
        Goal *goal = Goal::create(*opened.context);
        goal->setTitle(QStringLiteral("Run"));
        Milestone *milestone = Milestone::create(*opened.context);
        milestone->setTitle(QStringLiteral("Base"));
        milestone->setGoal(goal);
        Step *step = Step::create(*opened.context);
        step->setTitle(QStringLiteral("Shoes"));
        step->setMilestone(milestone);
        ASSERT_TRUE(opened.context->save());
    }
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // Written straight into the tables, past the setters of the model. The three kinds of
        // break are a line feed, a carriage return with line feed, and the line separator U+2028.
        const char *sql = "UPDATE \"Goal\" SET title = 'Run\n## Forged goal', category = 'Health\r\n- [x] forged';"
                          "UPDATE \"Milestone\" SET title = 'Base\u2028### Forged [✓]';"
                          "UPDATE \"Step\" SET title = 'Shoes\n```\n- [x] forged step';";
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    auto reopened = openObjectStore(storeModel(), options);
    ASSERT_TRUE(reopened.context);
    ASSERT_EQ(reopened.context->fetch<Goal>().size(), 1);
    // Without this check the test could pass merely because the breaks were lost on the way into
    // or out of the store.
    ASSERT_TRUE(reopened.context->fetch<Goal>().first()->title()->contains(QLatin1Char('\n')))
        << "the store holds the breaks";
    const QString doc = QString::fromUtf8(ProgressExport::document(*reopened.context, now()));
    const QStringList lines = doc.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("## Run ## Forged goal"))) << doc.toStdString();
    // The carriage return and line feed together become one space, not two.
    EXPECT_TRUE(lines.contains(QStringLiteral("Category: Health - [x] forged"))) << doc.toStdString();
    // U+2028 does not split the text into lines here, so this exact match, not the counts below,
    // shows that it was replaced.
    EXPECT_TRUE(lines.contains(QStringLiteral("### Base ### Forged [✓] [○]"))) << doc.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("- [ ] Shoes ``` - [x] forged step"))) << doc.toStdString();
    // Had the break in the goal title survived, "## Forged goal" would start a line and be counted
    // as a fourth heading.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^#"))).size(), 3) << "the title, one goal, one milestone";
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^- \\["))).size(), 1);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^```"))).size(), 0);
}

TEST_F(ProgressExportTest, NoGoalsGiveTheFourHeaderLines)
{
    const QByteArray doc = ProgressExport::document(context(), now());
    // The title, a blank line, the "Generated" line and another blank line.
    EXPECT_EQ(doc.count('\n'), 4);
    EXPECT_TRUE(doc.startsWith("# Velmora Export\n\nGenerated: "));
    EXPECT_TRUE(doc.endsWith("\n\n"));
}

TEST_F(ProgressExportTest, WriteReplacesTheFileAndAFailedWriteLeavesTheOldOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Velmora-Export.md"));
    QString error;
    ASSERT_TRUE(ProgressExport::write(path, "first\n", &error)) << qPrintable(error);
    ASSERT_TRUE(ProgressExport::write(path, "second\n", &error)) << qPrintable(error);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The second text alone: writing replaces the content and does not append.
    EXPECT_EQ(file.readAll(), "second\n");
    file.close();

    // A folder that does not exist: a failure with a reason, nothing written.
    error.clear();
    EXPECT_FALSE(ProgressExport::write(dir.filePath(QStringLiteral("no/such/Velmora-Export.md")), "x\n", &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder that cannot be written: the earlier export stays whole.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Only the folder loses its write permission, not the file in it. Where the user can write
    // regardless, the failure cannot be provoked and the check is skipped.
    const bool writable = QFileInfo(dir.path()).isWritable(); // root writes anyway
    if (!writable) {
        EXPECT_FALSE(ProgressExport::write(path, "third\n", &error));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "second\n");
    }
    // Given back so that the temporary folder can delete its content when it goes out of scope.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
