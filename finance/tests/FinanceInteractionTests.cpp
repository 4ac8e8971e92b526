// Drives the finance section as a person would: real mouse clicks and key
// presses on the drawn window, under a virtual X server.

#include "tests/AppWindowTest.h"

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
#include <QDate>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class FinanceSectionTest : public AppWindowTest
{
protected:
    // With the store filled by `fill` before the window opens.
    void start(bool lockEnabled, bool withAccount = true, const std::function<void()> &fill = {})
    {
        auto owner = std::make_unique<FakeOwnerAuthenticator>();
        m_owner = owner.get();
        OwnerAuthenticator::setShared(std::move(owner));
        AppStartOptions options;
        options.settings = {{QStringLiteral("financeOnboardingComplete"), true},
                            {QStringLiteral("financeAuthEnabled"), lockEnabled}};
        prepareApp(options);
        if (withAccount) {
            m_checking = store().insert<BankAccount>();
            m_checking->setId(QUuid::createUuid());
            m_checking->setName(QStringLiteral("Checking"));
            m_checking->setBalance(1000);
            m_checking->setCreatedAt(Clock::now().addDays(-30));
        }
        if (fill)
            fill();
        store().save();
        openWindow();
        ASSERT_TRUE(m_window);
        m_viewModel->selectDestination(AppDestination::Expenses);
    }

    void TearDown() override
    {
        AppWindowTest::TearDown();
        OwnerAuthenticator::setShared(nullptr);
    }

    void replaceText(QQuickItem *field, const QString &text)
    {
        click(field);
        QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_window, Qt::Key_Backspace);
        type(text);
    }

    // Every shown item of that name, top to bottom.
    [[nodiscard]] QList<QQuickItem *> findAllVisible(const QString &name) const
    {
        QList<QQuickItem *> found;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (item->objectName() == name)
                found.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(m_window->contentItem());
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return found;
    }

    FakeOwnerAuthenticator *m_owner = nullptr;
    BankAccount *m_checking = nullptr;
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
    QQuickItem *ownerField = waitFor(QStringLiteral("authPasswordField"));
    ASSERT_TRUE(ownerField);
    type(QStringLiteral("owner"));
    // The field's own characters, held here so they can be read back once
    // the check has answered.
    const QString held = ownerField->property("text").toString();
    ASSERT_EQ(held, QStringLiteral("owner"));
    click(waitFor(QStringLiteral("authSubmitButton")));
    EXPECT_TRUE(waitUntil([&] { return exists(QStringLiteral("financePage")); }));
    EXPECT_EQ(held.size(), 5);
    EXPECT_TRUE(std::all_of(held.cbegin(), held.cend(), [](QChar c) { return c.isNull(); }))
        << "the password the field held is still readable: " << held.toStdString();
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

// With no bank account the income entry's picker offers and shows "None",
// and an income set through it credits no account.
TEST_F(FinanceSectionTest, IncomeWithoutABankAccountChoosesNone)
{
    start(false, false);
    click(waitFor(QStringLiteral("financeTab1")));
    QQuickItem *picker = waitFor(QStringLiteral("incomeAccountPickerCombo"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("None"));
    EXPECT_EQ(picker->property("currentIndex").toInt(), 0);
    EXPECT_EQ(picker->property("count").toInt(), 1);

    // Opening it lists "None" alone; choosing it keeps it.
    click(picker);
    EXPECT_TRUE(waitUntil([&] { return picker->property("popup").value<QObject *>()->property("visible").toBool(); }));
    QTest::keyClick(m_window, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !picker->property("popup").value<QObject *>()->property("visible").toBool(); }));
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("None"));

    replaceText(waitFor(QStringLiteral("incomeAmountField")), QStringLiteral("750"));
    click(waitFor(QStringLiteral("setIncomeButton")));
    EXPECT_TRUE(waitUntil([&] { return store().count<Income>() == 1; }));
    const QList<Income *> incomes = store().fetch<Income>();
    ASSERT_EQ(incomes.size(), 1);
    EXPECT_EQ(incomes.front()->amount(), 750);
    EXPECT_FALSE(incomes.front()->bankAccountID().has_value());
}

