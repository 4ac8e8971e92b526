#pragma once

#include "model/Entities.h"
#include "platform/store/ObjectContext.h"

// The store's fetches, one function per predicate the pages use. Each reads
// the context's objects (pending changes included), matching the predicate
// exactly: a comparison with an absent value is false except an "is absent"
// test, and text compares exactly and case-sensitively. Ranges are half-open,
// [from, to). Every function takes an optional order and limit, as fetches do.
class StoreQueries
{
public:
    template<class T>
    using Order = ObjectContext::Comparator<T>;

    struct SumsAhead;
    // What the date queries on expenses and incomes build while the store
    // reads ahead, so the first of them finds their index ready, and the
    // sums given, kept in those indexes as if a query had asked for them.
    [[nodiscard]] static std::vector<ObjectContext::ReadAheadIndex> readAheadIndexes(const SumsAhead &sums);
    [[nodiscard]] static std::vector<ObjectContext::ReadAheadIndex> readAheadIndexes();

    // Goal: "isArchived == NO", "isArchived == YES",
    // "isArchived == NO AND needsMoney == YES", "isArchived == NO AND deadline != nil".
    [[nodiscard]] static QList<Goal *> activeGoals(const ObjectContext &ctx, const Order<Goal> &order = {}, qsizetype limit = 0);
    [[nodiscard]] static QList<Goal *> archivedGoals(const ObjectContext &ctx, const Order<Goal> &order = {}, qsizetype limit = 0);
    [[nodiscard]] static QList<Goal *> activeMoneyGoals(const ObjectContext &ctx, const Order<Goal> &order = {});
    [[nodiscard]] static QList<Goal *> activeGoalsWithDeadline(const ObjectContext &ctx, const Order<Goal> &order = {});

    // Expense: "goalID == %@".
    [[nodiscard]] static QList<Expense *> expensesForGoal(const ObjectContext &ctx, const QUuid &goalId);
    // "notes == %@ AND date >= %@ AND date < %@".
    [[nodiscard]] static QList<Expense *> expensesWithNotes(const ObjectContext &ctx, const QString &notes,
                                                          const QDateTime &from, const QDateTime &to,
                                                          const Order<Expense> &order = {}, qsizetype limit = 0);
    // "date >= %@ AND date < %@".
    [[nodiscard]] static QList<Expense *> expensesDated(const ObjectContext &ctx, const QDateTime &from,
                                                      const QDateTime &to, const Order<Expense> &order = {});
    // "expenseType == %@ AND billedMonth >= %@ AND billedMonth < %@".
    [[nodiscard]] static QList<Expense *> expensesOfTypeBilled(const ObjectContext &ctx, const QString &type,
                                                             const QDateTime &from, const QDateTime &to,
                                                             const Order<Expense> &order = {});
    // "expenseType == %@ AND date >= %@ AND date < %@".
    [[nodiscard]] static QList<Expense *> expensesOfTypeDated(const ObjectContext &ctx, const QString &type,
                                                            const QDateTime &from, const QDateTime &to,
                                                            const Order<Expense> &order = {});
    // "(expenseType == %@ AND billedMonth >= %@ AND billedMonth < %@)
    //  OR (expenseType == %@ AND date >= %@ AND date < %@)".
    [[nodiscard]] static QList<Expense *> expensesBilledOrDated(const ObjectContext &ctx, const QString &billedType,
                                                              const QDateTime &billedFrom, const QDateTime &billedTo,
                                                              const QString &datedType, const QDateTime &datedFrom,
                                                              const QDateTime &datedTo,
                                                              const Order<Expense> &order = {});
    // "creditCardID == %@ AND billedMonth >= %@".
    [[nodiscard]] static QList<Expense *> cardExpensesBilledFrom(const ObjectContext &ctx, const QUuid &cardId,
                                                               const QDateTime &from, const Order<Expense> &order = {});
    // "creditCardID == %@ AND date >= %@".
    [[nodiscard]] static QList<Expense *> cardExpensesDatedFrom(const ObjectContext &ctx, const QUuid &cardId,
                                                              const QDateTime &from, const Order<Expense> &order = {});
    // "creditCardID == %@ AND billedMonth >= %@ AND billedMonth < %@".
    [[nodiscard]] static QList<Expense *> cardExpensesBilled(const ObjectContext &ctx, const QUuid &cardId,
                                                           const QDateTime &from, const QDateTime &to,
                                                           const Order<Expense> &order = {});
    // "creditCardID != nil AND billedMonth >= %@ AND billedMonth < %@": every
    // card's bill of a month in one walk, for callers that need all cards.
    [[nodiscard]] static QList<Expense *> anyCardExpensesBilled(const ObjectContext &ctx, const QDateTime &from,
                                                              const QDateTime &to, const Order<Expense> &order = {});
    // "creditCardID != nil AND billedMonth >= %@".
    [[nodiscard]] static QList<Expense *> anyCardExpensesBilledFrom(const ObjectContext &ctx, const QDateTime &from,
                                                                  const Order<Expense> &order = {});
    // The sum of their amounts, added in store order.
    [[nodiscard]] static double amountOfCardExpensesBilledFrom(const ObjectContext &ctx, const QDateTime &from);

