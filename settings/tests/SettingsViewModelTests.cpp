/*
 * Drives the view models of the settings page and the onboarding flow against an in-memory
 * defaults store, a fake notification centre and a fake owner authenticator. Most tests change a
 * value through a view model and then read the store or the fake to see what arrived there.
 * Reminder updates and password checks finish through the event loop, so those tests wait for a
 * signal or a condition before they look. Tests that build a second view model on the same store
 * show what survives from one run to the next. The export tests also swap the home folder, because
 * the default path depends on the environment.
 */
#include "app/AppViewModel.h"
#include "finance/FinanceAuthViewModel.h"
#include "model/ReminderTimesStore.h"
#include "platform/auth/OwnerAuthenticator.h"
#include "settings/NotificationScheduler.h"
#include "settings/OnboardingViewModel.h"
#include "settings/SettingsViewModel.h"
#include "settings/tests/SettingsFixture.h"
#include "tests/Patience.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

class SettingsViewModelTest : public SettingsFixture
{
protected:
    SettingsViewModelTest()
    {
        // The raw pointer is taken before the move, since setCurrent receives the ownership and
        // the tests still need to look into the fake.
        auto fake = std::make_unique<FakeNotificationCenter>();
        center = fake.get();
        NotificationCenter::setCurrent(std::move(fake));
        // Drops any scheduler left by an earlier test, so that each test starts with one of its
        // own.
        NotificationScheduler::setShared(nullptr);
    }
    ~SettingsViewModelTest() override
    {
        // The scheduler goes before the centre it works with.
        NotificationScheduler::setShared(nullptr);
        NotificationCenter::setCurrent(nullptr);
    }

    // Reduces the stored date-times to local clock times, because a reminder row is about the hour
    // and minute and its date would get in the way of the comparison.
    static QList<QTime> wallTimes(const QList<QDateTime> &times)
    {
        QList<QTime> out;
        for (const auto &t : times)
            out.append(t.toLocalTime().time());
        return out;
    }

    // Waits for the next replacement of the reminders. Call it straight after the change that
    // causes one, with no event processing in between: the spy starts here and would miss a signal
    // already delivered. A timeout ends only this helper, though the test is still marked as
    // failed.
    void settle()
    {
        QSignalSpy done(&NotificationScheduler::shared(), &NotificationScheduler::remindersReplaced);
        ASSERT_TRUE(done.wait(kPatientMs));
    }

    MemoryUserDefaults defaults;
    // Not owned; valid as long as the fake stays installed as the current centre.
    FakeNotificationCenter *center = nullptr;
};

TEST_F(SettingsViewModelTest, ReminderTimesFollowTheCountFromTheStore)
{
    defaults.setValue(QStringLiteral("deadlineNotifCount"), qint64(3));
    saveReminderTimes({at(2026, 1, 1, 7), at(2026, 1, 1, 8), at(2026, 1, 1, 9, 30)}, defaults);
    // Keeps the changes below away from the notification centre, which the end of the test checks.
    defaults.setValue(QStringLiteral("enableNotifications"), false);
    SettingsViewModel vm(&context(), defaults);
    vm.loadReminderTimesOnAppear();
    EXPECT_EQ(wallTimes(vm.reminderDates()), (QList<QTime>{QTime(7, 0), QTime(8, 0), QTime(9, 30)}));

    vm.setDeadlineNotifCount(2);
    // Lowering the count cuts the saved list to two. Reading three then fills the gap with the
    // default 18:00, so the earlier 9:30 is gone for good.
    EXPECT_EQ(wallTimes(loadReminderTimes(3, defaults)), (QList<QTime>{QTime(7, 0), QTime(8, 0), QTime(18, 0)}));
    vm.setDeadlineNotifCount(3);
    EXPECT_EQ(wallTimes(vm.reminderDates()), (QList<QTime>{QTime(7, 0), QTime(8, 0), QTime(18, 0)}));

    // Rows count from zero, so this moves the second reminder from 8:00 to 20:45.
    vm.setReminderTime(1, 20, 45);
    EXPECT_EQ(wallTimes(loadReminderTimes(3, defaults)), (QList<QTime>{QTime(7, 0), QTime(20, 45), QTime(18, 0)}));
    vm.setReminderTime(5, 10, 0); // no such row
    vm.setReminderTime(0, 24, 0); // no such time
    EXPECT_EQ(wallTimes(loadReminderTimes(3, defaults)), (QList<QTime>{QTime(7, 0), QTime(20, 45), QTime(18, 0)}));

    // The stepper's range holds: 0 and 7 from a caller are 1 and 6.
    vm.setDeadlineNotifCount(0);
    EXPECT_EQ(defaults.integerValue(QStringLiteral("deadlineNotifCount")), 1);
    vm.setDeadlineNotifCount(7);
    EXPECT_EQ(vm.reminderDates().size(), 6);
    // Switched off: nothing reached the centre.
    center->waitForAnswers();
    // The fake's answers come back as events; without this pass an empty list would prove nothing,
    // as an answer could still be queued.
    QCoreApplication::processEvents();
    EXPECT_TRUE(center->pending().isEmpty());
}

