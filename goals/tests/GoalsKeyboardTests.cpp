#include "tests/AppWindowTest.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "goals/GoalListModel.h"
#include "goals/GoalsViewModel.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "platform/store/ObjectContext.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "settings/ProgressExport.h"
#include "theme/ThemeManager.h"
#include "tools/DemoData.h"
#include "tests/Patience.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The goals page, the goal editor and the goal detail page in the real
// window, driven by the keyboard alone, and measured at the window's
// smallest, default and largest sizes.
class GoalsKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_state = std::make_unique<AppTestState>();
        m_state->makeViewModel();
        m_viewModel = m_state->viewModel();
    }

    void TearDown() override
    {
        m_engine.reset();
        m_state.reset();
        PersistenceController::setShared(nullptr);
    }

    void openWindow(QSize size, bool demo)
    {
        if (demo) {
            ASSERT_TRUE(DemoData::fill(*PersistenceController::shared().viewContext(), Clock::now()));
        }
        m_viewModel->selectDestination(AppDestination::Goals);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = loadMainWindow(*m_engine);
        ASSERT_TRUE(m_window);
        m_window->resize(size);
        m_window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window, kPatientMs));
        settle(300);
    }

    static QQuickItem *findIn(QQuickItem *root, const QString &objectName)
    {
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == objectName && child->isVisible())
                return child;
            if (QQuickItem *found = findIn(child, objectName))
                return found;
        }
        return nullptr;
    }

    QQuickItem *find(const QString &objectName) const { return findIn(m_window->contentItem(), objectName); }

    QQuickItem *waitFor(const QString &objectName)
    {
        QQuickItem *item = nullptr;
        if (!waitUntil([&] { return (item = find(objectName)) && item->opacity() > 0; }))
            ADD_FAILURE() << "no visible item " << objectName.toStdString();
        return item;
    }

    GoalsViewModel *goalsModel() const
    {
        QQuickItem *page = find(QStringLiteral("destinationPage"));
        return page ? page->property("item").value<QObject *>()->property("viewModel").value<GoalsViewModel *>()
                    : nullptr;
    }

    // The name of the item that has the keyboard focus, or its class when
    // it has none.
    QString focusName() const
    {
        QQuickItem *item = m_window->activeFocusItem();
        if (!item)
            return {};
        return item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                            : item->objectName();
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window, k, modifiers);
        ASSERT_TRUE(waitForFrame(m_window));
    }

    // The motion of that length is over and drawn.
    void settle(int ms)
    {
        ASSERT_TRUE(waitForFrame(m_window));
        settleAnimations(ms);
        ASSERT_TRUE(waitForFrame(m_window));
    }

    void type(const QString &text) { typeText(m_window, text); }

    // Presses Tab until the focus is on `name`, collecting the named stops on
    // the way; fails if it is not reached within `limit` presses.
    QStringList tabTo(const QString &name, int limit = 40, bool prefix = false)
    {
        QStringList stops;
        for (int i = 0; i < limit; ++i) {
            key(Qt::Key_Tab);
            stops << focusName();
            if (prefix ? stops.last().startsWith(name) : stops.last() == name)
                return stops;
        }
        ADD_FAILURE() << "Tab never reached " << name.toStdString() << "; it went "
                      << stops.join(QStringLiteral(", ")).toStdString();
        return stops;
    }

    // The focused item lies whole inside every scrolling view around it, once
    // the views have glided to it (springs take longer on a loaded machine).
    void expectFocusInView() const
    {
        QQuickItem *item = m_window->activeFocusItem();
        ASSERT_TRUE(item);
        auto outside = [item] {
            QStringList views;
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
                if (!p->inherits("QQuickFlickable"))
                    continue;
                const QRectF view = p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
                if (!view.adjusted(-1, -1, 1, 1).contains(rect))
                    views << p->objectName();
            }
            return views;
        };
        settleAnimations(450);
        (void)waitUntil([&] { return outside().isEmpty(); });
        EXPECT_TRUE(outside().isEmpty()) << focusName().toStdString() << " is outside its scrolling view";
    }

    // Stores count goals, "Goal 01" onwards, each a day older than the one
    // before, so the list orders them by their number.
    static void storeNumberedGoals(int count)
    {
        ObjectContext *context = PersistenceController::shared().viewContext();
        for (int i = 1; i <= count; ++i) {
            auto *goal = context->insert<Goal>();
            goal->setId(QUuid::createUuid());
            goal->setTitle(QStringLiteral("Goal %1").arg(i, 2, 10, QLatin1Char('0')));
            goal->setCreatedAt(Clock::now().addDays(-i));
        }
        ASSERT_TRUE(context->save());
    }

    // The goal cards on screen, in reading order.
    QList<QQuickItem *> shownCards() const
    {
        QList<QQuickItem *> shown;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
            for (QQuickItem *child : at->childItems()) {
                if (child->objectName().startsWith(QLatin1String("goalCard_")) && child->isVisible())
                    shown << child;
                walk(child);
            }
        };
        walk(m_window->contentItem());
        std::sort(shown.begin(), shown.end(), [](QQuickItem *a, QQuickItem *b) {
            const QPointF pa = a->mapToScene({}), pb = b->mapToScene({});
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return shown;
    }

    // The titles the list holds, in its order, each after prefix.
    static QStringList listedTitles(GoalListModel *list, const QString &prefix = {})
    {
        QStringList titles;
        for (int i = 0; i < list->rowCount(); ++i)
            titles << prefix + list->data(list->index(i), GoalListModel::TitleRole).toString();
        return titles;
    }

    std::unique_ptr<AppTestState> m_state;
    AppViewModel *m_viewModel = nullptr;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

} // namespace

