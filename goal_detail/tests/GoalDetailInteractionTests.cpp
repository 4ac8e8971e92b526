// Drives the goal page as a person would: real mouse clicks and key presses
// on the drawn window, under a virtual X server.

#include "goal_detail/GoalDetailViewModel.h"
#include "model/Achievement.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/PersistenceController.h"
#include "model/Step.h"
#include "platform/Clock.h"
#include "tests/GuiTestSupport.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30), QTimeZone("Europe/Berlin"));

class GoalDetailInteraction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PersistenceController::setShared(PersistenceController::inMemory());
        context = PersistenceController::shared().viewContext();
        goal = Goal::create(*context);
        goal->setId(QUuid::createUuid());
        goal->setTitle(QStringLiteral("Learn the cello"));
        goal->setColorHex(QStringLiteral("#0891B2"));
        goal->setPriority(3);
        goal->setCreatedAt(kNow);
        context->save();

        prepareEngine(engine);
        const QByteArray qml = "import QtQuick\nimport QtQuick.Controls\nimport Velmora\n"
                               "ApplicationWindow { width: 460; height: 900; visible: true\n"
                               "  GoalDetailView { anchors.fill: parent; goalId: \""
            + QByteArray::number(goal->objectId()) + "\" } }";
        engine.loadData(qml, QUrl(QStringLiteral("qrc:/detail-test.qml")));
        ASSERT_FALSE(engine.rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kPatientMs));
        // The burst ends on a timer; on a slow machine it could end before
        // the test looks, so here it lasts until the test is over.
        auto *detail = window->findChild<GoalDetailViewModel *>();
        ASSERT_TRUE(detail);
        detail->setScheduler([](int, std::function<void()>) {});
    }

    void TearDown() override
    {
        engine.clearComponentCache();
        PersistenceController::setShared(nullptr);
    }

    QQuickItem *item(const QString &name, QQuickItem *within = nullptr)
    {
        QQuickItem *found = nullptr;
        // Sheets and cards animate in; give them a moment to appear.
        (void)waitUntil([&] { return (found = findVisible(within ? within : window->contentItem(), name)) != nullptr; });
        EXPECT_TRUE(found) << "no visible item " << name.toStdString();
        return found;
    }

    void click(QQuickItem *target)
    {
        ASSERT_TRUE(target);
        scrollIntoView(target);
        // A row still moving into place is clicked once it is there, and a
        // step row once its card, which opens by growing under it and clips
        // it, shows its centre: a click outside the card goes nowhere.
        ASSERT_TRUE(waitUntilStillOnScreen(window, target));
        ASSERT_TRUE(waitUntilUnclipped(target));
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
        // Let the springs settle before the next look.
        settleAnimations(350);
        ASSERT_TRUE(waitForFrame(window));
    }

    void click(const QString &name, QQuickItem *within = nullptr) { click(item(name, within)); }

    bool waitUntilUnclipped(QQuickItem *target)
    {
        const auto unclipped = [&] {
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            for (QQuickItem *above = target->parentItem(); above; above = above->parentItem()) {
                if (above->clip() && !above->contains(above->mapFromScene(centre)))
                    return false;
            }
            return true;
        };
        for (int frame = 0; frame < 600 && !unclipped(); ++frame) {
            settleAnimations(AnimationClock::kFrameMs);
            if (!waitForFrame(window))
                return false;
        }
        return unclipped();
    }

    void type(const QString &fieldName, const QString &text)
    {
        click(fieldName);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    ScopedClock clock{kNow};
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    ObjectContext *context = nullptr;
    Goal *goal = nullptr;
};

} // namespace

