/*
 * Checks the typed settings readers and writers on top of an in-memory store, and the text of the
 * keys they use. The tests often write on one side and read on the other: through Settings and
 * then from the raw store, or the reverse. They cover an empty store, values of the wrong type,
 * counts out of range and the entries kept per step and day. Each test makes its own store, so
 * nothing carries over.
 */
#include "model/Settings.h"

#include <gtest/gtest.h>

TEST(Settings, AFreshStoreGivesEveryReaderItsDefault)
{
    MemoryUserDefaults d;
    const Settings s(d);
    EXPECT_FALSE(s.mockDataWiped());
    EXPECT_FALSE(s.onboardingComplete());
    EXPECT_FALSE(s.lastCheckInDate().has_value());
    EXPECT_TRUE(s.enableNotifications());
    EXPECT_TRUE(s.enableNotificationsAtStartUp()); // one default for both readers
    // With no count stored, the readers differ on purpose in what they return: this one gives 2,
    // the start-up reader gives 0, and startUpReminderCount gives 2 again.
    EXPECT_EQ(s.deadlineNotifCount(), 2);
    EXPECT_EQ(s.deadlineNotifCountAtStartUp(), 0);
    EXPECT_EQ(s.startUpReminderCount(), 2);
    EXPECT_EQ(s.dailyReminderTime(), 9);
    // QString comparison treats null and empty text as equal, so this accepts either.
    EXPECT_EQ(s.userName(), QString());
    EXPECT_EQ(s.selectedTheme(), QStringLiteral("Midnight"));
    EXPECT_EQ(s.selectedFont(), QStringLiteral("Manrope"));
    EXPECT_EQ(s.customThemeBaseHex(), QStringLiteral("#4F46E5"));
    EXPECT_FALSE(s.goalsViewMode());
    EXPECT_EQ(s.financeCurrencyCode(), QStringLiteral("INR"));
    EXPECT_FALSE(s.financeOnboardingComplete());
    EXPECT_FALSE(s.financeAuthEnabled());
    // Reading writes nothing.
    for (const QString &key : {SettingsKeys::enableNotifications, SettingsKeys::deadlineNotifCount,
                               SettingsKeys::financeCurrencyCode, SettingsKeys::selectedTheme})
        EXPECT_FALSE(d.contains(key)) << qPrintable(key);
}

// The raw store is read with the key names spelled out instead of the SettingsKeys constants.
// Changing a key's text would leave values already stored unread, and these checks would then
// fail.
TEST(Settings, WrittenValuesAreReadBackUnderTheirKeys)
{
    MemoryUserDefaults d;
    Settings s(d);
    s.setEnableNotifications(false);
    s.setDeadlineNotifCount(4);
    s.setSelectedTheme(QStringLiteral("Ocean"));
    s.setFinanceCurrencyCode(QStringLiteral("EUR"));
    s.setGoalsViewMode(true);
    const QDateTime when(QDate(2026, 12, 14), QTime(8, 0));
    s.setLastCheckInDate(when);
    EXPECT_EQ(d.value("enableNotifications"), QVariant(false));
    EXPECT_EQ(d.integerValue("deadlineNotifCount"), 4);
    EXPECT_EQ(d.stringValue("selectedTheme"), QStringLiteral("Ocean"));
    EXPECT_EQ(d.stringValue("financeCurrencyCode"), QStringLiteral("EUR"));
    EXPECT_TRUE(d.boolValue("goalsViewMode"));
    EXPECT_FALSE(s.enableNotifications());
    // The default is true, so reading false here shows that both readers use the written value.
    EXPECT_FALSE(s.enableNotificationsAtStartUp());
    EXPECT_EQ(s.startUpReminderCount(), 4);
    EXPECT_EQ(s.lastCheckInDate(), when);
}

// A value of another type is not converted. The text "3" would give 3 if it were, but the count
// stays at 2, and the integer 1 does not count as true for onboardingComplete.
TEST(Settings, WrongTypesFallBackToEachReadersDefault)
{
    MemoryUserDefaults d;
    d.setValue("enableNotifications", QStringLiteral("yes"));
    d.setValue("deadlineNotifCount", QStringLiteral("3"));
    d.setValue("dailyReminderTime", 9.5);
    d.setValue("selectedTheme", 7LL);
    d.setValue("financeCurrencyCode", QVariantList{"USD"});
    d.setValue("lastCheckInDate", QStringLiteral("2026-12-14"));
    d.setValue("onboardingComplete", 1LL);
    const Settings s(d);
    EXPECT_TRUE(s.enableNotifications());
    EXPECT_TRUE(s.enableNotificationsAtStartUp());
    EXPECT_EQ(s.deadlineNotifCount(), 2);
    EXPECT_EQ(s.startUpReminderCount(), 2);
    EXPECT_EQ(s.dailyReminderTime(), 9);
    EXPECT_EQ(s.selectedTheme(), QStringLiteral("Midnight"));
    EXPECT_EQ(s.financeCurrencyCode(), QStringLiteral("INR"));
    EXPECT_FALSE(s.lastCheckInDate().has_value());
    EXPECT_FALSE(s.onboardingComplete());

    // An unknown raw theme text is handed over as stored; the theme decides.
    d.setValue("selectedTheme", QStringLiteral("No Such Theme"));
    // The same Settings object sees a value put into the store after it was built, so it holds no
    // copy of the earlier theme.
    EXPECT_EQ(s.selectedTheme(), QStringLiteral("No Such Theme"));
}

