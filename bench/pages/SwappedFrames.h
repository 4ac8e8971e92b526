#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>

// Counts the frames a window swaps, and waits on this thread for the next.
// With the threaded render loop the window swaps on its render thread, which
// calls whatever listens to frameSwapped directly and holds no lock while it
// does: a QSignalSpy made and dropped around each frame is called by the next
// frame (a list's transitions keep them coming) while it is being destroyed,
// and writes into freed memory or crashes the render thread. Here the render
// thread only touches a count it shares ownership of, and wakes the waiting
// loop through a queued call to the window, which outlives every wait.
class SwappedFrames
{
public:
    explicit SwappedFrames(QQuickWindow *window)
        : m_window(window)
        , m_state(std::make_shared<State>())
    {
        if (!window)
            return;
        m_connection = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [state = m_state, window] {
                ++state->count;
                QMetaObject::invokeMethod(
                    window,
                    [state] {
                        if (state->waiting)
                            state->waiting->quit();
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }
    ~SwappedFrames() { QObject::disconnect(m_connection); }
    SwappedFrames(const SwappedFrames &) = delete;
    SwappedFrames &operator=(const SwappedFrames &) = delete;

    [[nodiscard]] quint64 count() const { return m_state->count.load(); }

    // Turns the event loop (deleting what was deleted later, as a spy's wait
    // does) until more than `seen` frames were swapped; false when ms passed
    // first. Asks for a frame again every `askAgainMs` without one.
    bool waitBeyond(quint64 seen, int ms, int askAgainMs = 250)
    {
        QElapsedTimer waited;
        waited.start();
        while (count() <= seen) {
            const qint64 left = ms - waited.elapsed();
            if (left <= 0 || !m_window)
                return false;
            QEventLoop loop;
            m_state->waiting = &loop;
            QTimer::singleShot(int(std::min<qint64>(left, askAgainMs)), &loop, &QEventLoop::quit);
            // A frame swapped since the check has its wake-up queued already,
            // and that runs inside this loop.
            if (count() <= seen)
                loop.exec();
            m_state->waiting = nullptr;
            if (count() <= seen && m_window)
                m_window->update();
        }
        return true;
    }

private:
    struct State
    {
        std::atomic<quint64> count{0};
        QEventLoop *waiting = nullptr; // read and written on the window's thread only
    };
    QPointer<QQuickWindow> m_window;
    std::shared_ptr<State> m_state;
    QMetaObject::Connection m_connection;
};
