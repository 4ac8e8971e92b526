/*
 * Stores reminder times as a JSON array of seconds and pads the loaded list with default hours.
 * Loading decodes the whole array or none of it, then fills up to the requested count with today's
 * instants from reminderDateToday. Saving encodes first and writes only when every time was valid,
 * so a failed save leaves the stored list alone. Neither path sorts or removes duplicates.
 */
#include "model/ReminderTimesStore.h"

#include "model/Settings.h"
#include "platform/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <cmath>

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since the Unix epoch.
constexpr qint64 kReferenceEpochMs = 978307200000LL;
// Far beyond any sensible reminder time, yet safely inside QDateTime's range.
constexpr double kMaxAbsSeconds = 1e13;

bool sameWallTime(const QDateTime &instant, QDate day, QTime time)
{
    // Converting back to local time exposes a wall time the day doesn't have, because the instant
    // then shows a different hour or minute.
    const QDateTime local = instant.toLocalTime();
    return local.date() == day && local.time() == time;
}

} // namespace

QByteArray encodeReminderTimes(const QList<QDateTime> &times, bool *ok)
{
    QJsonArray array;
    for (const QDateTime &time : times) {
        if (!time.isValid()) {
            if (ok)
                *ok = false;
            return {};
        }
        // Milliseconds become fractional seconds: an instant 1500 ms after the reference is
        // written as 1.5, and decoding rounds it back to 1500.
        array.append(double(time.toMSecsSinceEpoch() - kReferenceEpochMs) / 1000.0);
    }
    if (ok)
        *ok = true;
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<QDateTime>> decodeReminderTimes(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<QDateTime> times;
    for (const QJsonValue &value : doc.array()) {
        if (!value.isDouble())
            return std::nullopt;
        const double seconds = value.toDouble();
        // The bound keeps the multiplication by 1000 within qint64: 1e13 seconds is 1e16 ms. One
        // bad element rejects the whole array.
        if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxAbsSeconds)
            return std::nullopt;
        const qint64 ms = kReferenceEpochMs + qint64(std::llround(seconds * 1000.0));
        times.append(QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime));
    }
    return times;
}

QDateTime reminderDateToday(int hour)
{
    const QDateTime now = Clock::now().toLocalTime();
    if (hour < 0 || hour > 23)
        return now;
    const QDate day = now.date();
    // Walk forward minute by minute from the wanted time to the first wall
    // time that exists; normally that is the wanted time itself.
    for (int minute = hour * 60; minute < 24 * 60; ++minute) {
        const QTime wall(minute / 60, minute % 60);
        const QDateTime candidate(day, wall, Qt::LocalTime);
        if (!candidate.isValid() || !sameWallTime(candidate, day, wall))
            continue;
        // A wall time that occurs twice: take the earlier instant.
        QDateTime first = candidate;
        // Steps back by common clock shifts. On an ordinary day the earlier instants show other
        // wall times, so the candidate stays.
        for (const int back : {7200, 3600, 1800}) {
            const QDateTime earlier = candidate.addSecs(-back);
            if (sameWallTime(earlier, day, wall) && earlier < first)
                first = earlier;
        }
        return first;
    }
    return now;
}

QList<QDateTime> loadReminderTimes(int count, const UserDefaults &defaults)
{
    QList<QDateTime> times;
    if (const auto data = defaults.dataValue(SettingsKeys::deadlineNotifTimes)) {
        if (auto decoded = decodeReminderTimes(*data))
            times = std::move(*decoded);
    }
    if (count <= 0)
        return {};
    QList<QDateTime> fallback;
    for (const int hour : defaultReminderHours)
        fallback.append(reminderDateToday(hour));
    // The growing size is the index: with one stored time and a count of 4, the added hours are
    // 13, 18 and 10.
    while (times.size() < count)
        times.append(fallback[times.size() % fallback.size()]);
    // Cuts a stored list that is longer than the count.
    times.resize(count);
    return times;
}

void saveReminderTimes(const QList<QDateTime> &times, UserDefaults &defaults)
{
    bool ok = false;
    const QByteArray json = encodeReminderTimes(times, &ok);
    if (!ok)
        return;
    defaults.setValue(SettingsKeys::deadlineNotifTimes, json);
}
