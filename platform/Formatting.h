#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Money and dates as the user's locale writes them (ICU, locale and time
// zone from the environment). Formatters are built once per thread and
// pattern, so formatting in a long list stays cheap.
class Formatting
{
public:
    // An amount in an ISO 4217 currency, grouped, with `fractionDigits`
    // fraction digits (the finance pages show none), rounded half to even.
    // A code that is not three ASCII letters gives the plain grouped number.
    [[nodiscard]] static QString money(double amount, const QString &currencyCode, int fractionDigits = 0);

    // A date with an ICU pattern ("yyyy-MM-dd", "EEEE, MMM d"), in the local
    // time zone; month and day names in the user's language. An invalid date
    // gives the empty text.
    [[nodiscard]] static QString date(const QDateTime &dateTime, const QString &pattern);
    [[nodiscard]] static QString date(QDate day, const QString &pattern);

    // The locale's own arrangement of the fields a skeleton names
    // ("MMMd" gives "Dec 14" in English, "14. Dez." in German).
    [[nodiscard]] static QString dateFromSkeleton(const QDateTime &dateTime, const QString &skeleton);

    // The locale's medium date style, e.g. "Dec 14, 2026".
    [[nodiscard]] static QString mediumDate(const QDateTime &dateTime);
    [[nodiscard]] static QString mediumDate(QDate day);

    enum class RelativeUnit { Second, Minute, Hour, Day, Week, Month, Year };

    // "in 3 days", "2 hours ago", "in 0 days": always with a number.
    [[nodiscard]] static QString relative(double offset, RelativeUnit unit);
    // Days with the locale's words where it has them: "today", "tomorrow",
    // "yesterday", otherwise "in 3 days" / "3 days ago".
    [[nodiscard]] static QString relativeDays(int days);
    // From `now` to `dateTime` in the largest whole unit that fits, counted
    // on the calendar (months and years) or in elapsed time (the rest):
    // "in 3 days", "2 months ago", "in 0 seconds".
    [[nodiscard]] static QString relativeTo(const QDateTime &dateTime, const QDateTime &now);

    // The ICU locale in use, e.g. "en_US".
    [[nodiscard]] static QString localeName();
};
