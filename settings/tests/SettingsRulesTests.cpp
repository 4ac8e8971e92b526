/*
 * Exercises the static rules behind the settings page on an object context supplied by the
 * fixture. The reset tests build goals with everything hanging off them, save, run the reset and
 * then count rows per entity to see what went and what stayed. Failures are forced through the
 * context's testing hooks, set just before the call they are meant to break. The last test needs
 * no context, since it checks functions that map a name to text and the fixed option lists.
 */
#include "model/Bill.h"
#include "model/GoalCheckIn.h"
#include "model/LinkItem.h"
#include "settings/ProgressExport.h"
#include "settings/SettingsRules.h"
#include "settings/tests/SettingsFixture.h"

#include <QSignalSpy>

class SettingsRulesTest : public SettingsFixture
{
protected:
    // A goal with two milestones of two steps, two logs and a check-in.
    Goal *addFullGoal(const QString &title)
    {
        Goal *goal = addGoal(title);
        // Makes M0 and M1 with two steps each, so a goal brings 2 x 2 = 4 steps; the failed-reset
        // test relies on that number.
        for (int m = 0; m < 2; ++m) {
            Milestone *milestone = addMilestone(goal, QStringLiteral("M%1").arg(m), m);
            addStep(milestone, QStringLiteral("S1"), now());
            addStep(milestone, QStringLiteral("S2"), now());
        }
        addLog(goal);
        addLog(goal);
        auto *checkIn = GoalCheckIn::create(context());
        checkIn->setGoal(goal);
        return goal;
    }

    // Takes the entity by name so that one loop can check several kinds. The lookup result is
    // dereferenced at once, so the name must exist in the model.
    static qint64 rows(ObjectContext &c, const char *entity)
    {
        return c.fetchAll(*c.model().entity(entity)).size();
    }
};

TEST_F(SettingsRulesTest, ResetDeletesGoalDataAndWhatItOwnsAndKeepsTheRest)
{
    Goal *kept = addFullGoal(QStringLiteral("One"));
    addFullGoal(QStringLiteral("Two"));
    auto *bill = Bill::create(context());
    bill->setName(QStringLiteral("Rent"));
    auto *link = LinkItem::create(context());
    link->setTitle(QStringLiteral("Docs"));
    auto *loose = GoalCheckIn::create(context()); // belongs to no goal
    Q_UNUSED(loose)
    ASSERT_TRUE(context().save());

    // Unsaved work of other kinds survives the reset too.
    auto *unsaved = LinkItem::create(context());
    unsaved->setTitle(QStringLiteral("Unsaved"));

    // Created after the save above, so it counts only what the reset itself signals.
    QSignalSpy resets(&context(), &ObjectContext::didReset);
    QString error;
    ASSERT_TRUE(SettingsRules::resetGoalData(context(), &error)) << qPrintable(error);
    EXPECT_EQ(resets.count(), 1);
    // The pointer is still read after the reset, and either state is accepted as proof that the
    // goal has left the context.
    EXPECT_TRUE(kept->isDeleted() || kept->isDetached());
    for (const char *entity : {"Goal", "Milestone", "Step", "DailyLog"})
        EXPECT_EQ(rows(context(), entity), 0) << entity;
    EXPECT_EQ(rows(context(), "GoalCheckIn"), 1); // only the one no goal owned
    EXPECT_EQ(rows(context(), "Bill"), 1);
    // The saved "Docs" plus "Unsaved", which the reset must have written, as no changes are
    // pending afterwards.
    EXPECT_EQ(rows(context(), "LinkItem"), 2);
    EXPECT_FALSE(context().hasChanges());
    // An export right after holds the header only.
    EXPECT_EQ(ProgressExport::document(context(), now()).count('\n'), 4);
}