TEST_F(SettingsViewModelTest, NotificationsOffRemovesRemindersAndOnBringsThemBack)
{
    addGoal(QStringLiteral("Late"), now().addDays(-1));
    // A notification under a foreign identifier, put straight into the centre. It must outlive
    // every replacement and removal of the reminders.
    center->add({QStringLiteral("other"), QString(), QString(), true, {7, 0, 0, true}});
    SettingsViewModel vm(&context(), defaults);
    vm.loadReminderTimesOnAppear();
    EXPECT_TRUE(vm.enableNotifications()); // never written: on
    vm.setDeadlineNotifCount(2);
    settle();
    // The foreign one plus the two daily reminders: 1 + 2 = 3.
    EXPECT_EQ(center->pending().size(), 3);

    vm.setEnableNotifications(false);
    settle();
    // Guards first() below, which needs an entry.
    ASSERT_EQ(center->pending().size(), 1);
    EXPECT_EQ(center->pending().first().identifier, QStringLiteral("other"));
    // Changes while off schedule nothing.
    vm.setReminderTime(0, 6, 0);
    center->waitForAnswers();
    QCoreApplication::processEvents();
    EXPECT_EQ(center->pending().size(), 1);

    vm.setEnableNotifications(true);
    settle();
    EXPECT_EQ(center->pending().size(), 3);
}

TEST_F(SettingsViewModelTest, PageValuesReadDefaultsAndWriteAtOnce)
{
    SettingsViewModel vm(&context(), defaults);
    EXPECT_EQ(vm.avatarInitial(), QStringLiteral("G"));
    EXPECT_EQ(vm.dailyReminderHour(), 9);
    // The hours on offer start at 6, so 9 sits at index 3 (6, 7, 8, 9).
    EXPECT_EQ(vm.dailyReminderIndex(), 3);
    EXPECT_EQ(vm.currencyIndex(), 0);
    // Reading the currency fell back to the first option without writing that default to the
    // store.
    EXPECT_FALSE(defaults.contains(QStringLiteral("financeCurrencyCode")));

    vm.setUserName(QStringLiteral("émile"));
    EXPECT_EQ(vm.avatarInitial(), QStringLiteral("É"));
    vm.selectCurrencyIndex(2);
    EXPECT_EQ(defaults.stringValue(QStringLiteral("financeCurrencyCode")), QStringLiteral("EUR"));
    // Written behind the view model's back: it reads the store afresh, and a code outside the
    // options gives -1 rather than some other row.
    defaults.setValue(QStringLiteral("financeCurrencyCode"), QStringLiteral("CHF"));
    EXPECT_EQ(vm.currencyIndex(), -1);
    defaults.setValue(QStringLiteral("dailyReminderTime"), qint64(23));
    EXPECT_EQ(vm.dailyReminderIndex(), -1);
    // The last row: index 16 counted from 6 is hour 22. The 23 stored above had no row, hence -1.
    vm.selectDailyReminderIndex(16);
    EXPECT_EQ(defaults.integerValue(QStringLiteral("dailyReminderTime")), 22);
}

