/*
 * Answers the current time from one replaceable provider held in a function-local static, or from
 * the system clock while it is empty.
 */
#include "platform/Clock.h"

namespace {
std::function<QDateTime()> &provider()
{
    static std::function<QDateTime()> p;
    return p;
}
} // namespace

QDateTime Clock::now()
{
    const auto &p = provider();
    return p ? p() : QDateTime::currentDateTime();
}

void Clock::setNowProvider(std::function<QDateTime()> p)
{
    provider() = std::move(p);
}

ScopedClock::ScopedClock(const QDateTime &fixed)
    : m_now(fixed)
{
    // Captures this, so set and advance take effect at the next now().
    Clock::setNowProvider([this] { return m_now; });
}

ScopedClock::~ScopedClock()
{
    Clock::setNowProvider({});
}

void ScopedClock::set(const QDateTime &fixed)
{
    m_now = fixed;
}

void ScopedClock::advance(qint64 msecs)
{
    m_now = m_now.addMSecs(msecs);
}