TEST_F(SettingsRulesTest, AFailedResetDeletesNothing)
{
    addFullGoal(QStringLiteral("One"));
    ASSERT_TRUE(context().save());
    context().failBatchDeleteForTesting("DailyLog");
    QString error;
    EXPECT_FALSE(SettingsRules::resetGoalData(context(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rows(context(), "Goal"), 1);
    EXPECT_EQ(rows(context(), "Step"), 4);

    // A save that fails before the delete stops it as well.
    context().failBatchDeleteForTesting(QByteArray());
    // Leaves a change pending, so the reset has something to save before it deletes.
    addGoal(QStringLiteral("Pending"));
    context().failNextSaveForTesting();
    EXPECT_FALSE(SettingsRules::resetGoalData(context(), &error));
    // "One" and the still unsaved "Pending": the count includes objects that never reached the
    // store.
    EXPECT_EQ(rows(context(), "Goal"), 2);
}

TEST_F(SettingsRulesTest, FirstGoalHasTheFlowsAttributes)
{
    // The blanks around the title are deliberate: it has to come back untrimmed.
    Goal *goal = SettingsRules::createFirstGoal(context(), QStringLiteral(" Run "), QStringLiteral("#F97316"));
    EXPECT_FALSE(context().hasChanges());
    EXPECT_TRUE(goal->id().has_value());
    EXPECT_EQ(goal->title(), QStringLiteral(" Run "));
    EXPECT_EQ(goal->category(), QStringLiteral("Personal"));
    EXPECT_EQ(goal->colorHex(), QStringLiteral("#F97316"));
    EXPECT_EQ(goal->priority(), 2);
    EXPECT_EQ(goal->createdAt(), now());
    EXPECT_EQ(goal->streak(), 0);
    EXPECT_EQ(goal->momentumState(), QStringLiteral("coasting"));
    EXPECT_FALSE(goal->isArchived());
    EXPECT_FALSE(goal->deadline().has_value());
    EXPECT_FALSE(goal->notes().has_value());
    EXPECT_FALSE(goal->needsMoney());
    EXPECT_EQ(goal->manualProgress(), 0.0);

    // A failed save keeps the goal for the next save.
    context().failNextSaveForTesting();
    Goal *pending = SettingsRules::createFirstGoal(context(), QStringLiteral("Later"), QStringLiteral("#4F46E5"));
    EXPECT_TRUE(context().hasChanges());
    EXPECT_TRUE(context().save());
    EXPECT_FALSE(pending->isDeleted());
}

// The initial is the first whole character as a reader sees it, upper-cased: "e" plus a combining
// accent stays together, and so do the two UTF-16 units of the emoji. A leading blank counts as a
// character, and only an empty name gives "G".
TEST(SettingsRules, TextsOfTheFlowAndThePage)
{
    const std::pair<QString, QString> initials[] = {
        {"", "G"}, {"émile", "É"}, {" Ann", " "}, {"ann", "A"}, {"e\u0301mile", "E\u0301"}, {"😀x", "😀"},
    };
    for (const auto &[name, initial] : initials)
        EXPECT_EQ(SettingsRules::avatarInitial(name), initial) << qPrintable(name);

    EXPECT_EQ(SettingsRules::allSetTitle(""), "You're all set!");
    // The name is inserted untrimmed after "all set, ", so one blank yields two spaces before the
    // exclamation mark.
    EXPECT_EQ(SettingsRules::allSetTitle(" "), "You're all set,  !");
    EXPECT_EQ(SettingsRules::allSetTitle(" Ana "), "You're all set,  Ana !");

    // Stops here on a wrong size, because first() and last() below need a list that is not empty.
    ASSERT_EQ(SettingsRules::currencyOptions().size(), 9);
    EXPECT_EQ(SettingsRules::currencyOptions().first().label, "₹ INR — Indian Rupee");
    EXPECT_EQ(SettingsRules::currencyOptions().last().code, "AUD");
    EXPECT_EQ(SettingsRules::onboardingColors().first(), "#4F46E5");
    EXPECT_EQ(SettingsRules::onboardingColors().at(4), "#F97316");
    EXPECT_EQ(SettingsRules::dailyReminderHours().first(), 6);
    EXPECT_EQ(SettingsRules::dailyReminderHours().last(), 22);
}
