// Writes pictures of the goal page and its sheets, drawn from a small demo
// goal, for looking at beside the page's description:
//   xvfb-run -a -s "-screen 0 1600x1000x24 +extension GLX" goal_detail_pictures <folder>

#include "model/DailyLog.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/PersistenceController.h"
#include "model/Step.h"
#include "platform/Clock.h"
#include "tests/GuiTestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

// Names the statically linked QML module's plugin so that the linker keeps it; without this the
// `import Velmora` in the page source below could find no module.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

// Builds one goal in the context and leaves the saving to the caller, so main can still change the
// first goal before one save stores both. Every date counts from Clock::now(), so the clock has to
// be pinned before this is called.
Goal *demoGoal(ObjectContext &ctx, const QString &title, bool withMilestones)
{
    const QDateTime now = Clock::now();
    Goal *g = Goal::create(ctx);
    g->setId(QUuid::createUuid());
    g->setTitle(title);
    g->setCategory(QStringLiteral("Health"));
    g->setPriority(3);
    g->setColorHex(QStringLiteral("#0891B2"));
    g->setNotes(QStringLiteral("Build up slowly: three short runs a week, one long run on Sunday."));
    g->setDeadline(now.addDays(120));
    g->setStreak(6);
    g->setCreatedAt(now.addDays(-30));
    g->setMomentumState(QStringLiteral("accelerating"));
    g->setManualProgress(0.35);
    if (!withMilestones)
        return g;
    // A null frequency leaves the milestone without a schedule, and an empty step list makes a
    // bare card. The priority goes to the first step only; the others get 2.
    struct Plan { const char *frequency; const char *title; QList<std::pair<const char *, bool>> steps; qint16 priority; };
    const QList<Plan> plans = {
        {"Weekly", "Long runs", {{"Run 10 km on Sunday", true}, {"Stretch for 15 minutes", true}, {"Log the pace", false}}, 3},
        {"Daily", "Habits", {{"Drink 2 litres of water", true}, {"Sleep before 23:00", false}}, 1},
        {"Monthly", "Check-ups", {{"Weigh in", true}}, 2},
        {nullptr, "Race day kit", {}, 2},
    };
    qint16 order = 0;
    for (const Plan &p : plans) {
        Milestone *m = Milestone::create(ctx);
        m->setId(QUuid::createUuid());
        m->setTitle(QString::fromUtf8(p.title));
        m->setOrder(order++);
        m->setCreatedAt(now);
        if (p.frequency)
            m->setFrequency(QString::fromUtf8(p.frequency));
        m->setGoal(g);
        int i = 0;
        // Starts false for a milestone without steps, so "Race day kit" is not stored as
        // completed. "Check-ups" ends true because its single step is done, and "Long runs" ends
        // false because its third step is open.
        bool all = !p.steps.isEmpty();
        // Inside this loop title is the step's own and hides the goal title passed to the
        // function.
        for (const auto &[title, done] : p.steps) {
            Step *s = Step::create(ctx);
            s->setId(QUuid::createUuid());
            s->setTitle(QString::fromUtf8(title));
            s->setPriority(i == 0 ? p.priority : 2);
            // Gives the steps of a milestone distinct creation times in list order: now, now + 1
            // s, now + 2 s. The priority line above reads i before it is advanced here.
            s->setCreatedAt(now.addSecs(i++));
            s->setIsCompleted(done);
            s->setMilestone(m);
            all = all && done;
        }
        m->setIsCompleted(all);
    }
    return g;
}

