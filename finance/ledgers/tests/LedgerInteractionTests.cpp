// Drives the Bills tab as a person would: real mouse clicks on the drawn
// window, under a virtual X server.

#include "tests/AppWindowTest.h"

#include "app/AppDestination.h"
#include "app/AppViewModel.h"
#include "finance/ledgers/LedgerRules.h"
#include "model/Bill.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/PersistenceController.h"
#include "platform/UserDefaults.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class BillsPageTest : public AppWindowTest
{
protected:
    void SetUp() override { startApp(); }

    ObjectContext &context() { return store(); }

    // The finance section shows the tab in its page area; so does this.
    QQuickItem *showPage(const QString &type)
    {
        QQuickItem *area = findVisible(m_window->contentItem(), QStringLiteral("destinationPage"));
        if (!area)
            area = m_window->contentItem();
        QQmlEngine *engine = qmlEngine(m_window->contentItem());
        QJSValue create = engine->evaluate(QStringLiteral(
            "(function(parent, source) { return Qt.createQmlObject(source, parent, 'ledgerTest') })"));
        const QJSValue page = create.call(
            {engine->newQObject(area),
             QStringLiteral("import QtQuick\nimport Velmora\n%1 { anchors.fill: parent; z: 100 }\n").arg(type)});
        QQmlEngine::setObjectOwnership(area, QQmlEngine::CppOwnership);
        (void)waitForFrame(m_window);
        return qobject_cast<QQuickItem *>(page.toQObject());
    }

    // The text of the visible item of that name, below `root` or the window.
    [[nodiscard]] QString shownText(QQuickItem *root, const QString &name) const
    {
        QQuickItem *item = findVisible(root ? root : m_window->contentItem(), name);
        return item ? item->property("text").toString() : QString();
    }

    int paymentsIn(const Bill *bill, const QDateTime &month)
    {
        const ledger::MonthWindow window = ledger::monthWindow(month);
        return int(context().count<Expense>([&](const Expense *e) {
            return e->notes() == ledger::billPaymentTag(bill->id()) && e->date() >= window.start
                   && e->date() < window.end && e->paymentMethod() == QStringLiteral("debit");
        }));
    }

    // The finance section as the sidebar opens it, on the tab of that index.
    void openFinanceTab(int index)
    {
        if (!findVisible(m_window->contentItem(), QStringLiteral("financeTab0"))) {
            m_state->defaults()->setValue(QStringLiteral("financeOnboardingComplete"), true);
            m_state->viewModel()->selectDestination(AppDestination::Expenses);
        }
        QQuickItem *tab = waitForVisible(m_window->contentItem(), QStringLiteral("financeTab%1").arg(index));
        ASSERT_TRUE(tab);
        clickItem(m_window, tab);
    }

    [[nodiscard]] QString shownText(const QString &name) const { return shownText(nullptr, name); }

    [[nodiscard]] bool showsText(const QString &name, const QString &text) const
    {
        return waitUntil([&] { return shownText(name) == text; });
    }

    // The drawn text of the item or of anything in it that reads `text`.
    static bool draws(QQuickItem *item, const QString &text)
    {
        if (!item->isVisible())
            return false;
        if (item->inherits("QQuickText") && item->property("text").toString() == text)
            return true;
        const QList<QQuickItem *> children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem *c) { return draws(c, text); });
    }

    // The allocations page's row drawing `title`, looked for as a person
    // would: reading down the page to its end. Null when the
    // page has no such row.
    QQuickItem *allocationRowTitled(const QString &title)
    {
        QQuickItem *list = waitForVisible(m_window->contentItem(), QStringLiteral("cashFlowList"));
        if (!list)
            return nullptr;
        // The rows are the month's: wait until the page has them.
        if (!waitUntil([&] { return list->property("count").toInt() > 0; }))
            return nullptr;
        list->setProperty("contentY", list->property("originY"));
        for (;;) {
            // Only the rows the list shows now: a row it set aside for reuse
            // keeps its last texts, out of sight.
            QQuickItem *found = nullptr;
            QList<QQuickItem *> pending;
            for (int i = 0; i < list->property("count").toInt(); ++i) {
                QQuickItem *row = nullptr;
                QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
                if (row)
                    pending.append(row);
            }
            while (!pending.isEmpty() && !found) {
                QQuickItem *item = pending.takeLast();
                if (item->objectName() == QStringLiteral("allocationRow") && draws(item, title))
                    found = item;
                pending.append(item->childItems());
            }
            // Where the page ends, its bottom margin included.
            const qreal end = list->property("originY").toReal() + list->property("contentHeight").toReal()
                              + list->property("bottomMargin").toReal() - list->height();
            if (found || list->property("atYEnd").toBool() || list->property("contentY").toReal() >= end - 0.5)
                return found;
            // Half a page on at a time, so no row is passed over. Not with
            // the wheel: in a month with no income a wheel over the list's
            // centre moved nothing, and the search waited out its limit.
            const qreal before = list->property("contentY").toReal();
            list->setProperty("contentY", std::min(before + list->height() / 2, end));
            if (!waitForFrame(m_window))
                return nullptr;
        }
    }
};

