/*
 * Checks the state AppViewModel starts with and how it changes, then the fixed tables of
 * AppDestination. Time comes from a ScopedClock and settings from an in-memory store, so no test
 * depends on the real day or on the user's file. A second AppViewModel over the same defaults
 * plays the part of a relaunch: what it still knows was stored, and what it has lost lived only in
 * the first object. Signal spies count notifications, to show that repeated calls stay silent
 * where nothing changes.
 */
#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A wall-clock time in Berlin, which is one hour ahead of UTC until the clocks change on 29 March
// 2026 and two hours ahead after that.
QDateTime berlin(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Europe/Berlin"));
}

// One start of the program: the time it happens, what was stored before, and whether the check-in
// should appear. The stored value is a QVariant so that a case can also hold something that is not
// a date.
struct CheckInCase
{
    const char *name;
    QDateTime now;
    QVariant lastCheckIn; // invalid: never written
    bool expectShown;
};

} // namespace

// The check-in must show once per calendar day in the user's zone: a wrong day
// boundary (UTC instead of local, DST) shows it twice or never.
TEST(AppViewModelTest, CheckInIsDueUnlessTheLastOneWasToday)
{
    // What counts is the calendar date in Berlin, not the time passed. 22:59 UTC on 9 March is
    // 23:59 in Berlin, still the 9th, so at 00:30 on the 10th the check-in is due, though both
    // moments share a UTC date. 23:30 UTC on the 9th is 00:30 on the 10th in Berlin, so at noon it
    // is not due. A date ahead of today is not today either, and shows the check-in again.
    const CheckInCase cases[] = {
        {"never checked in", berlin(2026, 3, 10, 12, 0), QVariant(), true},
        {"yesterday evening", berlin(2026, 3, 10, 12, 0), berlin(2026, 3, 9, 23, 59), true},
        {"just after midnight", berlin(2026, 3, 10, 12, 0), berlin(2026, 3, 10, 0, 0), false},
        {"earlier today", berlin(2026, 3, 10, 12, 0), berlin(2026, 3, 10, 8, 15), false},
        {"later today", berlin(2026, 3, 10, 12, 0), berlin(2026, 3, 10, 23, 59), false},
        {"tomorrow (clock moved back)", berlin(2026, 3, 10, 12, 0), berlin(2026, 3, 11, 0, 0), true},
        {"UTC says today, Berlin says yesterday", berlin(2026, 3, 10, 0, 30),
         QDateTime(QDate(2026, 3, 9), QTime(22, 59), Qt::UTC), true},
        {"UTC says yesterday, Berlin says today", berlin(2026, 3, 10, 12, 0),
         QDateTime(QDate(2026, 3, 9), QTime(23, 30), Qt::UTC), false},
        {"day that loses an hour", berlin(2026, 3, 29, 23, 30), berlin(2026, 3, 29, 0, 30), false},
        {"a text, not a date", berlin(2026, 3, 10, 12, 0), QVariant(QStringLiteral("2026-03-10")), true},
        {"a number, not a date", berlin(2026, 3, 10, 12, 0), QVariant(qint64(1773140000)), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clock, defaults and view model are new for each case, so none sees the check-in of the
        // one before.
        ScopedClock clock(c.now);
        MemoryUserDefaults defaults;
        if (c.lastCheckIn.isValid())
            defaults.setValue(QStringLiteral("lastCheckInDate"), c.lastCheckIn);
        AppViewModel viewModel(defaults);
        EXPECT_EQ(viewModel.showDailyCheckIn(), c.expectShown);
    }
}

TEST(AppViewModelTest, FirstLaunchStartsOnDashboardWithBothOverlays)
{
    ScopedClock clock(berlin(2026, 3, 10, 12, 0));
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    EXPECT_EQ(viewModel.selectedDestination(), AppDestination::Dashboard);
    EXPECT_TRUE(viewModel.showOnboarding());
    EXPECT_TRUE(viewModel.showDailyCheckIn());
    EXPECT_TRUE(viewModel.hiddenGoalIDs().isEmpty());
    // Reading the state must not write anything.
    EXPECT_FALSE(defaults.contains(QStringLiteral("lastCheckInDate")));
    EXPECT_FALSE(defaults.contains(QStringLiteral("onboardingComplete")));
}

TEST(AppViewModelTest, OnboardingShowsUntilCompletedOnce)
{
    ScopedClock clock(berlin(2026, 3, 10, 12, 0));
    {
        MemoryUserDefaults defaults;
        defaults.setValue(QStringLiteral("onboardingComplete"), true);
        EXPECT_FALSE(AppViewModel(defaults).showOnboarding());
    }
    {
        // A value of the wrong type is no "true".
        MemoryUserDefaults defaults;
        defaults.setValue(QStringLiteral("onboardingComplete"), QStringLiteral("yes"));
        EXPECT_TRUE(AppViewModel(defaults).showOnboarding());
    }
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    QSignalSpy spy(&viewModel, &AppViewModel::showOnboardingChanged);
    viewModel.completeOnboarding();
    // The second call finds onboarding already finished, so the spy stays at one signal.
    viewModel.completeOnboarding();
    EXPECT_FALSE(viewModel.showOnboarding());
    EXPECT_EQ(spy.count(), 1);
    // The first-run flow writes the flag itself; the state object does not.
    EXPECT_FALSE(defaults.contains(QStringLiteral("onboardingComplete")));
}

TEST(AppViewModelTest, CompletingTheCheckInRecordsNowAndHidesItUntilTomorrow)
{
    ScopedClock clock(berlin(2026, 3, 10, 21, 45));
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    ASSERT_TRUE(viewModel.showDailyCheckIn());
    QSignalSpy spy(&viewModel, &AppViewModel::showDailyCheckInChanged);

    viewModel.completeDailyCheckIn();
    EXPECT_FALSE(viewModel.showDailyCheckIn());
    EXPECT_EQ(spy.count(), 1);
    // The whole moment is stored, not just the day; the comparison below includes hour and minute.
    const auto stored = defaults.dateValue(QStringLiteral("lastCheckInDate"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, berlin(2026, 3, 10, 21, 45));

    EXPECT_FALSE(AppViewModel(defaults).showDailyCheckIn()) << "relaunch the same evening";
    // Only 2 hours 16 minutes after the check-in at 21:45, but on a new date, which is enough to
    // make it due.
    clock.set(berlin(2026, 3, 11, 0, 1));
    EXPECT_TRUE(AppViewModel(defaults).showDailyCheckIn()) << "relaunch after midnight";
}

TEST(AppViewModelTest, HidingAGoalTwiceRestoresItAndEachToggleNotifies)
{
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    QSignalSpy spy(&viewModel, &AppViewModel::hiddenGoalIDsChanged);
    // Three toggles in all: goal/1 hidden, goal/2 hidden, goal/1 shown again. Each one changes the
    // set, so three signals are expected.
    viewModel.toggleGoalHidden(QStringLiteral("goal/1"));
    viewModel.toggleGoalHidden(QStringLiteral("goal/2"));
    EXPECT_TRUE(viewModel.isGoalHidden(QStringLiteral("goal/1")));
    EXPECT_EQ(viewModel.hiddenGoalIDList(), (QStringList{"goal/1", "goal/2"}));
    viewModel.toggleGoalHidden(QStringLiteral("goal/1"));
    EXPECT_FALSE(viewModel.isGoalHidden(QStringLiteral("goal/1")));
    EXPECT_TRUE(viewModel.isGoalHidden(QStringLiteral("goal/2")));
    EXPECT_EQ(spy.count(), 3);
    // Hidden goals live in memory only.
    EXPECT_TRUE(AppViewModel(defaults).hiddenGoalIDs().isEmpty());
}

// Re-selecting the shown destination must not notify: the root view logs a
// screen view on every notification.
TEST(AppViewModelTest, SelectingADestinationNotifiesOnlyOnChange)
{
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    QSignalSpy spy(&viewModel, &AppViewModel::selectedDestinationChanged);
    // Dashboard is where a new view model starts, so selecting it changes nothing.
    viewModel.selectDestination(AppDestination::Dashboard);
    EXPECT_EQ(spy.count(), 0);
    viewModel.selectDestination(AppDestination::Expenses);
    viewModel.selectDestination(AppDestination::Expenses);
    EXPECT_EQ(spy.count(), 1);
    // Numbers that name no destination are ignored: the selection stays on Expenses and no signal
    // goes out.
    viewModel.selectDestination(42);
    viewModel.selectDestination(-1);
    EXPECT_EQ(viewModel.selectedDestination(), AppDestination::Expenses);
    EXPECT_EQ(spy.count(), 1);
}

TEST(AppViewModelTest, NewGoalCommandShowsGoalsAndAsksForTheEditor)
{
    MemoryUserDefaults defaults;
    AppViewModel viewModel(defaults);
    QSignalSpy requested(&viewModel, &AppViewModel::newGoalRequested);
    // The request travels two ways: as a signal for a page that is already listening, and as a
    // pending request for a page that is built later.
    viewModel.requestNewGoal();
    EXPECT_EQ(viewModel.selectedDestination(), AppDestination::Goals);
    EXPECT_EQ(requested.count(), 1);
    viewModel.requestNewGoal(); // already on goals: still asks again
    EXPECT_EQ(requested.count(), 2);
    // A page built after the request still finds it, and only once.
    EXPECT_TRUE(viewModel.takeNewGoalRequest());
    // Two requests were made, yet one take clears them: the pending request is a flag, not a
    // count.
    EXPECT_FALSE(viewModel.takeNewGoalRequest());
}

// Titles and icons are paired with allCases by position, so the order of the destinations is
// checked along with the texts.
TEST(AppDestinationTest, TitlesIconsAndOrder)
{
    const QStringList titles{"Dashboard", "Goals", "Deadlines", "Achievements", "Journal",
                             "Finance", "Calendar", "Links", "Settings"};
    const QStringList icons{"square.grid.2x2.fill", "target", "clock.badge.exclamationmark.fill",
                            "trophy.fill", "book.closed.fill", "creditcard.fill", "calendar",
                            "link", "gearshape.fill"};
    const auto all = AppDestination::allCases();
    // An ASSERT because the loop indexes both text lists by the size of all; a tenth destination
    // would read past their ends.
    ASSERT_EQ(all.size(), 9);
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(AppDestination::title(all[i]), titles[i]);
        EXPECT_EQ(AppDestination::icon(all[i]), icons[i]);
        EXPECT_EQ(AppDestination::fromTitle(titles[i]), all[i]);
    }
    // The one title that differs from its enumerator: Expenses is shown as "Finance".
    EXPECT_EQ(AppDestination::title(AppDestination::Expenses), "Finance");
    // Settings is the one left out of navigation: nine destinations less one.
    EXPECT_EQ(AppDestination::navigationCases().size(), 8);
    EXPECT_FALSE(AppDestination::navigationCases().contains(int(AppDestination::Settings)));
}

TEST(AppDestinationTest, OnlyExactTitlesNameADestination)
{
    // Near misses of real titles: wrong case, the enumerator's name, a space before or after,
    // nothing at all, and a title cut short. The lookup neither trims, folds case nor completes.
    for (const char *text : {"finance", "Expenses", "expenses", " Finance", "Finance ", "", "Setting"})
        EXPECT_FALSE(AppDestination::fromTitle(QString::fromUtf8(text)).has_value()) << text;
}

TEST(AppDestinationTest, PaletteColours)
{
    const std::pair<AppDestination::Destination, const char *> cases[] = {
        {AppDestination::Dashboard, "#4f46e5"}, {AppDestination::Goals, "#0891b2"},
        {AppDestination::Deadlines, "#f43f5e"}, {AppDestination::Achievements, "#7c3aed"},
        {AppDestination::Journal, "#d97706"},   {AppDestination::Expenses, "#f97316"},
        {AppDestination::Calendar, "#2563eb"},  {AppDestination::Links, "#0ea5e9"},
    };
    // QColor::name gives "#rrggbb" in lower case, so the expected texts have to be lower case too.
    for (const auto &[destination, hex] : cases)
        EXPECT_EQ(AppDestination::destinationColor(destination).name(), QLatin1String(hex));
}
