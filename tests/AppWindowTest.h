#pragma once

#include "tests/GuiTestSupport.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

class AnalyticsRecorder;
class AppViewModel;
class MemoryUserDefaults;
class ObjectContext;

// Where a window test's app starts. By default on Tuesday 10 March 2026,
// 10:00, with the first run and today's check-in done so that no overlay
// covers the page.
struct AppStartOptions
{
    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(10, 0));
    // The last check-in this many days before now; 1 brings up the check-in.
    int checkedInDaysAgo = 0;
    // Further settings written before the app reads any.
    QVariantMap settings;
};

// The state a window test starts from: "now" pinned, fresh settings, a fresh
// theme and an empty store in memory; then, once the test has put in what it
// needs, the one AppViewModel.
class AppTestState
{
public:
    explicit AppTestState(const AppStartOptions &options = {});
    ~AppTestState();
    AppTestState(const AppTestState &) = delete;
    AppTestState &operator=(const AppTestState &) = delete;

    void makeViewModel();

    [[nodiscard]] ScopedClock &clock() { return m_clock; }
    [[nodiscard]] MemoryUserDefaults *defaults() const { return m_defaults; }
    [[nodiscard]] AppViewModel *viewModel() const { return m_viewModel.get(); }

private:
    ScopedClock m_clock;
    MemoryUserDefaults *m_defaults = nullptr;
    std::unique_ptr<AppViewModel> m_viewModel;
};

// A test of the real main window, driven by mouse and keyboard as a person
// would. prepareApp() and openWindow() split the start for a test that puts
// data in the store first; startApp() does both.
class AppWindowTest : public ::testing::Test
{
protected:
    AppWindowTest();
    ~AppWindowTest() override;

    // The state and an analytics recorder; no view model or window yet.
    void prepareApp(const AppStartOptions &options = {});
    // The app's view model, then the main window, shown.
    void openWindow();
    void startApp(const AppStartOptions &options = {});

    void TearDown() override;

    [[nodiscard]] static ObjectContext &store();
    [[nodiscard]] ScopedClock &clock() { return m_state->clock(); }

    // Visible items below the window, or below `within`.
    [[nodiscard]] QQuickItem *find(const QString &name, QQuickItem *within = nullptr) const;
    // Anything of that name below the window, shown or not.
    [[nodiscard]] bool exists(const QString &name) const;
    // The item once it is visible and drawn; a failure when it never is.
    QQuickItem *waitFor(const QString &name, QQuickItem *within = nullptr);

    void hover(QQuickItem *item);
    void click(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton);
    void click(const QString &name);
    void type(const QString &text);

    std::unique_ptr<AppTestState> m_state;
    std::unique_ptr<AnalyticsRecorder> m_recorder;
    MemoryUserDefaults *m_defaults = nullptr;
    AppViewModel *m_viewModel = nullptr;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};
