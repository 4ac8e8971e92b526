/*
 * Keeps one computed row per goal, keyed by object id. follow() empties the whole table when its
 * stamp differs, and figures() then replaces single entries that time has outdated.
 */
#include "goals/GoalFigureCache.h"

#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "platform/store/ObjectContext.h"

#include <QTimeZone>

#include <memory>

GoalFigureCache &GoalFigureCache::of(const ObjectContext &context)
{
    return context.cache<GoalFigureCache>(QByteArrayLiteral("GoalFigureCache"));
}

GoalFigureCache::Stamp GoalFigureCache::stampOf(const ObjectContext &context, const QDateTime &now)
{
    Stamp s;
    s.goals = context.generation<Goal>();
    s.milestones = context.generation<Milestone>();
    s.steps = context.generation<Step>();
    s.expenses = context.generation<Expense>();
    // Readings without an explicit zone share the key "local".
    s.zone = now.timeSpec() == Qt::TimeZone ? now.timeZone().id() : QByteArrayLiteral("local");
    return s;
}

void GoalFigureCache::follow(const ObjectContext &context, const QDateTime &now)
{
    const Stamp stamp = stampOf(context, now);
    if (!(stamp == m_stamp)) {
        m_entries.clear();
        m_stamp = stamp;
    }
}

// The reference points into m_entries: use or copy the row before the next figures() or follow()
// call, which may move or drop it.
const GoalListModel::Row &GoalFigureCache::figures(const Goal &goal, const QDateTime &now, const Compute &compute)
{
    // An entry computed at 1000 with its next step at 5000 serves readings from 1000 to 4999.
    const qint64 nowMsecs = now.toMSecsSinceEpoch();
    auto it = m_entries.find(goal.objectId());
    // Days remaining hold from the reading they were counted at until their
    // next step; a clock set back is another reading altogether.
    const bool current = it != m_entries.end() && it->computedAtMsecs <= nowMsecs
        && (!it->row.daysChangeMsecs || nowMsecs < *it->row.daysChangeMsecs);
    if (!current)
        it = m_entries.insert(goal.objectId(), Entry{compute(goal), nowMsecs});
    return it->row;
}
