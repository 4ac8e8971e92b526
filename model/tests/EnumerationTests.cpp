/*
 * Pins the link between enumeration cases and the raw values they are stored as. Numbers and texts
 * are turned into cases and back, the order of the cases is compared as a list, and a goal in an
 * in-memory store shows what a reader gets when its stored text matches no case. Changing a
 * spelling here would leave values already stored under the old one unmatched.
 */
#include "model/Enumerations.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"

#include <gtest/gtest.h>

namespace {

TEST(Enumerations, PriorityRawValuesOutsideOneToThreeHaveNoCase)
{
    const std::vector<std::pair<qint16, std::optional<GoalPriority>>> cases = {
        {0, std::nullopt}, {-1, std::nullopt}, {4, std::nullopt}, {7, std::nullopt},
        {1, GoalPriority::low}, {2, GoalPriority::medium}, {3, GoalPriority::high}};
    for (const auto &[raw, expected] : cases)
        EXPECT_EQ(fromRawValue<GoalPriority>(raw), expected) << raw;
    // Walks the declared cases themselves, so a case missing from the table above is still checked
    // for its round trip.
    for (GoalPriority p : allCases<GoalPriority>())
        EXPECT_EQ(fromRawValue<GoalPriority>(rawValue(p)), p);
}

TEST(Enumerations, TextIsMatchedExactly)
{
    EXPECT_EQ(fromRawValue<MomentumState>(QStringLiteral("coasting")), MomentumState::coasting);
    // Neither case nor surrounding blanks are forgiven; a near match gives no value rather than
    // the nearest case.
    EXPECT_EQ(fromRawValue<MomentumState>(QStringLiteral("Coasting")), std::nullopt);
    EXPECT_EQ(fromRawValue<MomentumState>(QStringLiteral(" coasting")), std::nullopt);
    EXPECT_EQ(fromRawValue<MilestoneFrequency>(QStringLiteral("Bi-Yearly")), MilestoneFrequency::biYearly);
    EXPECT_EQ(fromRawValue<MilestoneFrequency>(QStringLiteral("Bi-yearly")), std::nullopt);
    EXPECT_EQ(fromRawValue<MilestoneFrequency>(QStringLiteral("BiYearly")), std::nullopt);
    EXPECT_EQ(fromRawValue<TaskRepeatFrequency>(QStringLiteral("Weekdays")), TaskRepeatFrequency::weekdays);
    EXPECT_EQ(fromRawValue<TaskRepeatFrequency>(QStringLiteral("weekly")), std::nullopt);
}

TEST(Enumerations, CasesComeInDeclarationOrderWithTheirRawValues)
{
    QStringList frequencies;
    for (MilestoneFrequency f : allCases<MilestoneFrequency>())
        frequencies << rawValue(f);
    // Compared as a list, so a reordered case fails as well as a renamed one.
    EXPECT_EQ(frequencies, (QStringList{"One Time", "Daily", "Weekly", "Monthly", "Quarterly", "Bi-Yearly", "Annually"}));
    QStringList repeats;
    for (TaskRepeatFrequency f : allCases<TaskRepeatFrequency>())
        repeats << rawValue(f);
    EXPECT_EQ(repeats, (QStringList{"Daily", "Weekdays", "Weekly"}));
    QStringList momentum;
    for (MomentumState m : allCases<MomentumState>())
        momentum << rawValue(m);
    EXPECT_EQ(momentum, (QStringList{"accelerating", "coasting", "stalling"}));
    EXPECT_EQ(frequencyColor(MilestoneFrequency::oneTime), QStringLiteral("#E11D48"));
    EXPECT_EQ(frequencyColor(MilestoneFrequency::annually), QStringLiteral("#D97706"));
}

TEST(Enumerations, UnknownOrAbsentMomentumReadsAsCoasting)
{
    auto pc = PersistenceController::inMemory();
    Goal *g = Goal::create(*pc->viewContext());
    EXPECT_EQ(g->momentum(), MomentumState::coasting);
    // The capital letter makes this text unknown, and it reads the same as the absent value before
    // it. The exact text below shows that the fallback does not hide a valid one.
    g->setMomentumState(QStringLiteral("Accelerating"));
    EXPECT_EQ(g->momentum(), MomentumState::coasting);
    g->setMomentumState(QStringLiteral("stalling"));
    EXPECT_EQ(g->momentum(), MomentumState::stalling);
}

} // namespace