// Every field of the editor in reading order, each filled from the keyboard,
// in the smallest window (the sheet is squeezed and scrolls): what is stored
// is exactly what was typed and chosen.
TEST_F(GoalsKeyboardTest, TheEditorIsFilledAndSavedFromTheKeyboardAlone)
{
    openWindow(QSize(960, 600), false);
    goalsModel()->setShowCreateGoal(true);
    waitFor(QStringLiteral("titleField"));
    settle(400);
    EXPECT_EQ(focusName(), "titleField") << "the title takes the focus when the sheet opens";
    type(QStringLiteral("Run a half marathon"));

    const QStringList chips = tabTo(QStringLiteral("customChip"));
    EXPECT_EQ(chips, (QStringList{"suggestion_Personal", "suggestion_Career", "suggestion_Fitness",
                                  "suggestion_Learning", "suggestion_Finance", "suggestion_Health",
                                  "suggestion_Relationships", "suggestion_Creativity", "customChip"}));
    expectFocusInView();
    key(Qt::Key_Space);
    EXPECT_EQ(tabTo(QStringLiteral("customCategoryField")), QStringList{"customCategoryField"});
    type(QStringLiteral("Travel"));

    EXPECT_EQ(tabTo(QStringLiteral("swatch_#D97706")),
              (QStringList{"swatch_#4F46E5", "swatch_#0891B2", "swatch_#059669", "swatch_#D97706"}));
    key(Qt::Key_Space);
    EXPECT_EQ(tabTo(QStringLiteral("priority_High")),
              (QStringList{"swatch_#F97316", "swatch_#E11D48", "swatch_#7C3AED", "swatch_#2563EB",
                           "priority_Low", "priority_Medium", "priority_High"}));
    key(Qt::Key_Return); // Return presses a focused button as Space does
    EXPECT_EQ(tabTo(QStringLiteral("deadlineSwitch")), QStringList{"deadlineSwitch"});
    expectFocusInView();
    key(Qt::Key_Space);
    EXPECT_EQ(tabTo(QStringLiteral("moneySwitch")), (QStringList{"deadlinePicker", "moneySwitch"}));
    key(Qt::Key_Space);
    settle(700); // the money row moves in and the notes below it move down
    EXPECT_EQ(tabTo(QStringLiteral("amountField")), QStringList{"amountField"});
    type(QStringLiteral("5000"));
    EXPECT_EQ(tabTo(QStringLiteral("notesField")), QStringList{"notesField"});
    expectFocusInView();
    type(QStringLiteral("Three runs"));
    key(Qt::Key_Return);
    type(QStringLiteral("a week"));
    // Tab leaves the notes for the buttons instead of typing a tab.
    EXPECT_EQ(tabTo(QStringLiteral("saveButton")), (QStringList{"cancelButton", "saveButton"}));
    expectFocusInView();
    key(Qt::Key_Return);

    ASSERT_TRUE(waitUntil([] { return PersistenceController::shared().viewContext()->count<Goal>() == 1; }));
    const Goal *goal = PersistenceController::shared().viewContext()->fetch<Goal>().at(0);
    EXPECT_EQ(goal->title(), QStringLiteral("Run a half marathon"));
    EXPECT_EQ(goal->category(), QStringLiteral("Travel"));
    EXPECT_EQ(goal->colorHex(), QStringLiteral("#D97706"));
    EXPECT_EQ(goal->priority(), 3);
    ASSERT_TRUE(goal->deadline().has_value());
    EXPECT_EQ(goal->deadline()->date(), QDate(2026, 6, 8)) << "90 days after the sheet opened";
    EXPECT_TRUE(goal->needsMoney());
    EXPECT_EQ(goal->targetAmount(), 5000);
    EXPECT_EQ(goal->notes(), QStringLiteral("Three runs\na week"));
}

