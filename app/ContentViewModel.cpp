/*
 * Logs a screen view when the root is first shown and again whenever the watched view model
 * changes destination. Changes before rootShown() are not logged, so the first entry names the
 * destination selected by then.
 */
#include "app/ContentViewModel.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "platform/analytics/AnalyticsService.h"

void ContentViewModel::setAppViewModel(AppViewModel *viewModel)
{
    if (m_appViewModel == viewModel)
        return;
    // Without this, a replaced view model that lives on would still trigger logging, under the new
    // one's destination.
    if (m_connection)
        disconnect(m_connection);
    m_appViewModel = viewModel;
    if (viewModel) {
        // The state object only notifies on a real change, so re-selecting
        // the shown destination logs nothing.
        m_connection = connect(viewModel, &AppViewModel::selectedDestinationChanged, this, [this] {
            if (m_shown)
                logScreenView();
        });
    }
    emit appViewModelChanged();
}

void ContentViewModel::rootShown()
{
    if (m_shown)
        return;
    m_shown = true;
    logScreenView();
}

void ContentViewModel::logScreenView()
{
    if (!m_appViewModel)
        return;
    const QString screen = AppDestination::titleOf(m_appViewModel->selectedDestination());
    AnalyticsService::shared().logEvent(QStringLiteral("screen_view"),
                                        {{QStringLiteral("screen_name"), screen}});
}
