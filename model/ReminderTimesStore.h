#pragma once

#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QList>

#include <array>

// The times of day at which deadline reminders arrive, kept under
// "deadlineNotifTimes" as a JSON array of numbers: each the seconds from
// 2001-01-01 00:00:00 UTC to the instant (the stored form older settings
// files already hold). Only the hour and minute of each instant matter.

// The order in which default times are handed out; not sorted on purpose.
inline constexpr std::array<int, 6> defaultReminderHours{9, 13, 18, 10, 15, 20};

// Exactly `count` times (none for a count below 1): the stored ones first,
// then defaults continuing the table from where the stored list ends,
// repeating after the sixth. A missing, non-data or undecodable value counts
// as an empty list; loading never writes.
[[nodiscard]] QList<QDateTime> loadReminderTimes(int count, const UserDefaults &defaults = UserDefaults::standard());

// Replaces the stored list. Times that cannot be encoded leave the previous
// value in place.
void saveReminderTimes(const QList<QDateTime> &times, UserDefaults &defaults = UserDefaults::standard());

// Today (from the clock, in the local time zone) at hour:00:00. An hour that
// a daylight-saving change skips gives the first instant after the gap; an
// hour that occurs twice gives its first occurrence.
[[nodiscard]] QDateTime reminderDateToday(int hour);

// The JSON form on its own, for callers and tests that need it.
[[nodiscard]] QByteArray encodeReminderTimes(const QList<QDateTime> &times, bool *ok = nullptr);
[[nodiscard]] std::optional<QList<QDateTime>> decodeReminderTimes(const QByteArray &json);
