/*
 * Keeps a run time that can pause: m_banked holds the finished stretches, and the current one is
 * added from m_since while the clock runs. Each timeout copies that sum into m_elapsed and emits
 * ticked, while now() computes it afresh. Changes of application state act on both through
 * setRunning, until pin freezes them.
 */
#include "theme/AmbientClock.h"

#include <QGuiApplication>

AmbientClock::AmbientClock(QObject *parent, bool followApplication, TimeSource now)
    : QObject(parent), m_now(std::move(now))
{
    if (!m_now) {
        m_now = [steady = QElapsedTimer()]() mutable {
            if (!steady.isValid())
                steady.start();
            return steady.elapsed();
        };
    }
    m_timer.setInterval(kStepInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_elapsed = runTime();
        emit ticked();
    });
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (followApplication && app) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { setRunning(state == Qt::ApplicationActive); });
        // A window that was never activated (no window manager, a picture
        // being taken) still moves: only a window that has gone inactive
        // stands still.
        setRunning(QGuiApplication::applicationState() != Qt::ApplicationSuspended
                   && QGuiApplication::applicationState() != Qt::ApplicationHidden);
    } else {
        setRunning(true);
    }
}

double AmbientClock::runTime() const
{
    return m_banked + (m_running ? double(m_now() - m_since) : 0.0);
}

void AmbientClock::setRunning(bool running)
{
    if (m_pinned || m_running == running)
        return;
    if (running) {
        m_since = m_now();
        m_running = true;
        m_timer.start();
    } else {
        // Banked before m_running is cleared, since runTime adds the open stretch only while it is
        // true: 600 banked and 250 running give 850.
        m_banked = runTime();
        m_elapsed = m_banked;
        m_running = false;
        m_timer.stop();
    }
    emit runningChanged();
}

void AmbientClock::pin(double elapsedMs)
{
    // Stopped before m_pinned is set, because setRunning ignores every call once pinned and the
    // timer would go on.
    setRunning(false);
    m_pinned = true;
    m_banked = elapsedMs;
    m_elapsed = elapsedMs;
    emit ticked();
}