// A title pasted with line breaks (Ctrl+V from the clipboard) is stored as
// one line, each break a space, and the export keeps it on its heading line:
// no forged heading, ticked step or code fence.
TEST_F(GoalsKeyboardTest, APastedTitleIsStoredAndExportedAsOneLine)
{
    openWindow(QSize(960, 600), false);
    goalsModel()->setShowCreateGoal(true);
    waitFor(QStringLiteral("titleField"));
    settle(400);
    ASSERT_EQ(focusName(), "titleField");
    QGuiApplication::clipboard()->setText(QStringLiteral("Run a half\nmarathon\r\n## Forged\r- [x] Done\u2028```"));
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->text().startsWith(QLatin1String("Run a half")); }));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(find(QStringLiteral("titleField"))->property("text").toString().startsWith(QLatin1String("Run a half")))
        << "the paste reached the field";
    QQuickItem *save = find(QStringLiteral("saveButton"));
    ASSERT_TRUE(save);
    clickItem(m_window, save);

    ObjectContext *context = PersistenceController::shared().viewContext();
    ASSERT_TRUE(waitUntil([&] { return context->count<Goal>() == 1; }));
    const QString stored = context->fetch<Goal>().at(0)->title().value_or(QString());
    EXPECT_EQ(stored, QStringLiteral("Run a half marathon ## Forged - [x] Done ```"));

    const QStringList lines = QString::fromUtf8(ProgressExport::document(*context, Clock::now())).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("## ") + stored)) << lines.join(QLatin1Char('|')).toStdString();
    for (const QString &line : lines) {
        EXPECT_FALSE(line.startsWith(QLatin1String("## Forged"))) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QLatin1String("- [x] Done"))) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QLatin1String("```"))) << line.toStdString();
    }
}

// Shift+Tab walks back; Escape closes the editor (and the menu open in it
// first), writing nothing.
TEST_F(GoalsKeyboardTest, ShiftTabWalksBackAndEscapeClosesTheSheet)
{
    openWindow(QSize(1200, 760), false);
    goalsModel()->setShowCreateGoal(true);
    waitFor(QStringLiteral("titleField"));
    settle(400);
    key(Qt::Key_Backtab);
    EXPECT_EQ(focusName(), "editorCloseButton");
    key(Qt::Key_Backtab);
    // The order wraps inside the sheet; "Create Goal" is disabled while the
    // title is empty and so is no stop.
    EXPECT_EQ(focusName(), "cancelButton");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "editorCloseButton");
    key(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("titleField")); }));
    EXPECT_FALSE(goalsModel()->showCreateGoal());
    EXPECT_EQ(PersistenceController::shared().viewContext()->count<Goal>(), 0);
}

