/*
 * Fills the context with task categories and then with tasks and their subtasks, all taken from
 * two literal tables. Categories come first because the tasks look theirs up by name in a hash
 * that lives only for this call. Dates are day offsets from the set's own today, and identifiers
 * are built from table positions, so the same day gives the same records. Nothing is saved here;
 * DemoData::fill saves once all parts have run.
 */
#include "tools/DemoSet.h"

#include "model/CalendarSubtask.h"
#include "model/CalendarTask.h"
#include "model/TaskCategory.h"
#include "platform/store/ObjectContext.h"

#include <optional>

namespace {

struct TaskSpec
{
    const char *title;
    int inDays;
    bool done;
    const char *category; // nullptr: none
    const char *repeat;   // nullptr: a one-off task
    int repeatForDays;    // 0: no end
    const char *notes;
    int carriedFromDays;  // 0: not carried
    bool followUp;
    // An initializer_list only points at its elements. They live as long as the local table they
    // are written in, so a row must not outlive that table.
    std::initializer_list<std::pair<const char *, bool>> subtasks;
};

} // namespace

// A week of tasks around today: one-off and repeating ones, some in
// categories, with subtasks, notes, a carried task and a follow-up.
void fillDemoCalendar(DemoSet &set)
{
    const struct { const char *name; const char *color; } categories[] = {
        {"Work", "#3B82F6"}, {"Home", "#22C55E"}, {"Health", "#EC4899"},
    };
    QHash<QString, TaskCategory *> byName;
    int categoryIndex = 0;
    for (const auto &c : categories) {
        auto *category = set.context.insert<TaskCategory>();
        category->setId(set.uuid(QStringLiteral("taskCategory/%1").arg(categoryIndex)));
        category->setName(QString::fromLatin1(c.name));
        category->setColorHex(QString::fromLatin1(c.color));
        // The index moves on here, after the identifier has used it. Creation times end up 0, 1
        // and 2 seconds past the same moment, which keeps the table order recoverable.
        category->setCreatedAt(set.daysFrom(-30).addSecs(categoryIndex++));
        byName.insert(category->name().value_or(QString()), category);
    }

    const TaskSpec tasks[] = {
        {"Book physio appointment", 0, false, "Health", nullptr, 0, nullptr, 0, false, {}},
        {"Renew passport", 3, false, nullptr, nullptr, 0, nullptr, 0, false, {}},
        {"Call the bank", -1, true, nullptr, nullptr, 0, nullptr, 0, false, {}},
        {"Quarterly report draft", 0, false, "Work", nullptr, 0, "Numbers from the finance sheet first", 0, false,
         {{"Collect figures", true}, {"Write summary", false}, {"Send to Maya", false}}},
        {"Team standup", -7, false, "Work", "Weekdays", 60, nullptr, 0, false, {}},
        {"Water the plants", -6, false, "Home", "Weekly", 0, nullptr, 0, false, {}},
        {"Grocery run", 0, true, "Home", nullptr, 0, nullptr, -1, false, {{"Oat milk", true}, {"Coffee", true}}},
        {"Follow up with landlord", 2, false, "Home", nullptr, 0, nullptr, -3, true, {}},
        {"Stretching routine", -3, false, "Health", "Daily", 14, nullptr, 0, false, {}},
    };
    int taskIndex = 0;
    for (const TaskSpec &t : tasks) {
        auto *task = set.context.insert<CalendarTask>();
        task->setId(set.uuid(QStringLiteral("task/%1").arg(taskIndex)));
        task->setTitle(QString::fromUtf8(t.title));
        task->setDate(set.daysFrom(t.inDays).date().startOfDay());
        task->setIsCompleted(t.done);
        task->setCreatedAt(set.daysFrom(-2).addSecs(taskIndex));
        // The name must match one in the category table exactly; for an unknown name value()
        // returns a null pointer.
        if (t.category)
            task->setCategory(byName.value(QString::fromLatin1(t.category)));
        if (t.repeat) {
            task->setRepeatFrequency(QString::fromLatin1(t.repeat));
            // The end counts from the task's own start, not from today: the standup starts at -7
            // and runs 60 days, so it ends 53 days from now.
            if (t.repeatForDays > 0)
                task->setRepeatUntil(set.daysFrom(t.inDays + t.repeatForDays));
        }
        if (t.notes)
            task->setNotes(QString::fromUtf8(t.notes));
        // Counted from today, unlike the repeat end: the landlord task is due in 2 days and was
        // carried from 3 days ago.
        if (t.carriedFromDays != 0)
            task->setCarriedFromDate(set.daysFrom(t.carriedFromDays).date().startOfDay());
        task->setIsFollowUp(t.followUp);
        int subIndex = 0;
        for (const auto &[title, done] : t.subtasks) {
            auto *sub = set.context.insert<CalendarSubtask>();
            // Needs the parent's index, so taskIndex may only advance after this loop. "Collect
            // figures" becomes task/3/sub/0.
            sub->setId(set.uuid(QStringLiteral("task/%1/sub/%2").arg(taskIndex).arg(subIndex)));
            sub->setTitle(QString::fromUtf8(title));
            sub->setIsCompleted(done);
            sub->setCreatedAt(set.daysFrom(-2).addSecs(subIndex++));
            sub->setTask(task);
        }
        ++taskIndex;
    }
}
