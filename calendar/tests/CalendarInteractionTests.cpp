// Drives the calendar page as a person would: real mouse clicks and key
// presses on the drawn window, under a virtual X server.

#include "tests/AppWindowTest.h"
#include "tests/GuiTestSupport.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "calendar/CalendarSchedule.h"
#include "calendar/DeadlinesViewModel.h"
#include "model/Bill.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "model/CalendarSubtask.h"
#include "model/CalendarTask.h"
#include "model/PersistenceController.h"
#include "model/TaskCategory.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"
#include "theme/ThemeManager.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QKeySequence>
#include <QMap>
#include <QDeadlineTimer>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QFont>
#include <QUuid>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

class CalendarPageTest : public AppWindowTest
{
protected:
    void SetUp() override
    {
        startApp();
        m_viewModel->selectDestination(AppDestination::Calendar);
    }

    QQuickItem *taskRowTitled(const QString &title)
    {
        QQuickItem *found = nullptr;
        const bool shown = waitUntil([&] {
            for (int i = 0; i < 20 && !found; ++i) {
                QQuickItem *row = findVisible(m_window->contentItem(), QStringLiteral("taskRow_%1").arg(i));
                if (row && row->property("title").toString() == title)
                    found = row;
            }
            return found != nullptr;
        });
        EXPECT_TRUE(shown) << "no task row " << title.toStdString();
        return found;
    }

    CalendarTask *storedTask(const QString &title)
    {
        const auto found = store().fetch<CalendarTask>([&](const CalendarTask *t) { return t->title() == title; });
        return found.isEmpty() ? nullptr : found.first();
    }

    void addTaskThroughTheForm(const QString &title, const char *repeat = nullptr)
    {
        click(waitFor(QStringLiteral("addTaskButton")));
        click(waitFor(QStringLiteral("newTaskField")));
        type(title);
        if (repeat)
            click(waitFor(QStringLiteral("repeatChip_%1").arg(QLatin1String(repeat))));
        click(waitFor(QStringLiteral("addTaskConfirm")));
        EXPECT_TRUE(waitUntil([&] { return storedTask(title) != nullptr; }));
        EXPECT_TRUE(waitUntil([&] { return !findVisible(m_window->contentItem(), QStringLiteral("newTaskField")); }));
    }
};

} // namespace

TEST_F(CalendarPageTest, WeeklyTaskWithASubtaskCarryForwardAndACategoryFilter)
{
    // A weekly task on Thursday the 12th, with a subtask.
    click(waitFor(QStringLiteral("dayCell_2026-03-12")));
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem *title = findVisible(m_window->contentItem(), QStringLiteral("selectedDateTitle"));
        return title && title->property("text").toString() == QStringLiteral("Thursday, Mar 12");
    }));
    addTaskThroughTheForm(QStringLiteral("Yoga"), "Weekly");
    CalendarTask *yoga = storedTask(QStringLiteral("Yoga"));
    ASSERT_TRUE(yoga);
    EXPECT_EQ(yoga->repeatFrequency(), std::optional<QString>(QStringLiteral("Weekly")));
    EXPECT_EQ(yoga->date(), QDate(2026, 3, 12).startOfDay());

    QQuickItem *row = taskRowTitled(QStringLiteral("Yoga"));
    hover(row);
    click(waitFor(QStringLiteral("addSubtaskButton"), row));
    type(QStringLiteral("Mat"));
    QTest::keyClick(m_window, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return yoga->subtasks().size() == 1; }));
    EXPECT_EQ(*yoga->subtasks().first()->title(), QStringLiteral("Mat"));

    // The following weeks show it, in the grid and in the day panel.
    for (const char *day : {"2026-03-19", "2026-03-26"})
        EXPECT_TRUE(waitFor(QStringLiteral("taskDot"), waitFor(QStringLiteral("dayCell_%1").arg(QLatin1String(day)))));
    click(waitFor(QStringLiteral("dayCell_2026-03-19")));
    row = taskRowTitled(QStringLiteral("Yoga"));
    ASSERT_TRUE(row);
    EXPECT_TRUE(waitFor(QStringLiteral("taskRepeatIcon"), row));

    // Completing its only subtask completes the task.
    hover(row);
    click(waitFor(QStringLiteral("subtaskCheck"), row));
    EXPECT_TRUE(waitUntil([&] { return yoga->isCompleted(); }));
    EXPECT_TRUE(waitUntil([&] { return row->property("isCompleted").toBool(); }));

    // Carrying an open task to tomorrow shows the toast.
    addTaskThroughTheForm(QStringLiteral("Call mom"));
    QQuickItem *call = taskRowTitled(QStringLiteral("Call mom"));
    hover(call);
    click(waitFor(QStringLiteral("tomorrowButton"), call));
    QQuickItem *toast = waitFor(QStringLiteral("toastText"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->property("text").toString(), QStringLiteral("Call mom moved to tomorrow"));
    EXPECT_EQ(CalendarSchedule::tasksOn(store(), QDate(2026, 3, 20)).size(), 1);
    EXPECT_TRUE(waitFor(QStringLiteral("taskDot"), waitFor(QStringLiteral("dayCell_2026-03-20"))));

    // A new category through the popover, then a filter by it.
    click(waitFor(QStringLiteral("addTaskButton")));
    click(waitFor(QStringLiteral("newCategoryChip")));
    click(waitFor(QStringLiteral("categoryNameField")));
    type(QStringLiteral("Work"));
    click(waitFor(QStringLiteral("swatch_Green")));
    click(waitFor(QStringLiteral("categoryCreate")));
    QQuickItem *workChip = waitFor(QStringLiteral("formChip_Work"));
    ASSERT_TRUE(workChip);
    EXPECT_TRUE(workChip->property("selected").toBool());
    const auto categories = store().fetch<TaskCategory>();
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories.first()->colorHex(), std::optional<QString>(QStringLiteral("#22C55E")));
    click(waitFor(QStringLiteral("newTaskField")));
    type(QStringLiteral("Report"));
    click(waitFor(QStringLiteral("addTaskConfirm")));
    EXPECT_TRUE(waitUntil([&] { return storedTask(QStringLiteral("Report")) != nullptr; }));
    EXPECT_EQ(storedTask(QStringLiteral("Report"))->category(), categories.first());

    click(waitFor(QStringLiteral("filterChip_Work")));
    EXPECT_TRUE(waitUntil([&] {
        return findVisible(m_window->contentItem(), QStringLiteral("taskRow_0"))
               && !findVisible(m_window->contentItem(), QStringLiteral("taskRow_1"));
    }));
    EXPECT_EQ(taskRowTitled(QStringLiteral("Report"))->objectName(), QStringLiteral("taskRow_0"));
    click(waitFor(QStringLiteral("filterChip_All")));
    EXPECT_TRUE(waitUntil([&] { return findVisible(m_window->contentItem(), QStringLiteral("taskRow_2")) != nullptr; }));
}

// At the smallest window the hover actions of a task with every mark stay
// inside its row, clear of the title, and Tab reaches them from the check.
TEST_F(CalendarPageTest, HoverActionsFitTheRowAtTheSmallestWindow)
{
    m_window->resize(960, 600);
    CalendarTask *task = CalendarTask::create(store());
    task->setTitle(QStringLiteral("Renew the passport at the city office before the trip"));
    task->setDate(QDate(2026, 3, 10).startOfDay());
    task->setCreatedAt(Clock::now());
    task->setRepeatFrequency(QStringLiteral("Weekly"));
    task->setCarriedFromDate(QDate(2026, 3, 9).startOfDay());
    TaskCategory *category = TaskCategory::create(store());
    category->setName(QStringLiteral("Errands"));
    category->setColorHex(QStringLiteral("#F97316"));
    task->setCategory(category);
    store().save();

    QQuickItem *row = taskRowTitled(task->title().value());
    ASSERT_TRUE(row);
    hover(row);
    QQuickItem *actions = waitFor(QStringLiteral("taskHoverActions"), row);
    ASSERT_TRUE(actions);
    const QRectF rowBox = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
    QQuickItem *titleText = waitFor(QStringLiteral("taskTitle"), row);
    ASSERT_TRUE(titleText);
    const QRectF title = titleText->mapRectToScene(QRectF(0, 0, titleText->width(), titleText->height()));
    for (const char *name : {"tomorrowButton", "followUpButton", "taskNoteButton", "taskRenameButton",
                             "taskDeleteButton"}) {
        QQuickItem *button = waitFor(QLatin1String(name), row);
        ASSERT_TRUE(button);
        const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        EXPECT_TRUE(rowBox.contains(box)) << name << " leaves the row";
        EXPECT_GE(box.left(), title.right()) << name << " covers the title";
    }

    QTest::mouseMove(m_window, QPoint(5, 5));
    waitFor(QStringLiteral("taskCheck"), row)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window, Qt::Key_Tab);
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem *focused = m_window->activeFocusItem();
        return focused && focused->objectName() == QStringLiteral("tomorrowButton");
    }));
}