TEST_F(SettingsViewModelTest, ExportReportsAFailedWrite)
{
    SettingsViewModel vm(&context(), defaults);
    vm.setExportPath(QStringLiteral("/nonexistent-folder/Velmora-Export.md"));
    vm.exportMarkdown();
    EXPECT_TRUE(vm.showExportBanner());
    EXPECT_FALSE(vm.exportSucceeded());
    EXPECT_TRUE(vm.exportMessage().startsWith(QStringLiteral("Export failed: ")));
    // The banner is already showing, so the next change this spy sees is the banner hiding itself
    // after its delay.
    QSignalSpy hidden(&vm, &SettingsViewModel::exportBannerChanged);
    ASSERT_TRUE(hidden.wait(kPatientMs));
    EXPECT_FALSE(vm.showExportBanner());
}

// A home of the test's own, restored afterwards: HOME and the folder where
// the desktop session names its user folders.
class ScopedHome
{
public:
    // The old values are saved in the initialiser list, before the body overwrites them. An
    // instance must exist before a view model is asked for its export path.
    ScopedHome()
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/.config")).toLocal8Bit());
    }
    ~ScopedHome()
    {
        qputenv("HOME", m_home);
        // A null value means the variable was not set at all, which differs from set but empty, so
        // it is removed again instead of being left as an empty string.
        if (m_config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    [[nodiscard]] QString path(const QString &relative) const { return m_dir.filePath(relative); }

private:
    // Deletes the folder with its contents on destruction, which happens after the destructor body
    // has put the environment back.
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

TEST_F(SettingsViewModelTest, ExportMakesTheDesktopFolderTheSessionNames)
{
    // A fresh home: no desktop folder and no user-dirs file; "~/Desktop".
    {
        ScopedHome home;
        // Makes sure the export below has to create the folder itself.
        ASSERT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Desktop"))));
        SettingsViewModel vm(&context(), defaults);
        EXPECT_EQ(vm.exportPath(), home.path(QStringLiteral("Desktop/Velmora-Export.md")));
        vm.exportMarkdown();
        EXPECT_TRUE(vm.exportSucceeded()) << qPrintable(vm.exportMessage());
        EXPECT_EQ(vm.exportMessage(), QStringLiteral("Export saved to Desktop"));
        QFile file(vm.exportPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("# Velmora Export\n"));
    }
    // The session names another desktop folder, which does not exist yet.
    {
        ScopedHome home;
        ASSERT_TRUE(QDir().mkpath(home.path(QStringLiteral(".config"))));
        QFile dirs(home.path(QStringLiteral(".config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // The format of the desktop session's own user-dirs file; $HOME in it resolves to the
        // temporary home.
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
        // Closing flushes the line to disk before the view model's path lookup reads the file.
        dirs.close();
        SettingsViewModel vm(&context(), defaults);
        EXPECT_EQ(vm.exportPath(), home.path(QStringLiteral("Schreibtisch/Velmora-Export.md")));
        vm.exportMarkdown();
        EXPECT_TRUE(vm.exportSucceeded()) << qPrintable(vm.exportMessage());
        EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Schreibtisch/Velmora-Export.md"))));
        // The fallback folder must not appear beside the one the session names.
        EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Desktop"))));
    }
    // A desktop path taken by a file: the folder cannot be made, and says so.
    {
        ScopedHome home;
        // A plain file under the folder's name, so creating the directory fails and the export has
        // to report it.
        QFile blocker(home.path(QStringLiteral("Desktop")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SettingsViewModel vm(&context(), defaults);
        vm.exportMarkdown();
        EXPECT_FALSE(vm.exportSucceeded());
        EXPECT_TRUE(vm.exportMessage().startsWith(QStringLiteral("Export failed: "))) << qPrintable(vm.exportMessage());
    }
}

// Walks through three runs on one store and one context. The first leaves before finishing, the
// second must reuse its goal and then finish, and the third starts with a stored goal id that
// leads nowhere.
TEST_F(SettingsViewModelTest, OnboardingCreatesTheFirstGoalOnceAcrossRuns)
{
    AppViewModel app(defaults);
    ASSERT_TRUE(app.showOnboarding());
    {
        OnboardingViewModel flow(&context(), defaults, &app);
        EXPECT_EQ(flow.selectedColor(), QStringLiteral("#4F46E5"));
        flow.goToStep(1);
        EXPECT_FALSE(flow.canContinue());
        // One blank is enough for a name to continue, unlike the goal title further down, where
        // blanks are refused.
        flow.setName(QStringLiteral(" "));
        EXPECT_TRUE(flow.canContinue());
        EXPECT_EQ(flow.allSetTitle(), QStringLiteral("You're all set,  !"));
        flow.goToStep(2);
        flow.createGoalAndContinue(); // no title yet
        EXPECT_EQ(flow.step(), 2);
        flow.setGoalTitle(QStringLiteral(" \t "));
        EXPECT_FALSE(flow.canCreateGoal());
        flow.createGoalAndContinue(); // blanks name no goal
        EXPECT_EQ(flow.step(), 2);
        EXPECT_EQ(context().count<Goal>(), 0);
        flow.setGoalTitle(QStringLiteral("Run"));
        flow.createGoalAndContinue();
        // The first press moved from step 2 to 3 and stored the goal; this one must neither add
        // another nor go past step 3.
        flow.createGoalAndContinue(); // a second press on the way out
        EXPECT_EQ(flow.step(), 3);
        EXPECT_EQ(context().count<Goal>(), 1);
        // Quit on the last page.
    }
    EXPECT_FALSE(defaults.boolValue(QStringLiteral("onboardingComplete")));
    {
        OnboardingViewModel again(&context(), defaults, &app);
        // The position and the typed name do not carry over to a new run; only the goal does,
        // through the id kept under firstGoalKey.
        EXPECT_EQ(again.step(), 0);
        EXPECT_TRUE(again.name().isEmpty());
        again.goToStep(2);
        again.setGoalTitle(QStringLiteral("Swim"));
        again.setSelectedColor(QStringLiteral("#059669"));
        again.createGoalAndContinue();
        // Still one: "Run" from the first run was found by its id and rewritten as "Swim" with the
        // new colour. The assertion also guards constFirst() below.
        ASSERT_EQ(context().count<Goal>(), 1);
        const Goal *goal = context().fetch<Goal>().constFirst();
        EXPECT_EQ(goal->title(), QStringLiteral("Swim"));
        EXPECT_EQ(goal->colorHex(), QStringLiteral("#059669"));
        again.finishOnboarding();
    }
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("onboardingComplete")));
    EXPECT_FALSE(app.showOnboarding());
    // Finishing forgets the id, so a later run cannot rewrite a goal the user has been working
    // with since.
    EXPECT_FALSE(defaults.contains(OnboardingViewModel::firstGoalKey));

    // A goal deleted since (a reset) is created anew by the next run.
    defaults.setValue(OnboardingViewModel::firstGoalKey, QStringLiteral("not-a-uuid"));
    // The stored text is no valid id, so no goal can be found by it and a new one is made: "Swim"
    // plus "Write" gives two.
    OnboardingViewModel third(&context(), defaults, &app);
    third.goToStep(2);
    third.setGoalTitle(QStringLiteral("Write"));
    third.createGoalAndContinue();
    EXPECT_EQ(context().count<Goal>(), 2);
}

TEST_F(SettingsViewModelTest, TheOnboardingNameBecomesTheProfileNameWhenThereIsNone)
{
    struct Case
    {
        const char *what;
        // No value means the key was never written, which is a different start from an empty
        // string.
        std::optional<QString> stored;
        QString typed;
        // No value means the flow must leave the stored name as it was.
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"no name yet", std::nullopt, QStringLiteral("Ana "), QStringLiteral("Ana")},
        {"an empty name", QString(), QStringLiteral("Ana"), QStringLiteral("Ana")},
        {"a name of the user's own", QStringLiteral("Bo"), QStringLiteral("Ana"), QStringLiteral("Bo")},
        {"only blanks typed", std::nullopt, QStringLiteral("  "), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new store per case, so that neither the name nor the completed flag leaks into the
        // next one. The context is shared, but nothing here counts goals.
        MemoryUserDefaults fresh;
        if (c.stored)
            fresh.setValue(QStringLiteral("userName"), *c.stored);
        AppViewModel app(fresh);
        OnboardingViewModel flow(&context(), fresh, &app);
        flow.goToStep(1);
        flow.setName(c.typed);
        flow.goToStep(2);
        flow.setGoalTitle(QStringLiteral("Run"));
        flow.createGoalAndContinue();
        flow.finishOnboarding();
        const std::optional<QString> stored = fresh.stringValue(QStringLiteral("userName"));
        // The marker keeps a missing key apart from an empty string. For "only blanks typed" both
        // sides come out as "<unset>", so writing an empty name would fail the test.
        EXPECT_EQ(stored.value_or(QStringLiteral("<unset>")),
                  c.expected.value_or(c.stored ? *c.stored : QStringLiteral("<unset>")));
        SettingsViewModel settings(&context(), fresh);
        // The names here are plain ASCII with a capital first letter, so left(1) equals the
        // initial: "Ana" gives "A". With no name the fallback "G" shows.
        EXPECT_EQ(settings.avatarInitial(), c.expected ? c.expected->left(1) : QStringLiteral("G"));
    }
}

// Whoever is at the keyboard turns the finance lock off only by proving to
// be the owner; every other answer leaves it on and says why.
TEST_F(SettingsViewModelTest, FinanceLockComesOffOnlyForTheOwner)
{
    // One way of not proving ownership: whether anyone can be asked, what is done to the prompt,
    // and the message expected afterwards.
    struct Refusal
    {
        const char *what;
        bool available;
        std::function<void(FinanceAuthViewModel &)> answer;
        QString message;
    };
    const QList<Refusal> refusals{
        {"wrong password", true, [](FinanceAuthViewModel &p) { p.submitPassword(QStringLiteral("guess")); },
         QStringLiteral("Authentication failure")},
        {"cancelled", true, [](FinanceAuthViewModel &p) { p.cancelPrompt(); },
         QStringLiteral("Authentication was cancelled.")},
        {"nobody to ask", false, [](FinanceAuthViewModel &) {}, QStringLiteral("Authentication not available.")},
    };
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Declared before the view model that is given it, so it is destroyed after it.
        FakeOwnerAuthenticator owner;
        owner.available = refusal.available;
        defaults.setValue(QStringLiteral("financeAuthEnabled"), true);
        SettingsViewModel vm(&context(), defaults, owner);
        QSignalSpy switchShown(&vm, &SettingsViewModel::financeAuthEnabledChanged);

        vm.requestFinanceAuthEnabled(false);
        // The switch snaps back to on while the owner is asked.
        EXPECT_EQ(switchShown.size(), 1);
        EXPECT_TRUE(vm.financeAuthEnabled());
        // Without an authenticator no prompt opens at all, which is why that case has an empty
        // answer.
        EXPECT_EQ(vm.lockAuth()->promptOpen(), refusal.available);
        EXPECT_EQ(vm.lockAuth()->reason(), QStringLiteral("Authenticate to access your financial data"));

        refusal.answer(*vm.lockAuth());
        // A password is checked later while a cancel closes the prompt directly; waiting for both
        // conditions covers each case.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !vm.lockAuth()->promptOpen() && !vm.lockAuth()->checking(); }));
        // Lets anything still queued run, so that a late switch-off would be caught by the checks
        // below.
        QCoreApplication::processEvents();
        EXPECT_TRUE(vm.financeAuthEnabled());
        EXPECT_TRUE(defaults.boolValue(QStringLiteral("financeAuthEnabled")));
        EXPECT_EQ(vm.lockAuth()->errorMessage(), refusal.message);
    }
}

TEST_F(SettingsViewModelTest, FinanceLockOffAfterTheOwnerAuthenticatesOnWithoutAsking)
{
    FakeOwnerAuthenticator owner;
    SettingsViewModel vm(&context(), defaults, owner);
    EXPECT_FALSE(vm.financeAuthEnabled());

    // Turning the lock on takes effect in the store at once and opens no prompt; only removal
    // asks.
    vm.requestFinanceAuthEnabled(true);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("financeAuthEnabled")));
    EXPECT_FALSE(vm.lockAuth()->promptOpen());

    // A failed attempt first: its message goes once the owner gets through.
    vm.requestFinanceAuthEnabled(false);
    // Leaves an error message behind, for the check after the successful attempt that it has been
    // cleared.
    vm.lockAuth()->cancelPrompt();
    EXPECT_TRUE(vm.lockAuth()->hasError());
    vm.requestFinanceAuthEnabled(false);
    ASSERT_TRUE(vm.lockAuth()->promptOpen());
    // Created after the request, because a request signals by itself when the switch snaps back
    // and would end the wait below too early.
    QSignalSpy switchShown(&vm, &SettingsViewModel::financeAuthEnabledChanged);
    vm.lockAuth()->submitPassword(QStringLiteral("owner"));
    // The check answers later, never inside the call.
    EXPECT_TRUE(vm.financeAuthEnabled());
    ASSERT_TRUE(switchShown.wait(kPatientMs));
    EXPECT_FALSE(vm.financeAuthEnabled());
    EXPECT_FALSE(defaults.boolValue(QStringLiteral("financeAuthEnabled")));
    EXPECT_FALSE(vm.lockAuth()->hasError());
    // The cancelled prompt never reached the authenticator, so only the submitted password counts.
    EXPECT_EQ(owner.attempts, 1);

    // Each removal asks again: an earlier success is no licence.
    vm.requestFinanceAuthEnabled(true);
    vm.requestFinanceAuthEnabled(false);
    EXPECT_TRUE(vm.financeAuthEnabled());
    EXPECT_TRUE(vm.lockAuth()->promptOpen());
}

TEST_F(SettingsViewModelTest, AnswerForALeftPageChangesNothing)
{
    FakeOwnerAuthenticator owner;
    defaults.setValue(QStringLiteral("financeAuthEnabled"), true);
    // Held by pointer so that the page can be destroyed while its check is still running.
    auto vm = std::make_unique<SettingsViewModel>(&context(), defaults, owner);
    vm->requestFinanceAuthEnabled(false);
    vm->lockAuth()->submitPassword(QStringLiteral("owner"));
    // The right password has been submitted but not answered, so the answer finds its view model
    // gone.
    vm.reset();
    // The answer is queued; what is queued after it runs after it.
    bool answered = false;
    // Works as a marker in the event queue: posted events for the same thread run in order, so
    // once this one has run, an answer queued earlier has been handled.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&answered] { answered = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
    // Shows that the check did run, so the lock stayed on because the page was gone and not
    // because nobody was asked.
    EXPECT_EQ(owner.attempts, 1);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("financeAuthEnabled")));
}
