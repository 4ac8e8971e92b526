/*
 * Tracks whether the watched context's latest reported save failed, and with what error. Both of
 * its signals end in setFailing, which stays silent when neither flag nor text changed.
 */
#include "app/SaveStatus.h"

#include "app/AppServices.h"
#include "platform/store/ObjectContext.h"

SaveStatus::SaveStatus(QObject *parent)
    : SaveStatus(AppServices::viewContext(), parent)
{
}

SaveStatus::SaveStatus(ObjectContext *context, QObject *parent)
    : QObject(parent)
{
    watch(context);
}

void SaveStatus::watch(ObjectContext *context)
{
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    // An error from the previous context must not outlive the switch, even when the new one is
    // null.
    setFailing(false, {});
    if (!context)
        return;
    connect(context, &ObjectContext::saveFailed, this,
            [this](const QString &error) { setFailing(true, error); });
    connect(context, &ObjectContext::saveSucceeded, this, [this] { setFailing(false, {}); });
}

void SaveStatus::setFailing(bool failing, const QString &error)
{
    if (m_failing == failing && m_lastError == error)
        return;
    m_failing = failing;
    m_lastError = error;
    emit failingChanged();
}