TEST_F(GoalDetailInteraction, AddMilestoneTickStepsAndLogAWin)
{
    WarningCollector warnings;
    EXPECT_TRUE(item("percentLabel")->property("text").toString() == "0%");

    // A weekly check-in with two steps, through the sheet.
    click("addMilestoneButton");
    click("frequency_Weekly");
    click("saveContinueButton");
    click("addPendingStepButton");
    type("draftTitleField", "Scales");
    click("confirmDraftButton");
    click("addPendingStepButton");
    click("draftType_Write a note");
    type("draftTitleField", "Practice log");
    click("confirmDraftButton");
    click("saveMilestoneButton");

    ASSERT_EQ(goal->sortedMilestones().size(), 1);
    Milestone *milestone = goal->sortedMilestones().first();
    EXPECT_EQ(milestone->frequency(), QStringLiteral("Weekly"));
    ASSERT_EQ(milestone->sortedSteps().size(), 2);
    EXPECT_EQ(milestone->sortedSteps().at(1)->inputType(), QStringLiteral("Write a note"));
    EXPECT_EQ(item("progressSource")->property("text").toString(), "Based on steps");
    EXPECT_FALSE(item("plusButton")->isEnabled());

    // Expand the card and tick both steps.
    QQuickItem *card = item("milestoneCard_0");
    EXPECT_EQ(item("milestoneLabel", card)->property("text").toString(), "Weekly");
    click("expandButton", card);
    click("toggleStep", item("stepRow_0", card));
    EXPECT_EQ(item("milestoneCount", card)->property("text").toString(), "1/2");
    EXPECT_EQ(item("percentLabel")->property("text").toString(), "50%");
    click("toggleStep", item("stepRow_1", card));

    EXPECT_TRUE(milestone->isCompleted());
    EXPECT_EQ(item("milestoneCount", card)->property("text").toString(), "2/2");
    EXPECT_EQ(item("percentLabel")->property("text").toString(), "100%");
    EXPECT_DOUBLE_EQ(item("progressRing")->property("progress").toDouble(), 1.0);
    EXPECT_TRUE(item("confettiLoader")->property("active").toBool());

    // Reopening a step takes the milestone and the ring back.
    click("toggleStep", item("stepRow_1", card));
    EXPECT_FALSE(milestone->isCompleted());
    EXPECT_EQ(item("percentLabel")->property("text").toString(), "50%");
    click("toggleStep", item("stepRow_1", card));
    EXPECT_TRUE(milestone->isCompleted());

    // Declare the goal achieved and log it as a win.
    click("achieveButton");
    click("alertAction_Add to Achievements");
    EXPECT_TRUE(goal->isArchived());
    QQuickItem *titleField = item("achievementTitleField");
    ASSERT_TRUE(titleField);
    EXPECT_EQ(titleField->property("text").toString(), "Learn the cello");
    click("saveAchievementButton");

    const QList<Achievement *> wins = context->fetch<Achievement>();
    ASSERT_EQ(wins.size(), 1);
    EXPECT_EQ(wins.first()->title(), QStringLiteral("Learn the cello"));
    EXPECT_EQ(wins.first()->emoji(), QStringLiteral("🏆"));
    EXPECT_FALSE(context->hasChanges());

    for (const QString &w : warnings.take())
        ADD_FAILURE() << w.toStdString();
}

// The sheets of a milestone card and of the header, each opened more than
// once: the schedule, a new step and the goal's own editor.
TEST_F(GoalDetailInteraction, TheCardAndHeaderSheetsChangeTheGoal)
{
    WarningCollector warnings;
    Milestone *milestone = Milestone::create(*context);
    milestone->setId(QUuid::createUuid());
    milestone->setTitle(QStringLiteral("Practice"));
    milestone->setOrder(0);
    milestone->setCreatedAt(kNow);
    milestone->setFrequency(QStringLiteral("Weekly"));
    milestone->setGoal(goal);
    context->save();

    QQuickItem *card = item("milestoneCard_0");
    click("milestoneHeader", card);
    click("frequency_Daily");
    EXPECT_EQ(milestone->frequency(), QStringLiteral("Daily"));
    EXPECT_TRUE(waitUntil([&] { return !findVisible(window->contentItem(), QStringLiteral("frequency_Daily")); }));
    click("milestoneHeader", card);
    click("frequency_Monthly");
    EXPECT_EQ(milestone->frequency(), QStringLiteral("Monthly"));
    EXPECT_TRUE(waitUntil([&] { return !findVisible(window->contentItem(), QStringLiteral("frequency_Monthly")); }));

    click("expandButton", card);
    for (const QString &title : {QStringLiteral("Scales"), QStringLiteral("Etudes")}) {
        click("addStepButton", card);
        type("stepTitleField", title);
        click("addButton");
        EXPECT_TRUE(waitUntil([&] { return !findVisible(window->contentItem(), QStringLiteral("stepTitleField")); }));
    }
    ASSERT_EQ(milestone->sortedSteps().size(), 2);
    EXPECT_EQ(milestone->sortedSteps().at(1)->title(), QStringLiteral("Etudes"));

    click("editGoalButton");
    type("titleField", " daily");
    click("saveButton");
    EXPECT_EQ(goal->title(), QStringLiteral("Learn the cello daily"));
    EXPECT_TRUE(waitUntil([&] { return item("goalTitle")->property("text").toString() == "Learn the cello daily"; }));

    for (const QString &w : warnings.take())
        ADD_FAILURE() << w.toStdString();
}

