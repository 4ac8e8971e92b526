#include "progress/FirstFrameGate.h"

#include <QQuickWindow>
#include <QTimer>

FirstFrameGate::FirstFrameGate(QQuickItem *parent)
    : QQuickItem(parent)
{
    m_since.start();
}

bool FirstFrameGate::isOpen() const
{
    return m_open;
}

void FirstFrameGate::componentComplete()
{
    QQuickItem::componentComplete();
    follow(window());
}

void FirstFrameGate::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && isComponentComplete())
        follow(value.window);
}

void FirstFrameGate::follow(QQuickWindow *window)
{
    if (m_open || window == m_window)
        return;
    if (m_swapped)
        disconnect(m_swapped);
    m_window = window;
    if (!window)
        return;
    // The first frame that can show the page is the first one synchronised
    // after it was made: a window already on screen may be drawing an
    // earlier frame while the page is being made, and that frame's swap
    // must not open the gate. The page's frame is then swapped on the render
    // thread; the gate belongs to this one, and opens on the turn after, so
    // whatever else waits for that frame hears of it before the building
    // starts. The synchronisation runs while this thread waits, so the gate
    // is safe to reach from it.
    m_swapped = connect(
        window, &QQuickWindow::beforeSynchronizing, this,
        [this, window] {
            disconnect(m_swapped);
            m_swapped = connect(
                window, &QQuickWindow::frameSwapped, this,
                [this] {
                    disconnect(m_swapped);
                    QTimer::singleShot(0, this, &FirstFrameGate::openNow);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void FirstFrameGate::openNow()
{
    if (m_open)
        return;
    m_open = true;
    m_waited = double(m_since.elapsed()) / 1000.0;
    emit openChanged();
}
