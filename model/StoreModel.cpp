/*
 * Assembles the entity descriptions into the one object model that the store is opened with.
 */
#include "model/StoreModel.h"

#include "model/Entities.h"

const ObjectModel &storeModel()
{
    // Built on first call and shared afterwards. The list holds addresses, so each description
    // must live as long as the model; Step's does, being a function-local static. A new entity
    // needs its line here and a higher first argument.
    static const ObjectModel model(1, {
        &Goal::entityDescription(),
        &Milestone::entityDescription(),
        &Step::entityDescription(),
        &DailyLog::entityDescription(),
        &GoalCheckIn::entityDescription(),
        &Achievement::entityDescription(),
        &AchievementCategory::entityDescription(),
        &CalendarTask::entityDescription(),
        &CalendarSubtask::entityDescription(),
        &TaskCategory::entityDescription(),
        &Expense::entityDescription(),
        &ExpenseMonth::entityDescription(),
        &Income::entityDescription(),
        &BankAccount::entityDescription(),
        &CreditCard::entityDescription(),
        &Bill::entityDescription(),
        &Subscription::entityDescription(),
        &Investment::entityDescription(),
        &InvestmentTranche::entityDescription(),
        &PriceHistory::entityDescription(),
        &CashReserve::entityDescription(),
        &LinkItem::entityDescription(),
    });
    return model;
}
