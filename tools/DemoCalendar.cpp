#include "tools/DemoSet.h"

#include "model/CalendarTask.h"
#include "platform/store/ObjectContext.h"

void fillDemoCalendar(DemoSet &set)
{
    const struct { const char *title; int inDays; bool done; } tasks[] = {
        {"Book physio appointment", 0, false}, {"Renew passport", 3, false}, {"Call the bank", -1, true},
    };
    int taskIndex = 0;
    for (const auto &t : tasks) {
        auto *task = set.context.insert<CalendarTask>();
        task->setId(set.uuid(QStringLiteral("task/%1").arg(taskIndex++)));
        task->setTitle(QString::fromLatin1(t.title));
        task->setDate(set.daysFrom(t.inDays));
        task->setIsCompleted(t.done);
        task->setCreatedAt(set.daysFrom(-2));
    }
}
