/*
 * Checks which section a goal or a card bill lands in, when the view model next has to tick, and
 * how FirstRowsModel follows its source. The first two tests fill the fixture's context, build a
 * DeadlinesViewModel on it and read its row models back as plain text lists. They move the
 * fixture's clock by hand, then call tick(), which renews the time-left texts, or refresh(), which
 * reads the lists again. The last test needs no store: it feeds a KeyedRowsModel and compares the
 * rows shown after each step.
 */
#include "calendar/DeadlinesViewModel.h"
#include "calendar/FirstRowsModel.h"
#include "calendar/KeyedRowsModel.h"
#include "calendar/tests/CalendarFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

class DeadlinesViewModelTest : public CalendarFixture
{
protected:
    static QStringList column(const KeyedRowsModel *rows, const char *field)
    {
        // A row without the field adds an empty text, so the list stays as long as the model and a
        // missing field shows in the comparison.
        QStringList list;
        for (const QVariantMap &row : rows->rows())
            list.append(row.value(QString::fromLatin1(field)).toString());
        return list;
    }
};

TEST_F(DeadlinesViewModelTest, SortsGoalsAndMoneyIntoTheirSections)
{
    {
        // Scoped, so this view model is gone before the first goal is added.
        DeadlinesViewModel empty(&context());
        EXPECT_TRUE(empty.isEmpty());
    }
    Goal *late = addGoal(at(2025, 1, 1), at(2025, 3, 9));
    late->setTitle(QStringLiteral("Late"));
    Goal *done = addGoal(at(2025, 1, 1), at(2025, 3, 9));
    // Same deadline as the late goal, but complete: it must stay out of the overdue list.
    done->setManualProgress(1.0);
    Goal *tonight = addGoal(at(2025, 1, 1), at(2025, 3, 10, 20));
    // No title, no colour and a priority out of range: the row is expected to fall back to a
    // default title and colour and to bring 7 down to 2.
    tonight->setTitle(std::nullopt);
    tonight->setColorHex(std::nullopt);
    tonight->setPriority(7);
    Goal *friday = addGoal(at(2025, 1, 1), at(2025, 3, 14));
    friday->setTitle(QStringLiteral("Friday"));
    Goal *archived = addGoal(at(2025, 1, 1), at(2025, 3, 14));
    archived->setIsArchived(true);
    // 51 days after March 10, which is too far off even for the upcoming section: its count is
    // expected to be 0.
    Goal *far = addGoal(at(2025, 1, 1), at(2025, 4, 30));
    Q_UNUSED(far);
    CreditCard *card = CreditCard::create(context());
    card->setId(QUuid::createUuid());
    card->setName(QStringLiteral("Travel"));
    card->setPaymentDueDay(10);
    Expense *e = Expense::create(context());
    e->setCreditCardID(card->id());
    e->setAmount(1499.5);
    // The due date is not stored here. It follows from the billed month and the card's due day:
    // March 2025 and day 10 give March 10, so the bill belongs to today.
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
    // The amount is shown without cents: 1499.5 rounds up to 1,500.
    EXPECT_EQ(column(vm.todayFinance(), "amountText"), QStringList{"$1,500"});
    EXPECT_EQ(column(vm.todayFinance(), "dueDateText"), QStringList{"March 10, 2025"});

    const double deadline = vm.todayGoals()->rows().first().value(QStringLiteral("deadlineMsecs")).toDouble();
    EXPECT_EQ(vm.timeLeftText(deadline, vm.nowMsecs()), QStringLiteral("8h left"));
    // Eight hours less 90 minutes leave six and a half, and the text drops the part hour.
    clock.advance(90 * 60 * 1000);
    QSignalSpy ticked(&vm, &DeadlinesViewModel::ticked);
    QSignalSpy refreshed(&vm, &DeadlinesViewModel::refreshed);
    vm.tick();
    EXPECT_EQ(vm.timeLeftText(deadline, vm.nowMsecs()), QStringLiteral("6h left"));
    EXPECT_EQ(refreshed.count(), 0) << "a tick leaves the lists alone";

    Goal *tomorrow = addGoal(at(2025, 1, 1), at(2025, 3, 11, 15));
    tomorrow->setTitle(QStringLiteral("Tomorrow"));
    // The title was set with no save after it, and refresh() must still pick it up. The new goal
    // was added last but comes first, as its deadline is the sooner one.
    vm.refresh();
    EXPECT_EQ(column(vm.weekGoals(), "title"), (QStringList{"Tomorrow", "Friday"}));
}