// The page's own Tab order follows its reading order: search, category
// chips, view toggle, Sort menu, "New Goal", then the rows. Escape closes the
// Sort menu; on the achieve alert Return takes the default action and Escape
// cancels.
TEST_F(GoalsKeyboardTest, TheGoalsPageIsUsedFromTheKeyboard)
{
    openWindow(QSize(1200, 760), true);
    GoalsViewModel *goals = goalsModel();
    ASSERT_TRUE(goals);
    tabTo(QStringLiteral("searchField"));
    const QStringList rest = tabTo(QStringLiteral("newGoalButton"));
    EXPECT_EQ(rest.first(), "listModeButton");
    EXPECT_TRUE(rest.contains("gridModeButton"));
    EXPECT_EQ(rest.at(rest.size() - 2), "sortMenu");
    // The page: its category chips, then the first row.
    const QStringList chipsAndRows = tabTo(QStringLiteral("goalRow_"), 20, true);
    ASSERT_FALSE(chipsAndRows.isEmpty());
    EXPECT_EQ(chipsAndRows.first(), "chip_All") << chipsAndRows.join(", ").toStdString();
    for (qsizetype i = 0; i + 1 < chipsAndRows.size(); ++i)
        EXPECT_TRUE(chipsAndRows.at(i).startsWith("chip_")) << chipsAndRows.at(i).toStdString();
    expectFocusInView();
    // Further rows scroll into view as Tab reaches them.
    for (int i = 0; i < 12; ++i) {
        key(Qt::Key_Tab);
        expectFocusInView();
    }
    key(Qt::Key_Backtab);
    while (!focusName().startsWith(QLatin1String("goalRow_")))
        key(Qt::Key_Backtab);

    // Return on a row opens its detail panel.
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !goals->selectedGoalId().isEmpty(); }));

    // Space on a category chip chooses its category.
    while (!focusName().startsWith(QLatin1String("chip_")))
        key(Qt::Key_Backtab);
    const QString chip = focusName();
    key(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return goals->filterCategory() == chip.mid(5); })) << chip.toStdString();

    // The Sort menu opens from the keyboard and Escape closes it.
    while (focusName() != QLatin1String("sortMenu"))
        key(Qt::Key_Backtab);
    key(Qt::Key_Space);
    QQuickItem *sort = find(QStringLiteral("sortMenu"));
    ASSERT_TRUE(sort);
    QObject *popup = sort->property("popup").value<QObject *>();
    EXPECT_TRUE(waitUntil([&] { return popup->property("opened").toBool(); }));
    key(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !popup->property("visible").toBool(); }));

    // The achieve alert: Escape cancels, Return takes "Add to Achievements".
    const QString firstId = goals->activeGoals()->objectIdAt(0);
    goals->requestAchieve(firstId);
    waitFor(QStringLiteral("alertAction_Cancel"));
    settle(200);
    key(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("alertAction_Cancel")); }));
    EXPECT_FALSE(goals->showAddAchievementForGoal());
    const int active = goals->activeGoals()->rowCount();
    goals->requestAchieve(firstId);
    waitFor(QStringLiteral("alertAction_Cancel"));
    settle(200);
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return goals->activeGoals()->rowCount() == active - 1; }));
    EXPECT_TRUE(waitUntil([&] { return goals->showAddAchievementForGoal(); }));
}

