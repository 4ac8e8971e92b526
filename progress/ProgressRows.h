#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class Goal;
class ObjectContext;

// Row maps the daily-record pages share for goals shown by colour and title.
namespace ProgressRows {

inline const QString untitledGoal = QStringLiteral("Untitled Goal");
inline const QString defaultGoalColor = QStringLiteral("#8B5CF6");

// The goals that are not archived, the newest created first.
[[nodiscard]] QList<Goal *> activeGoalsNewestFirst(const ObjectContext &context);
// { key: object identifier, title: title or "Untitled Goal", colorHex }.
[[nodiscard]] QVariantMap goalChip(const Goal &goal);

} // namespace ProgressRows