    // Income: "date >= %@ AND date < %@".
    [[nodiscard]] static QList<Income *> incomesDated(const ObjectContext &ctx, const QDateTime &from,
                                                    const QDateTime &to, const Order<Income> &order = {});
    // The sums of the amounts of what incomesDated, expensesOfTypeBilled,
    // expensesOfTypeDated and expensesBilledOrDated give, added in store
    // order as over their answers, to the last bit. Each is kept until a
    // record it covers (before or after the change) changes, so the
    // overview's months cost nothing while the records stay as they are.
    [[nodiscard]] static double amountOfIncomesDated(const ObjectContext &ctx, const QDateTime &from,
                                                     const QDateTime &to);
    [[nodiscard]] static double amountOfExpensesOfTypeBilled(const ObjectContext &ctx, const QString &type,
                                                             const QDateTime &from, const QDateTime &to);
    [[nodiscard]] static double amountOfExpensesOfTypeDated(const ObjectContext &ctx, const QString &type,
                                                            const QDateTime &from, const QDateTime &to);
    [[nodiscard]] static double amountOfExpensesBilledOrDated(const ObjectContext &ctx, const QString &billedType,
                                                              const QDateTime &billedFrom, const QDateTime &billedTo,
                                                              const QString &datedType, const QDateTime &datedFrom,
                                                              const QDateTime &datedTo);
    // Several of the sums above at once, answered from the stored rows when
    // the records wait for their first use and have not been read (even
    // while they are read ahead): one pass over the table, without waiting
    // for the records. Nothing of an unread table is pending, and its rows
    // in row order are what a fetch gives in store order, so each sum is
    // the one the functions above give, to the last bit. Empty when the
    // records are read (or being taken over) or the store could not be
    // asked: the caller then uses the functions above.
    struct ExpenseSumClause
    {
        bool billedMonth = false; // key: billedMonth, else date
        QDateTime from;
        QDateTime to; // invalid: without end
        std::optional<QString> type; // none: any type
        bool paidByCard = false;
    };
    // Sums of amounts a page will ask for: each expense sum adds the expenses
    // matching any of its clauses (as amountOfExpensesOfTypeBilled and the
    // like ask), each income sum the incomes dated in its range, [from, to).
    struct SumsAhead
    {
        std::vector<std::vector<ExpenseSumClause>> expenses;
        std::vector<std::pair<QDateTime, QDateTime>> incomes;
    };
    // Each sum adds the expenses matching any of its clauses.
    [[nodiscard]] static std::optional<std::vector<double>> storedExpenseSums(
        const ObjectContext &ctx, const std::vector<std::vector<ExpenseSumClause>> &sums);
    // Each sum adds the incomes dated in its range, [from, to).
    [[nodiscard]] static std::optional<std::vector<double>> storedIncomeSums(
        const ObjectContext &ctx, const std::vector<std::pair<QDateTime, QDateTime>> &ranges);
    // DailyLog: "date >= %@ AND date < %@".
    [[nodiscard]] static QList<DailyLog *> dailyLogsDated(const ObjectContext &ctx, const QDateTime &from,
                                                        const QDateTime &to, const Order<DailyLog> &order = {});
    // CalendarTask: "date >= %@ AND date < %@".
    [[nodiscard]] static QList<CalendarTask *> tasksDated(const ObjectContext &ctx, const QDateTime &from,
                                                        const QDateTime &to, const Order<CalendarTask> &order = {});
    // "repeatFrequency != nil AND date < %@ AND (repeatUntil == nil OR repeatUntil >= %@)".
    [[nodiscard]] static QList<CalendarTask *> repeatingTasks(const ObjectContext &ctx, const QDateTime &startedBefore,
                                                            const QDateTime &runningUntil,
                                                            const Order<CalendarTask> &order = {});
    // Bill: "dueDay == %d".
    [[nodiscard]] static QList<Bill *> billsDueOn(const ObjectContext &ctx, int dueDay, const Order<Bill> &order = {});
    // CreditCard: "id == %@".
    [[nodiscard]] static QList<CreditCard *> cardsWithId(const ObjectContext &ctx, const QUuid &id, qsizetype limit = 0);
    // Subscription: "status == %@", "status == %@ AND renewalDate != nil".
    [[nodiscard]] static QList<Subscription *> subscriptionsWithStatus(const ObjectContext &ctx, const QString &status,
                                                                     const Order<Subscription> &order = {});
    [[nodiscard]] static QList<Subscription *> subscriptionsWithStatusAndRenewal(const ObjectContext &ctx,
                                                                               const QString &status,
                                                                               const Order<Subscription> &order = {});
    // Investment: "status == %@ OR status == nil".
    [[nodiscard]] static QList<Investment *> investmentsWithStatusOrNone(const ObjectContext &ctx, const QString &status,
                                                                       const Order<Investment> &order = {});
    // "(status == %@ OR status == nil) AND buyDate >= %@ AND buyDate < %@".
    [[nodiscard]] static QList<Investment *> investmentsBought(const ObjectContext &ctx, const QString &status,
                                                             const QDateTime &from, const QDateTime &to,
                                                             const Order<Investment> &order = {});
    // "createdAt >= %@".
    [[nodiscard]] static QList<Investment *> investmentsCreatedFrom(const ObjectContext &ctx, const QDateTime &from,
                                                                  const Order<Investment> &order = {});
    // AchievementCategory: "isCustom == NO".
    [[nodiscard]] static QList<AchievementCategory *> builtInAchievementCategories(
        const ObjectContext &ctx, const Order<AchievementCategory> &order = {}, qsizetype limit = 0);
    [[nodiscard]] static qsizetype builtInAchievementCategoryCount(const ObjectContext &ctx);

    // Sort orders used across pages, absent values first as the store sorts them.
    template<class T, class Key>
    [[nodiscard]] static Order<T> ascending(Key (T::*key)() const)
    {
        return [key](const T *a, const T *b) { return (a->*key)() < (b->*key)(); };
    }
    template<class T, class Key>
    [[nodiscard]] static Order<T> descending(Key (T::*key)() const)
    {
        return [key](const T *a, const T *b) { return (b->*key)() < (a->*key)(); };
    }

    // The records' amounts added in the order given: the kept sums promise
    // the same figure to the last bit as adding up a fresh answer.
    template<class T>
    [[nodiscard]] static double sumOfAmounts(const QList<T *> &records)
    {
        double sum = 0;
        for (const T *r : records)
            sum += r->amount();
        return sum;
    }
};
