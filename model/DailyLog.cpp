/*
 * Maps a daily log's fields to their stored names and links each log to a goal. The description is
 * built once and shared, and goal access converts between the store's base pointers and the Goal
 * type.
 */
#include "model/DailyLog.h"

#include "model/Goal.h"
#include "platform/store/ObjectContext.h"

EntityDescription &DailyLog::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "DailyLog";
        d.create = []() -> Record * { return new DailyLog; };
        d.attributes = {
            makeAttribute<DailyLog, &DailyLog::m_id>("id"),
            makeAttribute<DailyLog, &DailyLog::m_date>("date"),
            makeAttribute<DailyLog, &DailyLog::m_notes>("notes"),
            makeAttribute<DailyLog, &DailyLog::m_moodScore>("moodScore"),
            makeAttribute<DailyLog, &DailyLog::m_energyScore>("energyScore"),
            makeAttribute<DailyLog, &DailyLog::m_productivityScore>("productivityScore"),
            makeAttribute<DailyLog, &DailyLog::m_createdAt>("createdAt"),
        };
        d.relationships = {
            makeToOne<DailyLog, &DailyLog::m_goal>("goal", "Goal", "dailyLogs"),
        };
        return d;
    }();
    return e;
}

DailyLog *DailyLog::create(ObjectContext &context)
{
    return context.insert<DailyLog>();
}

Goal *DailyLog::goal() const
{
    return static_cast<Goal *>(m_goal);
}

void DailyLog::setGoal(Goal *value)
{
    // The 0 is the position of "goal" in the relationship list above; adding an entry before it
    // would require a new number here.
    writeRelationship(0, value);
}
