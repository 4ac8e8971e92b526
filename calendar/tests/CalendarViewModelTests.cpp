/*
 * Drives the calendar page's view model the way the page would, through its ids, actions and row
 * models, and checks both the stored records and the rows. Actions called on the view model show
 * in its rows on return, while changes made directly on records are announced by the context, so
 * those tests call settle first. Many tests hold on to row keys, nested models or signal counts,
 * because the page relies on rows being updated in place and not rebuilt. The selected day starts
 * as the clock's today, 10 March 2025 unless a test sets another clock.
 */
#include "calendar/CalendarSchedule.h"
#include "calendar/CalendarViewModel.h"
#include "calendar/tests/CalendarFixture.h"
#include "model/Settings.h"

#include <functional>

#include <QColor>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Adds what these tests share: a way to let changes be announced, the text form of record ids, and
// a short view of a list's titles.
class CalendarViewModelTest : public CalendarFixture
{
protected:
    // Lets the context announce its changes, as the event loop would.
    void settle() { context().processPendingChanges(); }
    // The view model's actions and rows name a record by its object id written as a decimal
    // number.
    static QString id(const Record *r) { return QString::number(r->objectId()); }
    // Keeps the order of the rows, so comparing the result checks the sorting as well. A row
    // without a title gives an empty string instead of being skipped.
    static QStringList titles(const KeyedRowsModel *rows)
    {
        QStringList list;
        for (const QVariantMap &row : rows->rows())
            list.append(row.value(QStringLiteral("title")).toString());
        return list;
    }
};

TEST_F(CalendarViewModelTest, CarryForwardCopiesTheOpenSubtasksToTheDayAfterTheSelectedOne)
{
    // Dated eleven days before the day that will be selected. The copy must land on 1 January,
    // after the selected day, and not on 21 December, after the task's own.
    CalendarTask *source = addTask(QStringLiteral("Plan the year"), at(2024, 12, 20));
    addSubtask(source, QStringLiteral("one"));
    addSubtask(source, QStringLiteral("two"), true);
    addSubtask(source, QStringLiteral("three"));
    source->setNotes(QStringLiteral("Bring the notebook"));
    // The title is removed after creation to reach the fallback name used in the toast.
    CalendarTask *untitled = addTask(QStringLiteral("x"), at(2024, 12, 31));
    untitled->setTitle(std::nullopt);
    // Saves the setup, so that the later check for unsaved changes speaks only of what
    // carryForward did.
    context().save();

    CalendarViewModel vm(&context());
    vm.selectDay(QDate(2024, 12, 31));
    vm.carryForward(id(source));
    EXPECT_EQ(vm.toastMessage(), QStringLiteral("Plan the year moved to tomorrow"));
    EXPECT_TRUE(vm.showToast());

    const QList<CalendarTask *> next = CalendarSchedule::tasksOn(context(), QDate(2025, 1, 1));
    ASSERT_EQ(next.size(), 1);
    CalendarTask *copy = next.first();
    EXPECT_FALSE(copy->isCompleted());
    EXPECT_FALSE(copy->isFollowUp());
    EXPECT_FALSE(copy->repeatFrequency());
    EXPECT_EQ(copy->notes(), source->notes());
    // Remembers the source's own date, 20 December, and not the day that was selected.
    EXPECT_EQ(copy->carriedFromDate(), source->date());
    QStringList subtitles;
    for (auto *s : copy->sortedSubtasks())
        subtitles.append(*s->title());
    EXPECT_EQ(subtitles, (QStringList{"one", "three"}));
    // The source keeps all three subtasks: despite the toast's wording, the task is copied and not
    // moved.
    EXPECT_EQ(source->subtasks().size(), 3);
    // The action has saved its own work, so the caller needs no save of its own.
    EXPECT_FALSE(context().hasChanges());

    vm.carryForward(id(untitled));
    EXPECT_EQ(vm.toastMessage(), QStringLiteral("Untitled Task moved to tomorrow"));
}

// The toast stays two seconds, leaves, and its text goes 0.35 s later; its
// timers end with the page's view model.
TEST_F(CalendarViewModelTest, ToastLeavesOnItsOwnAndNeverOutlivesThePage)
{
    CalendarTask *t = addTask(QStringLiteral("Call"), at(2025, 3, 10));
    // Made with new so that the test can delete it while a toast is still on its way.
    auto *vm = new CalendarViewModel(&context());
    QSignalSpy toast(vm, &CalendarViewModel::toastChanged);
    vm->carryForward(id(t));
    ASSERT_TRUE(vm->showToast());
    // Waiting runs the event loop, which the timers need. The number is an upper limit: the wait
    // ends as soon as the toast is hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vm->showToast(); }, 20000));
    // Hiding and clearing are two steps. The text has to survive the first, or the toast would be
    // empty while it leaves.
    EXPECT_EQ(vm->toastMessage(), QStringLiteral("Call moved to tomorrow"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return vm->toastMessage().isEmpty(); }, 20000));

    // Starts the timers again, so that the view model is deleted with both steps of the toast
    // still ahead.
    vm->carryForward(id(t));
    QPointer<CalendarViewModel> gone(vm);
    delete vm;
    EXPECT_TRUE(gone.isNull());
    // Qt fires timers in the order they fall due: once this one has, any
    // timer the toast left behind has fired too, on a view model now gone.
    bool later = false;
    // Started after the toast's own timers and one millisecond longer than both together, so it
    // can't fire before them.
    QTimer::singleShot(CalendarViewModel::toastShownMs + CalendarViewModel::toastLeavingMs + 1, [&later] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 30000));
}