TEST(Settings, StartUpReminderCountTable)
{
    // A count outside 1...6 only comes from a damaged file: every reader
    // takes the nearest of 1...6; 0 still means the default two at start-up.
    struct PageCase {
        qint64 stored;
        int page;
        int startUp;
    };
    // Zero is the one value on which the two readers part: 1 for deadlineNotifCount, 2 at
    // start-up. The 64-bit extremes catch a cut to 32 bits before the limits are applied: the
    // largest value would typically become -1 and end at 1 instead of 6, and the smallest would
    // become 0 and give 2 at start-up instead of 1.
    for (const PageCase c : {PageCase{0, 1, 2}, PageCase{-5, 1, 1}, PageCase{1, 1, 1}, PageCase{3, 3, 3},
                             PageCase{6, 6, 6}, PageCase{7, 6, 6},
                             PageCase{std::numeric_limits<qint64>::max(), 6, 6},
                             PageCase{std::numeric_limits<qint64>::min(), 1, 1}}) {
        // A new store for each row, so no count is left from the row before.
        MemoryUserDefaults d;
        d.setValue("deadlineNotifCount", c.stored);
        EXPECT_EQ(Settings(d).startUpReminderCount(), c.startUp) << c.stored;
        EXPECT_EQ(Settings(d).deadlineNotifCount(), c.page) << c.stored;
    }
}

// A key is a prefix, the id in upper case without braces, and the day as year-month-day, joined by
// dots. Stored entries are found again only if this text stays exactly the same.
TEST(SettingsKeys, StepKeysFollowOneRule)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{0b3c5e6a-1111-4222-8333-94445555aaff}"));
    const QDate day(2026, 3, 7);
    EXPECT_EQ(SettingsKeys::stepCheck(id, day),
              QStringLiteral("stepCheck.0B3C5E6A-1111-4222-8333-94445555AAFF.2026-03-07"));
    EXPECT_EQ(SettingsKeys::stepInput(id, day),
              QStringLiteral("stepInput.0B3C5E6A-1111-4222-8333-94445555AAFF.2026-03-07"));
    EXPECT_EQ(SettingsKeys::stepCheck(std::nullopt, day), QStringLiteral("stepCheck.unknown.2026-03-07"));
    // A null id is treated like a missing one and also becomes "unknown".
    EXPECT_EQ(SettingsKeys::stepInput(QUuid(), day), QStringLiteral("stepInput.unknown.2026-03-07"));
    // 32 hex digits and four dashes; the braces would make it 38.
    EXPECT_EQ(SettingsKeys::uuidText(id).size(), 36);

    // The day is the local calendar day (Europe/Berlin in tests): 23:30 UTC
    // on the 6th is already the 7th there.
    const QDateTime lateUtc(QDate(2026, 3, 6), QTime(23, 30), Qt::UTC);
    // The date-time form must convert to local time before taking the day. Berlin is one hour
    // ahead in early March, so 23:30 UTC is 00:30 on the 7th.
    EXPECT_EQ(SettingsKeys::stepCheck(id, lateUtc),
              QStringLiteral("stepCheck.0B3C5E6A-1111-4222-8333-94445555AAFF.2026-03-07"));
    // The year is padded to four digits, so 987 is written as 0987.
    EXPECT_EQ(SettingsKeys::stepCheck(id, QDate(987, 1, 2)),
              QStringLiteral("stepCheck.0B3C5E6A-1111-4222-8333-94445555AAFF.0987-01-02"));
}

TEST(Settings, StepValuesAreKeptPerStepAndShownDay)
{
    MemoryUserDefaults d;
    Settings s(d);
    // The ids are random because only their being different matters here.
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QDate shown(2026, 12, 20);
    s.setStepChecked(a, shown, true);
    EXPECT_TRUE(s.stepChecked(a, shown));
    // A tick belongs to one step on one day: neither the next day nor another step may show it.
    EXPECT_FALSE(s.stepChecked(a, shown.addDays(1)));
    EXPECT_FALSE(s.stepChecked(b, shown));
    s.setStepChecked(a, shown, false);
    // Unticking stores false under the key instead of removing the entry.
    EXPECT_EQ(d.value(SettingsKeys::stepCheck(a, shown)), QVariant(false));

    // Steps without an id share one pair of keys per day.
    s.setStepChecked(std::nullopt, shown, true);
    // Written without an id and read with a null one: both lead to the same "unknown" key.
    EXPECT_TRUE(s.stepChecked(QUuid(), shown));

    EXPECT_FALSE(s.stepInput(a, shown).has_value());
    s.setStepInput(a, shown, QStringLiteral("ran 5 km"));
    // A null text is ignored rather than stored, so the earlier entry survives, while a later real
    // text replaces it.
    s.setStepInput(a, shown, QString());
    EXPECT_EQ(s.stepInput(a, shown), QStringLiteral("ran 5 km"));
    s.setStepInput(a, shown, QStringLiteral("ran 6 km"));
    EXPECT_EQ(s.stepInput(a, shown), QStringLiteral("ran 6 km"));
}
