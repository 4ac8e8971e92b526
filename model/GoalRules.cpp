#include "model/DailyLog.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/GoalCountdown.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "model/StoredRows.h"
#include "platform/Clock.h"
#include "platform/store/ObjectContext.h"

#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace {
// Sums of expense amounts per goal id, so a list of money goals costs no pass
// over the expenses. Built from the records, it also lists each goal's
// expenses in store order: after a change only the goals whose expenses
// changed are summed again, in that order, so every sum is the one a pass
// over all expenses would give, to the last bit.
struct AmountSavedCache
{
    quint64 generation = ~quint64(0);
    QHash<QUuid, double> sums;
    bool followsChanges = false;
    QHash<QUuid, std::vector<const Expense *>> byGoal; // by object id
    QHash<quint64, QUuid> goalOf; // by expense object id
};

// Beyond this many changed expenses one pass over all of them is cheaper.
constexpr size_t kMostToCatchUp = 64;

void sumFromRecords(AmountSavedCache &cache, const ObjectContext &ctx)
{
    cache.sums.clear();
    cache.byGoal.clear();
    cache.goalOf.clear();
    // Same order as a fetch, so the sum is the same to the last bit.
    for (const Expense *e : ctx.fetch<Expense>()) {
        if (const auto &goal = e->goalID()) {
            cache.sums[*goal] += e->amount();
            cache.byGoal[*goal].push_back(e);
            cache.goalOf.insert(e->objectId(), *goal);
        }
    }
    cache.followsChanges = true;
}

// Sums the stored rows the query gives (a goal id and an amount each).
// False, with nothing summed, when the store could not answer it.
bool sumStored(AmountSavedCache &cache, const ObjectContext &ctx, const QByteArray &sql)
{
    cache.sums.clear();
    std::optional<QUuid> goalId;
    double amount = 0;
    if (eachStoredRow(ctx, sql, {}, [&](sqlite3_stmt *st) {
            StoreColumn::read(st, 0, goalId, nullptr);
            StoreColumn::read(st, 1, amount, nullptr);
            if (goalId)
                cache.sums[*goalId] += amount;
        }))
        return true;
    cache.sums.clear();
    return false;
}

bool catchUp(AmountSavedCache &cache, const ObjectContext &ctx)
{
    std::vector<Record *> changed;
    if (!cache.followsChanges || !ctx.changedSince(Expense::entityDescription(), cache.generation, changed)
        || changed.size() > kMostToCatchUp)
        return false;
    auto byId = [](const Expense *a, const Expense *b) { return a->objectId() < b->objectId(); };
    QSet<QUuid> touched;
    for (Record *r : changed) {
        const auto *e = static_cast<const Expense *>(r);
        const auto was = cache.goalOf.constFind(e->objectId());
        const std::optional<QUuid> now = e->isDeleted() ? std::nullopt : e->goalID();
        if (was != cache.goalOf.cend()) {
            touched.insert(*was);
            if (now == *was)
                continue; // its amount may have changed: summed again below
            auto &list = cache.byGoal[*was];
            list.erase(std::remove(list.begin(), list.end(), e), list.end());
            cache.goalOf.erase(was);
        }
        if (now) {
            touched.insert(*now);
            auto &list = cache.byGoal[*now];
            list.insert(std::upper_bound(list.begin(), list.end(), e, byId), e);
            cache.goalOf.insert(e->objectId(), *now);
        }
    }
    for (const QUuid &goal : std::as_const(touched)) {
        const auto list = cache.byGoal.constFind(goal);
        if (list == cache.byGoal.cend() || list->empty()) {
            cache.byGoal.remove(goal);
            cache.sums.remove(goal);
            continue;
        }
        double sum = 0;
        for (const Expense *e : *list)
            sum += e->amount();
        cache.sums[goal] = sum;
    }
    return true;
}
} // namespace

double Goal::amountSaved() const
{
    if (!m_id || !context())
        return 0;
    return amountsSaved(*context()).value(*m_id, 0.0);
}