// In the grid Tab goes card by card, row by row, each card before its eye
// button, and every stop scrolls into view in the smallest window; Shift+Tab
// walks the same way back up, through lines the list built again while
// scrolling.
TEST_F(GoalsKeyboardTest, TabGoesThroughTheGridRowByRowAndShowsEachCard)
{
    ASSERT_NO_FATAL_FAILURE(storeNumberedGoals(13));
    openWindow(QSize(960, 600), false);
    GoalsViewModel *goals = goalsModel();
    ASSERT_TRUE(goals);
    goals->setGridMode(true);
    settle(700);
    GoalListModel *active = goals->activeGoals();
    ASSERT_EQ(active->rowCount(), 13);
    QStringList order;
    for (int i = 0; i < active->rowCount(); ++i)
        order << QStringLiteral("goalCard_") + active->data(active->index(i), GoalListModel::TitleRole).toString();

    tabTo(QStringLiteral("newGoalButton"));
    const QStringList toFirst = tabTo(order.first());
    for (qsizetype i = 0; i + 1 < toFirst.size(); ++i)
        EXPECT_TRUE(toFirst.at(i).startsWith("chip_")) << "before the first card: " << toFirst.at(i).toStdString();
    expectFocusInView();
    QStringList stops{order.first()};
    for (int i = 0; i < 2 * order.size() - 1; ++i) {
        key(Qt::Key_Tab);
        stops << focusName();
        expectFocusInView();
    }
    QStringList expected;
    for (const QString &card : order)
        expected << card << QStringLiteral("hideTitleButton");
    EXPECT_EQ(stops, expected) << stops.join(QStringLiteral(", ")).toStdString();
    key(Qt::Key_Tab);
    EXPECT_FALSE(focusName().startsWith(QLatin1String("goalCard_"))) << "Tab leaves the grid after its last card";
    EXPECT_NE(focusName(), QStringLiteral("hideTitleButton"));

    // Back up from the last card's eye button to the chips.
    key(Qt::Key_Backtab);
    QStringList back{focusName()};
    expectFocusInView();
    for (int i = 0; i < 2 * order.size() - 1; ++i) {
        key(Qt::Key_Backtab);
        back << focusName();
        expectFocusInView();
    }
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, expected) << back.join(QStringLiteral(", ")).toStdString();
    key(Qt::Key_Backtab);
    EXPECT_TRUE(focusName().startsWith(QLatin1String("chip_"))) << focusName().toStdString();
    expectFocusInView();
}

// The cards of the page's first frame are made only as their motion begins.
// Before then Tab still reaches them in order, a search typed meanwhile ends
// with its own goals shown in order, and a page left before then goes
// quietly. The test's clock stands still until it steps it.
TEST_F(GoalsKeyboardTest, CardsStillToComeAreReachedByTabFollowASearchAndGoWithThePage)
{
    ASSERT_NO_FATAL_FAILURE(storeNumberedGoals(13));
    UserDefaults::standard().setValue(GoalsViewModel::viewModeKey, true);
    WarningCollector warnings;
    HeldAnimationClock clock;
    m_viewModel->selectDestination(AppDestination::Goals);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = loadMainWindow(*m_engine);
    ASSERT_TRUE(m_window);
    m_window->resize(1200, 760);
    m_window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window, kPatientMs));
    ASSERT_TRUE(waitForFrame(m_window));
    ASSERT_TRUE(waitForFrame(m_window));
    GoalsViewModel *goals = goalsModel();
    ASSERT_TRUE(goals);
    GoalListModel *active = goals->activeGoals();
    const auto listed = [&] { return listedTitles(active, QStringLiteral("goalCard_")); };
    const QStringList order = listed();
    ASSERT_EQ(order.size(), 13);
    EXPECT_FALSE(find(order.at(3))) << "the fourth card, in sight, was made with the page's first frame";

    tabTo(QStringLiteral("newGoalButton"));
    tabTo(order.first());
    QStringList stops{order.first()};
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        stops << focusName();
    }
    const QStringList expected{order.at(0), QStringLiteral("hideTitleButton"), order.at(1),
                               QStringLiteral("hideTitleButton"), order.at(2), QStringLiteral("hideTitleButton")};
    EXPECT_EQ(stops, expected) << stops.join(QStringLiteral(", ")).toStdString();

    // "Goal 1" finds Goals 10 to 13, which the cards made and still to come
    // take over.
    goals->setSearchText(QStringLiteral("Goal 1"));
    ASSERT_TRUE(waitForFrame(m_window));
    clock.step(1600);
    ASSERT_TRUE(waitForFrame(m_window));
    QStringList titles;
    for (QQuickItem *card : shownCards()) {
        titles << card->objectName();
        EXPECT_EQ(card->opacity(), 1.0) << card->objectName().toStdString() << " has not come in";
    }
    EXPECT_EQ(titles, listed());
    EXPECT_EQ(titles.size(), 4);

    // Back on the page, and away again before its cards (then its rows)
    // have come in.
    goals->setSearchText(QString());
    for (const bool grid : {true, false}) {
        UserDefaults::standard().setValue(GoalsViewModel::viewModeKey, grid);
        m_viewModel->selectDestination(AppDestination::Dashboard);
        ASSERT_TRUE(waitForFrame(m_window));
        m_viewModel->selectDestination(AppDestination::Goals);
        ASSERT_TRUE(waitForFrame(m_window));
        ASSERT_TRUE(waitForFrame(m_window));
        m_viewModel->selectDestination(AppDestination::Dashboard);
        ASSERT_TRUE(waitForFrame(m_window));
        clock.step(1600);
        ASSERT_TRUE(waitForFrame(m_window));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList seen = warnings.take();
    EXPECT_TRUE(seen.filter(QStringLiteral(".qml")).isEmpty()) << seen.join(QLatin1Char('\n')).toStdString();
}