TEST_F(BillsPageTest, MarkPaidThisMonthAndNextThenUnmark)
{
    WarningCollector warnings;
    Bill *bill = Bill::create(context());
    bill->setId(QUuid::createUuid());
    bill->setName(QStringLiteral("Rent"));
    bill->setAmount(1200);
    bill->setDueDay(31);
    bill->setCategory(QStringLiteral("Rent"));
    bill->setPaymentMethod(QStringLiteral("debit"));
    context().save();

    QQuickItem *page = showPage(QStringLiteral("BillsView"));
    ASSERT_TRUE(page);
    const QDateTime march = ledger::startOfCurrentMonth();
    const QDateTime april = ledger::addMonths(march, 1);
    EXPECT_EQ(shownText(page, QStringLiteral("monthLabel")), QStringLiteral("March 2026"));
    EXPECT_EQ(shownText(page, QStringLiteral("billDue")), QStringLiteral("Due 31st of every month"));
    EXPECT_EQ(shownText(page, QStringLiteral("paidLabel")), QStringLiteral("Mark Paid"));

    click(findVisible(page, QStringLiteral("paidToggle")));
    EXPECT_EQ(shownText(page, QStringLiteral("paidLabel")), QStringLiteral("Paid"));
    EXPECT_EQ(paymentsIn(bill, march), 1);

    click(findVisible(page, QStringLiteral("nextMonth")));
    EXPECT_EQ(shownText(page, QStringLiteral("monthLabel")), QStringLiteral("April 2026"));
    EXPECT_EQ(shownText(page, QStringLiteral("paidLabel")), QStringLiteral("Mark Paid"));
    click(findVisible(page, QStringLiteral("paidToggle")));
    EXPECT_EQ(shownText(page, QStringLiteral("paidLabel")), QStringLiteral("Paid"));
    EXPECT_EQ(paymentsIn(bill, april), 1);

    // Unpaying April leaves March paid.
    click(findVisible(page, QStringLiteral("paidToggle")));
    EXPECT_EQ(shownText(page, QStringLiteral("paidLabel")), QStringLiteral("Mark Paid"));
    EXPECT_EQ(paymentsIn(bill, april), 0);
    click(findVisible(page, QStringLiteral("previousMonth")));
    EXPECT_EQ(shownText(page, QStringLiteral("paidLabel")), QStringLiteral("Paid"));
    EXPECT_EQ(paymentsIn(bill, march), 1);
    EXPECT_FALSE(context().hasChanges());

    // The delete button shows only under the pointer, and deletes at once.
    QQuickItem *row = findVisible(page, QStringLiteral("billName"));
    ASSERT_TRUE(row);
    QTest::mouseMove(m_window, centreOf(row));
    ASSERT_TRUE(waitForVisible(page, QStringLiteral("deleteBill")));
    settleAnimations(300);
    click(findVisible(page, QStringLiteral("deleteBill")));
    EXPECT_TRUE(findVisible(page, QStringLiteral("billsEmpty")));
    EXPECT_EQ(context().count<Bill>(), 0);
    EXPECT_EQ(context().count<Expense>(), 1); // the bill is gone, its payment stays
    EXPECT_TRUE(warnings.take().isEmpty());
}

