/*
 * Starts the application's main window inside a test and drives it by object name. The
 * process-wide settings, theme and persistence are replaced first, then the view model is built on
 * those settings, and only then does the engine load the QML that shows it. Teardown takes the
 * window down before the state beneath it. Lookups walk the item tree from the window's content
 * item, and input goes through the helpers of GuiTestSupport.
 */
#include "tests/AppWindowTest.h"

#include "app/AppViewModel.h"
#include "model/PersistenceController.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"
#include "theme/ThemeManager.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

AppTestState::AppTestState(const AppStartOptions &options)
    : m_clock(options.now)
{
    auto defaults = std::make_unique<MemoryUserDefaults>();
    defaults->setValue(QStringLiteral("onboardingComplete"), true);
    // m_clock is built before this body runs, so now is already pinned: by default, with
    // checkedInDaysAgo at 1, this stores 9 March 2026, 10:00.
    defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now().addDays(-options.checkedInDaysAgo));
    // Written last, so a test's own settings win over the two values above.
    for (auto it = options.settings.cbegin(); it != options.settings.cend(); ++it)
        defaults->setValue(it.key(), it.value());
    // The raw pointer is taken before the move hands ownership to UserDefaults; it does not own
    // the object.
    m_defaults = defaults.get();
    UserDefaults::setStandard(std::move(defaults));
    ThemeManager::setShared(nullptr);
    PersistenceController::setShared(PersistenceController::inMemory());
}

AppTestState::~AppTestState()
{
    // The global pointer is cleared first, so it never names a view model already destroyed.
    AppViewModel::setInstance(nullptr);
    m_viewModel.reset();
}

void AppTestState::makeViewModel()
{
    m_viewModel = std::make_unique<AppViewModel>(*m_defaults);
    AppViewModel::setInstance(m_viewModel.get());
}

AppWindowTest::AppWindowTest() = default;
AppWindowTest::~AppWindowTest() = default;

void AppWindowTest::prepareApp(const AppStartOptions &options)
{
    m_state = std::make_unique<AppTestState>(options);
    m_defaults = m_state->defaults();
    m_recorder = std::make_unique<AnalyticsRecorder>();
}

void AppWindowTest::openWindow()
{
    m_state->makeViewModel();
    m_viewModel = m_state->viewModel();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = loadMainWindow(*m_engine);
    ASSERT_TRUE(m_window);
}

void AppWindowTest::startApp(const AppStartOptions &options)
{
    prepareApp(options);
    openWindow();
}

void AppWindowTest::TearDown()
{
    // The engine owns the window, whose bindings may use the view model, so it goes before
    // m_state.
    m_engine.reset();
    m_viewModel = nullptr;
    m_state.reset();
    m_recorder.reset();
    PersistenceController::setShared(nullptr);
}

ObjectContext &AppWindowTest::store()
{
    return *PersistenceController::shared().viewContext();
}

QQuickItem *AppWindowTest::find(const QString &name, QQuickItem *within) const
{
    return findVisible(within ? within : m_window->contentItem(), name);
}

bool AppWindowTest::exists(const QString &name) const
{
    QList<QQuickItem *> pending{m_window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (item->objectName() == name)
            return true;
        pending.append(item->childItems());
    }
    return false;
}

QQuickItem *AppWindowTest::waitFor(const QString &name, QQuickItem *within)
{
    QQuickItem *item = waitForVisible(within ? within : m_window->contentItem(), name);
    if (!item)
        ADD_FAILURE() << "no visible item " << name.toStdString();
    return item;
}

void AppWindowTest::hover(QQuickItem *item)
{
    ASSERT_TRUE(item);
    hoverItem(m_window, item);
}

void AppWindowTest::click(QQuickItem *item, Qt::MouseButton button)
{
    ASSERT_TRUE(item);
    clickItem(m_window, item, button);
}

void AppWindowTest::click(const QString &name)
{
    QQuickItem *item = waitFor(name);
    ASSERT_TRUE(item) << name.toStdString();
    clickItem(m_window, item);
}

void AppWindowTest::type(const QString &text)
{
    typeText(m_window, text);
}
