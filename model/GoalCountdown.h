#pragma once

#include <QDateTime>

#include <optional>

class Goal;

// A goal's whole days remaining and the next instant at which that count may
// step, from one reading of now: the same figures as Goal::daysRemaining()
// and Goal::nextDaysRemainingChange(), for a page that lists every goal.
// Each local-time conversion asks the C library to look at the system's zone
// again (so a zone changed while the program runs is followed), and that
// look is a system call: one goal needs as few of them as its figures allow.
struct GoalCountdown
{
    int daysRemaining = 0;
    std::optional<qint64> nextChangeMsecs;

    // None without a deadline. With `now` in a time zone (Qt::TimeZone) the
    // days are counted in that zone, whose date-times keep their offset: a
    // list that reads the system's zone once and hands it over here makes no
    // system call per goal. In local time (any other `now`) each step asks
    // the C library.
    [[nodiscard]] static std::optional<GoalCountdown> of(const Goal &goal, const QDateTime &now);
    // Now in the system's zone, read once, for a list of countdowns.
    [[nodiscard]] static QDateTime zonedNow(const QDateTime &now);
};
