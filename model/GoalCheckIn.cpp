/*
 * Describes the check-in record to the object store and keeps its link to one goal, held as a
 * Record pointer and cast when read. The link is the inverse of "checkIns" in Goal, whose
 * description names "goal" in return.
 */
#include "model/GoalCheckIn.h"

#include "model/Goal.h"
#include "platform/store/ObjectContext.h"

EntityDescription &GoalCheckIn::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "GoalCheckIn";
        d.create = []() -> Record * { return new GoalCheckIn; };
        d.attributes = {
            makeAttribute<GoalCheckIn, &GoalCheckIn::m_id>("id"),
            makeAttribute<GoalCheckIn, &GoalCheckIn::m_date>("date"),
            makeAttribute<GoalCheckIn, &GoalCheckIn::m_progress>("progress"),
            makeAttribute<GoalCheckIn, &GoalCheckIn::m_wentWrong>("wentWrong"),
            makeAttribute<GoalCheckIn, &GoalCheckIn::m_comments>("comments"),
            makeAttribute<GoalCheckIn, &GoalCheckIn::m_createdAt>("createdAt"),
        };
        d.relationships = {
            makeToOne<GoalCheckIn, &GoalCheckIn::m_goal>("goal", "Goal", "checkIns"),
        };
        return d;
    }();
    return e;
}

GoalCheckIn *GoalCheckIn::create(ObjectContext &context)
{
    return context.insert<GoalCheckIn>();
}

Goal *GoalCheckIn::goal() const
{
    return static_cast<Goal *>(m_goal);
}

// Goes through writeRelationship rather than assigning m_goal; 0 is the position of "goal" in the
// relationships list above.
void GoalCheckIn::setGoal(Goal *value)
{
    writeRelationship(0, value);
}
