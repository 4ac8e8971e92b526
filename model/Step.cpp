/*
 * Describes the Step record to the object store and implements its link to a milestone. The
 * attribute list ties each stored name to a private member, and the accessors in the header work
 * on those same members.
 */
#include "model/Step.h"

#include "model/Milestone.h"
#include "platform/store/ObjectContext.h"

EntityDescription &Step::entityDescription()
{
    // Built once on first use; each later call returns the same object, so its address stays valid
    // for the whole run.
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Step";
        d.create = []() -> Record * { return new Step; };
        d.attributes = {
            makeAttribute<Step, &Step::m_id>("id"),
            makeAttribute<Step, &Step::m_inputType>("inputType", true),
            makeAttribute<Step, &Step::m_title>("title"),
            makeAttribute<Step, &Step::m_notes>("notes"),
            makeAttribute<Step, &Step::m_isCompleted>("isCompleted"),
            makeAttribute<Step, &Step::m_isRecurring>("isRecurring"),
            makeAttribute<Step, &Step::m_completedAt>("completedAt"),
            makeAttribute<Step, &Step::m_createdAt>("createdAt"),
            makeAttribute<Step, &Step::m_priority>("priority"),
        };
        d.relationships = {
            makeToOne<Step, &Step::m_milestone>("milestone", "Milestone", "steps"),
        };
        return d;
    }();
    return e;
}

Step *Step::create(ObjectContext &context)
{
    return context.insert<Step>();
}

Milestone *Step::milestone() const
{
    return static_cast<Milestone *>(m_milestone);
}

void Step::setMilestone(Milestone *value)
{
    // Index 0 is the milestone entry, the only one in the relationships list above. Keep the two
    // in step when adding or reordering relationships.
    writeRelationship(0, value);
}
