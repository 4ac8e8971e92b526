#include "calendar/DeadlinesViewModel.h"
#include "calendar/tests/CalendarFixture.h"

#include <QSignalSpy>

namespace {

class DeadlinesViewModelTest : public CalendarFixture
{
protected:
    static QStringList column(const KeyedRowsModel *rows, const char *field)
    {
        QStringList list;
        for (const QVariantMap &row : rows->rows())
            list.append(row.value(QString::fromLatin1(field)).toString());
        return list;
    }
};

TEST_F(DeadlinesViewModelTest, SortsGoalsAndMoneyIntoTheirSections)
{
    {
        DeadlinesViewModel empty(&context());
        EXPECT_TRUE(empty.isEmpty());
    }
    Goal *late = addGoal(at(2025, 1, 1), at(2025, 3, 9));
    late->setTitle(QStringLiteral("Late"));
    Goal *done = addGoal(at(2025, 1, 1), at(2025, 3, 9));
    done->setManualProgress(1.0);
    Goal *tonight = addGoal(at(2025, 1, 1), at(2025, 3, 10, 20));
    tonight->setTitle(std::nullopt);
    tonight->setColorHex(std::nullopt);
    tonight->setPriority(7);
    Goal *friday = addGoal(at(2025, 1, 1), at(2025, 3, 14));
    friday->setTitle(QStringLiteral("Friday"));
    Goal *archived = addGoal(at(2025, 1, 1), at(2025, 3, 14));
    archived->setIsArchived(true);
    Goal *far = addGoal(at(2025, 1, 1), at(2025, 4, 30));
    Q_UNUSED(far);
    CreditCard *card = CreditCard::create(context());
    card->setId(QUuid::createUuid());
    card->setName(QStringLiteral("Travel"));
    card->setPaymentDueDay(10);
    Expense *e = Expense::create(context());
    e->setCreditCardID(card->id());
    e->setAmount(1499.5);
    e->setBilledMonth(at(2025, 3, 1, 0));
    UserDefaults::standard().setValue(QStringLiteral("financeCurrencyCode"), QStringLiteral("USD"));
    context().save();

    DeadlinesViewModel vm(&context());
    EXPECT_FALSE(vm.isEmpty());
    EXPECT_EQ(column(vm.overdueGoals(), "title"), QStringList{"Late"});
    EXPECT_EQ(column(vm.todayGoals(), "title"), QStringList{"Untitled Goal"});
    EXPECT_EQ(column(vm.todayGoals(), "colorHex"), QStringList{"#8B5CF6"});
    EXPECT_EQ(column(vm.todayGoals(), "priority"), QStringList{"2"});
    EXPECT_EQ(column(vm.weekGoals(), "title"), QStringList{"Friday"});
    EXPECT_EQ(vm.upcomingGoals()->count(), 0);
    EXPECT_EQ(column(vm.todayFinance(), "label"), QStringList{"Travel Bill"});
    EXPECT_EQ(column(vm.todayFinance(), "amountText"), QStringList{"$1,500"});
    EXPECT_EQ(column(vm.todayFinance(), "dueDateText"), QStringList{"March 10, 2025"});

    const double deadline = vm.todayGoals()->rows().first().value(QStringLiteral("deadlineMsecs")).toDouble();
    EXPECT_EQ(vm.timeLeftText(deadline, vm.nowMsecs()), QStringLiteral("8h left"));
    clock.advance(90 * 60 * 1000);
    QSignalSpy ticked(&vm, &DeadlinesViewModel::ticked);
    QSignalSpy refreshed(&vm, &DeadlinesViewModel::refreshed);
    vm.tick();
    EXPECT_EQ(vm.timeLeftText(deadline, vm.nowMsecs()), QStringLiteral("6h left"));
    EXPECT_EQ(refreshed.count(), 0) << "a tick leaves the lists alone";

    Goal *tomorrow = addGoal(at(2025, 1, 1), at(2025, 3, 11, 15));
    tomorrow->setTitle(QStringLiteral("Tomorrow"));
    vm.refresh();
    EXPECT_EQ(column(vm.weekGoals(), "title"), (QStringList{"Tomorrow", "Friday"}));
}

} // namespace
