#pragma once

#include <QAbstractAnimation>
#include <QBasicTimer>
#include <QCoreApplication>
#include <QTimerEvent>

#include <algorithm>

// Animation time in the GUI tests. Qt's own driver follows the wall clock, so
// on a busy machine a frame that comes late moves every animation by the
// whole delay and a test that looks at a moving value sees it at some other
// moment. This clock moves every animation by the same step each frame,
// however long the frame took; a test that looks at a value mid-move holds
// the clock and steps it itself.
//
// It drives the GUI thread's animations only, so the window must render on
// that thread (the basic render loop, see useTestRenderLoop).
class AnimationClock : public QAnimationDriver
{
public:
    static constexpr int kFrameMs = 16;

    // The one clock of the process; made and installed on first use, after
    // the application object exists.
    static AnimationClock &shared()
    {
        static AnimationClock *clock = [] {
            auto *c = new AnimationClock(QCoreApplication::instance());
            c->install();
            return c;
        }();
        return *clock;
    }

    // Sets the environment so that animations run on the GUI thread; call
    // before the first window is made.
    static void useTestRenderLoop() { qputenv("QSG_RENDER_LOOP", "basic"); }

    // Stops the frames: animations move only when the test steps the clock.
    void hold()
    {
        m_held = true;
        m_frames.stop();
    }

    // Frames come again on their own.
    void release()
    {
        m_held = false;
        if (isRunning())
            m_frames.start(kFrameMs, Qt::PreciseTimer, this);
    }

    [[nodiscard]] bool isHeld() const { return m_held; }

    // Moves animation time on by `ms`, a frame at a time, handling the
    // events between frames so that animations started by a frame (a
    // transition's next part, a behaviour a binding set off) join in.
    void step(int ms)
    {
        for (int done = 0; done < ms; done += kFrameMs) {
            QCoreApplication::processEvents();
            frame(std::min(kFrameMs, ms - done));
        }
        QCoreApplication::processEvents();
    }

    [[nodiscard]] qint64 elapsed() const override { return m_elapsed; }

protected:
    void start() override
    {
        // The animation system adds this to the time it had when the clock
        // started, so it counts from zero each run.
        m_elapsed = 0;
        QAnimationDriver::start();
        if (!m_held)
            m_frames.start(kFrameMs, Qt::PreciseTimer, this);
    }

    void stop() override
    {
        m_frames.stop();
        QAnimationDriver::stop();
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() == m_frames.timerId())
            frame(kFrameMs);
        else
            QAnimationDriver::timerEvent(event);
    }

private:
    explicit AnimationClock(QObject *parent) : QAnimationDriver(parent) {}

    void frame(int ms)
    {
        if (!isRunning())
            return;
        m_elapsed += ms;
        advance();
    }

    QBasicTimer m_frames;
    qint64 m_elapsed = 0;
    bool m_held = false;
};

// Holds the animation clock for a scope, so a test cannot leave it stopped.
class HeldAnimationClock
{
public:
    HeldAnimationClock() { AnimationClock::shared().hold(); }
    ~HeldAnimationClock() { AnimationClock::shared().release(); }
    HeldAnimationClock(const HeldAnimationClock &) = delete;
    HeldAnimationClock &operator=(const HeldAnimationClock &) = delete;

    void step(int ms) { AnimationClock::shared().step(ms); }
};
