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

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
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

    Income *insertIncome(const QString &title, double amount, const QDateTime &date)
    {
        auto *income = store().insert<Income>();
        income->setId(QUuid::createUuid());
        income->setTitle(title);
        income->setAmount(amount);
        income->setDate(date);
        return income;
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

// A title pasted with line breaks into the expense sheet (Ctrl+V from the
// clipboard) is stored as one line, each break a space.
TEST_F(FinanceSectionTest, APastedExpenseTitleIsStoredAsOneLine)
{
    start(false, true, [&] {
        const QDate today = Clock::now().toLocalTime().date();
        insertIncome(QStringLiteral("Salary"), 5000, QDate(today.year(), today.month(), 1).startOfDay());
    });
    click(waitFor(QStringLiteral("financeTab1")));
    click(waitFor(QStringLiteral("allocateButton")));
    click(waitFor(QStringLiteral("titleField")));
    QGuiApplication::clipboard()->setText(QStringLiteral("Rent\nfor\r\nMarch\r# Forged"));
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->text().startsWith(QLatin1String("Rent")); }));
    QTest::keyClick(m_window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return find(QStringLiteral("titleField"))->property("text").toString().startsWith(QLatin1String("Rent")); }));
    replaceText(waitFor(QStringLiteral("amountField")), QStringLiteral("100"));
    click(waitFor(QStringLiteral("primaryButton")));
    ASSERT_TRUE(waitUntil([&] { return store().count<Expense>() == 1; }));
    EXPECT_EQ(store().fetch<Expense>().constFirst()->title(), std::optional<QString>(QStringLiteral("Rent for March # Forged")));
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
        insertIncome(QStringLiteral("Salary"), 5000, month);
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

