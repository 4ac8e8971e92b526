/*
 * Translates the model's enumerations to and from their stored values. Priorities convert by
 * number, while the other three use text tables indexed by enumerator, so one table serves both
 * directions. Unknown input gives no value rather than a default. The case lists and colours are
 * written out separately and must be extended by hand along with the enumerations.
 */
#include "model/Enumerations.h"

#include <array>

namespace {
template<class E, size_t N>
std::optional<E> findText(const std::array<const char16_t *, N> &texts, const QString &raw)
{
    // The matching index becomes the enumerator, which holds only while enumerators count up from
    // 0 in table order. In the milestone table "Weekly" matches at index 2 and gives weekly;
    // "weekly" matches nothing and gives no value.
    for (size_t i = 0; i < N; ++i)
        if (raw == QStringView(texts[i]))
            return E(i);
    return std::nullopt;
}

// Each table must keep the order of its enumeration. Swapping two texts would still compile but
// would change the meaning of values already stored.
constexpr std::array<const char16_t *, 3> kMomentum = {u"accelerating", u"coasting", u"stalling"};
constexpr std::array<const char16_t *, 7> kMilestoneFrequency = {
    u"One Time", u"Daily", u"Weekly", u"Monthly", u"Quarterly", u"Bi-Yearly", u"Annually"};
constexpr std::array<const char16_t *, 3> kTaskRepeat = {u"Daily", u"Weekdays", u"Weekly"};
} // namespace

qint16 rawValue(GoalPriority value)
{
    // Priorities carry explicit numbers from 1 to 3, so the cast alone gives the stored value and
    // no table is needed.
    return qint16(value);
}

QString rawValue(MomentumState value)
{
    // The enumerator is used as an index without a bounds check, so it must be a declared case.
    // For coasting the index is 1; fromUtf16 then copies up to the terminating zero.
    return QString::fromUtf16(kMomentum[size_t(value)]);
}

QString rawValue(MilestoneFrequency value)
{
    return QString::fromUtf16(kMilestoneFrequency[size_t(value)]);
}

QString rawValue(TaskRepeatFrequency value)
{
    return QString::fromUtf16(kTaskRepeat[size_t(value)]);
}

template<>
std::optional<GoalPriority> fromRawValue<GoalPriority>(qint16 raw)
{
    // The range is tested before the cast because a cast would accept any number: 2 gives medium,
    // while 0 and 4 give no value.
    if (raw >= 1 && raw <= 3)
        return GoalPriority(raw);
    return std::nullopt;
}

template<>
std::optional<MomentumState> fromRawValue<MomentumState>(const QString &raw)
{
    return findText<MomentumState>(kMomentum, raw);
}

template<>
std::optional<MilestoneFrequency> fromRawValue<MilestoneFrequency>(const QString &raw)
{
    return findText<MilestoneFrequency>(kMilestoneFrequency, raw);
}

template<>
std::optional<TaskRepeatFrequency> fromRawValue<TaskRepeatFrequency>(const QString &raw)
{
    return findText<TaskRepeatFrequency>(kTaskRepeat, raw);
}

template<>
const QList<GoalPriority> &allCases<GoalPriority>()
{
    // Built on the first call and kept for the life of the program, so the returned reference can
    // be held.
    static const QList<GoalPriority> all = {GoalPriority::low, GoalPriority::medium, GoalPriority::high};
    return all;
}

template<>
const QList<MomentumState> &allCases<MomentumState>()
{
    static const QList<MomentumState> all = {MomentumState::accelerating, MomentumState::coasting,
                                             MomentumState::stalling};
    return all;
}

template<>
const QList<MilestoneFrequency> &allCases<MilestoneFrequency>()
{
    static const QList<MilestoneFrequency> all = {
        MilestoneFrequency::oneTime,   MilestoneFrequency::daily,    MilestoneFrequency::weekly,
        MilestoneFrequency::monthly,   MilestoneFrequency::quarterly, MilestoneFrequency::biYearly,
        MilestoneFrequency::annually};
    return all;
}

template<>
const QList<TaskRepeatFrequency> &allCases<TaskRepeatFrequency>()
{
    static const QList<TaskRepeatFrequency> all = {TaskRepeatFrequency::daily, TaskRepeatFrequency::weekdays,
                                                   TaskRepeatFrequency::weekly};
    return all;
}

QString frequencyColor(MilestoneFrequency value)
{
    // With no default branch, compilers can warn when a new frequency lacks a colour. A value
    // outside the declared cases falls through to the last return, which gives the one-time
    // colour.
    switch (value) {
    case MilestoneFrequency::oneTime:
        return QStringLiteral("#E11D48");
    case MilestoneFrequency::daily:
        return QStringLiteral("#F97316");
    case MilestoneFrequency::weekly:
        return QStringLiteral("#0891B2");
    case MilestoneFrequency::monthly:
        return QStringLiteral("#4F46E5");
    case MilestoneFrequency::quarterly:
        return QStringLiteral("#7C3AED");
    case MilestoneFrequency::biYearly:
        return QStringLiteral("#059669");
    case MilestoneFrequency::annually:
        return QStringLiteral("#D97706");
    }
    return QStringLiteral("#E11D48");
}
