#include "theme/AmbientClock.h"

AmbientClock::AmbientClock(QObject *parent) : QObject(parent)
{
    m_since.start();
    m_timer.setInterval(kStepInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_elapsed = double(m_since.elapsed());
        emit ticked();
    });
    m_timer.start();
}
