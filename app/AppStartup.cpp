#include "app/AppStartup.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "app/StartupTasks.h"
#include "finance/OverviewFigures.h"
#include "model/StoreNotices.h"
#include "model/PersistenceController.h"
#include "model/ReminderTimesStore.h"
#include "settings/FontSample.h"
#include "settings/NotificationScheduler.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AnalyticsService.h"
#include "theme/ThemeManager.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThreadPool>

#include <atomic>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

bool AppStartup::openServices(QString *error)
{
    PersistenceController &persistence = PersistenceController::shared();
    if (!persistence.isOpen()) {
        if (error)
            *error = persistence.openError();
        return false;
    }
    AnalyticsClient::initialise();
    AnalyticsService::shared().logEvent(AnalyticsEvents::appOpen);
    ThemeManager::shared();
    return true;
}

void AppStartup::performStartupTasks()
{
    UserDefaults &defaults = UserDefaults::standard();
    // The desktop asks no permission for notifications; the request is kept
    // for the centre that may want one, and its answer is not used.
    NotificationScheduler::shared().center().requestAuthorization({});
    StartupTasks::setReminderRescheduler([&defaults](int count) {
        NotificationScheduler::shared().rescheduleDeadlineReminders(loadReminderTimes(count, defaults),
                                                                    PersistenceController::shared().viewContext());
    });
    StartupTasks::perform(defaults, [&defaults] { PersistenceController::shared().wipeOnce(defaults); });
}

QQuickWindow *AppStartup::createStartupFailureWindow(QQmlEngine &engine, const StoreNotice &notice)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/StartupFailureWindow.qml")));
    QObject *object = component.createWithInitialProperties({
        {QStringLiteral("heading"), notice.title},
        {QStringLiteral("message"), notice.message},
        {QStringLiteral("path"), notice.path},
        {QStringLiteral("detail"), notice.detail},
    });
    auto *window = qobject_cast<QQuickWindow *>(object);
    if (!window) {
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    return window;
}

void AppStartup::readAhead()
{
    // With the finance overview's month sums: its first visit finds them made.
    PersistenceController::shared().readAhead(StoreQueries::readAheadIndexes(OverviewFigures::monthSums(Clock::now())));
}

void AppStartup::readAheadAfterFirstFrame(QQuickWindow *window)
{
    if (!window)
        return;
    // Queued: the frame is swapped on the render thread, and the store
    // belongs to this one.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [] { readAhead(); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void AppStartup::prepareSettingsOnceSettled(QQuickWindow *window)
{
    if (!window)
        return;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] { QTimer::singleShot(kSettleMs, window, [window] { prepareSettingsPage(window); }); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

QQmlComponent *AppStartup::prepareSettingsPage(QQuickWindow *window)
{
    FontSample::paintAhead(FontSample::fontCardLines(), window->effectiveDevicePixelRatio());
    QQmlEngine *engine = qmlEngine(window);
    if (!engine)
        return nullptr;
    // Loaded only, never made: the engine keeps the compiled types while the
    // component lives, and the page's own loading finds them there.
    auto *page = new QQmlComponent(engine, QUrl(AppDestination::pageOf(AppDestination::Settings)),
                                   QQmlComponent::Asynchronous, window);
    page->setObjectName(QStringLiteral("settingsPagePrepared"));
    return page;
}

void AppStartup::bringToFront(QQuickWindow *window)
{
    if (!window)
        return;
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

PageMemoryRelief::PageMemoryRelief(QQuickWindow *window, AppViewModel *viewModel, Timings timings)
    : QObject(window)
    , m_window(window)
{
    for (auto [timer, ms] : {std::pair{&m_longStay, timings.longStayMs}, std::pair{&m_rest, timings.restMs}}) {
        timer->setSingleShot(true);
        timer->setInterval(ms);
    }
    connect(&m_longStay, &QTimer::timeout, this, &PageMemoryRelief::release);
    connect(&m_rest, &QTimer::timeout, this, &PageMemoryRelief::release);
    if (viewModel)
        connect(viewModel, &AppViewModel::selectedDestinationChanged, this, &PageMemoryRelief::pageSwitched);
    if (window) {
        connect(window, &QWindow::activeChanged, this, &PageMemoryRelief::followWindow);
        connect(window, &QWindow::visibilityChanged, this, &PageMemoryRelief::followWindow);
        followWindow();
    }
}

PageMemoryRelief::PageMemoryRelief(QQuickWindow *window, AppViewModel *viewModel)
    : PageMemoryRelief(window, viewModel, Timings())
{
}

void PageMemoryRelief::followWindow()
{
    const QWindow::Visibility visibility = m_window->visibility();
    setWindowInUse(m_window->isActive() && visibility != QWindow::Hidden && visibility != QWindow::Minimized);
}

void PageMemoryRelief::pageSwitched()
{
    // A switch while the window is not in use (one made for the user, say)
    // leaves it at rest again, from now.
    if (m_inUse)
        m_longStay.start();
    else
        m_rest.start();
}

void PageMemoryRelief::setWindowInUse(bool inUse)
{
    if (inUse == m_inUse)
        return;
    m_inUse = inUse;
    if (inUse) {
        // Back from a glance away, before anything was released: the stay
        // goes on, counted again from now.
        if (m_rest.isActive()) {
            m_rest.stop();
            if (m_stayInterrupted)
                m_longStay.start();
        }
        return;
    }
    m_stayInterrupted = m_longStay.isActive();
    m_longStay.stop();
    m_rest.start();
}

void PageMemoryRelief::trimHeap()
{
#ifdef __GLIBC__
    // The allocator keeps what a page freed for its next use, spread over
    // the arenas of every thread that drew or read for it; trimming hands
    // the unused pages back. It walks every arena, a tenth of a second or
    // more on a heavy store, so not on the thread that draws the window.
    static std::atomic<bool> trimming{false};
    if (!trimming.exchange(true)) {
        QThreadPool::globalInstance()->start([] {
            malloc_trim(0);
            trimming = false;
        });
    }
#endif
    emit heapTrimmed();
}

void PageMemoryRelief::release()
{
    m_longStay.stop();
    m_rest.stop();
    if (m_window) {
        m_window->releaseResources();
        m_window->update();
    }
    trimHeap();
    emit released();
}
