#include "model/StoreQueries.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {
// Dates compare as instants; an absent bound never matches (the store's rule
// for comparisons with nil).
struct Range
{
    qint64 from;
    qint64 to;
    bool valid;
    Range(const QDateTime &f, const QDateTime &t)
        : from(f.isValid() ? f.toMSecsSinceEpoch() : 0)
        , to(t.isValid() ? t.toMSecsSinceEpoch() : 0)
        , valid(f.isValid() && t.isValid())
    {
    }
    // From a bound on, without end.
    [[nodiscard]] static Range atOrAfter(const QDateTime &f)
    {
        Range r(f, f);
        r.to = std::numeric_limits<qint64>::max();
        return r;
    }
    [[nodiscard]] bool contains(StoredDate d) const { return valid && d.hasValue() && d.msecs >= from && d.msecs < to; }
};

// Converted once: a local date's instant costs a time-zone lookup, far more
// than the comparison on every record of a scan.
struct AtOrAfter
{
    qint64 from;
    bool valid;
    explicit AtOrAfter(const QDateTime &bound)
        : from(bound.isValid() ? bound.toMSecsSinceEpoch() : 0)
        , valid(bound.isValid())
    {
    }
    [[nodiscard]] bool operator()(StoredDate d) const { return valid && d.hasValue() && d.msecs >= from; }
};

bool textIs(const std::optional<QString> &value, const QString &expected)
{
    return value && *value == expected;
}

// Expenses sorted by date and by billed month, so a month of a large ledger is
// a binary search rather than a scan. After a change the next query scans
// (as cheap as before any index); a second query on unchanged records
// rebuilds the index, so browsing months is fast and an edit never waits for
// a rebuild.
template<class T>
struct IndexEntry
{
    qint64 key;
    T *record;
};

struct ExpenseDateIndex
{
    quint64 generation = ~quint64(0);
    quint64 scannedAt = ~quint64(0);
    std::vector<IndexEntry<Expense>> byDate;
    std::vector<IndexEntry<Expense>> byBilledMonth;
};

// One alternative of a date query: the key is in range and the filter passes.
struct Clause
{
    bool billedMonth; // key: billedMonth, else date
    Range range;
    std::function<bool(const Expense *)> filter;
};

const QByteArray expenseDatesKey = QByteArrayLiteral("StoreQueries.expenseDates");

// Indexes the expenses given (live ones, in the order a fetch gives them) as
// of the generation.
template<class Expenses>
void fill(ExpenseDateIndex &index, const Expenses &expenses, quint64 generation)
{
    index.byDate.clear();
    index.byBilledMonth.clear();
    for (auto *record : expenses) {
        Expense *e = static_cast<Expense *>(record);
        if (e->dateStored().hasValue())
            index.byDate.push_back({e->dateStored().msecs, e});
        if (e->billedMonthStored().hasValue())
            index.byBilledMonth.push_back({e->billedMonthStored().msecs, e});
    }
    auto byKey = [](const auto &x, const auto &y) { return x.key < y.key; };
    std::stable_sort(index.byDate.begin(), index.byDate.end(), byKey);
    std::stable_sort(index.byBilledMonth.begin(), index.byBilledMonth.end(), byKey);
    index.generation = generation;
    index.scannedAt = generation;
}

const ExpenseDateIndex *readyIndex(const ObjectContext &ctx)
{
    auto &slot = ctx.cacheSlot(expenseDatesKey);
    if (!slot)
        slot = std::make_shared<ExpenseDateIndex>();
    auto *index = static_cast<ExpenseDateIndex *>(slot.get());
    const quint64 generation = ctx.generation<Expense>();
    if (index->generation == generation)
        return index;
    if (index->scannedAt != generation) {
        index->scannedAt = generation;
        return nullptr;
    }
    fill(*index, ctx.fetch<Expense>(), generation);
    return index;
}