// An allocation's divider lies directly under its row, and the next row
// starts 16 below that divider; the last allocation has none.
TEST_F(FinanceSectionTest, EachAllocationIsItsRowWithItsDividerDirectlyBelow)
{
    start(false, true, [&] {
        const QDate today = Clock::now().toLocalTime().date();
        const QDateTime month = QDate(today.year(), today.month(), 1).startOfDay();
        auto *income = store().insert<Income>();
        income->setId(QUuid::createUuid());
        income->setTitle(QStringLiteral("Salary"));
        income->setAmount(5000);
        income->setDate(month);
        for (const auto &[title, amount] : {std::pair{"Rent", 1500.0}, std::pair{"Power", 90.0}}) {
            auto *e = store().insert<Expense>();
            e->setId(QUuid::createUuid());
            e->setTitle(QString::fromLatin1(title));
            e->setAmount(amount);
            e->setDate(month);
            e->setExpenseType(QStringLiteral("fixed"));
            e->setBilledMonth(month);
        }
    });
    click(waitFor(QStringLiteral("financeTab1")));
    ASSERT_TRUE(waitUntil([&] { return findAllVisible(QStringLiteral("allocationRow")).size() == 2; }));
    const QList<QQuickItem *> rows = findAllVisible(QStringLiteral("allocationRow"));
    QQuickItem *divider = findVisible(rows[0], QStringLiteral("allocationDivider"));
    ASSERT_TRUE(divider);
    EXPECT_FALSE(findVisible(rows[1], QStringLiteral("allocationDivider")));
    QQuickItem *amount = findVisible(rows[0], QStringLiteral("allocationAmount"));
    ASSERT_TRUE(amount);
    QQuickItem *line = amount->parentItem(); // the row: 4 below its content, then the divider
    const qreal lineBottom = line->mapToScene(QPointF(0, line->height() + 4)).y();
    const qreal dividerTop = divider->mapToScene(QPointF()).y();
    EXPECT_NEAR(dividerTop, lineBottom, 0.5);
    EXPECT_NEAR(rows[1]->mapToScene(QPointF()).y(), dividerTop + divider->height() + 16, 0.5);
}

// The tab bar at the window's two extremes: in the smallest window every
// title shows whole (a long one takes room from the short ones); in the
// largest the tabs share the bar equally. Clicking a tab moves the raised
// surface under it.
TEST_F(FinanceSectionTest, TabTitlesShowWholeAtTheSmallestWindowAndTabsShareTheLargest)
{
    start(false);
    ASSERT_TRUE(waitFor(QStringLiteral("financeTab4")));
    for (const QSize size : {QSize(960, 600), QSize(1920, 1200)}) {
        SCOPED_TRACE(size.width());
        m_window->resize(size);
        ASSERT_TRUE(waitForFrame(m_window));
        settleAnimations(300);
        ASSERT_TRUE(waitForFrame(m_window));
        QList<QQuickItem *> tabs;
        for (int i = 0; i < 5; ++i)
            tabs.append(waitFor(QStringLiteral("financeTab%1").arg(i)));
        ASSERT_FALSE(tabs.contains(nullptr));
        QQuickItem *bar = tabs.first()->parentItem()->parentItem();
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        for (QQuickItem *tab : tabs) {
            QQuickItem *title = findVisible(tab, QStringLiteral("financeTabTitle"));
            ASSERT_TRUE(title);
            EXPECT_FALSE(title->property("truncated").toBool())
                << title->property("text").toString().toStdString() << " is elided";
            const QRectF r = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
            EXPECT_LE(r.right(), barRect.right() + 0.5);
        }
        if (size.width() == 1920) {
            for (QQuickItem *tab : tabs)
                EXPECT_NEAR(tab->width(), tabs.first()->width(), 0.5);
        }
    }
    // The raised surface follows the (now unequal) tabs at the smallest size.
    m_window->resize(960, 600);
    ASSERT_TRUE(waitForFrame(m_window));
    settleAnimations(300);
    ASSERT_TRUE(waitForFrame(m_window));
    QQuickItem *tab = waitFor(QStringLiteral("financeTab1"));
    click(tab);
    EXPECT_TRUE(waitUntil([&] {
        for (QQuickItem *sibling : tab->parentItem()->parentItem()->childItems()) {
            if (sibling->inherits("QQuickRectangle") && qAbs(sibling->width() - tab->width()) < 0.5
                && qAbs(sibling->x() - tab->mapToItem(tab->parentItem()->parentItem(), QPointF()).x()) < 0.5)
                return true;
        }
        return false;
    }));
}