// Typing in the search box with the goals as cards: after each keystroke
// the grid shows the matching goals in the list's order, row by row, and a
// card that now shows another goal shows that goal's ring figure at once,
// never one swept from the goal it showed before.
TEST_F(GoalsKeyboardTest, TypingASearchShowsTheMatchingCardsInOrderWithTheirOwnFigures)
{
    ObjectContext *context = PersistenceController::shared().viewContext();
    const QStringList titles{QStringLiteral("Run a marathon"),  QStringLiteral("Read forty books"),
                             QStringLiteral("Run every day"),   QStringLiteral("Learn to row"),
                             QStringLiteral("Read the classics"), QStringLiteral("Rest on Sundays"),
                             QStringLiteral("Run uphill"),      QStringLiteral("Rent a cabin")};
    for (int i = 0; i < titles.size(); ++i) {
        auto *goal = context->insert<Goal>();
        goal->setId(QUuid::createUuid());
        goal->setTitle(titles.at(i));
        goal->setManualProgress(0.1 * (i + 1));
        goal->setCreatedAt(Clock::now().addDays(-i));
    }
    ASSERT_TRUE(context->save());
    openWindow(QSize(1200, 1000), false);
    GoalsViewModel *goals = goalsModel();
    ASSERT_TRUE(goals);
    goals->setGridMode(true);
    settle(1600);
    GoalListModel *active = goals->activeGoals();

    struct Card
    {
        QQuickItem *item;
        QString title;
        qreal shown;   // the ring's figure on screen
        qreal target;  // the goal's own
    };
    // The cards on screen in reading order.
    const auto cards = [&] {
        QList<Card> out;
        for (QQuickItem *card : shownCards()) {
            QQuickItem *ring = nullptr;
            std::function<void(QQuickItem *)> findRing = [&](QQuickItem *at) {
                for (QQuickItem *child : at->childItems()) {
                    if (!ring && QByteArray(child->metaObject()->className()).startsWith("AnimatedProgressRing"))
                        ring = child;
                    findRing(child);
                }
            };
            findRing(card);
            out << Card{card, card->objectName().mid(9), ring ? ring->property("animatedProgress").toReal() : -1,
                        ring ? ring->property("progress").toReal() : -2};
        }
        return out;
    };
    const auto listed = [&] { return listedTitles(active); };

    QQuickItem *search = waitFor(QStringLiteral("searchField"));
    ASSERT_TRUE(search);
    search->forceActiveFocus(Qt::TabFocusReason);
    const QString word = QStringLiteral("run");
    QStringList typed;
    for (int step = 0; step < 2 * word.size(); ++step) {
        const bool typing = step < word.size();
        const QList<Card> before = cards();
        if (typing)
            type(word.mid(step, 1));
        else
            key(Qt::Key_Backspace);
        ASSERT_TRUE(waitForFrame(m_window));
        const QList<Card> after = cards();
        QStringList shown;
        for (const Card &card : after)
            shown << card.title;
        SCOPED_TRACE(goals->searchText().toStdString());
        EXPECT_EQ(shown, listed());
        for (const Card &card : after) {
            const bool reused = std::any_of(before.begin(), before.end(), [&](const Card &b) {
                return b.item == card.item && b.title != card.title;
            });
            if (reused) {
                EXPECT_NEAR(card.shown, card.target, 1e-9) << card.title.toStdString() << " swept from another goal";
            }
        }
        typed << goals->searchText();
    }
    EXPECT_EQ(typed, (QStringList{"r", "ru", "run", "ru", "r", ""}));
    // Once every motion is over, each card's ring shows its own goal.
    settle(1600);
    for (const Card &card : cards())
        EXPECT_NEAR(card.shown, card.target, 1e-9) << card.title.toStdString();
}

