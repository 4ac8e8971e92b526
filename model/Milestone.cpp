/*
 * Describes the Milestone record to the object store and implements its links: up to one Goal and
 * down to a list of Steps. Both are stored as generic Record pointers and cast to their real types
 * when read.
 */
#include "model/Milestone.h"

#include "model/Goal.h"
#include "model/Step.h"
#include "platform/store/ObjectContext.h"

EntityDescription &Milestone::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Milestone";
        d.create = []() -> Record * { return new Milestone; };
        d.attributes = {
            makeAttribute<Milestone, &Milestone::m_id>("id"),
            makeAttribute<Milestone, &Milestone::m_title>("title", true),
            makeAttribute<Milestone, &Milestone::m_order>("order"),
            makeAttribute<Milestone, &Milestone::m_isCompleted>("isCompleted"),
            makeAttribute<Milestone, &Milestone::m_completedAt>("completedAt"),
            makeAttribute<Milestone, &Milestone::m_dueDate>("dueDate"),
            makeAttribute<Milestone, &Milestone::m_createdAt>("createdAt"),
            makeAttribute<Milestone, &Milestone::m_frequency>("frequency", true),
        };
        // Order matters here, because setGoal refers to "goal" by its position, 0. Deleting a
        // milestone cascades to its steps; the goal link carries no delete rule in this entry.
        d.relationships = {
            makeToOne<Milestone, &Milestone::m_goal>("goal", "Goal", "milestones"),
            makeToMany<Milestone, &Milestone::m_steps>("steps", "Step", "milestone", DeleteRule::Cascade),
        };
        return d;
    }();
    return e;
}

Milestone *Milestone::create(ObjectContext &context)
{
    return context.insert<Milestone>();
}

Goal *Milestone::goal() const
{
    return static_cast<Goal *>(m_goal);
}

void Milestone::setGoal(Goal *value)
{
    // Goes through writeRelationship, not a plain assignment to m_goal, so the base class handles
    // the change.
    writeRelationship(0, value);
}

QList<Step *> Milestone::steps() const
{
    return castList<Step>(m_steps);
}
