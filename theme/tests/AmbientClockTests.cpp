#include "theme/AmbientClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The endless motion (backdrop, ring glow) runs on this clock: a clock that
// kept ticking behind an inactive window cost a fifth of a core for nothing,
// and one that counted the paused time made the motion jump on return.
TEST(AmbientClock, StandsStillWhilePausedAndResumesWhereItStopped)
{
    static int argc = 1;
    static char name[] = "theme_logic_tests";
    static char *argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    AmbientClock clock(nullptr, false);
    QSignalSpy ticks(&clock, &AmbientClock::ticked);
    ASSERT_TRUE(ticks.wait(5000));

    QSignalSpy running(&clock, &AmbientClock::runningChanged);
    clock.setRunning(false);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(running.count(), 1);
    const double pausedAt = clock.elapsed();
    ticks.clear();
    QTest::qWait(3 * AmbientClock::kStepInterval);
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_EQ(clock.elapsed(), pausedAt);

    QElapsedTimer sinceResume;
    sinceResume.start();
    clock.setRunning(true);
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_GE(clock.elapsed(), pausedAt);
    // Only the time since the resume is added, never the paused stretch.
    EXPECT_LE(clock.elapsed() - pausedAt, double(sinceResume.elapsed()) + 1);
}

} // namespace
