#pragma once

#include "app/AppViewModel.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "theme/ThemeManager.h"

#include <functional>
#include <memory>

// The state the goals page's window tests start from: "now" pinned, the
// first run and today's check-in done (so no overlay covers the page), a
// fresh theme and an empty store in memory, and the one AppViewModel.
// `beforeViewModel` runs once the store is there and before the app's view
// model is made (a test's analytics recorder, for one).
class GoalsAppState
{
public:
    explicit GoalsAppState(const std::function<void()> &beforeViewModel = {})
        : m_clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)))
    {
        auto defaults = std::make_unique<MemoryUserDefaults>();
        defaults->setValue(QStringLiteral("onboardingComplete"), true);
        defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
        m_defaults = defaults.get();
        UserDefaults::setStandard(std::move(defaults));
        ThemeManager::setShared(nullptr);
        PersistenceController::setShared(PersistenceController::inMemory());
        if (beforeViewModel)
            beforeViewModel();
        m_viewModel = std::make_unique<AppViewModel>(*m_defaults);
        AppViewModel::setInstance(m_viewModel.get());
    }

    ~GoalsAppState()
    {
        AppViewModel::setInstance(nullptr);
        m_viewModel.reset();
    }

    GoalsAppState(const GoalsAppState &) = delete;
    GoalsAppState &operator=(const GoalsAppState &) = delete;

    [[nodiscard]] MemoryUserDefaults *defaults() const { return m_defaults; }
    [[nodiscard]] AppViewModel *viewModel() const { return m_viewModel.get(); }

private:
    ScopedClock m_clock;
    MemoryUserDefaults *m_defaults = nullptr;
    std::unique_ptr<AppViewModel> m_viewModel;
};
