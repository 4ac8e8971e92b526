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
    // Asked by the page's bindings before the gate is complete, a window
    // already on screen answers at once, so that what waits behind the gate
    // is built in the same pass as the rest of the page.
    if (m_open)
        return true;
    const QQuickWindow *shownIn = isComponentComplete() ? nullptr : window();
    return shownIn && shownIn->isExposed();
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
    // A window on screen is drawing already: nothing waits.
    if (window->isExposed()) {
        openNow();
        return;
    }
    // The frame is swapped on the render thread; the gate belongs to this
    // one. Opened on the turn after, so whatever else waits for the first
    // frame hears of it before the building starts.
    m_swapped = connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            disconnect(m_swapped);
            QTimer::singleShot(0, this, &FirstFrameGate::openNow);
        },
        Qt::QueuedConnection);
}

void FirstFrameGate::openNow()
{
    if (m_open)
        return;
    m_open = true;
    m_waited = double(m_since.elapsed()) / 1000.0;
    emit openChanged();
}