// A paid bill is a fixed expense of its month: the allocations page lists
// it for each month paid, and no longer once it is unmarked.
TEST_F(BillsPageTest, PaidMonthsShowOnTheAllocationsPage)
{
    WarningCollector warnings;
    Bill *bill = Bill::create(context());
    bill->setId(QUuid::createUuid());
    bill->setName(QStringLiteral("Water bill"));
    bill->setAmount(1200);
    bill->setDueDay(5);
    bill->setCategory(QStringLiteral("Utilities"));
    bill->setPaymentMethod(QStringLiteral("debit"));
    // The page lists a month's allocations once the month has an income.
    for (int month : {3, 4, 5}) {
        auto *salary = context().insert<Income>();
        salary->setId(QUuid::createUuid());
        salary->setTitle(QStringLiteral("Salary"));
        salary->setAmount(5000);
        salary->setDate(QDateTime(QDate(2026, month, 1), QTime(9, 0)));
    }
    context().save();
    const QString title = QStringLiteral("Water bill");

    // Paid for March and for April.
    openFinanceTab(4);
    ASSERT_TRUE(showsText(QStringLiteral("monthLabel"), QStringLiteral("March 2026")));
    for (const QString &month : {QStringLiteral("March 2026"), QStringLiteral("April 2026")}) {
        SCOPED_TRACE(month.toStdString());
        if (month != shownText(QStringLiteral("monthLabel")))
            clickItem(m_window, waitForVisible(m_window->contentItem(), QStringLiteral("nextMonth")));
        ASSERT_TRUE(showsText(QStringLiteral("monthLabel"), month));
        ASSERT_TRUE(showsText(QStringLiteral("paidLabel"), QStringLiteral("Mark Paid")));
        clickItem(m_window, waitForVisible(m_window->contentItem(), QStringLiteral("paidToggle")));
        ASSERT_TRUE(showsText(QStringLiteral("paidLabel"), QStringLiteral("Paid")));
    }

    // Monthly Allocations lists the payment in both months, at the bill's
    // amount.
    openFinanceTab(1);
    ASSERT_TRUE(showsText(QStringLiteral("monthTitle"), QStringLiteral("March 2026")));
    for (const QString &month : {QStringLiteral("March 2026"), QStringLiteral("April 2026")}) {
        SCOPED_TRACE(month.toStdString());
        if (month != shownText(QStringLiteral("monthTitle")))
            clickItem(m_window, waitForVisible(m_window->contentItem(), QStringLiteral("nextMonthButton")));
        ASSERT_TRUE(showsText(QStringLiteral("monthTitle"), month));
        QQuickItem *row = allocationRowTitled(title);
        ASSERT_TRUE(row);
        QQuickItem *amount = findVisible(row, QStringLiteral("allocationAmount"));
        ASSERT_TRUE(amount);
        EXPECT_TRUE(amount->property("text").toString().contains(QStringLiteral("1,200")))
            << amount->property("text").toString().toStdString();
    }
    // May was not paid.
    clickItem(m_window, waitForVisible(m_window->contentItem(), QStringLiteral("nextMonthButton")));
    ASSERT_TRUE(showsText(QStringLiteral("monthTitle"), QStringLiteral("May 2026")));
    EXPECT_FALSE(allocationRowTitled(title));

    // Back on Bills (this month again), unmark March only.
    openFinanceTab(4);
    ASSERT_TRUE(showsText(QStringLiteral("monthLabel"), QStringLiteral("March 2026")));
    ASSERT_TRUE(showsText(QStringLiteral("paidLabel"), QStringLiteral("Paid")));
    clickItem(m_window, waitForVisible(m_window->contentItem(), QStringLiteral("paidToggle")));
    ASSERT_TRUE(showsText(QStringLiteral("paidLabel"), QStringLiteral("Mark Paid")));

    // March's allocation is gone; April's stays.
    openFinanceTab(1);
    ASSERT_TRUE(showsText(QStringLiteral("monthTitle"), QStringLiteral("March 2026")));
    EXPECT_FALSE(allocationRowTitled(title));
    clickItem(m_window, waitForVisible(m_window->contentItem(), QStringLiteral("nextMonthButton")));
    ASSERT_TRUE(showsText(QStringLiteral("monthTitle"), QStringLiteral("April 2026")));
    EXPECT_TRUE(allocationRowTitled(title));
    EXPECT_EQ(context().count<Expense>(), 1);
    const QStringList said = warnings.take();
    EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('\n')).toStdString();
}

} // namespace