TEST_F(CalendarViewModelTest, FollowUpForTheSelectedDayIsListedAtOnce)
{
    CalendarTask *t = addTask(QStringLiteral("Send invoice"), at(2025, 3, 10));
    addTask(QStringLiteral("Later one-off"), at(2025, 3, 10));
    CalendarViewModel vm(&context());
    // No settle call follows: the new task has to be in the rows when the action returns.
    vm.scheduleFollowUp(id(t), at(2025, 3, 10, 17));
    EXPECT_EQ(titles(vm.tasks()), (QStringList{"Send invoice", "Later one-off", "Send invoice"}));
    // The follow-up has the same title as its source, so only this flag shows that the last row is
    // the new one.
    EXPECT_TRUE(vm.tasks()->rows().last().value(QStringLiteral("isFollowUp")).toBool());
    // Unlike carryForward, scheduling a follow-up shows no toast.
    EXPECT_TRUE(vm.toastMessage().isEmpty());
    vm.scheduleFollowUp(id(t), at(2025, 3, 20, 9));
    EXPECT_EQ(CalendarSchedule::tasksOn(context(), QDate(2025, 3, 20)).size(), 1);
    // The second follow-up goes to 20 March, so it is stored but doesn't add to the three tasks of
    // the selected day.
    EXPECT_EQ(vm.dayTaskCount(), 3);
}

