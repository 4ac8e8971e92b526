/*
 * Describes the goal record to the object store and hands out its linked records under their own
 * types. The description is built on the first call and shared after that, and entity() returns
 * the same one for code that holds only a Record. The link lists hold Record pointers, which the
 * accessors here cast.
 */
#include "model/Goal.h"

#include "model/DailyLog.h"
#include "model/GoalCheckIn.h"
#include "model/Milestone.h"
#include "platform/store/ObjectContext.h"

EntityDescription &Goal::entityDescription()
{
    // The lambda stands inside a member function, so it may name Goal's private members.
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Goal";
        d.create = []() -> Record * { return new Goal; };
        d.attributes = {
            makeAttribute<Goal, &Goal::m_id>("id"),
            makeAttribute<Goal, &Goal::m_title>("title"),
            makeAttribute<Goal, &Goal::m_category>("category", true),
            makeAttribute<Goal, &Goal::m_priority>("priority"),
            makeAttribute<Goal, &Goal::m_deadline>("deadline"),
            makeAttribute<Goal, &Goal::m_createdAt>("createdAt"),
            makeAttribute<Goal, &Goal::m_colorHex>("colorHex", true),
            makeAttribute<Goal, &Goal::m_notes>("notes"),
            makeAttribute<Goal, &Goal::m_isArchived>("isArchived"),
            makeAttribute<Goal, &Goal::m_streak>("streak"),
            makeAttribute<Goal, &Goal::m_momentumState>("momentumState", true),
            makeAttribute<Goal, &Goal::m_manualProgress>("manualProgress"),
            makeAttribute<Goal, &Goal::m_needsMoney>("needsMoney"),
            makeAttribute<Goal, &Goal::m_targetAmount>("targetAmount"),
        };
        // Cascade deletes the milestones, logs and check-ins along with their goal, where
        // ExpenseMonth's links use Nullify.
        d.relationships = {
            makeToMany<Goal, &Goal::m_milestones>("milestones", "Milestone", "goal", DeleteRule::Cascade),
            makeToMany<Goal, &Goal::m_dailyLogs>("dailyLogs", "DailyLog", "goal", DeleteRule::Cascade),
            makeToMany<Goal, &Goal::m_checkIns>("checkIns", "GoalCheckIn", "goal", DeleteRule::Cascade),
        };
        return d;
    }();
    return e;
}

Goal *Goal::create(ObjectContext &context)
{
    return context.insert<Goal>();
}

// Returned by value, so sortedMilestones() can sort its list and leave the order of m_milestones
// alone.
QList<Milestone *> Goal::milestones() const
{
    return castList<Milestone>(m_milestones);
}

QList<DailyLog *> Goal::dailyLogs() const
{
    return castList<DailyLog>(m_dailyLogs);
}

QList<GoalCheckIn *> Goal::checkIns() const
{
    return castList<GoalCheckIn>(m_checkIns);
}