// The month's days as a person reaches them. A click selects a day and
// focuses it without the keyboard's ring; Tab and Shift+Tab carry the ring
// from day to day, and Space or Return select the day it is on. The pointer
// over a day shows the hover circle and the pointing hand. A screen reader
// finds a button named by the day's number, and pressing it selects the day.
TEST_F(CalendarPageTest, TheMonthsDaysAnswerThePointerTheKeysAndAScreenReader)
{
    auto day = [&](int d) {
        return waitFor(QStringLiteral("dayCell_2026-03-%1").arg(d, 2, 10, QLatin1Char('0')));
    };
    auto selected = [&](int d) { return day(d)->property("isSelected").toBool(); };
    auto ringShown = [](QQuickItem *cell) { return shownFocusRing(cell) != nullptr; };
    auto focusedWithRing = [&](int d) {
        return waitUntil([&] { return day(d)->hasActiveFocus() && ringShown(day(d)); });
    };

    click(day(12));
    EXPECT_TRUE(waitUntil([&] { return selected(12); }));
    EXPECT_TRUE(day(12)->hasActiveFocus());
    EXPECT_FALSE(ringShown(day(12))) << "a click leaves a keyboard ring";

    struct Step
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int focused;  // the day that then holds the focus, ringed
        int selected; // the day selected afterwards
    };
    const Step steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, 13, 12},
        {Qt::Key_Space, Qt::NoModifier, 13, 13},
        {Qt::Key_Tab, Qt::NoModifier, 14, 13},
        {Qt::Key_Return, Qt::NoModifier, 14, 14},
        {Qt::Key_Backtab, Qt::ShiftModifier, 13, 14},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, 13},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString());
        QTest::keyClick(m_window, Qt::Key(step.key), step.modifiers);
        EXPECT_TRUE(focusedWithRing(step.focused));
        EXPECT_TRUE(waitUntil([&] { return selected(step.selected); }));
        for (int other : {12, 13, 14}) {
            if (other != step.focused) {
                EXPECT_FALSE(ringShown(day(other))) << "day " << other << " keeps its ring";
            }
        }
    }

    click(day(20));
    EXPECT_TRUE(waitUntil([&] { return selected(20) && day(20)->hasActiveFocus(); }));
    EXPECT_FALSE(ringShown(day(20)));
    EXPECT_FALSE(ringShown(day(13)));

    // The circle behind the number: purple when selected, the theme's
    // tertiary background under the pointer, nothing otherwise.
    auto circle = [&](int d) { return day(d)->childItems().constFirst()->property("color").value<QColor>(); };
    hover(day(21));
    settleAnimations(1000);
    EXPECT_EQ(circle(21), ThemeManager::shared().backgroundTertiary());
    EXPECT_EQ(circle(20), QColor(QStringLiteral("#9333EA")));
    EXPECT_TRUE(waitUntil([&] { return m_window->cursor().shape() == Qt::PointingHandCursor; }));
    QTest::mouseMove(m_window, QPoint(5, 5));
    settleAnimations(1000);
    EXPECT_EQ(circle(21).alpha(), 0);

    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(day(22));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->role(), QAccessible::Button);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("22"));
    ASSERT_TRUE(reader->actionInterface());
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(waitUntil([&] { return selected(22); }));
}

// A day's circle fades in on the animation clock when the pointer comes or
// the day is selected, and out when the pointer leaves; the day that stops
// being selected clears at once.
TEST_F(CalendarPageTest, ADaysCircleFadesInAndClearsAtOnceWhenLeft)
{
    auto day = [&](int d) {
        return waitFor(QStringLiteral("dayCell_2026-03-%1").arg(d, 2, 10, QLatin1Char('0')));
    };
    auto circle = [&](int d) { return day(d)->childItems().constFirst()->property("color").value<QColor>(); };
    const QColor purple(QStringLiteral("#9333EA"));
    const QColor hoverFill = ThemeManager::shared().backgroundTertiary();
    auto between = [](const QColor &c, const QColor &to) { return c.alpha() > 0 && c != to; };

    click(day(12));
    EXPECT_TRUE(waitUntil([&] { return day(12)->property("isSelected").toBool(); }));
    QTest::mouseMove(m_window, QPoint(5, 5));
    settleAnimations(1000);
    ASSERT_EQ(circle(12), purple);

    HeldAnimationClock clock;
    QMetaObject::invokeMethod(day(13), "clicked");
    EXPECT_TRUE(waitUntil([&] { return day(13)->property("isSelected").toBool(); }));
    EXPECT_EQ(circle(12).alpha(), 0);
    clock.step(50);
    EXPECT_TRUE(between(circle(13), purple)) << circle(13).name(QColor::HexArgb).toStdString();
    clock.step(1000);
    EXPECT_EQ(circle(13), purple);

    hover(day(21));
    clock.step(50);
    EXPECT_TRUE(between(circle(21), hoverFill)) << circle(21).name(QColor::HexArgb).toStdString();
    clock.step(1000);
    EXPECT_EQ(circle(21), hoverFill);
    QTest::mouseMove(m_window, QPoint(5, 5));
    EXPECT_TRUE(waitUntil([&] { return !day(21)->property("hovered").toBool(); }));
    clock.step(50);
    EXPECT_TRUE(between(circle(21), hoverFill)) << circle(21).name(QColor::HexArgb).toStdString();
    clock.step(1000);
    EXPECT_EQ(circle(21).alpha(), 0);
}

namespace {

// The deadlines page's one-second clock: a tick that leaves the time left as
// it was changes no text of the page, and a tick that moves it changes the
// time-left texts and no other text, so nothing else is drawn again.
using DeadlinesClockTest = CalendarPageTest;

TEST_F(DeadlinesClockTest, ATickRedrawsOnlyTheTimeLeftTexts)
{
    const QDateTime now = Clock::now();
    auto addGoal = [](const QString &title, const QDateTime &deadline) {
        Goal *goal = Goal::create(store());
        goal->setId(QUuid::createUuid());
        goal->setTitle(title);
        goal->setCreatedAt(deadline.addDays(-60));
        goal->setDeadline(deadline);
    };
    addGoal(QStringLiteral("Thursday"), now.addDays(2).addSecs(30 * 60));
    addGoal(QStringLiteral("Tonight"), now.addSecs(5 * 3600 + 30 * 60));
    addGoal(QStringLiteral("Late"), now.addDays(-3));
    CreditCard *card = CreditCard::create(store());
    card->setId(QUuid::createUuid());
    card->setName(QStringLiteral("Travel"));
    card->setPaymentDueDay(qint16(now.date().addDays(4).day()));
    // A bill, so that the page shows a money card whose row a refresh would
    // replace (money items are new on every refresh).
    const QDate dueDay = now.date().addDays(4);
    Expense *charge = Expense::create(store());
    charge->setId(QUuid::createUuid());
    charge->setAmount(42);
    charge->setCreditCardID(card->id());
    charge->setBilledMonth(QDate(dueDay.year(), dueDay.month(), 1).startOfDay());
    ASSERT_TRUE(store().save());

    m_viewModel->selectDestination(AppDestination::Deadlines);
    QQuickItem *page = waitFor(QStringLiteral("deadlinesPage"));
    ASSERT_TRUE(page);
    auto *vm = qobject_cast<DeadlinesViewModel *>(page->property("viewModel").value<QObject *>());
    ASSERT_TRUE(vm);
    ASSERT_TRUE(waitFor(QStringLiteral("timeLeftText")));
    // The cards have come in.
    ASSERT_TRUE(waitUntil([&] {
        int shown = 0;
        const std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
            shown += item->objectName() == QLatin1String("timeLeftText") && item->isVisible() ? 1 : 0;
            for (QQuickItem *child : item->childItems())
                count(child);
        };
        count(page);
        return shown == 3;
    }));
    settleAnimations(1500);
    ASSERT_TRUE(waitForFrame(m_window));

