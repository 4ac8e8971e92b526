#pragma once

#include <QDateTime>

#include <functional>

// The one source of "now" for the whole program. Tests pin it; nothing else
// reads the system clock directly, so every rule that depends on today can be
// checked on a fixed day.
class Clock
{
public:
    [[nodiscard]] static QDateTime now();

    // Pins "now" until reset with an empty function. Intended for tests and
    // the screenshot tool's deterministic demo.
    static void setNowProvider(std::function<QDateTime()> provider);
};

// Pins the clock for the lifetime of a scope.
class ScopedClock
{
public:
    explicit ScopedClock(const QDateTime &fixed);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;
    void set(const QDateTime &fixed);
    void advance(qint64 msecs);

private:
    QDateTime m_now;
};
