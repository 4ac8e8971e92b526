// Drives the finance section as a person would: real mouse clicks and key
// presses on the drawn window, under a virtual X server.

#include "tests/GuiTestSupport.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "model/BankAccount.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/auth/OwnerAuthenticator.h"
#include "platform/store/ObjectContext.h"
#include "theme/ThemeManager.h"

#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FinanceSectionTest : public ::testing::Test
{
protected:
    void start(bool lockEnabled)
    {
        // Tuesday 10 March 2026.
        m_clock = std::make_unique<ScopedClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        auto defaults = std::make_unique<MemoryUserDefaults>();
        defaults->setValue(QStringLiteral("onboardingComplete"), true);
        defaults->setValue(QStringLiteral("lastCheckInDate"), Clock::now());
        defaults->setValue(QStringLiteral("financeOnboardingComplete"), true);
        defaults->setValue(QStringLiteral("financeAuthEnabled"), lockEnabled);
        m_defaults = defaults.get();
        UserDefaults::setStandard(std::move(defaults));
        auto owner = std::make_unique<FakeOwnerAuthenticator>();
        m_owner = owner.get();
        OwnerAuthenticator::setShared(std::move(owner));
        ThemeManager::setShared(nullptr);
        PersistenceController::setShared(PersistenceController::inMemory());
        m_checking = store().insert<BankAccount>();
        m_checking->setId(QUuid::createUuid());
        m_checking->setName(QStringLiteral("Checking"));
        m_checking->setBalance(1000);
        m_checking->setCreatedAt(Clock::now().addDays(-30));
        store().save();
        m_recorder = std::make_unique<AnalyticsRecorder>();
        m_viewModel = std::make_unique<AppViewModel>(*m_defaults);
        AppViewModel::setInstance(m_viewModel.get());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = loadMainWindow(*m_engine);
        ASSERT_TRUE(m_window);
        m_viewModel->selectDestination(AppDestination::Expenses);
    }

    void TearDown() override
    {
        m_engine.reset();
        AppViewModel::setInstance(nullptr);
        m_viewModel.reset();
        m_recorder.reset();
        OwnerAuthenticator::setShared(nullptr);
        PersistenceController::setShared(nullptr);
    }

    // Anything of that name below the window, shown or not.
    bool exists(const QString &name) const
    {
        QList<QQuickItem *> pending{m_window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            if (item->objectName() == name)
                return true;
            pending.append(item->childItems());
        }
        return false;
    }

    QQuickItem *waitFor(const QString &name)
    {
        QDeadlineTimer deadline(4000);
        while (!deadline.hasExpired()) {
            QQuickItem *item = findVisible(m_window->contentItem(), name);
            if (item && item->width() > 0 && item->opacity() > 0)
                return item;
            QTest::qWait(20);
        }
        ADD_FAILURE() << "no visible item " << name.toStdString();
        return nullptr;
    }

    template<class F>
    static bool waitUntil(F &&condition, int ms = 4000)
    {
        QDeadlineTimer deadline(ms);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void click(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        scrollIntoView(item);
        QTest::qWait(30);
        QTest::mouseMove(m_window, centreOf(item));
        QTest::qWait(30);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(item));
        QTest::qWait(200);
    }

    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
        QTest::qWait(30);
    }

    void replaceText(QQuickItem *field, const QString &text)
    {
        click(field);
        QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_window, Qt::Key_Backspace);
        type(text);
    }

    [[nodiscard]] static ObjectContext &store() { return *PersistenceController::shared().viewContext(); }

    std::unique_ptr<ScopedClock> m_clock;
    std::unique_ptr<AnalyticsRecorder> m_recorder;
    MemoryUserDefaults *m_defaults = nullptr;
    FakeOwnerAuthenticator *m_owner = nullptr;
    BankAccount *m_checking = nullptr;
    std::unique_ptr<AppViewModel> m_viewModel;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

} // namespace