// A goal with many check-in cards: the page's first frame makes the cards it
// shows, down to the view's bottom, and the rest follow without a scroll.
TEST_F(GoalDetailInteraction, TheFirstFrameMakesTheCardsInSightAndTheRestFollow)
{
    constexpr int kCards = 12;
    for (int m = 0; m < kCards; ++m) {
        Milestone *milestone = Milestone::create(*context);
        milestone->setId(QUuid::createUuid());
        milestone->setTitle(QStringLiteral("Weekly"));
        milestone->setFrequency(QStringLiteral("Weekly"));
        milestone->setOrder(qint16(m));
        milestone->setCreatedAt(kNow);
        milestone->setGoal(goal);
    }
    ASSERT_TRUE(context->save());

    struct Case
    {
        QSize window;
        bool someWait;
    };
    for (const Case &c : {Case{QSize(960, 600), true}, Case{QSize(1920, 1200), false}}) {
        SCOPED_TRACE(c.window.height());
        const QByteArray qml = "import QtQuick\nimport QtQuick.Controls\nimport Velmora\n"
                               "ApplicationWindow { width: " + QByteArray::number(c.window.width())
            + "; height: " + QByteArray::number(c.window.height()) + "; visible: true\n"
            "  GoalDetailView { anchors.fill: parent; goalId: \"" + QByteArray::number(goal->objectId()) + "\" } }";
        engine.loadData(qml, QUrl(QStringLiteral("qrc:/detail-many-cards.qml")));
        auto *shown = qobject_cast<QQuickWindow *>(engine.rootObjects().last());
        ASSERT_TRUE(shown);
        auto card = [&](int i) { return findVisible(shown->contentItem(), QStringLiteral("milestoneCard_%1").arg(i)); };

        // What the first frame is made of, read as that frame is synchronised.
        struct Seen
        {
            bool taken = false;
            qreal foldY = 0;
            qreal lowestCardBottom = 0;
            int cards = 0;
        } first;
        QObject::connect(
            shown, &QQuickWindow::beforeSynchronizing, shown,
            [&] {
                QQuickItem *view = findVisible(shown->contentItem(), QStringLiteral("detailScroller"));
                if (first.taken || !view)
                    return;
                first.taken = true;
                first.foldY = view->mapToScene(QPointF(0, view->height())).y();
                for (QQuickItem *made = card(0); made; made = card(first.cards)) {
                    ++first.cards;
                    first.lowestCardBottom = made->mapToScene(QPointF(0, made->height())).y();
                }
            },
            Qt::DirectConnection);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown, kPatientMs));
        ASSERT_TRUE(waitUntil([&] { return first.taken; }));

        // The card after the last one made would start below the fold (the
        // cards stand 16 apart).
        if (first.cards < kCards) {
            EXPECT_GE(first.lowestCardBottom + 16, first.foldY) << first.cards << " cards";
        }
        if (c.someWait) {
            EXPECT_LT(first.cards, kCards);
        }
        EXPECT_TRUE(waitUntil([&] { return card(kCards - 1) != nullptr; }));
        delete shown;
    }
}
