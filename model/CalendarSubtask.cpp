/*
 * Describes the subtask record to the object store and ties it to its parent task. The parent is
 * held as a base Record pointer, so reading it casts back to the full type, while setting it goes
 * through Record.
 */
#include "model/CalendarSubtask.h"

#include "model/CalendarTask.h"
#include "platform/store/ObjectContext.h"

EntityDescription &CalendarSubtask::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "CalendarSubtask";
        d.create = []() -> Record * { return new CalendarSubtask; };
        d.attributes = {
            makeAttribute<CalendarSubtask, &CalendarSubtask::m_id>("id"),
            makeAttribute<CalendarSubtask, &CalendarSubtask::m_title>("title"),
            makeAttribute<CalendarSubtask, &CalendarSubtask::m_isCompleted>("isCompleted"),
            makeAttribute<CalendarSubtask, &CalendarSubtask::m_notes>("notes"),
            makeAttribute<CalendarSubtask, &CalendarSubtask::m_createdAt>("createdAt"),
        };
        // These strings name the parent entity and its list of subtasks; a misspelling would still
        // compile.
        d.relationships = {
            makeToOne<CalendarSubtask, &CalendarSubtask::m_task>("task", "CalendarTask", "subtasks"),
        };
        return d;
    }();
    return e;
}

CalendarSubtask *CalendarSubtask::create(ObjectContext &context)
{
    return context.insert<CalendarSubtask>();
}

CalendarTask *CalendarSubtask::task() const
{
    // The cast is not checked at run time; a null parent stays null.
    return static_cast<CalendarTask *>(m_task);
}

void CalendarSubtask::setTask(CalendarTask *value)
{
    writeRelationship(0, value);
}
