#include "model/StoreQueries.h"
#include "model/StoredRows.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <thread>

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

// Records sorted by one or more of their dates (expenses by date and by
// billed month, incomes and calendar tasks by date), so a month or a day of a
// large history is a binary search rather than a walk over every record.
// The index follows the records: a query after a change moves, adds or drops
// the entries of just the records that changed, as the context's journal
// lists them. Only after more changes than that covers (or before its first
// build) does the next query scan, as cheap as before any index, and the one
// after it rebuild it, however the records changed between the two.
//
// An entry carries what a query needs besides the key (the record's place in
// store order and, for expenses, its type and whether a card paid it), so a
// month's answer is read from the index alone: on a large ledger every
// record reached would be a cache miss, and the month's cost would grow with
// the whole table rather than with the month. The place is the record's slot
// in the index's list of records, which is in object id order, so slots
// order matches as store order does; it stands in for both the record and
// its id, which keeps an entry at 16 bytes (a large ledger has two entries
// per expense).
struct IndexEntry
{
    qint64 key;
    quint32 slot;
    quint32 tag;
};

// A clause as the index answers it: a key's range and the tag bits wanted.
struct IndexClause
{
    size_t key;
    qint64 from;
    qint64 to;
    quint32 wanted;
    quint32 mask;
    bool operator==(const IndexClause &) const = default;
    [[nodiscard]] bool covers(qint64 k) const { return k != StoredDate::kAbsent && k >= from && k < to; }
};

template<class T, size_t N>
struct DateIndex
{
    using Dates = std::array<StoredDate (T::*)() const, N>;
    quint64 generation = ~quint64(0);
    // A query found the index out of step and scanned: the next builds it.
    bool scanned = false;
    std::array<std::vector<IndexEntry>, N> byKey;
    // Each indexed record, and its keys as the entries hold them (absent
    // when it has none or is deleted), by slot: where to find a record's
    // entries once it has changed. Slots follow object ids, which never go
    // back, so a record added since the build takes the next slot. The
    // records are a list of their own, which a month's matches are read
    // from, as small as it can be.
    std::vector<T *> records;
    std::vector<std::array<qint64, N>> keys;
    // Sums of amounts asked for (the overview's months), each kept until a
    // record whose old or new key lies in one of its ranges changes.
    struct Sum
    {
        std::vector<IndexClause> clauses;
        double amount;
    };
    std::vector<Sum> sums;
    // Expenses: the codes of the types seen, from 1 (0: no type).
    QHash<QString, quint32> typeCodes;
};

using ExpenseDateIndex = DateIndex<Expense, 2>;
constexpr ExpenseDateIndex::Dates expenseDates = {&Expense::dateStored, &Expense::billedMonthStored};
constexpr size_t kByDate = 0;
constexpr size_t kByBilledMonth = 1;
// An expense's tag: its type's code, and this bit when a card paid it.
constexpr quint32 kPaidByCard = quint32(1) << 31;

template<class T, size_t N>
quint32 tagOf(DateIndex<T, N> &, const T *)
{
    return 0;
}

quint32 tagOf(ExpenseDateIndex &index, const Expense *e)
{
    quint32 tag = e->creditCardID() ? kPaidByCard : 0;
    if (const auto &type = e->expenseType()) {
        auto it = index.typeCodes.constFind(*type);
        if (it == index.typeCodes.cend())
            it = index.typeCodes.insert(*type, quint32(index.typeCodes.size() + 1));
        tag |= *it;
    }
    return tag;
}

template<class T, size_t N>
std::array<qint64, N> keysOf(const T *record, const typename DateIndex<T, N>::Dates &dates)
{
    std::array<qint64, N> keys;
    for (size_t k = 0; k < N; ++k)
        keys[k] = record->isDeleted() ? StoredDate::kAbsent : (record->*dates[k])().msecs;
    return keys;
}