// Holds one engine and one window showing the page of a single goal. Each action ends by settling
// the animations, so calls can simply follow one another, with shoot taking the picture of
// whatever state they led to. Clicking, typing and shooting need a loaded window, which ok()
// reports.
class Shooter
{
public:
    Shooter(const QString &folder, const QString &goalId)
        : m_folder(folder)
    {
        prepareEngine(m_engine);
        const QByteArray qml = "import QtQuick\nimport QtQuick.Controls\nimport Velmora\n"
                               "ApplicationWindow { width: 1200; height: 760; visible: true; color: ThemeManager.backgroundPrimary\n"
                               "  GoalDetailView { width: 460; height: parent.height; goalId: \"" + goalId.toUtf8() + "\" } }";
        m_engine.loadData(qml, QUrl(QStringLiteral("qrc:/detail-pictures.qml")));
        // value(0) gives null when the QML failed to load, where first() on an empty list would
        // not be allowed; the cast passes the null on and ok() turns false.
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
        if (m_window)
            (void)QTest::qWaitForWindowExposed(m_window);
        settle(1800); // ring fill and stagger
    }
    bool ok() const { return m_window != nullptr; }

    // The second argument is a path of item names split at slashes, each looked up inside the one
    // before: "milestoneCard_0/stepRow_2" finds the card, then the row in it. This is needed
    // because every card has items of the same name. A name that is not found is reported on
    // stderr and the run goes on without the click.
    void click(const QString &name, const QString &within = {})
    {
        QQuickItem *root = m_window->contentItem();
        for (const QString &part : within.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            root = root ? findVisible(root, part) : nullptr;
        QQuickItem *target = root ? findVisible(root, name) : nullptr;
        if (!target) {
            std::fprintf(stderr, "no item %s\n", qPrintable(name));
            return;
        }
        // Scrolling and the frame after it come before the position is worked out, since the scene
        // point of the target moves with the scroll.
        scrollIntoView(target);
        (void)waitForFrame(m_window);
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        // Parks the pointer in the bottom right corner, outside the 460 wide page, so that the
        // clicked item is not left under it and drawn as hovered.
        QTest::mouseMove(m_window, QPoint(m_window->width() - 2, m_window->height() - 2));
        settle(450);
    }
    void type(const QString &text)
    {
        // The keys go to the window and so to whatever has the focus; callers rely on the sheet
        // having focused its field. The text must be Latin-1, because toLatin1 turns any other
        // character into 0.
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
        settle(100);
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(m_window, k);
        settle(400);
    }

    // Each picture shows the motion at the same moment of it, however fast
    // the machine draws.
    void settle(int ms)
    {
        // The constructor settles even when loading failed, so a missing window has to be accepted
        // here.
        if (!m_window)
            return;
        (void)waitForFrame(m_window);
        settleAnimations(ms);
        (void)waitForFrame(m_window);
    }

    void shoot(const QString &name, int settleMs = 300)
    {
        settle(settleMs);
        const QImage image = m_window->grabWindow();
        const QString path = m_folder + QLatin1Char('/') + name + QStringLiteral(".png");
        // A picture that cannot be saved is only reported in the output, and the run continues
        // with the next one.
        std::printf("%s %s\n", image.save(path) ? "wrote" : "FAILED", qPrintable(path));
    }

private:
    QString m_folder;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

} // namespace

// Pins the clock, fills an in-memory store with two goals, then walks through the page of each in
// turn. Returns 2 when the first page does not load.
int main(int argc, char **argv)
{
    prepareGuiTestProcess();
    QGuiApplication app(argc, argv);
    AnimationClock::shared();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pictures");
    QDir().mkpath(folder);
    ScopedClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 30), QTimeZone("Europe/Berlin")));

    PersistenceController::setShared(PersistenceController::inMemory());
    ObjectContext &ctx = *PersistenceController::shared().viewContext();
    Goal *empty = demoGoal(ctx, QStringLiteral("Read 24 books this year"), false);
    empty->setColorHex(QStringLiteral("#7C3AED"));
    empty->setCategory(QStringLiteral("Education"));
    empty->setStreak(1);
    // Falls on 7 March 2026, three days before the pinned now, so this goal is overdue while the
    // other has 120 days left.
    empty->setDeadline(Clock::now().addDays(-3));
    Goal *full = demoGoal(ctx, QStringLiteral("Run a half marathon"), true);
    ctx.save();

    {
        // The enclosing braces destroy this page and its window before the next one opens, and
        // both are gone before the shared store is dropped at the end.
        Shooter s(folder, QString::number(empty->objectId()));
        if (!s.ok())
            return 2;
        s.shoot(QStringLiteral("detail-no-milestones"));
        s.click(QStringLiteral("achieveButton"));
        s.shoot(QStringLiteral("detail-achieve-alert"));
        s.click(QStringLiteral("alertAction_Cancel"));
        s.click(QStringLiteral("addMilestoneButton"));
        s.shoot(QStringLiteral("sheet-add-milestone-schedule"));
        s.click(QStringLiteral("frequency_Weekly"));
        s.shoot(QStringLiteral("sheet-add-milestone-chosen"));
        s.click(QStringLiteral("saveContinueButton"));
        s.click(QStringLiteral("addPendingStepButton"));
        s.type(QStringLiteral("Read 50 pages"));
        s.click(QStringLiteral("confirmDraftButton"));
        s.click(QStringLiteral("addPendingStepButton"));
        s.click(QStringLiteral("draftType_Write a note"));
        s.type(QStringLiteral("Note one idea"));
        s.shoot(QStringLiteral("sheet-add-milestone-steps"));
        s.key(Qt::Key_Escape);
    }
    {
        Shooter s(folder, QString::number(full->objectId()));
        s.click(QStringLiteral("expandButton"), QStringLiteral("milestoneCard_0"));
        s.click(QStringLiteral("expandButton"), QStringLiteral("milestoneCard_1"));
        s.shoot(QStringLiteral("detail-milestones"), 600);
        // Row 2 is "Log the pace", the one open step of "Long runs"; ticking it completes the
        // milestone and sets off the confetti.
        s.click(QStringLiteral("toggleStep"), QStringLiteral("milestoneCard_0/stepRow_2"));
        // The click has already let 450 ms of animation pass, so this catches the burst about 600
        // ms in, before its end.
        s.shoot(QStringLiteral("detail-confetti"), 150);
        // Longer than the 3000 ms that the view model sets for the burst, so that the next
        // pictures are taken after it.
        s.settle(3200);
        s.click(QStringLiteral("deleteMilestone"), QStringLiteral("milestoneCard_2"));
        s.shoot(QStringLiteral("detail-delete-confirm"));
        // Cancelling keeps the milestone, so the later pictures still have all four cards.
        s.click(QStringLiteral("alertAction_Cancel"));
        s.click(QStringLiteral("milestoneCount"), QStringLiteral("milestoneCard_0"));
        s.shoot(QStringLiteral("sheet-frequency"));
        s.click(QStringLiteral("cancelButton"));
        s.click(QStringLiteral("addStepButton"), QStringLiteral("milestoneCard_0"));
        s.type(QStringLiteral("Buy new shoes"));
        s.click(QStringLiteral("priority_High"));
        s.shoot(QStringLiteral("sheet-add-step"));
        s.click(QStringLiteral("cancelButton"));
        s.click(QStringLiteral("editGoalButton"));
        s.shoot(QStringLiteral("sheet-edit-goal"), 600);
        s.key(Qt::Key_Escape);
        s.click(QStringLiteral("achieveButton"));
        s.click(QStringLiteral("alertAction_Add to Achievements"));
        s.click(QStringLiteral("emojiPreview"));
        s.shoot(QStringLiteral("sheet-add-win"));
        s.click(QStringLiteral("emoji_8"));
        s.click(QStringLiteral("newCategoryButton"));
        s.click(QStringLiteral("achievementDate"));
        s.shoot(QStringLiteral("sheet-add-win-date"));
    }
    PersistenceController::setShared(nullptr);
    return 0;
}