TEST_F(FinanceSectionTest, LockedSectionBuildsNoPageUntilTheOwnerAuthenticates)
{
    start(true);
    ASSERT_TRUE(waitFor(QStringLiteral("financeLockScreen")));
    QQuickItem *field = waitFor(QStringLiteral("authPasswordField"));
    ASSERT_TRUE(field);
    EXPECT_FALSE(exists(QStringLiteral("financePage")));
    EXPECT_FALSE(exists(QStringLiteral("financeTab0")));

    // A wrong password: the prompt closes and the lock says why.
    type(QStringLiteral("guess"));
    QTest::keyClick(m_window, Qt::Key_Return);
    QQuickItem *message = waitFor(QStringLiteral("lockErrorMessage"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(), QStringLiteral("Authentication failure"));
    EXPECT_FALSE(exists(QStringLiteral("financePage")));
    EXPECT_TRUE(waitUntil([&] { return !exists(QStringLiteral("authPasswordField")); }));

    // Escape is a cancelled prompt.
    click(waitFor(QStringLiteral("authenticateButton")));
    ASSERT_TRUE(waitFor(QStringLiteral("authPasswordField")));
    QTest::keyClick(m_window, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem *m = findVisible(m_window->contentItem(), QStringLiteral("lockErrorMessage"));
        return m && m->property("text").toString() == QStringLiteral("Authentication was cancelled.");
    }));
    EXPECT_FALSE(exists(QStringLiteral("financePage")));
    EXPECT_TRUE(waitUntil([&] { return !exists(QStringLiteral("authPasswordField")); }));

    click(waitFor(QStringLiteral("authenticateButton")));
    ASSERT_TRUE(waitFor(QStringLiteral("authPasswordField")));
    type(QStringLiteral("owner"));
    click(waitFor(QStringLiteral("authSubmitButton")));
    EXPECT_TRUE(waitUntil([&] { return exists(QStringLiteral("financePage")); }));
    EXPECT_TRUE(waitUntil([&] { return !findVisible(m_window->contentItem(), QStringLiteral("financeLockScreen")); }));
    EXPECT_EQ(m_owner->attempts, 2);
    EXPECT_TRUE(m_owner->lastPassword == QStringLiteral("owner"));
}

TEST_F(FinanceSectionTest, AllocationsKeepTheAccountBalanceInStep)
{
    start(false);
    click(waitFor(QStringLiteral("financeTab1")));
    ASSERT_TRUE(waitFor(QStringLiteral("cashFlowList")));

    // A month without income asks for one; the first account is chosen.
    replaceText(waitFor(QStringLiteral("incomeAmountField")), QStringLiteral("2500"));
    click(waitFor(QStringLiteral("setIncomeButton")));
    EXPECT_TRUE(waitUntil([&] { return m_checking->balance() == 3500; }));
    QQuickItem *total = waitFor(QStringLiteral("monthlyIncomeTotal"));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->property("text").toString(), QStringLiteral("₹2,500.00"));
    EXPECT_EQ(m_recorder->events(QStringLiteral("income_added")).size(), 1);

    // A second income through the add button.
    click(waitFor(QStringLiteral("addIncomeButton")));
    replaceText(waitFor(QStringLiteral("incomeAmountField")), QStringLiteral("120.5"));
    click(waitFor(QStringLiteral("setIncomeButton")));
    EXPECT_TRUE(waitUntil([&] { return m_checking->balance() == 3620.5; }));

    // Deleting it takes the money back out.
    click(waitFor(QStringLiteral("deleteIncomeButton")));
    EXPECT_TRUE(waitUntil([&] { return m_checking->balance() == 1120.5; }));
    EXPECT_EQ(store().count<Income>(), 1);

    // A fixed allocation through the expense sheet, paid from the account.
    click(waitFor(QStringLiteral("allocateButton")));
    click(waitFor(QStringLiteral("titleField")));
    type(QStringLiteral("Rent"));
    replaceText(waitFor(QStringLiteral("amountField")), QStringLiteral("100"));
    click(waitFor(QStringLiteral("primaryButton")));
    EXPECT_TRUE(waitUntil([&] { return m_checking->balance() == 1020.5; }));
    EXPECT_TRUE(waitUntil([&] { return !exists(QStringLiteral("addExpenseSheet")); }));

    // A dynamic expense, then its amount edited.
    click(waitFor(QStringLiteral("addDynamicButton")));
    click(waitFor(QStringLiteral("titleField")));
    type(QStringLiteral("Lunch"));
    replaceText(waitFor(QStringLiteral("amountField")), QStringLiteral("20.25"));
    click(waitFor(QStringLiteral("primaryButton")));
    EXPECT_TRUE(waitUntil([&] { return m_checking->balance() == 1000.25; }));
    EXPECT_TRUE(waitUntil([&] { return !exists(QStringLiteral("addExpenseSheet")); }));
    click(waitFor(QStringLiteral("editDynamicButton")));
    replaceText(waitFor(QStringLiteral("amountField")), QStringLiteral("30"));
    click(waitFor(QStringLiteral("primaryButton")));
    EXPECT_TRUE(waitUntil([&] { return m_checking->balance() == 990.5; }));
    EXPECT_TRUE(waitUntil([&] { return !exists(QStringLiteral("addExpenseSheet")); }));

    // Deleting both gives their money back.
    click(waitFor(QStringLiteral("deleteAllocationButton")));
    click(waitFor(QStringLiteral("deleteDynamicButton")));
    EXPECT_TRUE(waitUntil([&] { return m_checking->balance() == 1120.5; }));
    EXPECT_EQ(store().count<Expense>(), 0);
    EXPECT_EQ(m_recorder->events(QStringLiteral("expense_added")).size(), 2);
}
