#include "app/LeftPages.h"

#include <QEvent>
#include <QPointer>
#include <QQuickWindow>

#include <atomic>

namespace {

// Holds back the deletion its page's owner asks for until a frame made after
// the switch has been swapped; a frame already on its way when the page was
// left would otherwise let it go inside the next page's first frame.
class HeldPage : public QObject
{
public:
    HeldPage(QObject *page, QQuickWindow *window)
        : QObject(window)
        , m_page(page)
    {
        page->installEventFilter(this);
        connect(window, &QQuickWindow::afterSynchronizing, this, [this] { m_synced = true; }, Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            if (m_synced)
                release();
        }, Qt::QueuedConnection);
        // No frame comes to a window taken off the screen.
        connect(window, &QWindow::visibilityChanged, this, &HeldPage::release);
        window->update();
    }

    ~HeldPage() override { letGo(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_page && event->type() == QEvent::DeferredDelete) {
            m_deleteAsked = true;
            return true;
        }
        return false;
    }

private:
    // The page goes on a later turn than the one that learns of the swap:
    // whatever waits on that swap (an input event, the next frame's
    // animation step) runs first.
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        deleteLater();
    }

    void letGo()
    {
        if (!m_page)
            return;
        QObject *page = m_page;
        m_page.clear();
        page->removeEventFilter(this);
        if (m_deleteAsked)
            delete page;
    }

    QPointer<QObject> m_page;
    std::atomic<bool> m_synced{false};
    bool m_deleteAsked = false;
    bool m_released = false;
};

} // namespace

void LeftPages::releaseAfterNextFrame(QObject *page, QQuickWindow *window)
{
    if (!page || !window || !window->isExposed() || window->visibility() == QWindow::Hidden
        || window->visibility() == QWindow::Minimized)
        return;
    new HeldPage(page, window);
}
