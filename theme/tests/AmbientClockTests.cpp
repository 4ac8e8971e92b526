#include "theme/AmbientClock.h"
#include "tests/Patience.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The clock's timer needs an application; the first test to run makes it.
std::unique_ptr<QCoreApplication> eventLoopApp()
{
    static int argc = 1;
    static char name[] = "theme_logic_tests";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The endless motion (backdrop, ring glow) runs on this clock: a clock that
// kept ticking behind an inactive window cost a fifth of a core for nothing,
// and one that counted the paused time made the motion jump on return.
TEST(AmbientClock, StandsStillWhilePausedAndResumesWhereItStopped)
{
    const auto app = eventLoopApp();

    qint64 now = 1000;
    AmbientClock clock(nullptr, false, [&now] { return now; });
    auto *timer = clock.findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    QSignalSpy ticks(&clock, &AmbientClock::ticked);
    now += 250;
    ASSERT_TRUE(ticks.wait(kPatientMs));
    EXPECT_EQ(clock.elapsed(), 250);

    QSignalSpy running(&clock, &AmbientClock::runningChanged);
    now += 100;
    // Between ticks the clock's time now runs on; its ticked time waits.
    EXPECT_EQ(clock.now(), 350);
    EXPECT_EQ(clock.elapsed(), 250);
    clock.setRunning(false);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(running.count(), 1);
    const double pausedAt = clock.elapsed();
    EXPECT_EQ(pausedAt, 350);
    // Nothing left to wake the process while paused, and the paused time
    // counts for nothing.
    EXPECT_FALSE(timer->isActive());
    now += 60000;
    EXPECT_EQ(clock.elapsed(), pausedAt);
    EXPECT_EQ(clock.now(), pausedAt);

    clock.setRunning(true);
    EXPECT_TRUE(timer->isActive());
    now += 400;
    ticks.clear();
    ASSERT_TRUE(ticks.wait(kPatientMs));
    // Only the time since the resume is added, never the paused stretch.
    EXPECT_EQ(clock.elapsed(), pausedAt + 400);
}

// A picture compared pixel by pixel with another needs the motion at the
// same moment in both, whatever the application's state does meanwhile.
TEST(AmbientClock, APinnedClockHoldsItsTime)
{
    const auto app = eventLoopApp();

    qint64 now = 1000;
    AmbientClock clock(nullptr, false, [&now] { return now; });
    auto *timer = clock.findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    QSignalSpy ticks(&clock, &AmbientClock::ticked);
    now += 300;
    clock.pin(3700);
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_EQ(clock.elapsed(), 3700);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_FALSE(timer->isActive());
    clock.setRunning(true);
    now += 5000;
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(clock.elapsed(), 3700);
    EXPECT_EQ(clock.now(), 3700);
    clock.pin(250);
    EXPECT_EQ(clock.elapsed(), 250);
}

} // namespace
