/*
 * Ties the stored names of a task's fields to its members and turns the store's untyped Record
 * pointers into the model's own types. The description is built on the first request and shared by
 * later ones. New tasks enter through the context, and a category change goes through the
 * relationship list of that description rather than straight to the member.
 */
#include "model/CalendarTask.h"

#include "model/CalendarSubtask.h"
#include "model/TaskCategory.h"
#include "platform/store/ObjectContext.h"

EntityDescription &CalendarTask::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "CalendarTask";
        d.create = []() -> Record * { return new CalendarTask; };
        d.attributes = {
            makeAttribute<CalendarTask, &CalendarTask::m_id>("id"),
            makeAttribute<CalendarTask, &CalendarTask::m_title>("title"),
            makeAttribute<CalendarTask, &CalendarTask::m_notes>("notes"),
            makeAttribute<CalendarTask, &CalendarTask::m_date>("date"),
            makeAttribute<CalendarTask, &CalendarTask::m_isCompleted>("isCompleted"),
            makeAttribute<CalendarTask, &CalendarTask::m_isFollowUp>("isFollowUp"),
            makeAttribute<CalendarTask, &CalendarTask::m_createdAt>("createdAt"),
            makeAttribute<CalendarTask, &CalendarTask::m_repeatFrequency>("repeatFrequency", true),
            makeAttribute<CalendarTask, &CalendarTask::m_repeatUntil>("repeatUntil"),
            makeAttribute<CalendarTask, &CalendarTask::m_carriedFromDate>("carriedFromDate"),
        };
        // Order matters: setCategory addresses its relationship by position, with subtasks at 0
        // and category at 1, so a new entry placed before category would redirect its writes.
        d.relationships = {
            makeToMany<CalendarTask, &CalendarTask::m_subtasks>("subtasks", "CalendarSubtask", "task", DeleteRule::Cascade),
            makeToOne<CalendarTask, &CalendarTask::m_category>("category", "TaskCategory", "tasks"),
        };
        return d;
    }();
    return e;
}

CalendarTask *CalendarTask::create(ObjectContext &context)
{
    return context.insert<CalendarTask>();
}

QList<CalendarSubtask *> CalendarTask::subtasks() const
{
    return castList<CalendarSubtask>(m_subtasks);
}

TaskCategory *CalendarTask::category() const
{
    // The cast is unchecked and relies on the relationship naming TaskCategory as its target. A
    // null pointer stays null, so a task without a category gives null.
    return static_cast<TaskCategory *>(m_category);
}

void CalendarTask::setCategory(TaskCategory *value)
{
    writeRelationship(1, value);
}