const QHash<QUuid, double> &Goal::amountsSaved(const ObjectContext &ctx)
{
    auto *cache = &ctx.cache<AmountSavedCache>(QByteArrayLiteral("Goal.amountSaved"));
    const quint64 generation = ctx.generation<Expense>();
    if (cache->generation == generation)
        return cache->sums;
    if (catchUp(*cache, ctx)) {
        cache->generation = generation;
        return cache->sums;
    }
    cache->sums.clear();
    cache->followsChanges = false;
    const EntityDescription &entity = Expense::entityDescription();
    if (ctx.isLoaded(entity)) {
        sumFromRecords(*cache, ctx);
    } else {
        // Nothing of an unread table is pending, so the stored rows are the
        // fetch; in row order they are also its order, and the sums match
        // the ones above bit for bit. The goals' index holds only the rows
        // towards a goal; a store that could not be given it reads the table.
        const QByteArray select = "SELECT " + quoteIdentifier("goalID") + ',' + quoteIdentifier("amount") + " FROM "
            + quoteIdentifier(entity.name);
        const QByteArray where = " WHERE " + quoteIdentifier("goalID") + " IS NOT NULL ORDER BY _pk";
        if (!sumStored(*cache, ctx, select + " INDEXED BY " + quoteIdentifier(Expense::kGoalIndex) + where)
            && !sumStored(*cache, ctx, select + where)) {
            // The store could not be asked: the records themselves answer.
            sumFromRecords(*cache, ctx);
        }
    }
    cache->generation = generation;
    return cache->sums;
}

double Goal::overallProgress() const
{
    if (m_needsMoney && m_targetAmount > 0)
        return std::min(amountSaved() / m_targetAmount, 1.0);
    const int total = totalStepCount();
    if (total < 1)
        return m_manualProgress;
    return double(completedStepCount()) / double(total);
}

QList<Milestone *> Goal::sortedMilestones() const
{
    QList<Milestone *> list = milestones();
    std::stable_sort(list.begin(), list.end(),
                     [](const Milestone *a, const Milestone *b) { return a->order() < b->order(); });
    return list;
}

QList<DailyLog *> Goal::sortedDailyLogs() const
{
    QList<DailyLog *> list = dailyLogs();
    // An absent date is the smallest value, so it sorts last.
    std::stable_sort(list.begin(), list.end(), [](const DailyLog *a, const DailyLog *b) {
        return a->dateStored().msecs > b->dateStored().msecs;
    });
    return list;
}

int Goal::totalStepCount() const
{
    int n = 0;
    for (const Record *m : m_milestones)
        n += int(static_cast<const Milestone *>(m)->steps().size());
    return n;
}

int Goal::completedStepCount() const
{
    int n = 0;
    for (const Record *m : m_milestones)
        n += static_cast<const Milestone *>(m)->completedStepsCount();
    return n;
}

int Goal::completedMilestoneCount() const
{
    int n = 0;
    for (const Record *m : m_milestones)
        n += static_cast<const Milestone *>(m)->isCompleted() ? 1 : 0;
    return n;
}

MomentumState Goal::momentum() const
{
    return fromRawValue<MomentumState>(m_momentumState.value_or(QStringLiteral("coasting")))
        .value_or(MomentumState::coasting);
}

void Goal::updateMomentum(ObjectContext &context)
{
    const qsizetype n = std::min<qsizetype>(7, m_dailyLogs.size());
    const MomentumState state = n >= 5 ? MomentumState::accelerating
        : n >= 2                       ? MomentumState::coasting
                                       : MomentumState::stalling;
    setMomentumState(rawValue(state));
    // A failure stays pending for the next save; the context announces it.
    context.save();
}

bool Goal::isOverdue() const
{
    if (!m_deadline.hasValue())
        return false;
    return m_deadline.msecs < Clock::now().toMSecsSinceEpoch() && overallProgress() < 1.0;
}