// The expenses matching any clause, in the order a plain fetch gives (object
// ids grow in load and insert order), then in the caller's order.
QList<Expense *> queryExpenses(const ObjectContext &ctx, const std::vector<Clause> &clauses,
                               const StoreQueries::Order<Expense> &order, qsizetype limit = 0)
{
    QList<Expense *> out;
    if (const ExpenseDateIndex *index = readyIndex(ctx)) {
        // Each match is put back into store order by its object id, read
        // once while the record is at hand: a sort that reached into the
        // records would miss the cache at every comparison on a large ledger.
        std::vector<std::pair<quint64, Expense *>> found;
        for (const Clause &c : clauses) {
            if (!c.range.valid || c.range.from >= c.range.to)
                continue;
            const auto &keyed = c.billedMonth ? index->byBilledMonth : index->byDate;
            auto it = std::lower_bound(keyed.begin(), keyed.end(), c.range.from,
                                       [](const auto &entry, qint64 key) { return entry.key < key; });
            for (; it != keyed.end() && it->key < c.range.to; ++it)
                if (!c.filter || c.filter(it->record))
                    found.emplace_back(it->record->objectId(), it->record);
        }
        std::sort(found.begin(), found.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
        found.erase(std::unique(found.begin(), found.end()), found.end());
        out.reserve(qsizetype(found.size()));
        for (const auto &entry : found)
            out.append(entry.second);
        if (order)
            std::stable_sort(out.begin(), out.end(), [&order](Expense *x, Expense *y) { return order(x, y); });
    } else {
        out = ctx.fetch<Expense>(
            [&clauses](const Expense *e) {
                for (const Clause &c : clauses)
                    if (c.range.contains(c.billedMonth ? e->billedMonthStored() : e->dateStored())
                        && (!c.filter || c.filter(e)))
                        return true;
                return false;
            },
            order);
    }
    if (limit > 0 && out.size() > limit)
        out.resize(limit);
    return out;
}

// Records of one entity sorted by a date, for the day and month queries of
// tables that grow with the years (incomes, calendar tasks): a range is a
// binary search rather than a walk over the whole history. Kept up to date
// as the expenses' index is: the first query after a change scans, a second
// on unchanged records rebuilds.
template<class T>
struct DatedIndex
{
    quint64 generation = ~quint64(0);
    quint64 scannedAt = ~quint64(0);
    std::vector<IndexEntry<T>> byKey;
};

template<class T>
const DatedIndex<T> *readyDatedIndex(const ObjectContext &ctx, const QByteArray &key, StoredDate (T::*stored)() const)
{
    auto &slot = ctx.cacheSlot(key);
    if (!slot)
        slot = std::make_shared<DatedIndex<T>>();
    auto *index = static_cast<DatedIndex<T> *>(slot.get());
    const quint64 generation = ctx.template generation<T>();
    if (index->generation == generation)
        return index;
    if (index->scannedAt != generation) {
        index->scannedAt = generation;
        return nullptr;
    }
    index->byKey.clear();
    for (T *record : ctx.template fetch<T>())
        if (const StoredDate d = (record->*stored)(); d.hasValue())
            index->byKey.push_back({d.msecs, record});
    std::stable_sort(index->byKey.begin(), index->byKey.end(),
                     [](const auto &x, const auto &y) { return x.key < y.key; });
    index->generation = generation;
    return index;
}

// The records whose date lies in the range, in the order a plain fetch gives
// (object ids grow in load and insert order), then in the caller's order.
template<class T>
QList<T *> datedIn(const ObjectContext &ctx, const QByteArray &key, StoredDate (T::*stored)() const, const Range &range,
                   const StoreQueries::Order<T> &order)
{
    const DatedIndex<T> *index = readyDatedIndex(ctx, key, stored);
    if (!index)
        return ctx.template fetch<T>([&](const T *t) { return range.contains((t->*stored)()); }, order);
    std::vector<std::pair<quint64, T *>> found;
    if (range.valid && range.from < range.to) {
        auto it = std::lower_bound(index->byKey.begin(), index->byKey.end(), range.from,
                                   [](const auto &entry, qint64 bound) { return entry.key < bound; });
        for (; it != index->byKey.end() && it->key < range.to; ++it)
            found.emplace_back(it->record->objectId(), it->record);
    }
    std::sort(found.begin(), found.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    QList<T *> out;
    out.reserve(qsizetype(found.size()));
    for (const auto &entry : found)
        out.append(entry.second);
    if (order)
        std::stable_sort(out.begin(), out.end(), [&order](T *x, T *y) { return order(x, y); });
    return out;
}

// The tasks that repeat, in store order: a handful beside the dated ones, and
// every day of the calendar asks for them.
struct RepeatingTasks
{
    quint64 generation = ~quint64(0);
    QList<CalendarTask *> tasks;
};

const QList<CalendarTask *> &repeatingTaskList(const ObjectContext &ctx)
{
    auto &slot = ctx.cacheSlot(QByteArrayLiteral("StoreQueries.repeatingTasks"));
    if (!slot)
        slot = std::make_shared<RepeatingTasks>();
    auto *cache = static_cast<RepeatingTasks *>(slot.get());
    const quint64 generation = ctx.generation<CalendarTask>();
    if (cache->generation != generation) {
        cache->tasks = ctx.fetch<CalendarTask>([](const CalendarTask *t) { return t->repeatFrequency().has_value(); });
        cache->generation = generation;
    }
    return cache->tasks;
}
} // namespace

std::vector<ObjectContext::ReadAheadIndex> StoreQueries::readAheadIndexes()
{
    ObjectContext::ReadAheadIndex dates;
    dates.entity = &Expense::entityDescription();
    dates.cacheKey = expenseDatesKey;
    // Records read ahead are all live, and in load order.
    dates.build = [](const std::vector<Record *> &records, quint64 generation) -> std::shared_ptr<void> {
        auto index = std::make_shared<ExpenseDateIndex>();
        fill(*index, records, generation);
        return index;
    };
    return {std::move(dates)};
}

QList<Goal *> StoreQueries::activeGoals(const ObjectContext &ctx, const Order<Goal> &order, qsizetype limit)
{
    return ctx.fetch<Goal>([](const Goal *g) { return !g->isArchived(); }, order, limit);
}

QList<Goal *> StoreQueries::archivedGoals(const ObjectContext &ctx, const Order<Goal> &order, qsizetype limit)
{
    return ctx.fetch<Goal>([](const Goal *g) { return g->isArchived(); }, order, limit);
}

QList<Goal *> StoreQueries::activeMoneyGoals(const ObjectContext &ctx, const Order<Goal> &order)
{
    return ctx.fetch<Goal>([](const Goal *g) { return !g->isArchived() && g->needsMoney(); }, order);
}

QList<Goal *> StoreQueries::activeGoalsWithDeadline(const ObjectContext &ctx, const Order<Goal> &order)
{
    return ctx.fetch<Goal>([](const Goal *g) { return !g->isArchived() && g->deadlineStored().hasValue(); }, order);
}

QList<Expense *> StoreQueries::expensesForGoal(const ObjectContext &ctx, const QUuid &goalId)
{
    return ctx.fetch<Expense>([&](const Expense *e) { return e->goalID() == goalId; });
}

QList<Expense *> StoreQueries::expensesWithNotes(const ObjectContext &ctx, const QString &notes, const QDateTime &from,
                                                 const QDateTime &to, const Order<Expense> &order, qsizetype limit)
{
    return queryExpenses(ctx, {{false, Range(from, to), [&](const Expense *e) { return textIs(e->notes(), notes); }}},
                         order, limit);
}

QList<Expense *> StoreQueries::expensesDated(const ObjectContext &ctx, const QDateTime &from, const QDateTime &to,
                                             const Order<Expense> &order)
{
    return queryExpenses(ctx, {{false, Range(from, to), {}}}, order);
}

QList<Expense *> StoreQueries::expensesOfTypeBilled(const ObjectContext &ctx, const QString &type,
                                                    const QDateTime &from, const QDateTime &to,
                                                    const Order<Expense> &order)
{
    return queryExpenses(ctx, {{true, Range(from, to), [&](const Expense *e) { return textIs(e->expenseType(), type); }}},
                         order);
}

QList<Expense *> StoreQueries::expensesOfTypeDated(const ObjectContext &ctx, const QString &type,
                                                   const QDateTime &from, const QDateTime &to,
                                                   const Order<Expense> &order)
{
    return queryExpenses(ctx, {{false, Range(from, to), [&](const Expense *e) { return textIs(e->expenseType(), type); }}},
                         order);
}

QList<Expense *> StoreQueries::expensesBilledOrDated(const ObjectContext &ctx, const QString &billedType,
                                                     const QDateTime &billedFrom, const QDateTime &billedTo,
                                                     const QString &datedType, const QDateTime &datedFrom,
                                                     const QDateTime &datedTo, const Order<Expense> &order)
{
    return queryExpenses(
        ctx,
        {{true, Range(billedFrom, billedTo), [&](const Expense *e) { return textIs(e->expenseType(), billedType); }},
         {false, Range(datedFrom, datedTo), [&](const Expense *e) { return textIs(e->expenseType(), datedType); }}},
        order);
}

QList<Expense *> StoreQueries::cardExpensesBilledFrom(const ObjectContext &ctx, const QUuid &cardId,
                                                      const QDateTime &from, const Order<Expense> &order)
{
    return ctx.fetch<Expense>(
        [&, after = AtOrAfter(from)](const Expense *e) { return e->creditCardID() == cardId && after(e->billedMonthStored()); },
        order);
}

QList<Expense *> StoreQueries::cardExpensesDatedFrom(const ObjectContext &ctx, const QUuid &cardId,
                                                     const QDateTime &from, const Order<Expense> &order)
{
    return ctx.fetch<Expense>(
        [&, after = AtOrAfter(from)](const Expense *e) { return e->creditCardID() == cardId && after(e->dateStored()); },
        order);
}

QList<Expense *> StoreQueries::cardExpensesBilled(const ObjectContext &ctx, const QUuid &cardId,
                                                  const QDateTime &from, const QDateTime &to,
                                                  const Order<Expense> &order)
{
    return queryExpenses(ctx, {{true, Range(from, to), [&](const Expense *e) { return e->creditCardID() == cardId; }}},
                         order);
}

QList<Expense *> StoreQueries::anyCardExpensesBilled(const ObjectContext &ctx, const QDateTime &from,
                                                     const QDateTime &to, const Order<Expense> &order)
{
    return queryExpenses(ctx, {{true, Range(from, to), [](const Expense *e) { return e->creditCardID().has_value(); }}},
                         order);
}

QList<Expense *> StoreQueries::anyCardExpensesBilledFrom(const ObjectContext &ctx, const QDateTime &from,
                                                         const Order<Expense> &order)
{
    return queryExpenses(ctx, {{true, Range::atOrAfter(from), [](const Expense *e) { return e->creditCardID().has_value(); }}},
                         order);
}

QList<Income *> StoreQueries::incomesDated(const ObjectContext &ctx, const QDateTime &from, const QDateTime &to,
                                           const Order<Income> &order)
{
    return datedIn(ctx, QByteArrayLiteral("StoreQueries.incomeDates"), &Income::dateStored, Range(from, to), order);
}

QList<DailyLog *> StoreQueries::dailyLogsDated(const ObjectContext &ctx, const QDateTime &from, const QDateTime &to,
                                               const Order<DailyLog> &order)
{
    const Range r(from, to);
    return ctx.fetch<DailyLog>([&](const DailyLog *l) { return r.contains(l->dateStored()); }, order);
}

QList<CalendarTask *> StoreQueries::tasksDated(const ObjectContext &ctx, const QDateTime &from, const QDateTime &to,
                                               const Order<CalendarTask> &order)
{
    return datedIn(ctx, QByteArrayLiteral("StoreQueries.taskDates"), &CalendarTask::dateStored, Range(from, to), order);
}

QList<CalendarTask *> StoreQueries::repeatingTasks(const ObjectContext &ctx, const QDateTime &startedBefore,
                                                   const QDateTime &runningUntil, const Order<CalendarTask> &order)
{
    const bool valid = startedBefore.isValid() && runningUntil.isValid();
    const qint64 before = valid ? startedBefore.toMSecsSinceEpoch() : 0;
    const qint64 until = valid ? runningUntil.toMSecsSinceEpoch() : 0;
    QList<CalendarTask *> out;
    if (!valid)
        return out;
    for (CalendarTask *t : repeatingTaskList(ctx)) {
        if (!t->dateStored().hasValue() || t->dateStored().msecs >= before)
            continue;
        const StoredDate u = t->repeatUntilStored();
        if (!u.hasValue() || u.msecs >= until)
            out.append(t);
    }
    if (order)
        std::stable_sort(out.begin(), out.end(), [&order](CalendarTask *x, CalendarTask *y) { return order(x, y); });
    return out;
}

QList<Bill *> StoreQueries::billsDueOn(const ObjectContext &ctx, int dueDay, const Order<Bill> &order)
{
    return ctx.fetch<Bill>([dueDay](const Bill *b) { return b->dueDay() == dueDay; }, order);
}

QList<CreditCard *> StoreQueries::cardsWithId(const ObjectContext &ctx, const QUuid &id, qsizetype limit)
{
    return ctx.fetch<CreditCard>([&](const CreditCard *c) { return c->id() == id; }, {}, limit);
}

QList<Subscription *> StoreQueries::subscriptionsWithStatus(const ObjectContext &ctx, const QString &status,
                                                            const Order<Subscription> &order)
{
    return ctx.fetch<Subscription>([&](const Subscription *s) { return textIs(s->status(), status); }, order);
}

QList<Subscription *> StoreQueries::subscriptionsWithStatusAndRenewal(const ObjectContext &ctx, const QString &status,
                                                                      const Order<Subscription> &order)
{
    return ctx.fetch<Subscription>(
        [&](const Subscription *s) { return textIs(s->status(), status) && s->renewalDateStored().hasValue(); },
        order);
}

QList<Investment *> StoreQueries::investmentsWithStatusOrNone(const ObjectContext &ctx, const QString &status,
                                                              const Order<Investment> &order)
{
    return ctx.fetch<Investment>([&](const Investment *i) { return !i->status() || *i->status() == status; }, order);
}

QList<Investment *> StoreQueries::investmentsBought(const ObjectContext &ctx, const QString &status,
                                                    const QDateTime &from, const QDateTime &to,
                                                    const Order<Investment> &order)
{
    const Range r(from, to);
    return ctx.fetch<Investment>(
        [&](const Investment *i) { return (!i->status() || *i->status() == status) && r.contains(i->buyDateStored()); },
        order);
}

QList<Investment *> StoreQueries::investmentsCreatedFrom(const ObjectContext &ctx, const QDateTime &from,
                                                         const Order<Investment> &order)
{
    return ctx.fetch<Investment>([after = AtOrAfter(from)](const Investment *i) { return after(i->createdAtStored()); },
                                 order);
}

QList<AchievementCategory *> StoreQueries::builtInAchievementCategories(const ObjectContext &ctx,
                                                                        const Order<AchievementCategory> &order,
                                                                        qsizetype limit)
{
    return ctx.fetch<AchievementCategory>([](const AchievementCategory *c) { return !c->isCustom(); }, order, limit);
}

qsizetype StoreQueries::builtInAchievementCategoryCount(const ObjectContext &ctx)
{
    return ctx.count<AchievementCategory>([](const AchievementCategory *c) { return !c->isCustom(); });
}