    // Every text of the page, watched.
    std::vector<std::pair<QQuickItem *, std::unique_ptr<QSignalSpy>>> texts;
    QStringList timeLeft;
    QList<QQuickItem *> items;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        items.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(page);
    for (QQuickItem *item : std::as_const(items)) {
        const QMetaProperty text = item->metaObject()->property(item->metaObject()->indexOfProperty("text"));
        if (!text.isValid() || !text.hasNotifySignal())
            continue;
        texts.emplace_back(item, std::make_unique<QSignalSpy>(item, text.notifySignal()));
        if (item->objectName() == QLatin1String("timeLeftText"))
            timeLeft.append(item->property("text").toString());
    }
    timeLeft.sort();
    EXPECT_EQ(timeLeft, (QStringList{"2d 0h left", "3d overdue", "5h left"}));
    auto changedTexts = [&texts] {
        QStringList names;
        for (auto &[item, spy] : texts)
            if (!spy->isEmpty())
                names.append(item->objectName());
        return names;
    };

    // The lists are not touched and no card is made again: the same text
    // items carry the new times.
    std::vector<std::unique_ptr<QSignalSpy>> listChanges;
    for (const char *list : {"overdueGoals", "todayGoals", "weekGoals", "upcomingGoals", "overdueFinance",
                             "todayFinance", "weekFinance", "upcomingFinance"}) {
        auto *model = vm->property(list).value<QAbstractItemModel *>();
        ASSERT_TRUE(model) << list;
        for (const char *signal : {SIGNAL(modelReset()), SIGNAL(rowsInserted(QModelIndex, int, int)),
                                   SIGNAL(rowsRemoved(QModelIndex, int, int)),
                                   SIGNAL(rowsMoved(QModelIndex, int, int, QModelIndex, int)),
                                   SIGNAL(dataChanged(QModelIndex, QModelIndex, QList<int>))})
            listChanges.push_back(std::make_unique<QSignalSpy>(model, signal));
    }
    QList<QPointer<QQuickItem>> timeLeftItems;
    for (auto &[item, spy] : texts)
        if (item->objectName() == QLatin1String("timeLeftText"))
            timeLeftItems.append(item);

    clock().advance(1000);
    vm->tick();
    ASSERT_TRUE(waitForFrame(m_window));
    EXPECT_TRUE(changedTexts().isEmpty()) << changedTexts().join(u' ').toStdString();

    clock().advance(3600 * 1000);
    vm->tick();
    EXPECT_TRUE(waitUntil([&] { return changedTexts().size() >= 2; }));
    ASSERT_TRUE(waitForFrame(m_window));
    EXPECT_EQ(changedTexts(), (QStringList{"timeLeftText", "timeLeftText"}));
    QStringList after;
    for (const QPointer<QQuickItem> &item : std::as_const(timeLeftItems)) {
        ASSERT_TRUE(item) << "a card was made again";
        after.append(item->property("text").toString());
    }
    after.sort();
    EXPECT_EQ(after, (QStringList{"1d 23h left", "3d overdue", "4h left"}));
    for (const auto &spy : listChanges)
        EXPECT_TRUE(spy->isEmpty()) << spy->signal().toStdString();
}

} // namespace

namespace {

// A long deadlines page makes the cards in view first and the rest as they
// are scrolled to, each in its place.
TEST_F(DeadlinesClockTest, CardsAreMadeAsTheyComeIntoView)
{
    const QDateTime now = Clock::now();
    for (int i = 0; i < 40; ++i) {
        Goal *goal = Goal::create(store());
        goal->setId(QUuid::createUuid());
        goal->setTitle(QStringLiteral("Late %1").arg(i, 2, 10, QLatin1Char('0')));
        goal->setCreatedAt(now.addDays(-100));
        goal->setDeadline(now.addDays(-40 + i));
    }
    ASSERT_TRUE(store().save());
    m_viewModel->selectDestination(AppDestination::Deadlines);
    QQuickItem *scroller = waitFor(QStringLiteral("deadlinesScroller"));
    ASSERT_TRUE(scroller);
    ASSERT_TRUE(waitFor(QStringLiteral("deadlineGoalTitle")));

    auto titles = [&] {
        QStringList shown;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("deadlineGoalTitle"))
                shown.append(item->property("text").toString());
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(scroller);
        shown.sort();
        return shown;
    };
    const QStringList first = titles();
    EXPECT_TRUE(first.contains(QStringLiteral("Late 00")));
    EXPECT_LT(first.size(), 40) << "every card was made before it was needed";

    for (int step = 0; step < 40 && !titles().contains(QStringLiteral("Late 39")); ++step) {
        scroller->setProperty("contentY", scroller->property("contentY").toReal() + 400);
        ASSERT_TRUE(waitForFrame(m_window));
    }
    EXPECT_EQ(titles().size(), 40);
    // Cards stand one below the other, in the section's order.
    QList<qreal> tops;
    const std::function<void(QQuickItem *)> collectTops = [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("deadlineGoalTitle"))
            tops.append(item->mapToItem(scroller, QPointF()).y());
        for (QQuickItem *child : item->childItems())
            collectTops(child);
    };
    collectTops(scroller);
    ASSERT_EQ(tops.size(), 40);
    for (qsizetype i = 1; i < tops.size(); ++i)
        EXPECT_GT(tops[i], tops[i - 1] + 40) << i;
}