// Indexes the records given (live ones, in the order a fetch gives them) as
// of the generation. Records read ahead have no object ids yet: they are
// numbered later in the order given, so that order is their slots' order.
template<class T, size_t N, class Records>
void fill(DateIndex<T, N> &index, const typename DateIndex<T, N>::Dates &dates, const Records &records,
          quint64 generation, bool numbered = true)
{
    index.typeCodes.clear();
    // Sized to what the records need and a little more: grown by doubling,
    // the two longest lists of a large ledger would carry up to as much
    // again unused for the window's life. The margin lets the entries added
    // one by one between rebuilds fit without a move.
    const auto withMargin = [](size_t n) { return n + n / 32 + 64; };
    index.records = {};
    index.records.reserve(withMargin(size_t(records.size())));
    for (auto *r : records)
        index.records.push_back(static_cast<T *>(r));
    auto byId = [](const T *x, const T *y) { return x->objectId() < y->objectId(); };
    if (numbered && !std::is_sorted(index.records.begin(), index.records.end(), byId))
        std::sort(index.records.begin(), index.records.end(), byId);
    index.keys = {};
    index.keys.reserve(index.records.capacity());
    std::array<size_t, N> counts{};
    for (const T *record : index.records) {
        const auto keys = keysOf<T, N>(record, dates);
        index.keys.push_back(keys);
        for (size_t k = 0; k < N; ++k)
            counts[k] += keys[k] != StoredDate::kAbsent;
    }
    for (size_t k = 0; k < N; ++k) {
        index.byKey[k] = {};
        index.byKey[k].reserve(withMargin(counts[k]));
    }
    for (size_t slot = 0; slot < index.records.size(); ++slot) {
        const auto &keys = index.keys[slot];
        const quint32 tag = tagOf(index, index.records[slot]);
        for (size_t k = 0; k < N; ++k)
            if (keys[k] != StoredDate::kAbsent)
                index.byKey[k].push_back({keys[k], quint32(slot), tag});
    }
    for (auto &keyed : index.byKey)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &x, const auto &y) { return x.key < y.key; });
    index.sums.clear();
    index.generation = generation;
    index.scanned = false;
}

// Moves a record's entry from one key to another (either absent: adds or
// drops it) and gives it the tag. Entries of one key keep no particular
// order, as every query puts its matches back into store order. False if the
// entry is not there.
inline bool moveEntry(std::vector<IndexEntry> &keyed, quint32 slot, qint64 from, qint64 to, quint32 tag)
{
    if (from == StoredDate::kAbsent && to == StoredDate::kAbsent)
        return true;
    auto above = [&keyed](qint64 key) {
        return std::upper_bound(keyed.begin(), keyed.end(), key,
                                [](qint64 k, const IndexEntry &entry) { return k < entry.key; });
    };
    if (from == StoredDate::kAbsent) {
        keyed.insert(above(to), {to, slot, tag});
        return true;
    }
    auto at = std::lower_bound(keyed.begin(), keyed.end(), from,
                               [](const IndexEntry &entry, qint64 k) { return entry.key < k; });
    while (at != keyed.end() && at->key == from && at->slot != slot)
        ++at;
    if (at == keyed.end() || at->key != from)
        return false;
    at->tag = tag;
    if (from == to)
        return true;
    if (to == StoredDate::kAbsent) {
        keyed.erase(at);
        return true;
    }
    // Only the entries between the two places shift, so a date moved within
    // a month costs a month's entries, not the table's.
    auto dest = above(to);
    if (dest > at) {
        std::rotate(at, at + 1, dest);
        (dest - 1)->key = to;
    } else {
        std::rotate(dest, at, at + 1);
        dest->key = to;
    }
    return true;
}

// Brings the index up to the changes listed. False when it cannot vouch for
// the result (an entry it should hold is missing, or a record it never held
// is older than one it holds, so it has no slot in store order), and it must
// be rebuilt.
template<class T, size_t N>
bool catchUp(DateIndex<T, N> &index, const typename DateIndex<T, N>::Dates &dates, std::vector<Record *> &changed)
{
    // Oldest first, so records new since the build take their slots in
    // store order.
    std::sort(changed.begin(), changed.end(),
              [](const Record *x, const Record *y) { return x->objectId() < y->objectId(); });
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (Record *r : changed) {
        T *record = static_cast<T *>(r);
        const quint64 id = record->objectId();
        const auto keys = keysOf<T, N>(record, dates);
        const quint32 tag = tagOf(index, record);
        // A few changed records each cost one search reaching into the
        // records it passes.
        const auto at = std::lower_bound(index.records.begin(), index.records.end(), id,
                                         [](const T *held, quint64 wanted) { return held->objectId() < wanted; });
        const auto slot = quint32(at - index.records.begin());
        std::array<qint64, N> was;
        if (at != index.records.end() && *at == record) {
            was = index.keys[slot];
            index.keys[slot] = keys;
        } else if (at == index.records.end()) {
            // New since the index was built (or inserted and deleted since).
            was.fill(StoredDate::kAbsent);
            index.records.push_back(record);
            index.keys.push_back(keys);
        } else {
            return false;
        }
        std::erase_if(index.sums, [&](const auto &sum) {
            return std::any_of(sum.clauses.begin(), sum.clauses.end(), [&](const IndexClause &c) {
                return c.covers(was[c.key]) || c.covers(keys[c.key]);
            });
        });
        for (size_t k = 0; k < N; ++k)
            if (!moveEntry(index.byKey[k], slot, was[k], keys[k], tag))
                return false;
    }
    return true;
}