// The largest balance the amount readers take, beside a long name, in the
// smallest window: the figure takes at most half the row, and the row's
// edit and delete buttons stay after it, inside the window.
TEST_F(FinanceSectionTest, AHugeBalanceKeepsTheRowsButtonsInTheWindow)
{
    start(false, true, [&] {
        m_checking->setName(QStringLiteral("Everyday checking account with a very long name indeed"));
        m_checking->setBalance(999'999'999'999.0);
    });
    m_window->resize(960, 600);
    click(waitFor(QStringLiteral("financeTab0")));
    QQuickItem *edit = waitFor(QStringLiteral("editBankAccountButton"));
    ASSERT_TRUE(edit);
    scrollIntoView(edit);
    QQuickItem *row = edit->parentItem();
    QQuickItem *balance = findVisible(row, QStringLiteral("bankAccountBalance"));
    QQuickItem *remove = findVisible(row, QStringLiteral("deleteBankAccountButton"));
    ASSERT_TRUE(balance && remove);
    EXPECT_LE(balance->width(), row->width() / 2 + 0.5);
    for (QQuickItem *button : {edit, remove}) {
        const QRectF inWindow = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        EXPECT_GE(inWindow.left(), balance->mapToScene(QPointF(balance->width(), 0)).x() - 0.5)
            << button->objectName().toStdString();
        EXPECT_LE(inWindow.right(), m_window->width()) << button->objectName().toStdString();
    }
}

// A row's name and balance share what its buttons leave, whatever their
// lengths: a balance that fits in half the row shows whole, the name stops
// 5 before it and shows whole when it fits, the buttons follow the balance
// inside the row, and every part stands in the row's middle.
TEST_F(FinanceSectionTest, ARowsNameAndBalanceShareItsWidth)
{
    const QString longName = QStringLiteral("Everyday checking account with a very long name that goes on and on");
    struct Case {
        QString name;
        double balance;
    };
    for (const Case &c : {Case{QStringLiteral("Checking"), 3841}, Case{longName, 3841},
                          Case{QStringLiteral("Checking"), 999'999'999'999.0}, Case{longName, 999'999'999'999.0}}) {
        SCOPED_TRACE(c.name.toStdString() + " " + std::to_string(c.balance));
        TearDown();
        start(false, true, [&] {
            m_checking->setName(c.name);
            m_checking->setBalance(c.balance);
        });
        m_window->resize(960, 600);
        click(waitFor(QStringLiteral("financeTab0")));
        QQuickItem *edit = waitFor(QStringLiteral("editBankAccountButton"));
        ASSERT_TRUE(edit);
        QQuickItem *row = edit->parentItem();
        QQuickItem *balance = findVisible(row, QStringLiteral("bankAccountBalance"));
        QQuickItem *remove = findVisible(row, QStringLiteral("deleteBankAccountButton"));
        QQuickItem *name = nullptr;
        for (QQuickItem *child : row->childItems())
            if (child->property("text").toString() == c.name)
                name = child;
        ASSERT_TRUE(balance && remove && name);

        const qreal balanceWidth = balance->property("implicitWidth").toReal();
        EXPECT_LE(balance->width(), row->width() / 2 + 0.5);
        if (balanceWidth <= row->width() / 2) {
            EXPECT_GE(balance->width(), balanceWidth) << "a balance that fits was cut short";
        }
        EXPECT_NEAR(name->x() + name->width(), balance->x() - 5, 0.5);
        EXPECT_EQ(name->property("truncated").toBool(), name->property("implicitWidth").toReal() > name->width());
        if (c.name != longName) {
            EXPECT_FALSE(name->property("truncated").toBool());
        }
        EXPECT_GE(edit->x(), balance->x() + balance->width() + 11 - 0.5);
        EXPECT_GE(remove->x(), edit->x() + edit->width() + 9 - 0.5);
        EXPECT_LE(remove->x() + remove->width(), row->width() + 0.5);
        for (QQuickItem *part : {name, balance, edit, remove})
            EXPECT_NEAR(part->y() + part->height() / 2, row->height() / 2, 0.5) << part->objectName().toStdString();
    }
}

// A row's edit and delete buttons show the keyboard ring of the rows' small
// corner, just outside the button, when Tab brings the focus and only while
// the keyboard holds it. The pointer's focus shows no ring.
TEST_F(FinanceSectionTest, ARowButtonShowsItsSmallRingOnKeyboardFocus)
{
    start(false);
    click(waitFor(QStringLiteral("financeTab0")));
    QQuickItem *edit = waitFor(QStringLiteral("editBankAccountButton"));
    QQuickItem *remove = waitFor(QStringLiteral("deleteBankAccountButton"));
    ASSERT_TRUE(edit && remove);
    EXPECT_FALSE(shownFocusRing(edit));
    EXPECT_FALSE(shownFocusRing(remove));

    // Pressed and let go off the button: the pointer takes the focus there
    // and nothing opens.
    const QPoint inside = edit->mapToScene(QPointF(edit->width() / 2, edit->height() / 2)).toPoint();
    QTest::mousePress(m_window, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, inside + QPoint(0, 200));
    ASSERT_TRUE(waitForFrame(m_window));
    ASSERT_TRUE(edit->hasActiveFocus());
    EXPECT_FALSE(shownFocusRing(edit)) << "the pointer's focus showed a ring";

    const auto expectRing = [&](QQuickItem *button) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_TRUE(button->hasActiveFocus());
        ASSERT_TRUE(waitUntil([&] { return shownFocusRing(button) != nullptr; }));
        QQuickItem *ring = shownFocusRing(button);
        EXPECT_EQ(ring->property("radius").toReal(), 6);
        EXPECT_EQ(QRectF(ring->position(), ring->size()), QRectF(-4, -4, button->width() + 8, button->height() + 8));
    };
    QTest::keyClick(m_window, Qt::Key_Tab);
    expectRing(remove);
    QTest::keyClick(m_window, Qt::Key_Backtab, Qt::ShiftModifier);
    expectRing(edit);
    EXPECT_TRUE(waitUntil([&] { return shownFocusRing(remove) == nullptr; }));
}

// The month's figures are on the overview as it appears (the page takes
// them once it is complete), and they follow a quick entry.
TEST_F(FinanceSectionTest, TheOverviewShowsTheMonthsFiguresAsItAppearsAndAfterAnEntry)
{
    start(false, true, [&] {
        insertIncome(QStringLiteral("Salary"), 3000, Clock::now());
        auto *spent = store().insert<Expense>();
        spent->setId(QUuid::createUuid());
        spent->setTitle(QStringLiteral("Groceries"));
        spent->setAmount(1250);
        spent->setDate(Clock::now());
        spent->setExpenseType(QStringLiteral("dynamic"));
    });
    click(waitFor(QStringLiteral("financeTab0")));
    QQuickItem *card = waitFor(QStringLiteral("thisMonthCard"));
    ASSERT_TRUE(card);
    QQuickItem *pageLoader = waitFor(QStringLiteral("financePage"));
    ASSERT_TRUE(pageLoader);
    auto *page = pageLoader->property("item").value<QObject *>();
    ASSERT_TRUE(page);
    auto *vm = page->property("viewModel").value<QObject *>();
    ASSERT_TRUE(vm);
    EXPECT_EQ(vm->property("thisMonthNet").toDouble(), 1750);
    QQuickItem *figure = findVisible(card, QStringLiteral("summaryFigure"));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->property("text").toString(), vm->property("thisMonthNetText").toString());
    EXPECT_TRUE(figure->property("text").toString().contains(QStringLiteral("750")));

    click(waitFor(QStringLiteral("quickAddIncome")));
    ASSERT_TRUE(waitFor(QStringLiteral("addIncomeSheet")));
    replaceText(waitFor(QStringLiteral("titleField")), QStringLiteral("Bonus"));
    replaceText(waitFor(QStringLiteral("amountField")), QStringLiteral("250"));
    click(waitFor(QStringLiteral("primaryButton")));
    EXPECT_TRUE(waitUntil([&] { return vm->property("thisMonthNet").toDouble() == 2000; }));
    EXPECT_EQ(figure->property("text").toString(), vm->property("thisMonthNetText").toString());
}

