#pragma once

#include <QList>
#include <QString>

#include <optional>

// The closed vocabularies kept in record attributes. Their raw values are a
// stored format: existing stores hold them, so they never change. Text is
// matched exactly (same characters, same case, no trimming).

// Goal.priority and Step.priority.
enum class GoalPriority : qint16 { low = 1, medium = 2, high = 3 };
// Goal.momentumState.
enum class MomentumState { accelerating, coasting, stalling };
// Milestone.frequency; the raw value is also the label.
enum class MilestoneFrequency { oneTime, daily, weekly, monthly, quarterly, biYearly, annually };
// CalendarTask.repeatFrequency; the raw value is also the label.
enum class TaskRepeatFrequency { daily, weekdays, weekly };

[[nodiscard]] qint16 rawValue(GoalPriority value);
[[nodiscard]] QString rawValue(MomentumState value);
[[nodiscard]] QString rawValue(MilestoneFrequency value);
[[nodiscard]] QString rawValue(TaskRepeatFrequency value);

// fromRawValue<E>(raw): the case whose raw value is raw, or none.
template<class E>
[[nodiscard]] std::optional<E> fromRawValue(qint16 raw) = delete;
template<class E>
[[nodiscard]] std::optional<E> fromRawValue(const QString &raw) = delete;
template<>
[[nodiscard]] std::optional<GoalPriority> fromRawValue<GoalPriority>(qint16 raw);
template<>
[[nodiscard]] std::optional<MomentumState> fromRawValue<MomentumState>(const QString &raw);
template<>
[[nodiscard]] std::optional<MilestoneFrequency> fromRawValue<MilestoneFrequency>(const QString &raw);
template<>
[[nodiscard]] std::optional<TaskRepeatFrequency> fromRawValue<TaskRepeatFrequency>(const QString &raw);

// Every case in declaration order, the order pickers show them in.
template<class E>
[[nodiscard]] const QList<E> &allCases() = delete;
template<>
[[nodiscard]] const QList<GoalPriority> &allCases<GoalPriority>();
template<>
[[nodiscard]] const QList<MomentumState> &allCases<MomentumState>();
template<>
[[nodiscard]] const QList<MilestoneFrequency> &allCases<MilestoneFrequency>();
template<>
[[nodiscard]] const QList<TaskRepeatFrequency> &allCases<TaskRepeatFrequency>();

// The palette colour of a frequency, as the hex text of its design token
// (oneTime crimson, daily orange, weekly cyan, monthly indigo, quarterly
// violet, biYearly emerald, annually amber).
[[nodiscard]] QString frequencyColor(MilestoneFrequency value);
