/*
 * Describes the task category record to the object store, binding its stored attributes to member
 * fields and linking it to its calendar tasks. New categories come from the context's insert, and
 * the task list is cast back to its own type when read.
 */
#include "model/TaskCategory.h"

#include "model/CalendarTask.h"
#include "platform/store/ObjectContext.h"

EntityDescription &TaskCategory::entityDescription()
{
    // Built on the first call; later calls return the same object.
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "TaskCategory";
        d.create = []() -> Record * { return new TaskCategory; };
        d.attributes = {
            makeAttribute<TaskCategory, &TaskCategory::m_id>("id"),
            makeAttribute<TaskCategory, &TaskCategory::m_name>("name", true),
            makeAttribute<TaskCategory, &TaskCategory::m_colorHex>("colorHex", true),
            makeAttribute<TaskCategory, &TaskCategory::m_createdAt>("createdAt"),
        };
        // Nullify clears the link on the tasks when their category is deleted; the tasks stay.
        d.relationships = {
            makeToMany<TaskCategory, &TaskCategory::m_tasks>("tasks", "CalendarTask", "category", DeleteRule::Nullify),
        };
        return d;
    }();
    return e;
}

TaskCategory *TaskCategory::create(ObjectContext &context)
{
    return context.insert<TaskCategory>();
}

QList<CalendarTask *> TaskCategory::tasks() const
{
    return castList<CalendarTask>(m_tasks);
}
