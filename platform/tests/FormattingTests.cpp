/*
 * Fixes the exact text returned for money, dates and relative times. The expected strings hold
 * only in the en_US locale and the Berlin time zone, which the environment must set before the
 * tests run; a run elsewhere fails without any fault in the formatter. Each group also feeds in
 * unusable values, such as an invalid date or a number that is not finite.
 */
#include "platform/Formatting.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

// The test environment pins en_US and Europe/Berlin.

TEST(Formatting, LocaleComesFromTheEnvironment)
{
    EXPECT_EQ(Formatting::localeName(), QStringLiteral("en_US"));
}

TEST(Formatting, MoneyInACurrencyWithoutFractionDigits)
{
    struct Case {
        double amount;
        const char *code;
        const char16_t *expected;
    };
    // Amounts are rounded to whole units, so 999.6 becomes 1,000 and gains a separator. A code
    // without a symbol of its own in this locale is printed as the code, and lower case is
    // accepted.
    const Case cases[] = {
        {1234.0, "INR", u"₹1,234"},
        {1234567.0, "USD", u"$1,234,567"},
        {0.0, "EUR", u"€0"},
        {-50.0, "GBP", u"-£50"},
        {2.5, "JPY", u"¥2"},    // half to even
        {3.5, "JPY", u"¥4"},
        {999.6, "AED", u"AED 1,000"},
        {12.0, "SGD", u"SGD 12"},
        {12.0, "CAD", u"CA$12"},
        {12.0, "AUD", u"A$12"},
        {12.0, "usd", u"$12"},
        {12.0, "", u"12"},      // not a code: the plain number
        {12.0, "US$", u"12"},
        {1e15, "INR", u"₹1,000,000,000,000,000"},
    };
    for (const Case &c : cases) {
        const QString got = Formatting::money(c.amount, QString::fromLatin1(c.code));
        // ICU puts a no-break space between a code and the number.
        EXPECT_EQ(QString(got).replace(QChar(0x00A0), u' '), QString::fromUtf16(c.expected))
            << c.amount << " " << c.code;
    }
    // Counts as a tie between 12.34 and 12.35 and goes to the even last digit.
    EXPECT_EQ(Formatting::money(12.345, "USD", 2), QStringLiteral("$12.34"));
    // The wording for a NaN is left open; it just may not be empty.
    EXPECT_FALSE(Formatting::money(std::numeric_limits<double>::quiet_NaN(), "USD").isEmpty());
}

TEST(Formatting, DatesWithPatternsInTheLocalZone)
{
    // 23:30 UTC on 14 Dec is already 15 Dec in Berlin.
    const QDateTime lateUtc(QDate(2026, 12, 14), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(Formatting::date(lateUtc, "yyyy-MM-dd"), QStringLiteral("2026-12-15"));
    EXPECT_EQ(Formatting::date(lateUtc, "EEEE, MMM d HH:mm"), QStringLiteral("Tuesday, Dec 15 00:30"));
    EXPECT_EQ(Formatting::date(QDate(2026, 3, 1), "MMMM yyyy"), QStringLiteral("March 2026"));
    // A plain date is formatted as midnight at its start, even on the day the clocks change.
    EXPECT_EQ(Formatting::date(QDate(2026, 3, 29), "d MMM h a"), QStringLiteral("29 Mar 12 AM"));
    EXPECT_EQ(Formatting::dateFromSkeleton(lateUtc, "MMMd"), QStringLiteral("Dec 15"));
    EXPECT_EQ(Formatting::mediumDate(QDate(2026, 12, 14)), QStringLiteral("Dec 14, 2026"));
    EXPECT_EQ(Formatting::mediumDate(lateUtc), QStringLiteral("Dec 15, 2026"));
    // Invalid dates give an empty string, which callers can show as it is.
    EXPECT_EQ(Formatting::date(QDateTime(), "yyyy"), QString());
    EXPECT_EQ(Formatting::mediumDate(QDate()), QString());
}

TEST(Formatting, RelativeTexts)
{
    EXPECT_EQ(Formatting::relative(3, Formatting::RelativeUnit::Day), QStringLiteral("in 3 days"));
    EXPECT_EQ(Formatting::relative(-2, Formatting::RelativeUnit::Hour), QStringLiteral("2 hours ago"));
    EXPECT_EQ(Formatting::relative(1, Formatting::RelativeUnit::Day), QStringLiteral("in 1 day"));
    // Here -1, 0 and 1 become words, while relative() with the same number keeps the digit: "in 1
    // day".
    EXPECT_EQ(Formatting::relativeDays(1), QStringLiteral("tomorrow"));
    EXPECT_EQ(Formatting::relativeDays(-1), QStringLiteral("yesterday"));
    EXPECT_EQ(Formatting::relativeDays(0), QStringLiteral("today"));
    EXPECT_EQ(Formatting::relativeDays(5), QStringLiteral("in 5 days"));
    EXPECT_EQ(Formatting::relative(std::numeric_limits<double>::infinity(), Formatting::RelativeUnit::Day),
              QString());

    // The day before Berlin moves its clocks forward, so that the change lies between this time
    // and the later cases.
    const QDateTime now(QDate(2026, 3, 28), QTime(10, 0), Qt::LocalTime);
    struct Case {
        QDateTime when;
        const char *expected;
    };
    // The largest unit that fits is used and the rest is dropped: 3 hours and 59 seconds is "in 3
    // hours", 15 days back is "2 weeks ago" and 14 months back is "1 year ago".
    const Case cases[] = {
        {now.addSecs(30), "in 30 seconds"},
        {now, "in 0 seconds"},
        {now.addSecs(-5 * 60), "5 minutes ago"},
        {now.addSecs(3 * 3600 + 59), "in 3 hours"},
        // Across the spring change a calendar day has 23 hours; still a day.
        {QDateTime(QDate(2026, 3, 29), QTime(10, 0), Qt::LocalTime), "in 1 day"},
        {now.addDays(6), "in 6 days"},
        {now.addDays(-15), "2 weeks ago"},
        {now.addMonths(2), "in 2 months"},
        {now.addMonths(-14), "1 year ago"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Formatting::relativeTo(c.when, now), QString::fromLatin1(c.expected))
            << qPrintable(c.when.toString(Qt::ISODate));
}
