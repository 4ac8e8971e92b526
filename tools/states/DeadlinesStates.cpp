/*
 * Fills the deadlines page by writing extra records into the shared object context, then has the
 * page's view model read them. Dates are offsets from one reading of the clock, so the records
 * agree with each other. Each call inserts new goals and expenses, so running it twice on the same
 * store doubles them.
 */
#include "calendar/DeadlinesViewModel.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "tools/ScreenshotStates.h"

#include <QQuickWindow>

// Every section at once: the demo set has only upcoming deadlines, so this
// state adds an overdue goal, two goals due today and this week, and a bill
// on the card whose payment falls due today, then refreshes the page.
bool showDeadlinesAllSections(QQuickWindow &window, QString *error)
{
    auto *vm = qobject_cast<DeadlinesViewModel *>(shownPageViewModel(window));
    ObjectContext *context = PersistenceController::shared().viewContext();
    if (!vm || !context) {
        *error = QStringLiteral("the deadlines page is not shown");
        return false;
    }
    const QDateTime now = Clock::now();
    // Deadlines are hours from now: -50 is two days and two hours ago, 76 is three days and four
    // hours ahead. The 7-hour goal stays within today while the clock reads earlier than 17:00.
    const struct { const char *title; const char *category; const char *color; qint64 inHours; qint16 priority; double progress; } goals[] = {
        {"Submit the tax return", "Finance", "#E11D48", -50, 3, 0.6},
        {"Renew car insurance", "Home", "#D97706", 7, 2, 0.25},
        {"Finish portfolio site", "Career", "#0891B2", 76, 1, 0.8},
    };
    for (const auto &g : goals) {
        auto *goal = context->insert<Goal>();
        goal->setId(QUuid::createUuid());
        goal->setTitle(QString::fromLatin1(g.title));
        goal->setCategory(QString::fromLatin1(g.category));
        goal->setColorHex(QString::fromLatin1(g.color));
        goal->setPriority(g.priority);
        goal->setManualProgress(g.progress);
        goal->setCreatedAt(now.addDays(-40));
        goal->setDeadline(now.addSecs(g.inHours * 3600));
    }
    for (CreditCard *card : context->fetch<CreditCard>()) {
        auto *expense = context->insert<Expense>();
        expense->setId(QUuid::createUuid());
        expense->setTitle(QStringLiteral("Flights"));
        expense->setAmount(342.8);
        expense->setCreditCardID(card->id());
        expense->setExpenseType(QStringLiteral("dynamic"));
        expense->setPaymentMethod(QStringLiteral("creditCard"));
        expense->setDate(now.addDays(-12));
        // Asks from the last millisecond of yesterday, so that a payment falling due today still
        // counts as the next one.
        const QDate due = card->nextPaymentDate(now.date().startOfDay().addMSecs(-1)).date();
        // The billed month is held as midnight on its first day: a payment due on 9 March gives 1
        // March.
        expense->setBilledMonth(QDate(due.year(), due.month(), 1).startOfDay());
    }
    // The save comes before the refresh, so the page is rebuilt once all the new records are in
    // place.
    context->save();
    vm->refresh();
    return true;
}