// The slots of the matches found by key put back into store order, each
// once. A radix sort, one pass per byte of the slot: a comparison sort of a
// large month's matches costs more per match the larger the month.
void intoStoreOrder(std::vector<quint32> &found)
{
    if (found.size() < 256) {
        std::sort(found.begin(), found.end());
    } else {
        std::vector<quint32> moved(found.size());
        for (int shift = 0; shift < 32; shift += 8) {
            std::array<size_t, 257> start{};
            for (const quint32 slot : found)
                ++start[((slot >> shift) & 0xFF) + 1];
            // A byte every slot shares orders nothing.
            if (std::find(start.begin(), start.end(), found.size()) != start.end())
                continue;
            for (size_t b = 1; b < start.size(); ++b)
                start[b] += start[b - 1];
            for (const quint32 slot : found)
                moved[start[(slot >> shift) & 0xFF]++] = slot;
            found.swap(moved);
        }
    }
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

// The records in the slots given, in that order: in store order they are
// read from the index's list front to back.
template<class Index, class T>
void appendRecords(const Index &index, const std::vector<quint32> &chosen, QList<T *> &out)
{
    out.reserve(out.size() + qsizetype(chosen.size()));
    for (const quint32 slot : chosen)
        out.append(index.records[slot]);
}

// Beyond this many changed records a rebuild is the cheaper way.
constexpr size_t kMostToCatchUp = 64;

template<class T, size_t N>
DateIndex<T, N> *readyIndex(const ObjectContext &ctx, const QByteArray &cacheKey,
                                  const typename DateIndex<T, N>::Dates &dates)
{
    auto *index = &ctx.template cache<DateIndex<T, N>>(cacheKey);
    const quint64 generation = ctx.template generation<T>();
    if (index->generation == generation)
        return index;
    if (index->generation != ~quint64(0)) {
        std::vector<Record *> changed;
        if (ctx.changedSince(T::entityDescription(), index->generation, changed) && changed.size() <= kMostToCatchUp
            && catchUp(*index, dates, changed)) {
            index->generation = generation;
            return index;
        }
        index->generation = ~quint64(0);
    }
    if (!index->scanned) {
        index->scanned = true;
        return nullptr;
    }
    fill(*index, dates, ctx.template fetch<T>(), generation);
    return index;
}

// One alternative of a date query: the key is in range, the expense has the
// type (when one is given) and a card (when asked), and the filter, which
// reads the record, passes.
struct Clause
{
    bool billedMonth; // key: billedMonth, else date
    Range range;
    const QString *type = nullptr;
    bool paidByCard = false;
    std::function<bool(const Expense *)> filter = {};

    [[nodiscard]] bool matches(const Expense *e) const
    {
        return matchesFields(e->dateStored(), e->billedMonthStored(), e->expenseType(), e->creditCardID().has_value())
            && (!filter || filter(e));
    }
    // The same test on an expense's fields as the store holds them.
    [[nodiscard]] bool matchesFields(StoredDate date, StoredDate billed, const std::optional<QString> &expenseType,
                                     bool hasCard) const
    {
        return range.contains(billedMonth ? billed : date) && (!type || textIs(expenseType, *type))
            && (!paidByCard || hasCard);
    }
};

const QByteArray expenseDatesKey = QByteArrayLiteral("StoreQueries.expenseDates");
using IncomeDateIndex = DateIndex<Income, 1>;
const QByteArray incomeDatesKey = QByteArrayLiteral("StoreQueries.incomeDates");
constexpr IncomeDateIndex::Dates incomeDates = {&Income::dateStored};

// The slots of the expenses matching any clause, in store order, each once.
std::vector<quint32> matchingSlots(const ExpenseDateIndex &index, const std::vector<Clause> &clauses)
{
    // Each match is put back into store order by its slot, read from the
    // entry: a sort that reached into the records would miss the cache at
    // every comparison on a large ledger.
    std::vector<quint32> found;
    for (const Clause &c : clauses) {
        if (!c.range.valid || c.range.from >= c.range.to)
            continue;
        // The entries whose tag has these bits set, and only these of the
        // type's.
        quint32 wanted = c.paidByCard ? kPaidByCard : 0;
        quint32 mask = wanted;
        if (c.type) {
            const auto code = index.typeCodes.constFind(*c.type);
            if (code == index.typeCodes.cend())
                continue; // no expense has the type
            wanted |= *code;
            mask |= ~kPaidByCard;
        }
        const auto &keyed = index.byKey[c.billedMonth ? kByBilledMonth : kByDate];
        auto it = std::lower_bound(keyed.begin(), keyed.end(), c.range.from,
                                   [](const auto &entry, qint64 key) { return entry.key < key; });
        for (; it != keyed.end() && it->key < c.range.to; ++it)
            if ((it->tag & mask) == wanted && (!c.filter || c.filter(index.records[it->slot])))
                found.push_back(it->slot);
    }
    intoStoreOrder(found);
    return found;
}

// The amounts of the records in the slots given, added in that order, as
// over a query's answer.
template<class Index>
double sumOfSlots(const Index &index, const std::vector<quint32> &chosen)
{
    double sum = 0;
    for (const quint32 slot : chosen)
        sum += index.records[slot]->amount();
    return sum;
}

// The expenses matching any clause, in the order a plain fetch gives (object
// ids grow in load and insert order), then in the caller's order.
QList<Expense *> queryExpenses(const ObjectContext &ctx, const std::vector<Clause> &clauses,
                               const StoreQueries::Order<Expense> &order, qsizetype limit = 0)
{
    QList<Expense *> out;
    if (const ExpenseDateIndex *index = readyIndex<Expense, 2>(ctx, expenseDatesKey, expenseDates)) {
        appendRecords(*index, matchingSlots(*index, clauses), out);
        if (order)
            std::stable_sort(out.begin(), out.end(), [&order](Expense *x, Expense *y) { return order(x, y); });
    } else {
        out = ctx.fetch<Expense>(
            [&clauses](const Expense *e) {
                for (const Clause &c : clauses)
                    if (c.matches(e))
                        return true;
                return false;
            },
            order);
    }
    if (limit > 0 && out.size() > limit)
        out.resize(limit);
    return out;
}

// The slots of the records whose date lies in the range, in store order.
template<class T>
std::vector<quint32> slotsDatedIn(const DateIndex<T, 1> &index, const Range &range)
{
    std::vector<quint32> found;
    if (range.valid && range.from < range.to) {
        const auto &keyed = index.byKey[0];
        auto it = std::lower_bound(keyed.begin(), keyed.end(), range.from,
                                   [](const auto &entry, qint64 bound) { return entry.key < bound; });
        for (; it != keyed.end() && it->key < range.to; ++it)
            found.push_back(it->slot);
    }
    intoStoreOrder(found);
    return found;
}

// The records whose date lies in the range, in the order a plain fetch gives
// (object ids grow in load and insert order), then in the caller's order.
template<class T>
QList<T *> datedIn(const ObjectContext &ctx, const QByteArray &key, StoredDate (T::*stored)() const, const Range &range,
                   const StoreQueries::Order<T> &order)
{
    const DateIndex<T, 1> *index = readyIndex<T, 1>(ctx, key, {stored});
    if (!index)
        return ctx.template fetch<T>([&](const T *t) { return range.contains((t->*stored)()); }, order);
    QList<T *> out;
    appendRecords(*index, slotsDatedIn(*index, range), out);
    if (order)
        std::stable_sort(out.begin(), out.end(), [&order](T *x, T *y) { return order(x, y); });
    return out;
}

// A kept sum, or the one computed and then kept; clauses that can match
// nothing are left out of the key, as no change can make them match.
template<class T, size_t N, class Compute>
double keptSum(DateIndex<T, N> &index, std::vector<IndexClause> clauses, const Compute &compute)
{
    std::erase_if(clauses, [](const IndexClause &c) { return c.from >= c.to; });
    for (const auto &sum : index.sums)
        if (sum.clauses == clauses)
            return sum.amount;
    const double amount = compute();
    // A handful of months are asked for; anything beyond is dropped.
    if (index.sums.size() >= 64)
        index.sums.clear();
    index.sums.push_back({std::move(clauses), amount});
    return amount;
}

// What a sum of expenses matching any clause is kept under in the index, or
// nothing when it is not kept.
std::optional<std::vector<IndexClause>> sumKey(const ExpenseDateIndex &index, const std::vector<Clause> &clauses)
{
    std::vector<IndexClause> keyed;
    for (const Clause &c : clauses) {
        if (!c.range.valid)
            continue;
        if (c.filter)
            return std::nullopt;
        quint32 wanted = c.paidByCard ? kPaidByCard : 0;
        quint32 mask = wanted;
        if (c.type) {
            const auto code = index.typeCodes.constFind(*c.type);
            if (code == index.typeCodes.cend())
                return std::nullopt; // a type no expense has yet
            wanted |= *code;
            mask |= ~kPaidByCard;
        }
        keyed.push_back({c.billedMonth ? kByBilledMonth : kByDate, c.range.from, c.range.to, wanted, mask});
    }
    return keyed;
}

// The sum of the amounts of the expenses matching any clause, added in store
// order (as over queryExpenses' answer).
double sumOfExpenses(const ObjectContext &ctx, const std::vector<Clause> &clauses)
{
    ExpenseDateIndex *index = readyIndex<Expense, 2>(ctx, expenseDatesKey, expenseDates);
    if (!index) // a scan, as queryExpenses would make now (asking again would build the index)
        return StoreQueries::sumOfAmounts(ctx.fetch<Expense>([&clauses](const Expense *e) {
            return std::any_of(clauses.begin(), clauses.end(), [e](const Clause &c) { return c.matches(e); });
        }));
    auto compute = [&] { return sumOfSlots(*index, matchingSlots(*index, clauses)); };
    std::optional<std::vector<IndexClause>> key = sumKey(*index, clauses);
    return key ? keptSum(*index, std::move(*key), compute) : compute();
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
    auto *cache = &ctx.cache<RepeatingTasks>(QByteArrayLiteral("StoreQueries.repeatingTasks"));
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
    return readAheadIndexes(SumsAhead{});
}

std::vector<ObjectContext::ReadAheadIndex> StoreQueries::readAheadIndexes(const SumsAhead &sums)
{
    // The clauses as the queries make them, here: a local date's instant is
    // a time-zone lookup, which the reading's thread is spared.
    struct ExpenseSums
    {
        std::vector<std::vector<ExpenseSumClause>> asked; // holds the types the clauses point at
        std::vector<std::vector<Clause>> clauses;
    };
    auto expenseSums = std::make_shared<ExpenseSums>();
    expenseSums->asked = sums.expenses;
    for (const auto &sum : expenseSums->asked) {
        auto &clauses = expenseSums->clauses.emplace_back();
        for (const ExpenseSumClause &c : sum)
            clauses.push_back({c.billedMonth, c.to.isValid() ? Range(c.from, c.to) : Range::atOrAfter(c.from),
                               c.type ? &*c.type : nullptr, c.paidByCard});
    }
    std::vector<Range> incomeRanges;
    for (const auto &[from, to] : sums.incomes)
        incomeRanges.emplace_back(from, to);

    // Records read ahead are all live, and in load order. The sums are made
    // as a query's would be, from the index alone, so they are the same to
    // the bit.
    ObjectContext::ReadAheadIndex expenses;
    expenses.entity = &Expense::entityDescription();
    expenses.cacheKey = expenseDatesKey;
    expenses.build = [expenseSums](const std::vector<Record *> &records, quint64 generation) -> std::shared_ptr<void> {
        auto index = std::make_shared<ExpenseDateIndex>();
        fill(*index, expenseDates, records, generation, false);
        for (const std::vector<Clause> &clauses : expenseSums->clauses)
            if (std::optional<std::vector<IndexClause>> key = sumKey(*index, clauses))
                keptSum(*index, std::move(*key), [&] { return sumOfSlots(*index, matchingSlots(*index, clauses)); });
        return index;
    };
    ObjectContext::ReadAheadIndex incomes;
    incomes.entity = &Income::entityDescription();
    incomes.cacheKey = incomeDatesKey;
    incomes.build = [incomeRanges](const std::vector<Record *> &records, quint64 generation) -> std::shared_ptr<void> {
        auto index = std::make_shared<IncomeDateIndex>();
        fill(*index, incomeDates, records, generation, false);
        for (const Range &range : incomeRanges)
            if (range.valid)
                keptSum(*index, {{0, range.from, range.to, 0, 0}},
                        [&] { return sumOfSlots(*index, slotsDatedIn(*index, range)); });
        return index;
    };
    std::vector<ObjectContext::ReadAheadIndex> indexes;
    indexes.push_back(std::move(expenses));
    indexes.push_back(std::move(incomes));
    return indexes;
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
    return queryExpenses(
        ctx, {{false, Range(from, to), nullptr, false, [&](const Expense *e) { return textIs(e->notes(), notes); }}},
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
    return queryExpenses(ctx, {{true, Range(from, to), &type}}, order);
}

QList<Expense *> StoreQueries::expensesOfTypeDated(const ObjectContext &ctx, const QString &type,
                                                   const QDateTime &from, const QDateTime &to,
                                                   const Order<Expense> &order)
{
    return queryExpenses(ctx, {{false, Range(from, to), &type}}, order);
}

QList<Expense *> StoreQueries::expensesBilledOrDated(const ObjectContext &ctx, const QString &billedType,
                                                     const QDateTime &billedFrom, const QDateTime &billedTo,
                                                     const QString &datedType, const QDateTime &datedFrom,
                                                     const QDateTime &datedTo, const Order<Expense> &order)
{
    return queryExpenses(
        ctx,
        {{true, Range(billedFrom, billedTo), &billedType}, {false, Range(datedFrom, datedTo), &datedType}},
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
    return queryExpenses(
        ctx, {{true, Range(from, to), nullptr, true, [&](const Expense *e) { return e->creditCardID() == cardId; }}},
        order);
}

QList<Expense *> StoreQueries::anyCardExpensesBilled(const ObjectContext &ctx, const QDateTime &from,
                                                     const QDateTime &to, const Order<Expense> &order)
{
    return queryExpenses(ctx, {{true, Range(from, to), nullptr, true}}, order);
}

QList<Expense *> StoreQueries::anyCardExpensesBilledFrom(const ObjectContext &ctx, const QDateTime &from,
                                                         const Order<Expense> &order)
{
    return queryExpenses(ctx, {{true, Range::atOrAfter(from), nullptr, true}}, order);
}

double StoreQueries::amountOfCardExpensesBilledFrom(const ObjectContext &ctx, const QDateTime &from)
{
    return sumOfExpenses(ctx, {{true, Range::atOrAfter(from), nullptr, true}});
}

QList<Income *> StoreQueries::incomesDated(const ObjectContext &ctx, const QDateTime &from, const QDateTime &to,
                                           const Order<Income> &order)
{
    return datedIn(ctx, incomeDatesKey, &Income::dateStored, Range(from, to), order);
}

double StoreQueries::amountOfIncomesDated(const ObjectContext &ctx, const QDateTime &from, const QDateTime &to)
{
    const Range range(from, to);
    auto *index = readyIndex<Income, 1>(ctx, incomeDatesKey, incomeDates);
    if (!index) // a scan, as incomesDated would make now (asking again would build the index)
        return StoreQueries::sumOfAmounts(ctx.fetch<Income>([&range](const Income *i) { return range.contains(i->dateStored()); }));
    auto compute = [&] { return sumOfSlots(*index, slotsDatedIn(*index, range)); };
    if (!range.valid)
        return compute();
    return keptSum(*index, {{0, range.from, range.to, 0, 0}}, compute);
}

double StoreQueries::amountOfExpensesOfTypeBilled(const ObjectContext &ctx, const QString &type,
                                                  const QDateTime &from, const QDateTime &to)
{
    return sumOfExpenses(ctx, {{true, Range(from, to), &type}});
}

double StoreQueries::amountOfExpensesOfTypeDated(const ObjectContext &ctx, const QString &type,
                                                 const QDateTime &from, const QDateTime &to)
{
    return sumOfExpenses(ctx, {{false, Range(from, to), &type}});
}

double StoreQueries::amountOfExpensesBilledOrDated(const ObjectContext &ctx, const QString &billedType,
                                                   const QDateTime &billedFrom, const QDateTime &billedTo,
                                                   const QString &datedType, const QDateTime &datedFrom,
                                                   const QDateTime &datedTo)
{
    return sumOfExpenses(ctx, {{true, Range(billedFrom, billedTo), &billedType},
                               {false, Range(datedFrom, datedTo), &datedType}});
}

namespace {
// The lowest bound of the ranges, to let the store skip the rows no range
// can match; a range without a valid start needs no row.
qint64 lowestStart(const std::vector<Range> &ranges)
{
    qint64 lowest = std::numeric_limits<qint64>::max();
    for (const Range &r : ranges)
        if (r.valid && r.from < r.to)
            lowest = std::min(lowest, r.from);
    return lowest;
}

// A stored date outside whole numbers is converted as the records read it,
// so those rows are always handed over and the exact test decides.
QByteArray storedDateAtOrAfter(const QByteArray &column)
{
    const QByteArray c = quoteIdentifier(column);
    return '(' + c + " >= ?1 OR typeof(" + c + ") = 'real')";
}

// An expense that one of the sums adds, by its row.
struct SumMatch
{
    qint64 row;
    double amount;
    quint64 sums; // a bit per sum
};

// The rows of the index of later dates from `from` on (and before `before`,
// when given) that one of the sums adds, in the index's order. False when
// the store could not be asked.
bool matchLatestDates(sqlite3 *db, const std::vector<std::vector<Clause>> &clauses, qint64 from,
                      std::optional<qint64> before, std::vector<SumMatch> &matches)
{
    const QByteArray latest = Expense::latestDateSql();
    QByteArray sql = "SELECT _pk," + quoteIdentifier("amount") + ',' + quoteIdentifier("date") + ','
        + quoteIdentifier("billedMonth") + ',' + quoteIdentifier("expenseType") + ',' + Expense::storedCardSql()
        + " FROM " + quoteIdentifier(Expense::entityDescription().name) + " INDEXED BY "
        + quoteIdentifier(Expense::kLatestDateIndex) + " WHERE " + latest + " >= ?1";
    std::vector<qint64> binds{from};
    if (before) {
        sql += " AND " + latest + " < ?2";
        binds.push_back(*before);
    }
    double amount = 0;
    StoredDate date;
    StoredDate billed;
    std::optional<QString> type;
    std::optional<QUuid> card;
    // The types are a few words repeated over every row: each stored text is
    // converted once and kept by its bytes.
    std::vector<std::pair<QByteArray, std::optional<QString>>> types;
    return eachStoredRow(db, sql, binds, [&](sqlite3_stmt *st) {
        StoreColumn::read(st, 1, amount, nullptr);
        StoreColumn::read(st, 2, date, nullptr);
        StoreColumn::read(st, 3, billed, nullptr);
        if (sqlite3_column_type(st, 4) == SQLITE_TEXT) {
            const QByteArrayView bytes(reinterpret_cast<const char *>(sqlite3_column_text(st, 4)),
                                       sqlite3_column_bytes(st, 4));
            auto known = std::find_if(types.begin(), types.end(), [&](const auto &t) { return t.first == bytes; });
            if (known == types.end()) {
                StoreColumn::read(st, 4, type, nullptr);
                if (types.size() < 16)
                    types.emplace_back(bytes.toByteArray(), type);
            } else {
                type = known->second;
            }
        } else {
            StoreColumn::read(st, 4, type, nullptr);
        }
        bool hasCard = false;
        if (sqlite3_column_type(st, 5) == SQLITE_INTEGER) {
            hasCard = sqlite3_column_int64(st, 5) != 0;
        } else {
            StoreColumn::read(st, 5, card, nullptr);
            hasCard = card.has_value();
        }
        quint64 sums = 0;
        for (size_t i = 0; i < clauses.size(); ++i)
            if (std::any_of(clauses[i].begin(), clauses[i].end(), [&](const Clause &c) {
                    return c.matchesFields(date, billed, type, hasCard);
                }))
                sums |= quint64(1) << i;
        if (sums)
            matches.push_back({sqlite3_column_int64(st, 0), amount, sums});
    });
}

// An expense table with fewer rows than this is scanned on one connection: a
// second one costs more to open than it saves.
constexpr qint64 kSplitScanRows = 20000;

// Where a long scan from lowest on is cut in two: half way to the latest
// bound of the sums, as the recent rows spread over those months. Empty when
// the scan is better left whole.
std::optional<qint64> splitPoint(const ObjectContext &ctx, const std::vector<Range> &ranges, qint64 lowest)
{
    if (ctx.store().options().inMemory || usableCores() < 2 || lowest == std::numeric_limits<qint64>::min())
        return std::nullopt;
    qint64 latest = lowest;
    for (const Range &r : ranges)
        if (r.valid && r.from < r.to)
            latest = std::max(latest, r.to == std::numeric_limits<qint64>::max() ? r.from : r.to);
    if (latest <= lowest)
        return std::nullopt;
    qint64 rows = 0;
    const QByteArray sql = "SELECT max(_pk) FROM " + quoteIdentifier(Expense::entityDescription().name);
    if (!eachStoredRow(ctx, sql, {}, [&](sqlite3_stmt *st) { rows = sqlite3_column_int64(st, 0); })
        || rows < kSplitScanRows)
        return std::nullopt;
    return lowest + (latest - lowest) / 2;
}

// The expense sums read from the index of later dates: only the rows whose
// date or billed month can reach the lowest start, in the index's order.
// The matches go back into row order before they are added, so each sum adds
// the same amounts in the same order as the pass over the table. A long scan
// is cut in two at a date, the later part read here and the earlier one at
// the same time on a connection of its own: a first visit on a large store
// waits for about half of it. The context's connection holds the write lock
// meanwhile, so both see the same rows. Empty when the store has no such
// index or could not be asked.
std::optional<std::vector<double>> indexedExpenseSums(const ObjectContext &ctx,
                                                      const std::vector<std::vector<Clause>> &clauses,
                                                      const std::vector<Range> &ranges, qint64 lowest)
{
    if (clauses.size() > 64)
        return std::nullopt;
    // A date stored as a fraction reads as its whole part, so one that reads
    // at or after the start is stored above the start less one; a text or a
    // blob sorts above every number and is handed over as well.
    const qint64 bound = lowest == std::numeric_limits<qint64>::min() ? lowest : lowest - 1;
    std::vector<SumMatch> matches;
    bool asked = false;
    sqlite3 *db = ctx.store().handle();
    const std::optional<qint64> split = splitPoint(ctx, ranges, lowest);
    // Another writer at work is not waited for: the scan then stays whole.
    const auto writeLocked = [&] {
        sqlite3_busy_timeout(db, 0);
        const bool locked = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_busy_timeout(db, ctx.store().options().busyTimeoutMs);
        return locked;
    };
    if (split && writeLocked()) {
        std::vector<SumMatch> earlier;
        bool earlierAsked = false;
        std::thread reader([&, path = ctx.store().options().path.toUtf8()] {
            sqlite3 *own = nullptr;
            if (sqlite3_open_v2(path.constData(), &own, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
                == SQLITE_OK)
                earlierAsked = matchLatestDates(own, clauses, bound, *split, earlier);
            sqlite3_close_v2(own);
        });
        asked = matchLatestDates(db, clauses, *split, std::nullopt, matches);
        reader.join();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (asked && earlierAsked)
            matches.insert(matches.end(), earlier.begin(), earlier.end());
        else
            asked = false;
    }
    if (!asked) {
        matches.clear();
        asked = matchLatestDates(db, clauses, bound, std::nullopt, matches);
    }
    if (!asked)
        return std::nullopt;
    std::sort(matches.begin(), matches.end(), [](const SumMatch &a, const SumMatch &b) { return a.row < b.row; });
    std::vector<double> amounts(clauses.size(), 0.0);
    for (const SumMatch &m : matches)
        for (size_t i = 0; i < clauses.size(); ++i)
            if (m.sums & (quint64(1) << i))
                amounts[i] += m.amount;
    return amounts;
}
} // namespace

std::optional<std::vector<double>> StoreQueries::storedExpenseSums(
    const ObjectContext &ctx, const std::vector<std::vector<ExpenseSumClause>> &sums)
{
    const EntityDescription &entity = Expense::entityDescription();
    if (ctx.isLoaded(entity))
        return std::nullopt;
    std::vector<std::vector<Clause>> clauses(sums.size());
    std::vector<Range> ranges;
    for (size_t i = 0; i < sums.size(); ++i) {
        for (const ExpenseSumClause &c : sums[i]) {
            const Range range = c.to.isValid() ? Range(c.from, c.to) : Range::atOrAfter(c.from);
            clauses[i].push_back({c.billedMonth, range, c.type ? &*c.type : nullptr, c.paidByCard});
            ranges.push_back(range);
        }
    }
    if (auto indexed = indexedExpenseSums(ctx, clauses, ranges, lowestStart(ranges)))
        return indexed;
    std::vector<double> amounts(sums.size(), 0.0);
    const QByteArray sql = "SELECT " + quoteIdentifier("amount") + ',' + quoteIdentifier("date") + ','
        + quoteIdentifier("billedMonth") + ',' + quoteIdentifier("expenseType") + ','
        + quoteIdentifier("creditCardID") + " FROM " + quoteIdentifier(entity.name) + " WHERE "
        + storedDateAtOrAfter("date") + " OR " + storedDateAtOrAfter("billedMonth") + " ORDER BY _pk";
    double amount = 0;
    StoredDate date;
    StoredDate billed;
    std::optional<QString> type;
    std::optional<QUuid> card;
    const bool asked = eachStoredRow(ctx, sql, {lowestStart(ranges)}, [&](sqlite3_stmt *st) {
        StoreColumn::read(st, 0, amount, nullptr);
        StoreColumn::read(st, 1, date, nullptr);
        StoreColumn::read(st, 2, billed, nullptr);
        StoreColumn::read(st, 3, type, nullptr);
        StoreColumn::read(st, 4, card, nullptr);
        for (size_t i = 0; i < clauses.size(); ++i)
            if (std::any_of(clauses[i].begin(), clauses[i].end(), [&](const Clause &c) {
                    return c.matchesFields(date, billed, type, card.has_value());
                }))
                amounts[i] += amount;
    });
    if (!asked)
        return std::nullopt;
    return amounts;
}

std::optional<std::vector<double>> StoreQueries::storedIncomeSums(
    const ObjectContext &ctx, const std::vector<std::pair<QDateTime, QDateTime>> &ranges)
{
    const EntityDescription &entity = Income::entityDescription();
    if (ctx.isLoaded(entity))
        return std::nullopt;
    std::vector<Range> wanted;
    for (const auto &[from, to] : ranges)
        wanted.emplace_back(from, to);
    std::vector<double> amounts(wanted.size(), 0.0);
    double amount = 0;
    StoredDate date;
    const auto add = [&](sqlite3_stmt *st) {
        StoreColumn::read(st, 0, amount, nullptr);
        StoreColumn::read(st, 1, date, nullptr);
        for (size_t i = 0; i < wanted.size(); ++i)
            if (wanted[i].contains(date))
                amounts[i] += amount;
    };
    const QByteArray columns = "SELECT " + quoteIdentifier("amount") + ',' + quoteIdentifier("date") + " FROM "
        + quoteIdentifier(entity.name);
    // Through the dates' index only the rows from the lowest start on are
    // read, however long the table. A date stored as a fraction reads as its
    // whole part, so one that reads at or after the start is stored above
    // the start less one; a text or a blob sorts above every number and is
    // handed over for the exact test to turn down.
    const qint64 lowest = lowestStart(wanted);
    const qint64 bound = lowest == std::numeric_limits<qint64>::min() ? lowest : lowest - 1;
    if (eachStoredRow(ctx,
                      columns + " INDEXED BY " + quoteIdentifier(Income::kDateIndex) + " WHERE "
                          + quoteIdentifier("date") + " >= ?1 ORDER BY _pk",
                      {bound}, add))
        return amounts;
    // A store that could not be given the index: the table, row by row.
    std::fill(amounts.begin(), amounts.end(), 0.0);
    if (!eachStoredRow(ctx, columns + " WHERE " + storedDateAtOrAfter("date") + " ORDER BY _pk", {lowest}, add))
        return std::nullopt;
    return amounts;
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