// Cards in every section, goals and money both, none of it logging a warning:
// sections filled while the page is shown (the refresh button) and pages
// built with them at the smallest and a large window, each scrolled to the
// end. A card made while the page's layout placed its slot once asked again,
// mid-answer, whether the slot was in view.
TEST_F(DeadlinesClockTest, EverySectionShowsAndScrollsWithoutAWarning)
{
    const QDateTime now = Clock::now();
    int made = 0;
    auto addGoals = [&](int count, qint64 firstSecs, qint64 stepSecs) {
        for (int i = 0; i < count; ++i) {
            Goal *goal = Goal::create(store());
            goal->setId(QUuid::createUuid());
            goal->setTitle(QStringLiteral("Goal %1").arg(++made));
            goal->setCreatedAt(now.addDays(-90));
            goal->setDeadline(now.addSecs(firstSecs + i * stepSecs));
        }
    };
    auto addCardBill = [&](const QString &name, int inDays) {
        CreditCard *card = CreditCard::create(store());
        card->setId(QUuid::createUuid());
        card->setName(name);
        const QDate due = now.date().addDays(inDays);
        card->setPaymentDueDay(qint16(due.day()));
        Expense *charge = Expense::create(store());
        charge->setId(QUuid::createUuid());
        charge->setAmount(42 + inDays);
        charge->setCreditCardID(card->id());
        charge->setBilledMonth(QDate(due.year(), due.month(), 1).startOfDay());
    };
    addGoals(6, 10 * 86400, 2 * 86400); // upcoming
    ASSERT_TRUE(store().save());

    WarningCollector warnings;
    auto scrollToTheEnd = [&](QQuickItem *scroller) {
        ASSERT_TRUE(waitForFrame(m_window));
        const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
        while (scroller->property("contentY").toReal() < end) {
            scroller->setProperty("contentY", std::min(end, scroller->property("contentY").toReal() + 250));
            ASSERT_TRUE(waitForFrame(m_window));
        }
        ASSERT_TRUE(waitForFrame(m_window));
    };
    auto expectEverySection = [&] {
        for (const char *section : {"overdueSection", "todaySection", "weekSection", "upcomingSection"})
            EXPECT_TRUE(waitFor(QString::fromLatin1(section))) << section;
    };

    m_viewModel->selectDestination(AppDestination::Deadlines);
    QQuickItem *scroller = waitFor(QStringLiteral("deadlinesScroller"));
    ASSERT_TRUE(scroller && waitFor(QStringLiteral("upcomingSection")));
    EXPECT_FALSE(find(QStringLiteral("overdueSection")));
    addGoals(4, -9 * 86400, 86400);    // overdue
    addGoals(2, 3600, 3600);           // due today
    addGoals(3, 2 * 86400, 86400 / 2); // this week
    addCardBill(QStringLiteral("Today"), 0);
    addCardBill(QStringLiteral("Week"), 4);
    ASSERT_TRUE(store().save());
    click(QStringLiteral("refreshButton"));
    expectEverySection();
    scrollToTheEnd(scroller);
    QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << "refreshed:\n" << logged.join(u'\n').toStdString();

    for (const QSize size : {QSize(960, 600), QSize(1920, 1200)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        m_viewModel->selectDestination(AppDestination::Links);
        ASSERT_TRUE(waitFor(QStringLiteral("linksPage")));
        m_window->resize(size);
        m_viewModel->selectDestination(AppDestination::Deadlines);
        scroller = waitFor(QStringLiteral("deadlinesScroller"));
        ASSERT_TRUE(scroller);
        expectEverySection();
        scrollToTheEnd(scroller);
        logged = warnings.take();
        EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// A day with a few categorised tasks, so the filter chips show.
class DayPanelTest : public CalendarPageTest
{
protected:
    CalendarTask *addTask(const QString &title, QDate day, TaskCategory *category = nullptr, int minutes = 0)
    {
        CalendarTask *task = CalendarTask::create(store());
        task->setId(QUuid::createUuid());
        task->setTitle(title);
        task->setDate(day.startOfDay());
        task->setCreatedAt(Clock::now().addSecs(60 * minutes));
        task->setCategory(category);
        return task;
    }

    CalendarSubtask *addSubtask(CalendarTask *task, const QString &title)
    {
        CalendarSubtask *subtask = CalendarSubtask::create(store());
        subtask->setId(QUuid::createUuid());
        subtask->setTitle(title);
        subtask->setCreatedAt(Clock::now());
        subtask->setTask(task);
        return subtask;
    }

    TaskCategory *addCategory(const QString &name)
    {
        TaskCategory *category = TaskCategory::create(store());
        category->setId(QUuid::createUuid());
        category->setName(name);
        category->setColorHex(QStringLiteral("#22C55E"));
        return category;
    }

    // A task with one subtask, saved, and the row that shows it (null if
    // none came).
    struct ShownTask
    {
        CalendarTask *task = nullptr;
        CalendarSubtask *part = nullptr;
        QQuickItem *row = nullptr;
    };
    ShownTask showTaskWithASubtask()
    {
        ShownTask shown;
        shown.task = addTask(QStringLiteral("Draft"), QDate(2026, 3, 10), nullptr, 0);
        shown.part = addSubtask(shown.task, QStringLiteral("Outline"));
        EXPECT_TRUE(store().save());
        shown.row = taskRowTitled(QStringLiteral("Draft"));
        return shown;
    }

    QQuickItem *scroller() { return waitFor(QStringLiteral("dayScroller")); }

    // The item's box in the day list's own coordinates.
    QRectF boxInList(QQuickItem *item)
    {
        return item->mapRectToItem(scroller(), QRectF(0, 0, item->width(), item->height()));
    }

    bool wholeInList(QQuickItem *item)
    {
        const QRectF box = boxInList(item);
        return box.top() >= 0 && box.bottom() <= scroller()->height();
    }

    QQuickItem *actionsOf(QQuickItem *row, const char *name = "taskHoverActions")
    {
        return findVisible(row, QLatin1String(name));
    }

    // Whether a row no longer shows the task titled `title`: the list
    // destroys a row it lets go, or hands it over to another task.
    static bool letGo(const QPointer<QQuickItem> &row, const QString &title)
    {
        return row.isNull() || !row->isVisible() || row->property("title").toString() != title;
    }
};

} // namespace

// A day's marks stand 3 apart on a line centred under its circle, in the
// order milestones, tasks, bills, only those the day holds; a mark that
// comes later moves the others aside.
TEST_F(DayPanelTest, ADaysMarksAreThoseItHoldsCentredUnderItsCircle)
{
    Bill *rent = Bill::create(store());
    rent->setId(QUuid::createUuid());
    rent->setName(QStringLiteral("Rent"));
    rent->setDueDay(14);
    rent->setAmount(50);
    addTask(QStringLiteral("Dentist"), QDate(2026, 3, 12));
    ASSERT_TRUE(store().save());

    // The shown marks of a day, by name, with their places in the circle.
    auto marks = [&](int d) {
        QQuickItem *cell = waitFor(QStringLiteral("dayCell_2026-03-%1").arg(d, 2, 10, QLatin1Char('0')));
        QMap<QString, qreal> shown;
        for (QQuickItem *child : cell->childItems().constFirst()->childItems()) {
            if (child->objectName().endsWith(QLatin1String("Dot")) && child->isVisible())
                shown.insert(child->objectName(), child->x());
        }
        return shown;
    };
    using Marks = QMap<QString, qreal>;
    const struct
    {
        int day;
        Marks expected;
    } days[] = {
        {11, {}},
        {12, {{QStringLiteral("taskDot"), 12}}},
        {14, {{QStringLiteral("billDot"), 12}}},
    };
    for (const auto &day : days) {
        SCOPED_TRACE(day.day);
        EXPECT_TRUE(waitUntil([&] { return marks(day.day) == day.expected; }, 3000));
    }

    addTask(QStringLiteral("Pay the card"), QDate(2026, 3, 14));
    ASSERT_TRUE(store().save());
    const Marks both{{QStringLiteral("taskDot"), 8}, {QStringLiteral("billDot"), 16}};
    EXPECT_TRUE(waitUntil([&] { return marks(14) == both; }, 3000));

    // Another month and back: its days show the same.
    click(waitFor(QStringLiteral("nextMonthButton")));
    EXPECT_TRUE(waitUntil([&] { return exists(QStringLiteral("dayCell_2026-04-14")); }));
    click(waitFor(QStringLiteral("previousMonthButton")));
    EXPECT_TRUE(waitUntil([&] { return marks(14) == both && marks(11).isEmpty(); }, 3000));
}

// The + opens the form below the chips with the snappy spring: the section's
// title, the + and the chips stay where they were on every frame, the form's
// title field shows whole below the divider without taking the keyboard,
// and the + closes it again with what was typed kept.
TEST_F(DayPanelTest, ThePlusOpensTheFormWithTheSectionHeaderInView)
{
    WarningCollector warnings;
    TaskCategory *work = addCategory(QStringLiteral("Work"));
    for (int i = 0; i < 12; ++i)
        addTask(QStringLiteral("Task %1").arg(i), QDate(2026, 3, 10), i % 2 ? work : nullptr, i);
    ASSERT_TRUE(store().save());
    for (const QSize size : {QSize(960, 600), QSize(1920, 1200)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        m_window->resize(size);
        QQuickItem *title = waitFor(QStringLiteral("dailyTasksTitle"));
        QQuickItem *plus = waitFor(QStringLiteral("addTaskButton"));
        QQuickItem *chips = waitFor(QStringLiteral("filterChips"));
        ASSERT_TRUE(title && plus && chips);
        ASSERT_TRUE(waitUntil([&] { return wholeInList(title) && wholeInList(chips); }));
        const qreal titleTop = boxInList(title).top();
        const qreal chipsTop = boxInList(chips).top();

        hover(plus);
        {
            // Mid-spring, part of the form shows and the header holds still.
            HeldAnimationClock clock;
            QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(plus));
            QQuickItem *slot = findVisible(m_window->contentItem(), QStringLiteral("newTaskFormSlot"));
            ASSERT_TRUE(slot);
            for (int frame = 0; frame < 3; ++frame) {
                clock.step(AnimationClock::kFrameMs);
                (void)waitForFrame(m_window);
                EXPECT_DOUBLE_EQ(boxInList(title).top(), titleTop) << "frame " << frame;
            }
            ASSERT_EQ(slot->childItems().size(), 1);
            EXPECT_GT(slot->height(), 0.0);
            EXPECT_LT(slot->height(), slot->childItems().first()->implicitHeight()) << "the form came in at once";
        }
        QQuickItem *field = waitFor(QStringLiteral("newTaskField"));
        ASSERT_TRUE(field);
        EXPECT_FALSE(field->hasActiveFocus()) << "opening the form moves no focus";
        QQuickItem *slot = waitFor(QStringLiteral("newTaskFormSlot"));
        ASSERT_TRUE(slot);
        // Once the spring has settled, the whole form shows.
        ASSERT_EQ(slot->childItems().size(), 1);
        QQuickItem *form = slot->childItems().first();
        ASSERT_TRUE(waitUntil([&] {
            return !slot->property("animated").toBool() && slot->height() > 40
                   && slot->height() == form->implicitHeight();
        })) << slot->height();
        EXPECT_DOUBLE_EQ(boxInList(title).top(), titleTop);
        EXPECT_DOUBLE_EQ(boxInList(chips).top(), chipsTop);
        EXPECT_TRUE(wholeInList(plus));
        EXPECT_TRUE(wholeInList(field)) << boxInList(field).top();
        EXPECT_GE(boxInList(field).top(), boxInList(chips).bottom());

        click(field);
        type(QStringLiteral("Draft"));
        click(plus);
        EXPECT_TRUE(waitUntil([&] { return !findVisible(m_window->contentItem(), QStringLiteral("newTaskField")); }));
        EXPECT_DOUBLE_EQ(boxInList(title).top(), titleTop);
        click(plus);
        field = waitFor(QStringLiteral("newTaskField"));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("Draft"));
        click(waitFor(QStringLiteral("addTaskCancel")));
        EXPECT_TRUE(waitUntil([&] { return !findVisible(m_window->contentItem(), QStringLiteral("newTaskField")); }));
    }
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// A click on a row's check or chevron leaves the focus on that button, but the
// actions go with the pointer: moving to the next row shows only its actions.
// Keyboard focus in a row still shows them.
TEST_F(DayPanelTest, HoverActionsFollowThePointerAfterAClick)
{
    CalendarTask *first = addTask(QStringLiteral("First"), QDate(2026, 3, 10), nullptr, 0);
    addSubtask(first, QStringLiteral("Part"));
    addTask(QStringLiteral("Second"), QDate(2026, 3, 10), nullptr, 1);
    ASSERT_TRUE(store().save());
    QQuickItem *firstRow = taskRowTitled(QStringLiteral("First"));
    QQuickItem *secondRow = taskRowTitled(QStringLiteral("Second"));
    ASSERT_TRUE(firstRow && secondRow);

    for (const char *control : {"taskCheck", "taskExpandButton", "subtaskCheck"}) {
        SCOPED_TRACE(control);
        hover(firstRow);
        QQuickItem *button = waitFor(QLatin1String(control), firstRow);
        ASSERT_TRUE(button);
        click(button);
        EXPECT_TRUE(waitUntil([&] { return actionsOf(firstRow) != nullptr; }));
        hover(secondRow);
        EXPECT_TRUE(waitUntil([&] { return actionsOf(secondRow) != nullptr; }));
        EXPECT_TRUE(waitUntil([&] { return actionsOf(firstRow) == nullptr; })) << "two rows show their actions";
        EXPECT_EQ(findVisible(firstRow, QStringLiteral("subtaskHoverActions")), nullptr);
        if (qstrcmp(control, "taskExpandButton") == 0)
            click(waitFor(QStringLiteral("taskExpandButton"), firstRow)); // open again for the subtask
    }

    // The keyboard: focus on the first row's check by Tab shows its actions
    // with the pointer elsewhere.
    QTest::mouseMove(m_window, QPoint(5, 5));
    EXPECT_TRUE(waitUntil([&] { return actionsOf(secondRow) == nullptr; }));
    waitFor(QStringLiteral("taskCheck"), firstRow)->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(waitUntil([&] { return actionsOf(firstRow) != nullptr; }));
    EXPECT_EQ(actionsOf(secondRow), nullptr);
}

// The buttons every task and subtask line repeats, as a person reaches them.
// A click acts once and leaves no keyboard ring; focus by Tab rings the
// button around its corner, and Space or Return then act once each; the
// pointer shows the pointing hand; a screen reader finds a named button and
// can press it.
TEST_F(DayPanelTest, ARowsButtonsAnswerThePointerTheKeysAndAScreenReader)
{
    WarningCollector warnings;
    const auto [task, part, row] = showTaskWithASubtask();
    ASSERT_TRUE(row);

    // What each button does, read as a state that one press turns over: a
    // press that acts twice (a key seen both as a press and as a click, say)
    // puts a check or the chevron back where it was.
    int subtasksAdded = 0;
    struct Case
    {
        const char *button;
        QString name;
        std::function<bool()> state;
        qreal corner; // the corner the ring keeps its gap from; < 0: round
    };
    const Case cases[] = {
        {"taskCheck", QStringLiteral("Mark as done"), [&] { return task->isCompleted(); }, -1},
        {"taskExpandButton", QStringLiteral("Hide subtasks"), [&] { return row->property("isExpanded").toBool(); }, -1},
        {"subtaskCheck", QStringLiteral("Mark subtask as done"), [&] { return part->isCompleted(); }, -1},
        // Opens the new-subtask line with the focus in its field; one press
        // gives one line, and one title typed there one subtask.
        {"addSubtaskButton", QStringLiteral("Add subtask"),
         [&] { return findVisible(row, QStringLiteral("newSubtaskField")) != nullptr; }, 6},
    };
    auto finish = [&](const Case &c) {
        if (qstrcmp(c.button, "addSubtaskButton") != 0)
            return;
        QQuickItem *field = waitFor(QStringLiteral("newSubtaskField"), row);
        ASSERT_TRUE(field);
        EXPECT_TRUE(waitUntil([&] { return field->hasActiveFocus(); })) << "the new line's field takes the focus";
        type(QStringLiteral("Step %1").arg(subtasksAdded + 1));
        QTest::keyClick(m_window, Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return task->subtasks().size() == subtasksAdded + 2; }));
        ++subtasksAdded;
        QCoreApplication::processEvents();
        EXPECT_EQ(task->subtasks().size(), subtasksAdded + 1) << "one title, one subtask";
        EXPECT_TRUE(waitUntil([&] { return findVisible(row, QStringLiteral("newSubtaskField")) == nullptr; }));
        EXPECT_TRUE(waitForVisible(row, QStringLiteral("addSubtaskButton")));
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        QQuickItem *button = waitFor(QLatin1String(c.button), row);
        ASSERT_TRUE(button);

        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->role(), QAccessible::Button);
        EXPECT_EQ(reader->text(QAccessible::Name), c.name);

        // Focus by the keyboard rings the button around its corner.
        button->forceActiveFocus(Qt::TabFocusReason);
        QQuickItem *shown = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (shown = shownFocusRing(button)) != nullptr; }));
        if (shown) {
            const qreal corner = c.corner < 0 ? std::min(button->width(), button->height()) / 2 : c.corner;
            EXPECT_DOUBLE_EQ(shown->property("radius").toReal(), corner + 4);
        }

        hover(button);
        EXPECT_TRUE(waitUntil([&] { return m_window->cursor().shape() == Qt::PointingHandCursor; }));

        // Each way to press, from the state the last one left; four presses
        // leave the row as it was.
        const std::function<void()> presses[] = {
            [&] {
                click(waitFor(QLatin1String(c.button), row));
                if (qstrcmp(c.button, "addSubtaskButton") != 0) {
                    EXPECT_TRUE(button->hasActiveFocus());
                    EXPECT_TRUE(waitUntil([&] { return shownFocusRing(button) == nullptr; })) << "a click keeps the keyboard's ring";
                }
            },
            [&] {
                QQuickItem *focused = waitFor(QLatin1String(c.button), row);
                if (!focused->hasActiveFocus())
                    focused->forceActiveFocus(Qt::TabFocusReason);
                QTest::keyClick(m_window, Qt::Key_Space);
            },
            [&] {
                QQuickItem *focused = waitFor(QLatin1String(c.button), row);
                if (!focused->hasActiveFocus())
                    focused->forceActiveFocus(Qt::TabFocusReason);
                QTest::keyClick(m_window, Qt::Key_Return);
            },
            [&] {
                QAccessibleInterface *pressed = QAccessible::queryAccessibleInterface(waitFor(QLatin1String(c.button), row));
                ASSERT_TRUE(pressed && pressed->actionInterface());
                pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            },
        };
        int way = 0;
        for (const auto &press : presses) {
            SCOPED_TRACE(way++);
            const bool before = c.state();
            press();
            EXPECT_TRUE(waitUntil([&] { return c.state() != before; }));
            QCoreApplication::processEvents();
            EXPECT_NE(c.state(), before) << "acted twice";
            finish(c);
        }
        QTest::mouseMove(m_window, QPoint(5, 5));
    }
    EXPECT_EQ(subtasksAdded, 4);
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// The day's filter chips as a person reaches them: a screen reader finds a
// button named by the category, focus by Tab rings the capsule, the pointer
// shows the pointing hand, and a click, Space, Return and the reader's press
// each turn the filter over once.
TEST_F(DayPanelTest, AFilterChipAnswersThePointerTheKeysAndAScreenReader)
{
    WarningCollector warnings;
    TaskCategory *work = addCategory(QStringLiteral("Work"));
    addTask(QStringLiteral("Report"), QDate(2026, 3, 10), work, 0);
    addTask(QStringLiteral("Draft"), QDate(2026, 3, 10), nullptr, 1);
    ASSERT_TRUE(store().save());
    ASSERT_TRUE(taskRowTitled(QStringLiteral("Draft")));

    auto chip = [&] { return waitFor(QStringLiteral("filterChip_Work")); };
    auto filtered = [&] { return chip() && chip()->property("selected").toBool(); };
    ASSERT_TRUE(chip());

    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(chip());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->role(), QAccessible::Button);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Work"));

    chip()->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem *shown = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (shown = shownFocusRing(chip())) != nullptr; }));
    if (shown) {
        EXPECT_DOUBLE_EQ(shown->property("radius").toReal(), chip()->height() / 2 + 4);
    }

    hover(chip());
    EXPECT_TRUE(waitUntil([&] { return m_window->cursor().shape() == Qt::PointingHandCursor; }));

    const std::function<void()> presses[] = {
        [&] {
            click(chip());
            EXPECT_TRUE(waitUntil([&] { return shownFocusRing(chip()) == nullptr; })) << "a click keeps the keyboard's ring";
        },
        [&] {
            chip()->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(m_window, Qt::Key_Space);
        },
        [&] {
            chip()->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(m_window, Qt::Key_Return);
        },
        [&] {
            QAccessibleInterface *pressed = QAccessible::queryAccessibleInterface(chip());
            ASSERT_TRUE(pressed && pressed->actionInterface());
            pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        },
    };
    int way = 0;
    for (const auto &press : presses) {
        SCOPED_TRACE(way++);
        const bool before = filtered();
        press();
        EXPECT_TRUE(waitUntil([&] { return filtered() != before; }));
        QCoreApplication::processEvents();
        EXPECT_NE(filtered(), before) << "acted twice";
        // Filtered by Work, the task without a category leaves the day.
        const bool draftShown = waitUntil([&] {
            return (findVisible(m_window->contentItem(), QStringLiteral("taskRow_1")) != nullptr) == before;
        });
        EXPECT_TRUE(draftShown);
    }
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// Renaming a task or a subtask starts from the title it has: End and a few
// more words, then Return, store the longer title.
TEST_F(DayPanelTest, RenamingStartsFromTheTitleShown)
{
    WarningCollector warnings;
    const auto [task, part, row] = showTaskWithASubtask();
    ASSERT_TRUE(row);

    // Each row renamed twice: by Return, then by its confirm button, which
    // takes the place of the row's actions while the title is edited.
    struct Case {
        const char *within;
        const char *button;
        const char *field;
        const char *added;
        const char *confirm;
        bool byButton;
        const char *actions;
        std::function<QString()> stored;
        QString expected;
    };
    const Case cases[] = {
        {nullptr, "taskRenameButton", "taskRenameField", " report", "renameConfirm", false, "taskHoverActions",
         [&] { return *task->title(); }, QStringLiteral("Draft report")},
        {"subtaskRow_0", "subtaskRenameButton", "subtaskRenameField", " first", "subtaskRenameConfirm", false,
         "subtaskHoverActions",
         [&] { return *part->title(); }, QStringLiteral("Outline first")},
        {nullptr, "taskRenameButton", "taskRenameField", " v2", "renameConfirm", true, "taskHoverActions",
         [&] { return *task->title(); }, QStringLiteral("Draft report v2")},
        {"subtaskRow_0", "subtaskRenameButton", "subtaskRenameField", " now", "subtaskRenameConfirm", true,
         "subtaskHoverActions", [&] { return *part->title(); }, QStringLiteral("Outline first now")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        QQuickItem *within = c.within ? waitFor(QLatin1String(c.within), row) : row;
        ASSERT_TRUE(within);
        hover(within);
        click(waitFor(QLatin1String(c.button), within));
        QQuickItem *field = waitFor(QLatin1String(c.field), row);
        ASSERT_TRUE(field);
        EXPECT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
        const QString shown = c.expected.chopped(qsizetype(qstrlen(c.added)));
        EXPECT_EQ(field->property("text").toString(), shown);
        QTest::keyClick(m_window, Qt::Key_End);
        type(QLatin1String(c.added));
        if (!c.byButton) {
            QTest::keyClick(m_window, Qt::Key_Return);
        } else {
            EXPECT_TRUE(waitUntil([&] { return findVisible(within, QLatin1String(c.actions)) == nullptr; }))
                << "the actions stay while the title is edited";
            QQuickItem *confirm = waitFor(QLatin1String(c.confirm), within);
            ASSERT_TRUE(confirm);
            click(confirm);
        }
        EXPECT_TRUE(waitUntil([&] { return c.stored() == c.expected; })) << c.stored().toStdString();
        hover(within);
        EXPECT_TRUE(waitUntil([&] { return findVisible(within, QLatin1String(c.actions)) != nullptr; }))
            << "the actions do not come back after renaming";
        EXPECT_EQ(findVisible(within, QLatin1String(c.confirm)), nullptr);
    }
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// Rows are built only while in view; a task row scrolled out and back has
// its editors open with what was typed and its subtasks as collapsed as it
// left them. Another day starts its rows afresh.
TEST_F(DayPanelTest, ARowScrolledOutAndBackKeepsWhatTheUserWasDoing)
{
    WarningCollector warnings;
    m_window->resize(960, 600);
    CalendarTask *top = addTask(QStringLiteral("Top"), QDate(2026, 3, 10), nullptr, 0);
    CalendarSubtask *part = addSubtask(top, QStringLiteral("Part"));
    CalendarTask *second = addTask(QStringLiteral("Second"), QDate(2026, 3, 10), nullptr, 1);
    addSubtask(second, QStringLiteral("Piece"));
    for (int i = 0; i < 30; ++i)
        addTask(QStringLiteral("Filler %1").arg(i), QDate(2026, 3, 10), nullptr, 2 + i);
    ASSERT_TRUE(store().save());
    Q_UNUSED(part);

    QPointer<QQuickItem> row = taskRowTitled(QStringLiteral("Top"));
    ASSERT_TRUE(row);
    hover(row);
    click(waitFor(QStringLiteral("taskNoteButton"), row));
    type(QStringLiteral("half a thought"));
    QQuickItem *subtaskRow = waitFor(QStringLiteral("subtaskRow_0"), row);
    ASSERT_TRUE(subtaskRow);
    hover(subtaskRow);
    click(waitFor(QStringLiteral("subtaskRenameButton"), subtaskRow));
    QQuickItem *rename = waitFor(QStringLiteral("subtaskRenameField"), row);
    ASSERT_TRUE(rename);
    click(rename);
    QTest::keyClick(m_window, Qt::Key_End);
    type(QStringLiteral(" two"));
    QPointer<QQuickItem> other = taskRowTitled(QStringLiteral("Second"));
    ASSERT_TRUE(other);
    hover(other);
    click(waitFor(QStringLiteral("taskExpandButton"), other));
    EXPECT_TRUE(waitUntil([&] { return !other->property("isExpanded").toBool(); }));

    // The wheel, down until both rows are let go, then back to the top.
    ASSERT_TRUE(wheelUntil(m_window, scroller(), +1, [&] { return row.isNull() && other.isNull(); }))
        << "the rows stayed built";
    ASSERT_TRUE(wheelUntil(m_window, scroller(), -1, [&] {
        return scroller()->property("atYBeginning").toBool() && taskRowTitled(QStringLiteral("Second"));
    }));
    row = taskRowTitled(QStringLiteral("Top"));
    other = taskRowTitled(QStringLiteral("Second"));
    ASSERT_TRUE(row && other);
    QQuickItem *note = waitFor(QStringLiteral("taskNoteField"), row);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("half a thought"));
    rename = waitFor(QStringLiteral("subtaskRenameField"), row);
    ASSERT_TRUE(rename);
    EXPECT_EQ(rename->property("text").toString(), QStringLiteral("Part two"));
    EXPECT_FALSE(other->property("isExpanded").toBool());
    EXPECT_FALSE(findVisible(other, QStringLiteral("subtaskRow_0")));
    // Nothing was stored on the way.
    EXPECT_FALSE(top->notes().has_value());
    EXPECT_EQ(top->sortedSubtasks().first()->title(), QStringLiteral("Part"));

    // Another day and back: the rows start afresh.
    click(waitFor(QStringLiteral("dayCell_2026-03-11")));
    EXPECT_TRUE(waitUntil([&] { return letGo(row, QStringLiteral("Top")); }));
    click(waitFor(QStringLiteral("dayCell_2026-03-10")));
    row = taskRowTitled(QStringLiteral("Top"));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->property("showingNotes").toBool());
    EXPECT_FALSE(findVisible(row, QStringLiteral("subtaskRenameField")));
    EXPECT_TRUE(taskRowTitled(QStringLiteral("Second"))->property("isExpanded").toBool());
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// Another day's tasks take over the rows of the day before: each row shows
// its new task with that task's subtasks at its full height from the first
// frame (no spring), and nothing the user was doing on the old task follows
// it to the new one.
TEST_F(DayPanelTest, AnotherDaysTasksTakeOverTheRowsAtOnce)
{
    WarningCollector warnings;
    m_window->resize(960, 600);
    // Different subtask counts on the two days, so every row changes height.
    for (int i = 0; i < 6; ++i) {
        CalendarTask *before = addTask(QStringLiteral("Before %1").arg(i), QDate(2026, 3, 10), nullptr, i);
        for (int s = 0; s < i % 2; ++s)
            addSubtask(before, QStringLiteral("Old part %1").arg(s));
        CalendarTask *after = addTask(QStringLiteral("After %1").arg(i), QDate(2026, 3, 11), nullptr, i);
        for (int s = 0; s < 2 - i % 3; ++s)
            addSubtask(after, QStringLiteral("New part %1.%2").arg(i).arg(s));
    }
    ASSERT_TRUE(store().save());
    QQuickItem *first = taskRowTitled(QStringLiteral("Before 0"));
    ASSERT_TRUE(first);
    hover(first);
    click(waitFor(QStringLiteral("taskNoteButton"), first));
    type(QStringLiteral("unsaved"));
    QTest::mouseMove(m_window, QPoint(5, 5));

    QList<QQuickItem *> rows;
    {
        HeldAnimationClock clock;
        click(waitFor(QStringLiteral("dayCell_2026-03-11")));
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem *row = findVisible(m_window->contentItem(), QStringLiteral("taskRow_0"));
            return row && row->property("title").toString() == QStringLiteral("After 0");
        }));
        ASSERT_TRUE(waitForFrame(m_window));
        for (int i = 0; i < 6; ++i) {
            QQuickItem *row = findVisible(m_window->contentItem(), QStringLiteral("taskRow_%1").arg(i));
            if (!row || !wholeInList(row))
                break;
            SCOPED_TRACE(i);
            EXPECT_EQ(row->property("title").toString(), QStringLiteral("After %1").arg(i));
            EXPECT_FALSE(row->property("showingNotes").toBool());
            EXPECT_FALSE(findVisible(row, QStringLiteral("taskNoteField")));
            const int subtasks = 2 - i % 3;
            for (int s = 0; s < 3; ++s) {
                QQuickItem *subtask = findVisible(row, QStringLiteral("subtaskRow_%1").arg(s));
                EXPECT_EQ(subtask != nullptr, s < subtasks) << "subtask " << s;
                if (subtask) {
                    EXPECT_EQ(subtask->property("title").toString(), QStringLiteral("New part %1.%2").arg(i).arg(s));
                }
            }
            rows.append(row);
        }
    }
    ASSERT_GE(rows.size(), 3);
    // Heights as drawn on the first frame are the final ones.
    QList<qreal> heights;
    for (QQuickItem *row : rows)
        heights.append(row->height());
    settleAnimations(1000);
    ASSERT_TRUE(waitForFrame(m_window));
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->height(), heights[i]) << "row " << i << " moved with the spring";

    // Back on the first day, its row starts afresh.
    click(waitFor(QStringLiteral("dayCell_2026-03-10")));
    first = taskRowTitled(QStringLiteral("Before 0"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->property("showingNotes").toBool());
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// A click in the sidebar brings the page in from transparent, so the frame
// that first shows it shows none of the day's rows; they are made on the
// turn after it. They come in with no row current (a current row would stay
// made while out of view), and a page left before they come goes quietly.
TEST_F(DayPanelTest, TheDaysRowsComeInBehindThePagesTransparentFirstFrame)
{
    WarningCollector warnings;
    addTask(QStringLiteral("Report"), QDate(2026, 3, 10), nullptr, 0);
    addTask(QStringLiteral("Review"), QDate(2026, 3, 10), nullptr, 1);
    ASSERT_TRUE(store().save());
    ASSERT_TRUE(taskRowTitled(QStringLiteral("Report")));

    // Away, then back and away again before the page's first frame.
    const auto calendarGone = [&] { return !destinationPage(m_window->contentItem(), AppDestination::Calendar); };
    click(QStringLiteral("navItem:Dashboard"));
    ASSERT_TRUE(waitUntil(calendarGone));
    m_viewModel->selectDestinationAnimated(AppDestination::Calendar);
    m_viewModel->selectDestinationAnimated(AppDestination::Dashboard);
    ASSERT_TRUE(waitForFrame(m_window));
    ASSERT_TRUE(waitForFrame(m_window));
    ASSERT_TRUE(waitUntil(calendarGone));

    const PageAtFirstFrame first = pageAtItsFirstFrame(m_window, AppDestination::Calendar,
                                                       [&] { click(QStringLiteral("navItem:Calendar")); });
    ASSERT_TRUE(first.came);
    EXPECT_EQ(first.opacity, 0.0);
    EXPECT_TRUE(first.names.contains(QStringLiteral("selectedDateTitle")));
    EXPECT_FALSE(first.holdsNameStartingWith(QStringLiteral("taskRow_")));

    ASSERT_TRUE(taskRowTitled(QStringLiteral("Report")));
    ASSERT_TRUE(taskRowTitled(QStringLiteral("Review")));
    EXPECT_EQ(scroller()->property("currentIndex").toInt(), -1);
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// A free day shows its placeholder centred under the empty task section,
// a day with a task does not, and going back and forth keeps it so.
TEST_F(DayPanelTest, OnlyAFreeDayShowsItsPlaceholder)
{
    WarningCollector warnings;
    addTask(QStringLiteral("Report"), QDate(2026, 3, 10));
    ASSERT_TRUE(store().save());
    ASSERT_TRUE(taskRowTitled(QStringLiteral("Report")));
    const auto placeholder = [&] { return findVisible(m_window->contentItem(), QStringLiteral("emptyDayPlaceholder")); };
    EXPECT_FALSE(placeholder());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        click(waitFor(QStringLiteral("dayCell_2026-03-12")));
        ASSERT_TRUE(waitUntil([&] { return placeholder() != nullptr; }));
        ASSERT_TRUE(waitForFrame(m_window));
        QQuickItem *shown = placeholder();
        const QRectF box = boxInList(shown);
        EXPECT_NEAR(box.center().x(), scroller()->width() / 2, 1.0);
        EXPECT_GT(box.height(), 36);
        EXPECT_TRUE(wholeInList(shown));
        const QRectF empty = boxInList(waitFor(QStringLiteral("tasksEmptyText")));
        EXPECT_GE(box.top(), empty.bottom() + 32);

        click(waitFor(QStringLiteral("dayCell_2026-03-10")));
        ASSERT_TRUE(taskRowTitled(QStringLiteral("Report")));
        EXPECT_TRUE(waitUntil([&] { return placeholder() == nullptr; }));
    }
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// Milestone cards are built only while in view too: a card closed, scrolled
// out and back is still closed, at its closed height from its first frame,
// and an open one is still open with its steps.
TEST_F(DayPanelTest, AMilestoneCardScrolledOutAndBackStaysAsItWasLeft)
{
    WarningCollector warnings;
    m_window->resize(960, 600);
    Goal *goal = Goal::create(store());
    goal->setId(QUuid::createUuid());
    goal->setTitle(QStringLiteral("Fitness"));
    goal->setCreatedAt(QDate(2026, 3, 1).startOfDay());
    for (int m = 0; m < 12; ++m) {
        Milestone *milestone = Milestone::create(store());
        milestone->setId(QUuid::createUuid());
        milestone->setTitle(QStringLiteral("Milestone %1").arg(m));
        milestone->setFrequency(QStringLiteral("Daily"));
        milestone->setOrder(qint16(m));
        milestone->setCreatedAt(Clock::now());
        milestone->setGoal(goal);
        for (int i = 0; i < 3; ++i) {
            Step *step = Step::create(store());
            step->setId(QUuid::createUuid());
            step->setTitle(QStringLiteral("Step %1.%2").arg(m).arg(i));
            step->setInputType(QStringLiteral("Complete"));
            step->setCreatedAt(Clock::now().addSecs(i));
            step->setMilestone(milestone);
        }
    }
    ASSERT_TRUE(store().save());

    // Cards live in the list's delegates: searched through the drawn tree.
    auto cardTitled = [&](const QString &title) {
        return findItem(m_window->contentItem(), [&](const QQuickItem *item) {
            return item->objectName() == QLatin1String("milestoneCard")
                && item->property("milestoneTitle").toString() == title;
        });
    };
    ASSERT_TRUE(waitUntil([&] { return cardTitled(QStringLiteral("Milestone 1")) != nullptr; }));
    QPointer<QQuickItem> closed = cardTitled(QStringLiteral("Milestone 0"));
    QPointer<QQuickItem> open = cardTitled(QStringLiteral("Milestone 1"));
    ASSERT_TRUE(closed && open);
    EXPECT_TRUE(waitFor(QStringLiteral("stepRow_0"), closed));
    click(waitFor(QStringLiteral("milestoneExpandButton"), closed));
    ASSERT_TRUE(waitUntil([&] { return !closed->property("isExpanded").toBool(); }));
    // The card closes with the spring; its closed height once that has run.
    settleAnimations(1000);
    ASSERT_TRUE(waitForFrame(m_window));
    const qreal closedHeight = closed->height();
    EXPECT_FALSE(findVisible(closed, QStringLiteral("stepRow_0")));

    ASSERT_TRUE(wheelUntil(m_window, scroller(), +1, [&] { return closed.isNull() && open.isNull(); }))
        << "the cards stayed built";
    ASSERT_TRUE(wheelUntil(m_window, scroller(), -1, [&] {
        return scroller()->property("atYBeginning").toBool() && cardTitled(QStringLiteral("Milestone 0"))
               && cardTitled(QStringLiteral("Milestone 1"));
    }));
    closed = cardTitled(QStringLiteral("Milestone 0"));
    open = cardTitled(QStringLiteral("Milestone 1"));
    ASSERT_TRUE(closed && open);
    EXPECT_FALSE(closed->property("isExpanded").toBool()) << "the closed card came back open";
    EXPECT_EQ(closed->height(), closedHeight);
    EXPECT_FALSE(findVisible(closed, QStringLiteral("stepRow_0")));
    EXPECT_TRUE(open->property("isExpanded").toBool());
    EXPECT_TRUE(waitFor(QStringLiteral("stepRow_2"), open));
    const QStringList logged = warnings.take();
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
}

// The follow-up calendar offers tomorrow onwards and the repeat end today
// onwards: an earlier day is drawn as unavailable and a click on it changes
// nothing.
TEST_F(DayPanelTest, DatePickersRefuseDaysBeforeTheirMinimum)
{
    addTask(QStringLiteral("Call"), QDate(2026, 3, 10));
    ASSERT_TRUE(store().save());
    QQuickItem *row = taskRowTitled(QStringLiteral("Call"));
    ASSERT_TRUE(row);
    hover(row);
    click(waitFor(QStringLiteral("followUpButton"), row));
    QQuickItem *picker = waitFor(QStringLiteral("followUpPicker"));
    ASSERT_TRUE(picker);
    const QDateTime proposed = row->property("followUpDate").toDateTime();
    EXPECT_EQ(proposed, QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    for (const char *day : {"day_9", "day_10"}) {
        SCOPED_TRACE(day);
        QQuickItem *cell = waitFor(QLatin1String(day), picker);
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->property("offered").toBool());
        click(cell);
        EXPECT_EQ(row->property("followUpDate").toDateTime(), proposed);
    }
    click(waitFor(QStringLiteral("day_13"), picker));
    EXPECT_TRUE(waitUntil([&] {
        return row->property("followUpDate").toDateTime() == QDateTime(QDate(2026, 3, 13), QTime(10, 0));
    }));
    click(waitFor(QStringLiteral("followUpCancel")));

    // The repeat end, from the new-task form.
    click(waitFor(QStringLiteral("addTaskButton")));
    click(waitFor(QStringLiteral("repeatChip_Weekly")));
    QQuickItem *until = waitFor(QStringLiteral("repeatUntilPicker"));
    ASSERT_TRUE(until);
    auto *vm = qobject_cast<QObject *>(waitFor(QStringLiteral("calendarPage"))->property("viewModel").value<QObject *>());
    ASSERT_TRUE(vm);
    const QDateTime before = vm->property("repeatUntilDate").toDateTime();
    click(until);
    QQuickItem *calendar = waitFor(QStringLiteral("datePickerCalendar"));
    ASSERT_TRUE(calendar);
    // The picker opens on the month of the end date (April); March is one back.
    click(waitFor(QStringLiteral("previousMonth"), calendar));
    QQuickItem *yesterday = waitFor(QStringLiteral("day_9"), calendar);
    ASSERT_TRUE(yesterday);
    EXPECT_FALSE(yesterday->property("offered").toBool());
    click(yesterday);
    EXPECT_EQ(vm->property("repeatUntilDate").toDateTime(), before);
    QQuickItem *today = waitFor(QStringLiteral("day_10"), calendar);
    EXPECT_TRUE(today->property("offered").toBool());
    click(today);
    EXPECT_TRUE(waitUntil([&] { return vm->property("repeatUntilDate").toDateTime().date() == QDate(2026, 3, 10); }));
    // The field is drawn in the font it is given: the theme's 11 medium.
    auto *label = until->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(label);
    const QFont font = label->property("font").value<QFont>();
    EXPECT_EQ(font, until->property("font").value<QFont>());
    EXPECT_EQ(font.pixelSize() > 0 ? qreal(font.pixelSize()) : font.pointSizeF(), 11.0);
    EXPECT_EQ(font.weight(), QFont::Medium);
}