// More accounts than the smallest window shows: the list has its full
// height from the first frame, every row is made, and the last one works.
TEST_F(FinanceSectionTest, ALongAccountListKeepsItsRoomAndEveryRowWorks)
{
    start(false, true, [&] {
        for (int i = 1; i <= 24; ++i) {
            auto *a = store().insert<BankAccount>();
            a->setId(QUuid::createUuid());
            a->setName(QStringLiteral("Account %1").arg(i));
            a->setBalance(i * 10);
            a->setCreatedAt(Clock::now().addDays(-29 + i / 24.0));
        }
    });
    m_window->resize(960, 600);
    click(waitFor(QStringLiteral("financeTab0")));
    QQuickItem *total = waitFor(QStringLiteral("liquidCashTotal"));
    ASSERT_TRUE(total);
    QQuickItem *section = total->parentItem()->parentItem()->parentItem();
    ASSERT_TRUE(section);
    // The header, its divider, 24 rows with a divider each and the last without.
    EXPECT_EQ(section->height(), 57 + 25 * 41 - 1);
    EXPECT_TRUE(waitUntil([&] { return findAllVisible(QStringLiteral("editBankAccountButton")).size() == 25; }));
    EXPECT_EQ(section->height(), 57 + 25 * 41 - 1);
    QQuickItem *last = findAllVisible(QStringLiteral("editBankAccountButton")).constLast();
    scrollIntoView(last);
    click(last);
    QQuickItem *name = waitFor(QStringLiteral("nameField"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Account 24"));
}

// The overview's first frame holds everything in sight of it and leaves
// only what lies below the fold to be made after: in the smallest window
// with a long account list, the rows down to the fold and not the chart;
// in a large window with one account, the chart and the quick entries too.
TEST_F(FinanceSectionTest, TheOverviewsFirstFrameHoldsEverythingInSight)
{
    struct Case {
        int accounts;
        QSize window;
        bool chartInSight;
    };
    for (const Case &c : {Case{24, QSize(960, 600), false}, Case{0, QSize(1920, 1200), true}}) {
        SCOPED_TRACE(c.accounts);
        TearDown();
        start(false, true, [&] {
            for (int i = 1; i <= c.accounts; ++i) {
                auto *a = store().insert<BankAccount>();
                a->setId(QUuid::createUuid());
                a->setName(QStringLiteral("Account %1").arg(i));
                a->setBalance(i * 10);
                a->setCreatedAt(Clock::now().addDays(-29 + i / 24.0));
            }
        });
        m_window->resize(c.window);
        click(waitFor(QStringLiteral("financeTab1")));
        ASSERT_TRUE(waitFor(QStringLiteral("cashFlowList")));

        // What the overview's first frame is made of, read as that frame is
        // synchronised, before anything built after it.
        struct Seen {
            bool taken = false;
            qreal foldY = 0;
            qreal lowestRowBottom = 0;
            int rows = 0;
            bool chart = false;
            bool quickEntries = false;
        } first;
        const QMetaObject::Connection seen = QObject::connect(
            m_window, &QQuickWindow::beforeSynchronizing, m_window,
            [&] {
                QQuickItem *total = findVisible(m_window->contentItem(), QStringLiteral("liquidCashTotal"));
                if (first.taken || !total)
                    return;
                first.taken = true;
                QQuickItem *view = total;
                while (view && !view->inherits("QQuickFlickable"))
                    view = view->parentItem();
                first.foldY = view ? view->mapToScene(QPointF(0, view->height())).y() : 0;
                const QList<QQuickItem *> rows = findAllVisible(QStringLiteral("editBankAccountButton"));
                first.rows = int(rows.size());
                for (QQuickItem *edit : rows) {
                    QQuickItem *row = edit->parentItem();
                    first.lowestRowBottom = std::max(first.lowestRowBottom, row->mapToScene(QPointF(0, row->height())).y());
                }
                first.chart = findVisible(m_window->contentItem(), QStringLiteral("sixMonthChart")) != nullptr;
                first.quickEntries = findVisible(m_window->contentItem(), QStringLiteral("quickAddInvestment")) != nullptr;
            },
            Qt::DirectConnection);
        click(waitFor(QStringLiteral("financeTab0")));
        QObject::disconnect(seen);
        ASSERT_TRUE(first.taken);

        const int allRows = c.accounts + 1;
        if (first.rows < allRows) {
            EXPECT_GE(first.lowestRowBottom, first.foldY) << first.rows << " rows";
        }
        EXPECT_EQ(first.chart, c.chartInSight);
        EXPECT_EQ(first.quickEntries, c.chartInSight);
        if (!c.chartInSight) {
            EXPECT_LT(first.rows, allRows);
        }

        // The rest follows at once, without a scroll.
        EXPECT_TRUE(waitUntil([&] { return findAllVisible(QStringLiteral("editBankAccountButton")).size() == allRows; }));
        EXPECT_TRUE(waitFor(QStringLiteral("sixMonthChart")));
        EXPECT_TRUE(waitFor(QStringLiteral("quickAddInvestment")));
    }
}

// The overview's sheets are made when first asked for: the account sheet
// opens on the account to edit and saves it, opens again empty to add one,
// and the quick-entry income sheet stores what is typed into it.
TEST_F(FinanceSectionTest, TheOverviewsSheetsOpenWhenAskedAndStoreWhatTheyHandBack)
{
    start(false);
    click(waitFor(QStringLiteral("financeTab0")));
    EXPECT_FALSE(findVisible(m_window->contentItem(), QStringLiteral("addBankAccountSheet")));

    click(waitFor(QStringLiteral("editBankAccountButton")));
    QQuickItem *name = waitFor(QStringLiteral("nameField"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Checking"));
    replaceText(name, QStringLiteral("Savings"));
    click(waitFor(QStringLiteral("primaryButton")));
    EXPECT_TRUE(waitUntil([&] { return m_checking->name() == std::optional<QString>(QStringLiteral("Savings")); }));
    EXPECT_TRUE(waitUntil([&] { return !findVisible(m_window->contentItem(), QStringLiteral("addBankAccountSheet")); }));

    click(waitFor(QStringLiteral("addBankAccountButton")));
    name = waitFor(QStringLiteral("nameField"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->property("text").toString().isEmpty());
    QTest::keyClick(m_window, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !findVisible(m_window->contentItem(), QStringLiteral("addBankAccountSheet")); }));
    EXPECT_EQ(store().count<BankAccount>(), 1);

    click(waitFor(QStringLiteral("quickAddIncome")));
    ASSERT_TRUE(waitFor(QStringLiteral("addIncomeSheet")));
    replaceText(waitFor(QStringLiteral("titleField")), QStringLiteral("Bonus"));
    replaceText(waitFor(QStringLiteral("amountField")), QStringLiteral("250"));
    click(waitFor(QStringLiteral("primaryButton")));
    ASSERT_TRUE(waitUntil([&] { return store().count<Income>() == 1; }));
    EXPECT_EQ(store().fetch<Income>().constFirst()->amount(), 250);
}

// In the smallest window Tab goes down the allocations page in the order it
// is drawn (month buttons, incomes, "Allocate", each allocation's edit then
// delete, the spending card) and each stop scrolls into view; Shift+Tab
// walks the same stops back up through rows the list reused on the way.
TEST_F(FinanceSectionTest, TabGoesDownTheAllocationsPageAndShowsEachStop)
{
    QStringList bills;
    start(false, true, [&] {
        const QDate today = Clock::now().toLocalTime().date();
        const QDateTime month = QDate(today.year(), today.month(), 1).startOfDay();
        insertIncome(QStringLiteral("Salary"), 9000, month);
        for (int i = 0; i < 16; ++i) {
            const bool fixed = i < 10;
            auto *e = store().insert<Expense>();
            e->setId(QUuid::createUuid());
            e->setTitle(QStringLiteral("%1 %2").arg(fixed ? "Bill" : "Spend").arg(i + 1, 2, 10, QLatin1Char('0')));
            e->setAmount(100 + i);
            e->setDate(month.addSecs(3600 * (i + 1)));
            e->setExpenseType(QString::fromLatin1(fixed ? "fixed" : "dynamic"));
            e->setBilledMonth(month);
            if (fixed)
                bills << e->title().value_or(QString());
        }
    });
    m_window->resize(960, 600);
    click(waitFor(QStringLiteral("financeTab1")));
    QQuickItem *list = waitFor(QStringLiteral("cashFlowList"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor(QStringLiteral("allocateButton")));
    QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(content);

    auto inList = [&](QQuickItem *item) {
        for (QQuickItem *p = item; p; p = p->parentItem())
            if (p == list)
                return true;
        return false;
    };
    auto press = [&](Qt::Key k) {
        QTest::keyClick(m_window, k);
        EXPECT_TRUE(waitForFrame(m_window));
    };
    auto inView = [&](QQuickItem *item) {
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        return view.adjusted(-1, -1, 1, 1).contains(rect);
    };
    // The title of the allocation or expense row that holds the item.
    auto rowTitle = [](QQuickItem *item) {
        for (QQuickItem *p = item; p; p = p->parentItem())
            if (p->objectName() == QLatin1String("allocationRow") || p->objectName() == QLatin1String("dynamicExpenseRow"))
                return p->property("title").toString();
        return QString();
    };
    struct Stop
    {
        QString name;
        QString label;
        qreal y;
    };
    // Walks by Tab (or Shift+Tab) until the focus leaves the list.
    auto walk = [&](Qt::Key k) {
        QList<Stop> stops;
        for (int i = 0; i < 80; ++i) {
            press(k);
            QQuickItem *item = m_window->activeFocusItem();
            if (!item || !inList(item))
                return stops;
            settleAnimations(450);
            EXPECT_TRUE(waitUntil([&] { return inView(item); }))
                << item->objectName().toStdString() << " is outside the list's view";
            stops.append({item->objectName(), rowTitle(item),
                          item->mapToItem(content, QPointF(0, item->height() / 2)).y()});
        }
        ADD_FAILURE() << "Tab never left the list";
        return stops;
    };

    // Into the page from the finance tabs.
    for (int i = 0; i < 30 && !(m_window->activeFocusItem() && inList(m_window->activeFocusItem())); ++i)
        press(Qt::Key_Tab);
    ASSERT_TRUE(inList(m_window->activeFocusItem()));
    EXPECT_EQ(m_window->activeFocusItem()->objectName(), QStringLiteral("previousMonthButton"));
    const QList<Stop> down = [&] {
        QList<Stop> first{{m_window->activeFocusItem()->objectName(), QString(),
                           m_window->activeFocusItem()->mapToItem(content, QPointF()).y()}};
        return first + walk(Qt::Key_Tab);
    }();
    QStringList names;
    QStringList edited;
    for (qsizetype i = 0; i < down.size(); ++i) {
        names << down[i].name;
        if (down[i].name == QLatin1String("editAllocationButton"))
            edited << down[i].label;
        if (i > 0) {
            EXPECT_GE(down[i].y, down[i - 1].y - 2) << down[i].name.toStdString() << " comes before "
                                                    << down[i - 1].name.toStdString() << " on the page";
        }
    }
    QStringList expectedEdits;
    for (const QString &bill : bills)
        expectedEdits << bill;
    EXPECT_EQ(edited, expectedEdits);
    EXPECT_EQ(names.count(QStringLiteral("editDynamicButton")), 6);
    EXPECT_EQ(names.count(QStringLiteral("deleteAllocationButton")), 10);
    EXPECT_LT(names.indexOf(QStringLiteral("allocateButton")), names.indexOf(QStringLiteral("editAllocationButton")));
    EXPECT_LT(names.lastIndexOf(QStringLiteral("deleteAllocationButton")), names.indexOf(QStringLiteral("addDynamicButton")));
    EXPECT_EQ(names.last(), QStringLiteral("deleteDynamicButton"));

    // Back up: the same stops in reverse, ending on the month buttons.
    press(Qt::Key_Backtab);
    ASSERT_TRUE(inList(m_window->activeFocusItem()));
    QStringList up{m_window->activeFocusItem()->objectName()};
    for (const Stop &stop : walk(Qt::Key_Backtab))
        up << stop.name;
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(up, names);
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