namespace {
// Whole calendar days from now (local) to the deadline with the time of day
// included, truncated towards zero: step back one day when the day count
// overshoots.
// t moved by whole days at the same clock time. In a zone (Qt::TimeZone) the
// zone's own rules do it, except within hours of a clock change, where the
// zone and the C library settle a skipped or doubled hour differently: there
// it is done in local time, as everywhere else.
QDateTime addDaysAsLocal(const QDateTime &t, qint64 days)
{
    const QDateTime moved = t.addDays(days);
    if (t.timeSpec() != Qt::TimeZone || !moved.isValid())
        return moved;
    const QTimeZone zone = t.timeZone();
    const qint64 at = moved.toMSecsSinceEpoch();
    const qint64 margin = 3 * 3600'000;
    const int offset = zone.offsetFromUtc(moved);
    if (zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(at - margin, Qt::UTC)) == offset
        && zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(at + margin, Qt::UTC)) == offset)
        return moved;
    return t.toLocalTime().addDays(days);
}

int daysFrom(const QDateTime &now, const QDateTime &deadline)
{
    qint64 days = now.date().daysTo(deadline.date());
    if (days > 0 && addDaysAsLocal(now, days) > deadline)
        --days;
    else if (days < 0 && addDaysAsLocal(now, days) < deadline)
        ++days;
    // Dates read from a damaged row can lie millennia away.
    return int(std::clamp<qint64>(days, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

std::optional<int> Goal::daysRemaining() const
{
    const std::optional<GoalCountdown> countdown = GoalCountdown::of(*this, Clock::now());
    return countdown ? std::optional<int>(countdown->daysRemaining) : std::nullopt;
}

std::optional<GoalCountdown> GoalCountdown::of(const Goal &goal, const QDateTime &now)
{
    const StoredDate stored = goal.deadlineStored();
    if (!stored.hasValue())
        return std::nullopt;
    const bool zoned = now.timeSpec() == Qt::TimeZone;
    const std::optional<QDateTime> deadline = zoned ? QDateTime::fromMSecsSinceEpoch(stored.msecs, now.timeZone())
                                                    : goal.deadline();
    GoalCountdown countdown;
    countdown.daysRemaining = daysFrom(zoned ? now : now.toLocalTime(), *deadline);
    // The count is whole calendar days from now to the deadline, so it steps
    // when now passes the deadline moved back by that many days, give or
    // take one (the count holds at 0 for a day on either side). The same
    // clock time on later days lies later, so the first candidate not before
    // now is the earliest.
    const qint64 days = countdown.daysRemaining;
    for (const qint64 shift : {-days - 1, -days, -days + 1}) {
        const QDateTime candidate = addDaysAsLocal(*deadline, shift);
        if (candidate.isValid() && candidate >= now) {
            countdown.nextChangeMsecs = candidate.toMSecsSinceEpoch();
            break;
        }
    }
    return countdown;
}

QDateTime GoalCountdown::zonedNow(const QDateTime &now)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? now.toTimeZone(zone) : now;
}

std::optional<QDateTime> Goal::nextDaysRemainingChange() const
{
    const std::optional<GoalCountdown> countdown = GoalCountdown::of(*this, Clock::now());
    if (!countdown || !countdown->nextChangeMsecs)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*countdown->nextChangeMsecs);
}

QList<Step *> Milestone::sortedSteps() const
{
    QList<Step *> list = steps();
    // An absent creation time is the smallest value, so it sorts first.
    std::stable_sort(list.begin(), list.end(), [](const Step *a, const Step *b) {
        return a->createdAtStored().msecs < b->createdAtStored().msecs;
    });
    return list;
}

int Milestone::completedStepsCount() const
{
    int n = 0;
    for (const Record *s : m_steps)
        n += static_cast<const Step *>(s)->isCompleted() ? 1 : 0;
    return n;
}

Milestone::CompletionChange Milestone::followSteps(const QDateTime &now)
{
    if (m_steps.isEmpty())
        return CompletionChange::none;
    const bool allDone = completedStepsCount() == m_steps.size();
    if (allDone == m_isCompleted)
        return CompletionChange::none;
    setIsCompleted(allDone);
    setCompletedAt(allDone ? std::optional<QDateTime>(now) : std::nullopt);
    return allDone ? CompletionChange::completed : CompletionChange::reopened;
}
