/*
 * Reads the unarchived goals and flattens a goal into a map of plain values that QML can read by
 * name.
 */
#include "progress/ProgressRows.h"

#include "model/Goal.h"
#include "platform/store/ObjectContext.h"

namespace ProgressRows {

QList<Goal *> activeGoalsNewestFirst(const ObjectContext &context)
{
    return context.fetch<Goal>([](const Goal *g) { return !g->isArchived(); },
                               [](const Goal *a, const Goal *b) {
                                   return a->createdAtStored().msecs > b->createdAtStored().msecs;
                               });
}

QVariantMap goalChip(const Goal &goal)
{
    return {
        {QStringLiteral("key"), QString::number(goal.objectId())},
        {QStringLiteral("title"), goal.title().value_or(untitledGoal)},
        {QStringLiteral("colorHex"), goal.colorHex().value_or(defaultGoalColor)},
    };
}

} // namespace ProgressRows
