// Drives the Bills tab as a person would: real mouse clicks on the drawn
// window, under a virtual X server.

#include "tests/AppWindowTest.h"

#include "finance/ledgers/LedgerRules.h"
#include "model/Bill.h"
#include "model/Expense.h"
#include "model/PersistenceController.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"

#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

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
        QTest::qWait(100);
        return qobject_cast<QQuickItem *>(page.toQObject());
    }

    QString shownText(QQuickItem *root, const QString &name)
    {
        QQuickItem *item = findVisible(root, name);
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
    QTest::qWait(300);
    click(findVisible(page, QStringLiteral("deleteBill")));
    EXPECT_TRUE(findVisible(page, QStringLiteral("billsEmpty")));
    EXPECT_EQ(context().count<Bill>(), 0);
    EXPECT_EQ(context().count<Expense>(), 1); // the bill is gone, its payment stays
    EXPECT_TRUE(warnings.take().isEmpty());
}

} // namespace
