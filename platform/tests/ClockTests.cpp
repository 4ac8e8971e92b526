/*
 * Checks that a pinned clock moves only when advanced and is released with its scope, and that
 * typed reads of defaults do not convert between types.
 */
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

TEST(Clock, PinnedNowAdvancesOnlyWhenTold)
{
    const QDateTime fixed(QDate(2026, 3, 14), QTime(9, 30));
    {
        ScopedClock clock(fixed);
        EXPECT_EQ(Clock::now(), fixed);
        clock.advance(1500);
        EXPECT_EQ(Clock::now(), fixed.addMSecs(1500));
    }
    EXPECT_NE(Clock::now(), fixed.addMSecs(1500));
}

TEST(UserDefaults, PlainReadsTreatWrongTypesAsAbsent)
{
    MemoryUserDefaults d;
    d.setValue("flag", QString("true"));
    d.setValue("count", QString("5"));
    d.setValue("name", 7LL);
    EXPECT_FALSE(d.boolValue("flag"));
    // The text "5" is not parsed; the read gives 0, as for an absent key.
    EXPECT_EQ(d.integerValue("count"), 0);
    EXPECT_FALSE(d.stringValue("name").has_value());
    EXPECT_FALSE(d.boolValue("never-written"));
    d.setValue("flag", true);
    EXPECT_TRUE(d.boolValue("flag"));
}
