/*
 * Checks how reminder times are saved as a JSON array of seconds and loaded again for a wanted
 * count. Loading takes stored times first and fills the remaining places from a table of default
 * hours set on the current day. The fixture fixes the clock and gives each test an empty in-memory
 * store, so the current day is known. The instants written in UTC hold only when the local zone is
 * Europe/Berlin.
 */
#include "model/ReminderTimesStore.h"

#include "model/Settings.h"
#include "platform/Clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The date must match the day of the fixture's clock, since the defaults are expected on that day.
QDateTime today(int h, int m = 0)
{
    return QDateTime(QDate(2026, 12, 14), QTime(h, m), Qt::LocalTime);
}

// Drops the day, so that times from different days can be compared by local hour alone.
QList<QTime> wallTimes(const QList<QDateTime> &times)
{
    QList<QTime> out;
    for (const QDateTime &t : times)
        out.append(t.toLocalTime().time());
    return out;
}

class ReminderTimesTest : public ::testing::Test
{
protected:
    // At 11:42 the 9:00 default has already passed, yet the tests expect it on this same day:
    // defaults are not pushed to tomorrow.
    ScopedClock m_clock{today(11, 42)};
    MemoryUserDefaults m_defaults;
};

} // namespace

// The hours keep the table's order and are not sorted. After six entries the table starts again,
// so a count of 8 ends with 9 and 13 a second time. A count of zero or less gives an empty list.
TEST_F(ReminderTimesTest, NothingStoredFillsFromTheDefaultTableInOrder)
{
    struct Case {
        int count;
        QList<int> hours;
    };
    const Case cases[] = {
        {0, {}},
        {-1, {}},
        {1, {9}},
        {2, {9, 13}},
        {6, {9, 13, 18, 10, 15, 20}},
        {8, {9, 13, 18, 10, 15, 20, 9, 13}},
    };
    for (const Case &c : cases) {
        const auto times = loadReminderTimes(c.count, m_defaults);
        // Stops the test on a wrong size, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(times.size(), c.hours.size()) << c.count;
        for (int i = 0; i < times.size(); ++i)
            EXPECT_EQ(times[i], today(c.hours[i])) << c.count << " #" << i;
    }
    // Loading must not write the defaults it hands out into the store.
    EXPECT_FALSE(m_defaults.contains(SettingsKeys::deadlineNotifTimes));
}

TEST_F(ReminderTimesTest, StoredTimesComeFirstAndDefaultsContinueTheTable)
{
    const QDateTime seven30(QDate(2026, 11, 2), QTime(7, 30), Qt::LocalTime);
    saveReminderTimes({seven30}, m_defaults);
    const auto times = loadReminderTimes(3, m_defaults);
    // Defaults are picked by place, not from the start of the table: the stored 7:30 takes the
    // place of 9, so 13 and 18 follow.
    EXPECT_EQ(wallTimes(times), (QList<QTime>{QTime(7, 30), QTime(13, 0), QTime(18, 0)}));
    EXPECT_EQ(times[0], seven30); // the stored instant, its own day kept

    const QList<QDateTime> four{today(6), today(7), today(8), today(21, 15)};
    saveReminderTimes(four, m_defaults);
    EXPECT_EQ(loadReminderTimes(2, m_defaults), four.mid(0, 2));
    // Loading two of the four must not shorten what is stored.
    EXPECT_EQ(loadReminderTimes(4, m_defaults), four); // the store still holds four
}

TEST_F(ReminderTimesTest, StoredFormIsSecondsSince2001AsJsonNumbers)
{
    // One minute and 30.5 seconds after the start of 2001 in UTC is 90.5, so fractions are kept;
    // an hour before it is -3600.
    const QDateTime t(QDate(2001, 1, 1), QTime(0, 1, 30, 500), Qt::UTC);
    saveReminderTimes({t, QDateTime(QDate(2000, 12, 31), QTime(23, 0), Qt::UTC)}, m_defaults);
    EXPECT_EQ(m_defaults.dataValue(SettingsKeys::deadlineNotifTimes), QByteArray("[90.5,-3600]"));

    // As an older settings file holds it: 2026-12-14 08:00 UTC.
    m_defaults.setValue(SettingsKeys::deadlineNotifTimes, QByteArray("[818928000]"));
    EXPECT_EQ(loadReminderTimes(1, m_defaults).constFirst(),
              QDateTime(QDate(2026, 12, 14), QTime(8, 0), Qt::UTC));

    // An empty list is written as an empty array, and loading then fills every place from the
    // defaults.
    saveReminderTimes({}, m_defaults);
    EXPECT_EQ(m_defaults.dataValue(SettingsKeys::deadlineNotifTimes), QByteArray("[]"));
    EXPECT_EQ(loadReminderTimes(2, m_defaults), (QList<QDateTime>{today(9), today(13)}));
}