// Finishing the last open subtask finishes the task; nothing reopens it.
TEST_F(CalendarViewModelTest, SubtasksCompleteTheirTaskButNeverReopenIt)
{
    CalendarTask *t = addTask(QStringLiteral("Move"), at(2025, 3, 10));
    CalendarSubtask *a = addSubtask(t, QStringLiteral("boxes"));
    CalendarSubtask *b = addSubtask(t, QStringLiteral("van"));
    CalendarTask *other = addTask(QStringLiteral("Other"), at(2025, 3, 10));
    CalendarSubtask *done = addSubtask(other, QStringLiteral("done"), true);
    CalendarSubtask *open = addSubtask(other, QStringLiteral("open"));
    CalendarViewModel vm(&context());

    // One of two subtasks is done, which isn't enough. The second one below completes the task.
    vm.toggleSubtask(id(a));
    EXPECT_FALSE(t->isCompleted());
    vm.toggleSubtask(id(b));
    EXPECT_TRUE(t->isCompleted());
    // Completion goes one way only: opening a subtask again leaves the task as it was.
    vm.toggleSubtask(id(b));
    EXPECT_FALSE(b->isCompleted());
    EXPECT_TRUE(t->isCompleted());

    // Deleting the only open subtask leaves nothing but finished ones, and still doesn't complete
    // the task. It takes a tick to do that.
    vm.deleteSubtask(id(open));
    EXPECT_FALSE(other->isCompleted());
    EXPECT_TRUE(done->isCompleted());
    // A subtask added to a completed task leaves it completed.
    vm.addSubtask(id(t), QStringLiteral("  keys "));
    EXPECT_TRUE(t->isCompleted());
    EXPECT_EQ(*t->sortedSubtasks().last()->title(), QStringLiteral("  keys "));
    // None of the actions above leaves unsaved changes behind.
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(CalendarViewModelTest, RenamesAndNotesKeepTheTextAsTyped)
{
    CalendarTask *t = addTask(QStringLiteral("Title"), at(2025, 3, 10));
    CalendarSubtask *s = addSubtask(t, QStringLiteral("Sub"));
    CalendarViewModel vm(&context());
    // Text made only of white space is refused and the old title stays. Accepted text isn't
    // trimmed, but a line break becomes a space. The three refused texts come first, while the
    // title is still the original one.
    const struct { const char *typed; const char *stored; } renames[] = {
        {"   ", "Title"}, {"\t ", "Title"}, {"", "Title"}, {"  word ", "  word "}, {"\nline", " line"},
    };
    for (const auto &r : renames) {
        vm.renameTask(id(t), QString::fromLatin1(r.typed));
        EXPECT_EQ(*t->title(), QString::fromLatin1(r.stored)) << r.typed;
        vm.renameSubtask(id(s), QString::fromLatin1(r.typed));
        // The stored column is written for the task, so for the subtask it holds only in the two
        // accepted cases. In the refused ones its own title, Sub, has to remain. QByteArray makes
        // this compare the characters and not the pointers.
        EXPECT_EQ(*s->title(), r.typed == QByteArray("  word ") || r.typed == QByteArray("\nline")
                                   ? QString::fromLatin1(r.stored) : QStringLiteral("Sub"));
    }
    // Notes follow another rule than titles: a single space is kept as typed, and only empty text
    // clears the field, leaving no value instead of an empty string.
    vm.updateTaskNotes(id(t), QStringLiteral(" "));
    EXPECT_EQ(t->notes(), std::optional<QString>(QStringLiteral(" ")));
    vm.updateTaskNotes(id(t), QString());
    EXPECT_FALSE(t->notes().has_value());
    vm.updateSubtaskNotes(id(s), QStringLiteral("n"));
    EXPECT_EQ(s->notes(), std::optional<QString>(QStringLiteral("n")));
    vm.updateSubtaskNotes(id(s), QString());
    EXPECT_FALSE(s->notes().has_value());
}

// A new task is dated at the start of the selected day; a repeating one
// keeps its end date, which never falls before the task's own day.
TEST_F(CalendarViewModelTest, AddTaskStoresTheFormsChoices)
{
    CalendarViewModel vm(&context());
    // The returned text is the category's id, which is what addTask and the filter expect.
    const QString work = vm.createCategory(QStringLiteral("Work"), QStringLiteral("#3B82F6"));
    ASSERT_EQ(vm.categories().size(), 1);
    // Only empty text is refused here. A single space is accepted just below, although a rename to
    // it would be ignored.
    EXPECT_FALSE(vm.addTask(QString(), work, QString()));

    EXPECT_TRUE(vm.addTask(QStringLiteral(" "), QString(), QString()));
    // A new one-off task comes last among the day's tasks, which is how this test gets hold of the
    // record, as addTask returns only a bool.
    CalendarTask *oneOff = vm.tasksForSelectedDate().last();
    EXPECT_EQ(*oneOff->title(), QStringLiteral(" "));
    EXPECT_EQ(oneOff->date(), at(2025, 3, 10, 0));
    EXPECT_FALSE(oneOff->repeatFrequency());
    // A task that doesn't repeat stores no end date, although the form always has one to offer.
    EXPECT_FALSE(oneOff->repeatUntil());
    EXPECT_EQ(oneOff->category(), nullptr);

    // The form's default end is one month after the selected day.
    EXPECT_EQ(vm.repeatUntilDate(), at(2025, 4, 10));
    EXPECT_TRUE(vm.addTask(QStringLiteral("Standup"), work, QStringLiteral("Weekly")));
    CalendarTask *weekly = vm.tasksForSelectedDate().last();
    EXPECT_EQ(weekly->repeatFrequency(), std::optional<QString>(QStringLiteral("Weekly")));
    EXPECT_EQ(weekly->repeatUntil(), at(2025, 4, 10));
    EXPECT_EQ(weekly->category(), vm.category(work));
    // 17 March and 7 April are one and four weeks after the start. 14 April would be the fifth
    // week, but it lies past the end on 10 April.
    for (QDate d : {QDate(2025, 3, 17), QDate(2025, 4, 7)})
        EXPECT_TRUE(CalendarSchedule::tasksOn(context(), d).contains(weekly)) << d.toString().toStdString();
    EXPECT_FALSE(CalendarSchedule::tasksOn(context(), QDate(2025, 4, 14)).contains(weekly));

    // Selected far beyond the default end date: the end moves to the day.
    vm.selectDay(QDate(2025, 6, 2));
    EXPECT_TRUE(vm.addTask(QStringLiteral("Late"), QString(), QStringLiteral("Daily")));
    CalendarTask *late = vm.tasksForSelectedDate().last();
    // The stored end moves to the task's day but lies at noon, while the earliest end the form
    // allows is the start of that day.
    EXPECT_EQ(late->repeatUntil(), at(2025, 6, 2, 12));
    EXPECT_EQ(vm.repeatUntilMinimum(), at(2025, 6, 2, 0));
}

TEST_F(CalendarViewModelTest, CategoryFilterBelongsToTheDay)
{
    CalendarViewModel vm(&context());
    const QString home = vm.createCategory(QStringLiteral("Home"), QStringLiteral("#22C55E"));
    const QString work = vm.createCategory(QStringLiteral("Work"), QStringLiteral("#3B82F6"));
    // Added in an order that differs from that of the categories, with one task that has none, to
    // tell the order of use from the order of creation.
    vm.addTask(QStringLiteral("Report"), work, QString());
    vm.addTask(QStringLiteral("Loose"), QString(), QString());
    vm.addTask(QStringLiteral("Dishes"), home, QString());
    vm.addTask(QStringLiteral("Review"), work, QString());

    QStringList inUse;
    for (const QVariant &c : vm.categoriesInUse())
        inUse.append(c.toMap().value(QStringLiteral("label")).toString());
    // Categories appear in the order the day's tasks first use them: Work comes before Home
    // although Home was created first. Work is listed once for its two tasks, and the task without
    // a category adds nothing.
    EXPECT_EQ(inUse, (QStringList{"Work", "Home"}));

    vm.setFilterCategoryId(work);
    EXPECT_EQ(titles(vm.tasks()), (QStringList{"Report", "Review"}));
    EXPECT_EQ(vm.filterCategoryLabel(), QStringLiteral("Work"));
    // An empty id lifts the filter, so the task without a category is listed again as well.
    vm.setFilterCategoryId(QString());
    EXPECT_EQ(vm.tasks()->count(), 4);

    vm.setFilterCategoryId(home);
    vm.selectDay(QDate(2025, 3, 10));
    EXPECT_EQ(vm.filterCategoryId(), home) << "selecting the same day keeps the filter";
    // The filter is dropped only when the day really changes, since the new day may have no task
    // in that category.
    vm.selectDay(QDate(2025, 3, 11));
    EXPECT_TRUE(vm.filterCategoryId().isEmpty());
}

// Toggling, renaming and noting a task update its row in place: no row is
// removed or inserted, so the row's hover and editors survive.
TEST_F(CalendarViewModelTest, RowsUpdateInPlace)
{
    CalendarTask *t = addTask(QStringLiteral("Water plants"), at(2025, 3, 10));
    CalendarSubtask *s = addSubtask(t, QStringLiteral("balcony"));
    addTask(QStringLiteral("Other"), at(2025, 3, 10));
    CalendarViewModel vm(&context());
    // Fetched before any change, so that the end of the test can tell whether the row still holds
    // the same nested model.
    auto *subtasks = vm.tasks()->get(0).value(QStringLiteral("subtasks")).value<KeyedRowsModel *>();
    ASSERT_TRUE(subtasks);
    QSignalSpy removed(vm.tasks(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(vm.tasks(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(vm.tasks(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(vm.tasks(), &QAbstractItemModel::dataChanged);
    QSignalSpy subRemoved(subtasks, &QAbstractItemModel::rowsRemoved);
    QSignalSpy subChanged(subtasks, &QAbstractItemModel::dataChanged);

    // Settling after each action keeps the announcements apart. Changes announced together might
    // arrive as one signal and spoil the counts below.
    vm.toggleTask(id(t));
    settle();
    vm.renameTask(id(t), QStringLiteral("Water the plants"));
    settle();
    vm.toggleSubtask(id(s));
    settle();
    // Counts can't be negative, so a sum of zero means that each of the four is zero.
    EXPECT_EQ(removed.count() + inserted.count() + reset.count() + subRemoved.count(), 0);
    // The toggle and the rename make two. The subtask's tick is signalled by the nested model
    // alone and leaves the task's row unannounced.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(subChanged.count(), 1);
    EXPECT_EQ(titles(vm.tasks()).first(), QStringLiteral("Water the plants"));
    EXPECT_TRUE(subtasks->rows().first().value(QStringLiteral("isCompleted")).toBool());
    EXPECT_EQ(vm.tasks()->get(0).value(QStringLiteral("subtasks")).value<KeyedRowsModel *>(), subtasks);

    vm.deleteTask(id(t));
    EXPECT_EQ(titles(vm.tasks()), QStringList{"Other"});
}

// A daily task's row goes from day to day untouched while nothing changes,
// and shows every change made between two days: its title, its category's
// name, a new subtask, and its place when a one-off task comes before it.
TEST_F(CalendarViewModelTest, ARepeatingTasksRowFollowsEveryChangeFromDayToDay)
{
    TaskCategory *category = TaskCategory::create(context());
    category->setId(QUuid::createUuid());
    category->setName(QStringLiteral("Home"));
    // Repeats daily, so each day selected below shows the same record and its row could be carried
    // over from the day before.
    CalendarTask *daily = addTask(QStringLiteral("Stretch"), at(2025, 3, 10), QStringLiteral("Daily"));
    daily->setCategory(category);
    addSubtask(daily, QStringLiteral("neck"));
    CalendarViewModel vm(&context());
    // As a delegate reads it.
    const auto row = [&] {
        for (int i = 0; i < vm.dayRows()->count(); ++i)
            if (vm.dayRows()->rows().at(i).value(QStringLiteral("taskId")).toString() == id(daily))
                return vm.dayRows()->get(i);
        return QVariantMap();
    };
    // The spy is attached only after this first move, so it counts just the step from 11 to 12
    // March between two equal rows.
    vm.selectDay(QDate(2025, 3, 11));
    ASSERT_EQ(row().value(QStringLiteral("title")).toString(), QStringLiteral("Stretch"));
    QSignalSpy changed(vm.dayRows(), &QAbstractItemModel::dataChanged);
    vm.selectDay(QDate(2025, 3, 12));
    EXPECT_EQ(changed.count(), 0) << "an unchanged row was replaced";

    struct Case {
        const char *what;
        std::function<void()> change;
        const char *field;
        QVariant expected;
    };
    // The changes come in different ways: two through the view model, one on the category record
    // and one as a new task. They add up, so the last case still finds the new title and both
    // subtasks.
    const Case cases[] = {
        {"title", [&] { vm.renameTask(id(daily), QStringLiteral("Stretch well")); }, "title",
         QStringLiteral("Stretch well")},
        {"category", [&] { category->setName(QStringLiteral("House")); }, "categoryName", QStringLiteral("House")},
        {"subtask", [&] { vm.addSubtask(id(daily), QStringLiteral("back")); }, "subtaskCount", 2},
        {"place", [&] { addTask(QStringLiteral("Dentist"), at(2025, 3, 17)); }, "taskIndex", 1},
    };
    // Each case selects two days, and its second is the next one's first: 13 and 14, 14 and 15, 15
    // and 16, then 16 and 17 March. The last case therefore ends on the day of its one-off task,
    // which pushes the daily one to index 1.
    int day = 13;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        settle();
        vm.selectDay(QDate(2025, 3, day++));
        vm.selectDay(QDate(2025, 3, day));
        EXPECT_EQ(row().value(QLatin1String(c.field)), c.expected);
        const auto *subtasks = row().value(QStringLiteral("subtasks")).value<KeyedRowsModel *>();
        ASSERT_TRUE(subtasks);
        // The count shown on the row and the nested rows are separate values and must agree after
        // every change.
        EXPECT_EQ(subtasks->count(), row().value(QStringLiteral("subtaskCount")).toInt());
    }
}

// The day list keeps a row (and its subtask rows) for the list rather than
// for one task: a task keeps its row while the day shows it, a subtask its
// subtask row while its task does, and another day's task takes over the
// row a leaving task left, with its subtasks in the subtask rows there.
TEST_F(CalendarViewModelTest, AnotherDaysTaskTakesOverTheRowALeavingTaskLeft)
{
    CalendarTask *first = addTask(QStringLiteral("Laundry"), at(2025, 3, 10));
    // Two subtasks, so that deleting the first moves the second one up and shows whether its row
    // key depends on its position.
    CalendarSubtask *sort = addSubtask(first, QStringLiteral("sort"));
    CalendarSubtask *fold = addSubtask(first, QStringLiteral("fold"));
    CalendarTask *second = addTask(QStringLiteral("Groceries"), at(2025, 3, 10));
    CalendarTask *next = addTask(QStringLiteral("Dentist"), at(2025, 3, 11));
    CalendarSubtask *call = addSubtask(next, QStringLiteral("call"));
    settle();
    CalendarViewModel vm(&context());
    // As a delegate reads it.
    const auto rowOf = [&](const CalendarTask *task) {
        for (int i = 0; i < vm.dayRows()->count(); ++i)
            if (vm.dayRows()->get(i).value(QStringLiteral("taskId")).toString() == id(task))
                return vm.dayRows()->get(i);
        return QVariantMap();
    };
    // A row's key is not the subtask's id, so this mapping is what shows which subtask sits in
    // which row.
    const auto subtaskKeys = [](const QVariantMap &row) {
        QHash<QString, QString> keys; // subtask -> row key
        for (const QVariantMap &s : row.value(QStringLiteral("subtasks")).value<KeyedRowsModel *>()->rows())
            keys.insert(s.value(QStringLiteral("subtaskId")).toString(), s.value(QStringLiteral("key")).toString());
        return keys;
    };
    vm.selectDay(QDate(2025, 3, 10));
    const QString firstRow = rowOf(first).value(QStringLiteral("key")).toString();
    const QString secondRow = rowOf(second).value(QStringLiteral("key")).toString();
    auto *subtasks = rowOf(first).value(QStringLiteral("subtasks")).value<KeyedRowsModel *>();
    ASSERT_TRUE(subtasks);
    EXPECT_NE(firstRow, secondRow);
    // Remembered for two checks: the subtask has to keep this key when its sibling goes, and the
    // next day's subtask has to take it over.
    const QString foldRow = subtaskKeys(rowOf(first)).value(id(fold));
    ASSERT_FALSE(foldRow.isEmpty());

    // A sibling leaving moves nothing else.
    vm.deleteSubtask(id(sort));
    settle();
    EXPECT_EQ(rowOf(first).value(QStringLiteral("key")).toString(), firstRow);
    EXPECT_EQ(subtaskKeys(rowOf(first)), (QHash<QString, QString>{{id(fold), foldRow}}));

    // The next day's only task takes the first row, its subtask the row the
    // folding left; no row is made.
    QSignalSpy inserted(vm.dayRows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy subtaskInserted(subtasks, &QAbstractItemModel::rowsInserted);
    // Two rows are available and one task needs one. It gets the first row with its nested model
    // and key, and only the values inside change.
    vm.selectDay(QDate(2025, 3, 11));
    EXPECT_EQ(rowOf(next).value(QStringLiteral("key")).toString(), firstRow);
    EXPECT_EQ(rowOf(next).value(QStringLiteral("title")).toString(), QStringLiteral("Dentist"));
    EXPECT_EQ(rowOf(next).value(QStringLiteral("subtasks")).value<KeyedRowsModel *>(), subtasks);
    EXPECT_EQ(subtaskKeys(rowOf(next)), (QHash<QString, QString>{{id(call), foldRow}}));
    EXPECT_EQ(subtasks->rows().first().value(QStringLiteral("title")).toString(), QStringLiteral("call"));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(subtaskInserted.count(), 0);
    // The row no task needed is removed from the list, not left empty.
    EXPECT_EQ(vm.dayRows()->indexOf(secondRow), -1);
}

TEST_F(CalendarViewModelTest, HiddenGoalsLeaveTheDayAndTheGrid)
{
    Goal *g = addGoal(at(2025, 3, 1));
    addMilestone(g, QStringLiteral("Daily"));
    Goal *other = addGoal(at(2025, 3, 1));
    // Weekly from Saturday 1 March falls on the 8th but not on Monday the 10th, so the two days
    // checked below differ.
    addMilestone(other, QStringLiteral("Weekly"));
    CalendarViewModel vm(&context());
    // The grid has one row for each day, starting with the 1st, so day 8 is at index 7.
    auto intensityOn = [&vm](int day) {
        return vm.days()->rows().at(day - 1).value(QStringLiteral("intensity")).toDouble();
    };
    EXPECT_EQ(vm.milestones()->count(), 1); // Monday 10 March: the daily one
    // Milestones count in this line too; the store holds no task at all here.
    EXPECT_EQ(vm.countLine(), QStringLiteral("1 task today"));
    EXPECT_DOUBLE_EQ(intensityOn(8), 0.5); // a Saturday: daily and weekly
    vm.setHiddenGoalIds({id(g)});
    EXPECT_EQ(vm.milestones()->count(), 0);
    EXPECT_EQ(vm.countLine(), QStringLiteral("Nothing scheduled"));
    // One of two milestones is hidden, so the intensity drops from two quarters to one. The grid
    // follows the hidden goals as the day's list does.
    EXPECT_DOUBLE_EQ(intensityOn(8), 0.25);
    vm.setHiddenGoalIds({});
    EXPECT_EQ(vm.milestones()->count(), 1);
}

// Pages opened on one store share the rows they made while nothing changed;
// each still follows every change, whichever page made it, and a page's own
// choices (hidden goals, another day) stay its own.
TEST_F(CalendarViewModelTest, PagesOnOneStoreEachFollowEveryChange)
{
    Goal *g = addGoal(at(2025, 3, 1));
    Milestone *daily = addMilestone(g, QStringLiteral("Daily"));
    CalendarTask *t = addTask(QStringLiteral("Water plants"), at(2025, 3, 10));
    CalendarSubtask *s = addSubtask(t, QStringLiteral("balcony"));
    context().save();
    CalendarViewModel first(&context());
    // As a delegate reads them.
    const auto subtasksOf = [&](const CalendarViewModel &vm) {
        return vm.dayRows()->get(0).value(QStringLiteral("subtasks")).value<KeyedRowsModel *>();
    };
    // Kept from before the changes. The end of the test checks this same model again, so replacing
    // it with an updated one wouldn't be enough.
    KeyedRowsModel *firstSubtasks = subtasksOf(first);
    ASSERT_TRUE(firstSubtasks);
    CalendarViewModel second(&context());
    EXPECT_EQ(second.dayRows()->rows(), first.dayRows()->rows());
    ASSERT_TRUE(subtasksOf(second));

    // The first page made none of these changes, so it can learn of them only through the store.
    // The milestone is changed on its record directly, which takes the save and settle below to
    // reach the pages.
    second.renameTask(id(t), QStringLiteral("Water the plants"));
    second.toggleSubtask(id(s));
    daily->setTitle(QStringLiteral("Stretch"));
    context().save();
    settle();
    // Opened after the changes, so rows shared from before them would show up here as stale.
    CalendarViewModel third(&context());
    for (const CalendarViewModel *vm : {&first, &second, &third}) {
        SCOPED_TRACE(vm == &first ? "first" : vm == &second ? "second" : "third");
        EXPECT_EQ(titles(vm->tasks()), QStringList{"Water the plants"});
        EXPECT_EQ(vm->dayRows()->get(0).value(QStringLiteral("title")).toString(),
                  QStringLiteral("Water the plants"));
        EXPECT_TRUE(subtasksOf(*vm)->rows().first().value(QStringLiteral("isCompleted")).toBool());
        // Milestone cards and tasks share one list; a card's key is the letter m followed by the
        // milestone's id.
        const int card = vm->dayRows()->indexOf(QStringLiteral("m") + id(daily));
        ASSERT_GE(card, 0);
        EXPECT_EQ(vm->dayRows()->get(card).value(QStringLiteral("milestoneTitle")).toString(),
                  QStringLiteral("Stretch"));
    }
    EXPECT_TRUE(firstSubtasks->rows().first().value(QStringLiteral("isCompleted")).toBool());

    // Each page now differs in one choice: the third hides the goal and the second shows another
    // day. The first must notice neither.
    third.setHiddenGoalIds({id(g)});
    second.selectDay(QDate(2025, 3, 11));
    EXPECT_EQ(third.milestones()->count(), 0);
    EXPECT_EQ(first.milestones()->count(), 1);
    EXPECT_EQ(second.tasks()->count(), 0);
    // A new page starts on today with nothing hidden, just as the first one still stands, so their
    // rows must be equal.
    EXPECT_EQ(CalendarViewModel(&context()).dayRows()->rows(), first.dayRows()->rows());
}

TEST_F(CalendarViewModelTest, MonthMovesKeepTheSelectedDay)
{
    // Sets today to the 31st, a day that neither February nor April has.
    ScopedClock endOfMarch(at(2025, 3, 31));
    CalendarViewModel vm(&context());
    vm.previousMonth();
    EXPECT_EQ(vm.monthTitle(), QStringLiteral("February 2025"));
    EXPECT_EQ(vm.days()->count(), 28);
    // 1 February 2025 is a Saturday, so six cells come before it.
    EXPECT_EQ(vm.firstWeekdayOffset(), 6);
    // Two moves lead from February through March to April.
    vm.nextMonth();
    vm.nextMonth();
    EXPECT_EQ(vm.monthTitle(), QStringLiteral("April 2025"));
    // Moving through shorter months must not shorten the selection to the 28th or the 30th.
    EXPECT_EQ(vm.selectedDay(), QDate(2025, 3, 31));
    // The selected day isn't in April, so no cell may be marked in its place.
    for (const QVariantMap &row : vm.days()->rows())
        EXPECT_FALSE(row.value(QStringLiteral("isSelected")).toBool());
}

// A milestone card's steps are listed for the selected day and follow the
// step records: a renamed step reaches its card's row.
TEST_F(CalendarViewModelTest, MilestoneStepsFollowTheDayAndTheRecords)
{
    Goal *goal = addGoal(at(2025, 3, 1));
    Milestone *milestone = addMilestone(goal, QStringLiteral("Daily"));
    Step *step = Step::create(context());
    step->setId(QUuid::createUuid());
    step->setTitle(QStringLiteral("Stretch"));
    // This text is what makes the step a note, which the row reports as isNote.
    step->setInputType(QStringLiteral("Write a note"));
    step->setMilestone(milestone);
    context().save();
    CalendarViewModel vm(&context());
    // Returns an empty map when there are no steps, so a missing step fails an expectation instead
    // of crashing the test.
    auto firstStep = [&vm] {
        const QVariantList steps = vm.milestones()->get(0).value(QStringLiteral("steps")).toList();
        return steps.isEmpty() ? QVariantMap() : steps.first().toMap();
    };
    ASSERT_EQ(vm.milestones()->count(), 1);
    EXPECT_EQ(firstStep().value(QStringLiteral("title")).toString(), QStringLiteral("Stretch"));
    EXPECT_TRUE(firstStep().value(QStringLiteral("isNote")).toBool());
    // The day is written as year, month and day, the same form in which ticks and notes take
    // theirs.
    EXPECT_EQ(firstStep().value(QStringLiteral("day")).toString(), QStringLiteral("2025-03-10"));
    EXPECT_EQ(firstStep().value(QStringLiteral("stepId")).toString(), SettingsKeys::uuidText(step->id()));

    QSignalSpy changed(vm.milestones(), &QAbstractItemModel::dataChanged);
    // The milestone stands in two models, its own list and the combined list of the day. Each has
    // to announce the renamed step exactly once.
    QSignalSpy dayRowChanged(vm.dayRows(), &QAbstractItemModel::dataChanged);
    step->setTitle(QStringLiteral("Stretch well"));
    context().save();
    settle();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(dayRowChanged.count(), 1);
    EXPECT_EQ(firstStep().value(QStringLiteral("title")).toString(), QStringLiteral("Stretch well"));

    vm.selectDay(QDate(2025, 3, 11));
    // The step record is the same on both days. The row has to carry the new day, or a tick made
    // here would be stored under the old one.
    EXPECT_EQ(firstStep().value(QStringLiteral("day")).toString(), QStringLiteral("2025-03-11"));
    const QModelIndex card = vm.dayRows()->index(vm.dayRows()->indexOf(QStringLiteral("m") + id(milestone)));
    // Role numbers are looked up by name, as the numbers themselves are no part of what the test
    // relies on.
    const int stepsRole = vm.dayRows()->roleNames().key("steps");
    EXPECT_EQ(vm.dayRows()->data(card, stepsRole).toList().size(), 1);
}

// A milestone card reads its texts and colours from its goal and milestone as
// they stand, and its row changes (so a card that is shown updates) with
// each of them.
TEST_F(CalendarViewModelTest, AMilestoneCardFollowsItsGoalAndMilestone)
{
    // The weekday matters for the last case: once the milestone is weekly, it is still due on the
    // selected day, seven days after the start. Otherwise its card would leave the list and there
    // would be nothing to read.
    Goal *goal = addGoal(at(2025, 3, 3)); // a Monday, as 10 March
    goal->setTitle(QStringLiteral("Health"));
    goal->setColorHex(QStringLiteral("#22C55E"));
    Milestone *milestone = addMilestone(goal, QStringLiteral("Daily"));
    milestone->setTitle(QStringLiteral("Walk"));
    context().save();
    CalendarViewModel vm(&context());
    // As the card's delegate reads it.
    const auto field = [&](const char *name) {
        const QModelIndex card = vm.dayRows()->index(vm.dayRows()->indexOf(QStringLiteral("m") + id(milestone)));
        return vm.dayRows()->data(card, vm.dayRows()->roleNames().key(name));
    };
    EXPECT_EQ(field("goalTitle").toString(), QStringLiteral("Health"));
    EXPECT_EQ(field("milestoneTitle").toString(), QStringLiteral("Walk"));
    EXPECT_EQ(field("goalColor").value<QColor>(), QColor(QStringLiteral("#22C55E")));
    EXPECT_EQ(field("frequencyLabel").toString(), QStringLiteral("Daily"));
    EXPECT_EQ(field("frequencyIcon").toString(), QStringLiteral("sun.max.fill"));
    EXPECT_EQ(vm.milestones()->get(0).value(QStringLiteral("goalTitle")).toString(), QStringLiteral("Health"));

    struct Case {
        const char *what;
        std::function<void()> change;
        const char *field;
        QVariant expected;
    };
    // The first three cases change a text or a colour. The third also shows the fallback for a
    // milestone without a title, and the last reads the icon that follows from the new frequency.
    const Case cases[] = {
        {"goal title", [&] { goal->setTitle(QStringLiteral("Fitness")); }, "goalTitle", QStringLiteral("Fitness")},
        {"goal colour", [&] { goal->setColorHex(QStringLiteral("#EF4444")); }, "goalColor",
         QColor(QStringLiteral("#EF4444"))},
        {"milestone title", [&] { milestone->setTitle(std::nullopt); }, "milestoneTitle",
         QStringLiteral("Untitled Milestone")},
        {"frequency", [&] { milestone->setFrequency(QStringLiteral("Weekly")); }, "frequencyIcon",
         QStringLiteral("7.circle.fill")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so that it counts the signals of this case alone.
        QSignalSpy changed(vm.dayRows(), &QAbstractItemModel::dataChanged);
        c.change();
        context().save();
        settle();
        // At least one signal is needed for a visible card to update. More are allowed, as the
        // values are what the next line checks.
        EXPECT_GE(changed.count(), 1);
        EXPECT_EQ(field(c.field), c.expected);
    }
}

// Ticks and notes are kept per step and day under the settings' step keys.
TEST_F(CalendarViewModelTest, StepMarksArePerDay)
{
    CalendarViewModel vm(&context());
    // No step record exists for this id: ticks and notes need only the text of the id and the day.
    const QUuid step = QUuid::createUuid();
    const QString stepId = SettingsKeys::uuidText(step);
    vm.setStepChecked(stepId, QStringLiteral("2025-03-07"), true);
    EXPECT_TRUE(vm.stepChecked(stepId, QStringLiteral("2025-03-07")));
    EXPECT_FALSE(vm.stepChecked(stepId, QStringLiteral("2025-03-08")));
    vm.setStepChecked(stepId, QStringLiteral("2025-03-07"), false);
    // The key is spelled out by hand to pin the stored form: the id in upper case without braces,
    // then the day. If the form changed, marks saved earlier would no longer be found.
    const QString key = QStringLiteral("stepCheck.") + step.toString(QUuid::WithoutBraces).toUpper()
                        + QStringLiteral(".2025-03-07");
    // Taking a tick away stores false under the key and doesn't remove it, so an entry has to
    // exist.
    ASSERT_TRUE(UserDefaults::standard().value(key).isValid());
    EXPECT_FALSE(UserDefaults::standard().value(key).toBool());

    vm.saveStepNote(stepId, QStringLiteral("2025-03-07"), QStringLiteral("  ran 5k "));
    // Saving an empty note leaves the earlier one in place, spaces included.
    vm.saveStepNote(stepId, QStringLiteral("2025-03-07"), QString());
    EXPECT_EQ(vm.stepNote(stepId, QStringLiteral("2025-03-07")), QStringLiteral("  ran 5k "));
    EXPECT_TRUE(vm.stepNote(stepId, QStringLiteral("2025-03-08")).isEmpty());
}

} // namespace
