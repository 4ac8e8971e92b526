#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// One clock for the motion that never ends: the backdrop's drift and the
// breathing glow of the progress rings. It ticks a few times a second, so all
// of that motion lands in the same frames and a window at rest draws a few
// frames a second instead of one per refresh. The motion it drives is so slow
// that no tick moves anything by more than a couple of points.
class AmbientClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Milliseconds since the clock started, as of its last tick.
    Q_PROPERTY(double elapsed READ elapsed NOTIFY ticked)

public:
    static constexpr int kStepInterval = 100;

    explicit AmbientClock(QObject *parent = nullptr);

    [[nodiscard]] double elapsed() const { return m_elapsed; }

signals:
    void ticked();

private:
    QElapsedTimer m_since;
    QTimer m_timer;
    double m_elapsed = 0;
};