TEST_F(ReminderTimesTest, UndecodableValuesCountAsNothingStoredAndStayInPlace)
{
    // One bad element rejects the whole array: the valid 1 in [1, "2"] is not used. The container
    // counts too, so the right digits held as text, a number or a list are refused.
    const QVariant bad[] = {
        QVariant(QByteArray("{\"a\":1}")),
        QVariant(QByteArray("[1, \"2\"]")),
        QVariant(QByteArray("[1, null]")),
        QVariant(QByteArray("[[1]]")),
        QVariant(QByteArray("[1e300]")), // beyond any date we can hold
        QVariant(QByteArray("not json")),
        QVariant(QByteArray("")),
        QVariant(QByteArray("\xff\xfe\x00", 3)),
        QVariant(QStringLiteral("[818928000]")), // text, not data
        QVariant(qint64(818928000)),
        QVariant(QVariantList{818928000.0}),
    };
    for (const QVariant &value : bad) {
        m_defaults.setValue(SettingsKeys::deadlineNotifTimes, value);
        EXPECT_EQ(loadReminderTimes(2, m_defaults), (QList<QDateTime>{today(9), today(13)}))
            << qPrintable(value.toString());
        EXPECT_EQ(m_defaults.value(SettingsKeys::deadlineNotifTimes), value);
    }
}

// One invalid time cancels the whole save. The valid 8:00 beside it is not stored either, and the
// earlier 7:00 remains.
TEST_F(ReminderTimesTest, InvalidTimesAreNotStored)
{
    saveReminderTimes({today(7)}, m_defaults);
    saveReminderTimes({today(8), QDateTime()}, m_defaults);
    EXPECT_EQ(loadReminderTimes(1, m_defaults), QList<QDateTime>{today(7)});
}

TEST_F(ReminderTimesTest, DateTodayHandlesDaylightSavingChanges)
{
    // Europe/Berlin: 2026-03-29 02:00 does not exist (clocks go to 03:00);
    // 2026-10-25 02:00–03:00 happens twice.
    m_clock.set(QDateTime(QDate(2026, 3, 29), QTime(12, 0), Qt::LocalTime));
    EXPECT_EQ(reminderDateToday(2), QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC)); // 03:00 CEST
    // Summer time already applies at 9:00, two hours ahead of UTC, hence 7:00.
    EXPECT_EQ(reminderDateToday(9), QDateTime(QDate(2026, 3, 29), QTime(7, 0), Qt::UTC));

    m_clock.set(QDateTime(QDate(2026, 10, 25), QTime(12, 0), Qt::LocalTime));
    EXPECT_EQ(reminderDateToday(2), QDateTime(QDate(2026, 10, 25), QTime(0, 0), Qt::UTC)); // first 02:00
    // By 9:00 the clocks are back to one hour ahead of UTC, hence 8:00, while the first 02:00
    // above was still two hours ahead.
    EXPECT_EQ(reminderDateToday(9), QDateTime(QDate(2026, 10, 25), QTime(8, 0), Qt::UTC));
}

TEST_F(ReminderTimesTest, AStoredInstantReadsAsAnotherHourInAnotherZone)
{
    // What is stored is an instant, not a wall time: 9:00 in Berlin in December is 8:00 UTC, which
    // is 13:30 at five and a half hours ahead.
    saveReminderTimes({today(9)}, m_defaults);
    const QDateTime loaded = loadReminderTimes(1, m_defaults).constFirst();
    EXPECT_EQ(loaded.toTimeZone(QTimeZone("Asia/Kolkata")).time(), QTime(13, 30));
}