// The clock sleeps until the soonest time-left text changes, and no longer
// than its longest wait when none would for a while.
TEST_F(DeadlinesViewModelTest, ClockTicksWhenATimeLeftTextChanges)
{
    const qint64 longest = DeadlinesViewModel::kLongestWaitMsecs;
    {
        DeadlinesViewModel empty(&context());
        EXPECT_EQ(empty.nextTickMsecs() - empty.nowMsecs(), longest);
    }
    addGoal(at(2025, 1, 1), at(2025, 3, 5, 9, 10)); // "5d overdue" until tomorrow
    addGoal(at(2025, 1, 1), Clock::now().addSecs(3 * 86400 + 600)); // "3d 0h left" for ten minutes
    addGoal(at(2025, 1, 1), Clock::now().addSecs(5 * 3600 + 30)); // "5h left" for half a minute
    context().save();
    DeadlinesViewModel vm(&context());
    auto texts = [&vm] {
        QStringList list;
        for (const KeyedRowsModel *rows : {vm.overdueGoals(), vm.todayGoals(), vm.weekGoals()})
            for (const QVariantMap &row : rows->rows())
                list.append(vm.timeLeftText(row.value(QStringLiteral("deadlineMsecs")).toDouble(), vm.nowMsecs()));
        return list;
    };
    EXPECT_EQ(texts(), (QStringList{"5d overdue", "5h left", "3d 0h left"}));
    // The goal five hours and 30 seconds off changes first. After 30,000 ms exactly five hours
    // remain and the text still holds; one millisecond later it reads 4h.
    EXPECT_EQ(vm.nextTickMsecs() - vm.nowMsecs(), 30'001);

    clock.advance(30'001);
    vm.tick();
    EXPECT_EQ(texts(), (QStringList{"5d overdue", "4h left", "3d 0h left"}));
    EXPECT_EQ(vm.nextTickMsecs() - vm.nowMsecs(), longest) << "the next change is ten minutes off";

    // With the first step this makes 595,000 ms of the 600,000 that the three-day goal has to
    // spare. The 5,000 left, plus the one that takes it below three days, give 5'001.
    clock.advance(600'000 - 30'001 - 5'000);
    vm.tick();
    EXPECT_EQ(vm.nextTickMsecs() - vm.nowMsecs(), 5'001);
    clock.advance(5'001);
    vm.tick();
    EXPECT_EQ(texts(), (QStringList{"5d overdue", "4h left", "2d 23h left"}));
}

// The deadlines page makes a section's cards as it reaches them: the rows it
// shows must stay the first ones of the section however the section changes.
TEST(FirstRowsModel, ShowsTheFirstRowsThroughEveryChangeOfItsSource)
{
    // The handler is a plain function pointer, so its lambda can capture nothing and the list has
    // to be static. Clearing it keeps a repeated run in one process from seeing old warnings.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        warnings.append(m);
    });
    KeyedRowsModel source({"key", "title"});
    FirstRowsModel shown;
    // Checks every signal the model sends against what it then answers;
    // a fault shows as a warning.
    QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::Warning);
    shown.setSourceModel(&source);
    auto rowsOf = [](const QStringList &keys) {
        QList<QVariantMap> rows;
        for (const QString &k : keys)
            rows.append({{QStringLiteral("key"), k}, {QStringLiteral("title"), QStringLiteral("Title ") + k}});
        return rows;
    };
    // Roles follow the order of the source's fields: the first after Qt::UserRole is the key, the
    // second the title.
    auto keys = [&] {
        QStringList list;
        for (int r = 0; r < shown.rowCount(); ++r)
            list.append(shown.index(r, 0).data(Qt::UserRole + 1).toString());
        return list;
    };
    QSignalSpy counts(&shown, &FirstRowsModel::countChanged);

    source.setRows(rowsOf({"a", "b", "c", "d", "e"}));
    // The limit starts at zero, so a filled source shows nothing until setLimit().
    EXPECT_EQ(keys(), QStringList());
    shown.setLimit(3);
    EXPECT_EQ(keys(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(shown.count(), 3);
    EXPECT_FALSE(counts.isEmpty());

    // A row that stays shown keeps its place in the model (and so its
    // delegate): it is moved, never taken out and put back.
    QPersistentModelIndex a(shown.index(0, 0));
    // Starts after the source and the limit are set, so a reset sent by those calls does not
    // count.
    QSignalSpy resets(&shown, &QAbstractItemModel::modelReset);
    struct Step
    {
        const char *what;
        QStringList rows;
        QStringList expected;
    } steps[] = {
        {"two inserted at the top", {"x", "y", "a", "b", "c", "d", "e"}, {"x", "y", "a"}},
        {"one inserted past the limit", {"x", "y", "a", "b", "z", "c", "d", "e"}, {"x", "y", "a"}},
        {"a shown one removed", {"x", "a", "b", "z", "c", "d", "e"}, {"x", "a", "b"}},
        {"moved into view", {"e", "x", "a", "b", "z", "c", "d"}, {"e", "x", "a"}},
        {"moved out of view", {"x", "a", "b", "z", "c", "d", "e"}, {"x", "a", "b"}},
        {"fewer than the limit", {"b", "d"}, {"b", "d"}},
        {"none", {}, {}},
        {"back again", {"a", "b", "c", "d"}, {"a", "b", "c"}},
    };
    for (const Step &step : steps) {
        source.setRows(rowsOf(step.rows));
        EXPECT_EQ(keys(), step.expected) << step.what;
        EXPECT_EQ(shown.count(), step.expected.size()) << step.what;
        // A persistent index that has become invalid stays so. Row a really leaves at "fewer than
        // the limit", so at "back again" it is a new row and the check passes it over; at the two
        // steps named below, a lost index is a failure.
        if (step.expected.contains("a") && a.isValid())
            EXPECT_EQ(a.data(Qt::UserRole + 1).toString(), "a") << step.what;
        else if (step.what == std::string_view("a shown one removed") || step.what == std::string_view("moved into view"))
            ADD_FAILURE() << "the shown row a was taken out: " << step.what;
    }
    EXPECT_EQ(resets.size(), 0);

    // A shown row's data passes through; raising the limit adds rows below.
    QList<QVariantMap> edited = rowsOf({"a", "b", "c", "d"});
    edited[1][QStringLiteral("title")] = QStringLiteral("Renamed");
    // The keys are those of the last step, so the one difference is the title of row 1.
    source.setRows(edited);
    EXPECT_EQ(shown.index(1, 0).data(Qt::UserRole + 2).toString(), QStringLiteral("Renamed"));
    // A limit above the source's size shows the four rows there are.
    shown.setLimit(10);
    EXPECT_EQ(keys(), (QStringList{"a", "b", "c", "d"}));
    shown.setLimit(-1);
    EXPECT_EQ(shown.limit(), 0);
    EXPECT_EQ(keys(), QStringList());

    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

} // namespace
