#pragma once

#include "goals/GoalListModel.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>

#include <functional>

class Goal;
class ObjectContext;

// The figures of each goal as the goals page lists them, kept with the
// store's context, so that showing the page again reuses what the last visit
// worked out. A goal's figures are worked out again once a goal, milestone,
// step or expense changed anywhere in the store (the context's generations
// of those four), once its days remaining may have stepped, or when the
// system's time zone is another one. Nothing else they show depends on.
class GoalFigureCache
{
public:
    using Compute = std::function<GoalListModel::Row(const Goal &)>;

    // The context's own cache, made on first use; the context drops it on a
    // reset.
    [[nodiscard]] static GoalFigureCache &of(const ObjectContext &context);

    // Forgets every goal's figures if the store or the time zone changed
    // since the last list; once before each list, as now (a reading of the
    // clock in the system's zone, as GoalCountdown::zonedNow gives it).
    void follow(const ObjectContext &context, const QDateTime &now);
    // The figures of goal as of now, worked out by compute when the ones kept
    // are not those of now. follow() comes first.
    [[nodiscard]] const GoalListModel::Row &figures(const Goal &goal, const QDateTime &now,
                                                    const Compute &compute);

private:
    struct Stamp
    {
        quint64 goals = 0;
        quint64 milestones = 0;
        quint64 steps = 0;
        quint64 expenses = 0;
        QByteArray zone;
        bool operator==(const Stamp &) const = default;
    };
    struct Entry
    {
        GoalListModel::Row row;
        qint64 computedAtMsecs = 0;
    };
    [[nodiscard]] static Stamp stampOf(const ObjectContext &context, const QDateTime &now);

    Stamp m_stamp;
    QHash<quint64, Entry> m_entries;
};
