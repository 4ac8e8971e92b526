/*
 * Sends each logged event either to the client or, while a recorder exists, into that recorder's
 * list. Recorders form a stack linked by m_previous: the constructor puts the new one on top and
 * the destructor puts back the one it found, so they must be destroyed in reverse order of
 * creation. The active pointer is a plain static read and written without a lock.
 */
#include "platform/analytics/AnalyticsService.h"

#include "platform/Clock.h"
#include "platform/analytics/AnalyticsClient.h"

#include <QStringList>

namespace {
AnalyticsRecorder *&activeRecorder()
{
    static AnalyticsRecorder *recorder = nullptr;
    return recorder;
}
} // namespace

AnalyticsService &AnalyticsService::shared()
{
    static AnalyticsService instance;
    return instance;
}

void AnalyticsService::logEvent(const QString &name, const AnalyticsParameters &parameters)
{
    if (AnalyticsRecorder *recorder = activeRecorder()) {
        recorder->m_events.append(AnalyticsEvent{name, parameters, Clock::now()});
        return;
    }
    AnalyticsClient::logEvent(name, parameters);
}

QString AnalyticsService::amountRange(double amount)
{
    // The tests ascend, so each one needs only its upper bound: 50 fails the first two and gives
    // 50_to_200. A negative amount counts as under_10.
    if (amount < 10)
        return QStringLiteral("under_10");
    if (amount < 50)
        return QStringLiteral("10_to_50");
    if (amount < 200)
        return QStringLiteral("50_to_200");
    if (amount < 1000)
        return QStringLiteral("200_to_1000");
    return QStringLiteral("1000_plus");
}

AnalyticsRecorder::AnalyticsRecorder()
    : m_previous(activeRecorder())
{
    activeRecorder() = this;
}

AnalyticsRecorder::~AnalyticsRecorder()
{
    activeRecorder() = m_previous;
}

QStringList AnalyticsRecorder::eventNames() const
{
    QStringList names;
    for (const AnalyticsEvent &e : m_events)
        names.append(e.name);
    return names;
}

QList<AnalyticsEvent> AnalyticsRecorder::events(const QString &name) const
{
    QList<AnalyticsEvent> matching;
    for (const AnalyticsEvent &e : m_events) {
        if (e.name == name)
            matching.append(e);
    }
    return matching;
}