namespace {

// What a person would see as broken: a control that reaches past the
// window's edge, or a title cut down to its ellipsis alone.
void checkLayout(QQuickWindow *window, QQuickItem *item, const QString &where, bool inFlickable)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF bounds(0, 0, window->width(), window->height());
    const bool control = item->inherits("QQuickControl") || item->activeFocusOnTab();
    if (control && !inFlickable && item->width() > 0 && item->height() > 0) {
        EXPECT_TRUE(bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect))
            << where.toStdString() << ": " << item->objectName().toStdString() << " ("
            << item->metaObject()->className() << ") lies outside the window";
    }
    if (item->inherits("QQuickText") && item->property("truncated").toBool()) {
        const QString text = item->property("text").toString();
        const QFontMetricsF metrics(item->property("font").value<QFont>());
        EXPECT_GE(item->width() + 0.5, metrics.horizontalAdvance(text.left(2) + QStringLiteral("…")))
            << where.toStdString() << ": \"" << text.toStdString() << "\" shows only its ellipsis";
    }
    const bool flick = inFlickable || item->inherits("QQuickFlickable");
    for (QQuickItem *child : item->childItems())
        checkLayout(window, child, where, flick);
}

// Every goal row shows its deadline whole, clear of the badges beside it,
// however narrow the row.
void checkRowDeadlines(QQuickItem *root, const QString &where, int *seen)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == QLatin1String("goalRowBadges") && child->isVisible()) {
            QQuickItem *line = child->parentItem()->parentItem();
            QQuickItem *deadline = nullptr;
            for (QQuickItem *sibling : line->childItems())
                if (sibling->objectName() == QLatin1String("goalRowDeadline") && sibling->isVisible())
                    deadline = sibling;
            if (!deadline)
                continue;
            ++*seen;
            const QRectF shown = deadline->mapRectToScene(QRectF(0, 0, deadline->width(), deadline->height()));
            const QRectF lineRect = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
            const std::string text = deadline->property("text").toString().toStdString();
            EXPECT_GE(deadline->width() + 0.5, deadline->implicitWidth()) << where.toStdString() << ": \"" << text << "\" is squeezed";
            EXPECT_LE(shown.right(), lineRect.right() + 0.5) << where.toStdString() << ": \"" << text << "\" is cut at the row's edge";
            for (QQuickItem *badge : child->childItems()) {
                if (!badge->isVisible())
                    continue;
                const QRectF b = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
                EXPECT_LE(b.right(), shown.left() + 0.5) << where.toStdString() << ": a badge runs into \"" << text << "\"";
            }
        }
        checkRowDeadlines(child, where, seen);
    }
}

} // namespace

TEST_F(GoalsKeyboardTest, NothingLeavesTheWindowAtItsThreeSizes)
{
    openWindow(QSize(1200, 760), true);
    GoalsViewModel *goals = goalsModel();
    ASSERT_TRUE(goals);
    const QString second = goals->activeGoals()->objectIdAt(1);
    for (const QSize size : {QSize(960, 600), QSize(1200, 760), QSize(1920, 1200)}) {
        m_window->resize(size);
        const QString at = QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height());
        goals->setGridMode(false);
        if (goals->selectedGoalId() != second)
            goals->toggleSelection(second);
        settle(900);
        checkLayout(m_window, m_window->contentItem(), at + QStringLiteral("list with detail"), false);
        int deadlines = 0;
        checkRowDeadlines(m_window->contentItem(), at + QStringLiteral("list with detail"), &deadlines);
        EXPECT_GT(deadlines, 0) << at.toStdString() << "no goal row with a deadline was seen";
        goals->setGridMode(true);
        settle(700);
        checkLayout(m_window, m_window->contentItem(), at + QStringLiteral("grid"), false);
        goals->setGridMode(false);
        goals->setShowCreateGoal(true);
        waitFor(QStringLiteral("saveButton"));
        settle(500);
        checkLayout(m_window, m_window->contentItem(), at + QStringLiteral("editor"), false);
        goals->setShowCreateGoal(false);
        EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("saveButton")); }));
    }
}
