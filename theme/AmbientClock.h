#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// One clock for the motion that never ends: the backdrop's drift and the
// breathing glow of the progress rings. It ticks five times in three
// seconds, so all of that motion lands in the same frames and a window at rest
// draws a frame or two a second instead of one per refresh: Qt Quick draws
// the whole window for every frame, and under a software renderer each costs
// some 20 to 30 ms, so the window's idle cost follows the tick's rate. The
// motion it drives is so slow, and the blobs so soft, that a tick moves a blob
// by 14 points at most, which changes no pixel of the backdrop by more than a
// few levels of 255: a step that small does not read as a jump.
//
// It stands still while the application is not the active one (its window
// minimised, hidden or behind another program's): nobody watches the motion
// then, and every frame it drew would cost the machine for nothing. It picks
// up where it stopped, so nothing jumps when the window comes back.
class AmbientClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Milliseconds the clock has run, as of its last tick; paused time does
    // not count.
    Q_PROPERTY(double elapsed READ elapsed NOTIFY ticked)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    static constexpr int kStepInterval = 600;

    // Milliseconds on a steady clock; a test passes one it moves itself.
    using TimeSource = std::function<qint64()>;

    // Follows the application's state when `followApplication` is true (the
    // QML singleton does); a test drives setRunning itself.
    explicit AmbientClock(QObject *parent = nullptr, bool followApplication = true, TimeSource now = {});

    [[nodiscard]] double elapsed() const { return m_elapsed; }
    // The clock's time now, between its ticks: for a motion with a sharp
    // edge, which its steps would show as jumps, read on a finer timer of its
    // own while the clock runs.
    Q_INVOKABLE [[nodiscard]] double now() const { return runTime(); }
    [[nodiscard]] bool isRunning() const { return m_running; }
    void setRunning(bool running);
    // Holds the clock at the given time for good, whatever the application's
    // state does: two pictures of the window then show the motion at the same
    // moment and can be compared pixel by pixel.
    void pin(double elapsedMs);

signals:
    void ticked();
    void runningChanged();

private:
    [[nodiscard]] double runTime() const;

    TimeSource m_now;
    qint64 m_since = 0;
    // A child, so a test can see that a paused clock has no timer running.
    QTimer m_timer{this};
    double m_banked = 0;
    double m_elapsed = 0;
    bool m_running = false;
    bool m_pinned = false;
};
