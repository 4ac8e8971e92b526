/*
 * Holds the state of the goals page and turns stored goals into the rows of its two lists. Setters
 * that affect the rows store the new value, emit their signal and call refilter(), which fetches,
 * filters, sorts and hands the rows to the list models. Store changes and the day timer come in
 * through storeChanged(), which also drops the cached categories. Nothing is listed until
 * activeGoals() or archivedGoals() is first read. Goals are remembered by identifier text and
 * looked up again for each action, so an identifier whose goal is gone simply finds nothing.
 */
#include "goals/GoalsViewModel.h"

#include "goals/GoalFigureCache.h"
#include "goals/GoalListModel.h"
#include "goals/GoalTexts.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/GoalCountdown.h"
#include "model/Milestone.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "platform/NumberText.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

#include "model/PersistenceController.h"
#include "platform/analytics/AnalyticsService.h"

#include <QCollator>

#include <algorithm>

namespace {
const QString allCategory = QStringLiteral("All");

// The decimal text of the store identifier; goal() parses the same form back to a number.
QString idOf(const Goal &goal)
{
    return QString::number(goal.objectId());
}

// Keeps the badge within 1 to 3: a stored 0 or 7 shows as 2. Sorting uses the stored value
// instead, which figuresOf() keeps in storedPriority.
int badgePriority(int stored)
{
    return stored >= 1 && stored <= 3 ? stored : 2;
}
} // namespace

// These texts serve as the menu entries, the value of the sortOrder property and the input
// setSortOrder() accepts, so changing one changes all three.
QString GoalsViewModel::rawValue(SortOrder order)
{
    switch (order) {
    case SortOrder::Deadline: return QStringLiteral("Deadline");
    case SortOrder::Priority: return QStringLiteral("Priority");
    case SortOrder::Progress: return QStringLiteral("Progress");
    case SortOrder::Title: return QStringLiteral("Title");
    case SortOrder::Newest: return QStringLiteral("Newest");
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about an enumerator left out.
    return {};
}

std::optional<GoalsViewModel::SortOrder> GoalsViewModel::sortOrderFromRaw(const QString &raw)
{
    // A new sort order has to be added to this list as well, or its text would never be
    // recognised.
    for (SortOrder o : {SortOrder::Deadline, SortOrder::Priority, SortOrder::Progress,
                        SortOrder::Title, SortOrder::Newest}) {
        if (rawValue(o) == raw)
            return o;
    }
    return std::nullopt;
}

QStringList GoalsViewModel::sortOrders()
{
    return {rawValue(SortOrder::Deadline), rawValue(SortOrder::Priority),
            rawValue(SortOrder::Progress), rawValue(SortOrder::Title), rawValue(SortOrder::Newest)};
}

GoalsViewModel::GoalsViewModel(QObject *parent)
    : GoalsViewModel(PersistenceController::shared().viewContext(), parent)
{
}

GoalsViewModel::GoalsViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    // Without a context the object still works as plain page state: the lists stay empty and
    // lookups return null.
    if (m_context)
        connect(m_context, &ObjectContext::objectsDidChange, this, &GoalsViewModel::storeChanged);
    m_daysChange.setSingleShot(true);
    // A day change takes the same path as a store change, as both can alter the figures of a row.
    connect(&m_daysChange, &QTimer::timeout, this, &GoalsViewModel::storeChanged);
    // gridModeChanged is emitted only from here, not by setGridMode(), so a change of the setting
    // made elsewhere reaches the page too.
    connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == viewModeKey)
            emit gridModeChanged();
    });
}

GoalsViewModel::~GoalsViewModel() = default;

void GoalsViewModel::setFilterCategory(const QString &category)
{
    // Setting the same value again stops here, which spares a rebuild of both lists and keeps
    // two-way bindings from signalling in circles. The other setters do the same.
    if (m_filterCategory == category)
        return;
    m_filterCategory = category;
    emit filterCategoryChanged();
    refilter();
}

void GoalsViewModel::setSortOrder(const QString &raw)
{
    // Text that names no sort order leaves the current one in place and emits nothing.
    if (const auto order = sortOrderFromRaw(raw))
        setSortOrderValue(*order);
}

void GoalsViewModel::setSortOrderValue(SortOrder order)
{
    if (m_sortOrder == order)
        return;
    m_sortOrder = order;
    emit sortOrderChanged();
    refilter();
}

void GoalsViewModel::setShowCreateGoal(bool show)
{
    if (m_showCreateGoal == show)
        return;
    m_showCreateGoal = show;
    emit showCreateGoalChanged();
}

QStringList GoalsViewModel::categories() const
{
    // The list is collected once and reused until storeChanged() marks it stale. Goals without a
    // category add no entry.
    if (!m_categoriesValid) {
        QStringList found;
        if (m_context) {
            const QList<Goal *> goals = m_context->fetch<Goal>(
                [](const Goal *g) { return !g->isArchived(); });
            for (const Goal *g : goals) {
                if (const auto c = g->category())
                    found.append(*c);
            }
        }
        m_categoriesCache = QStringList{allCategory} + GoalTexts::sortedCategories(found);
        m_categoriesValid = true;
    }
    return m_categoriesCache;
}

void GoalsViewModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    refilter();
}

void GoalsViewModel::setShowingArchived(bool archived)
{
    // No refilter is needed for the tab itself, since each pass fills both lists whichever tab is
    // shown.
    if (m_showingArchived == archived)
        return;
    m_showingArchived = archived;
    emit showingArchivedChanged();
    // The detail panel closes on the Achieved tab.
    if (archived)
        setSelectedGoalId(QString());
}

bool GoalsViewModel::isGridMode() const
{
    return UserDefaults::standard().boolValue(viewModeKey);
}

void GoalsViewModel::setGridMode(bool grid)
{
    // An equal value is still written while the key has never been stored, so that the first
    // explicit choice is recorded.
    if (isGridMode() == grid && UserDefaults::standard().contains(viewModeKey))
        return;
    UserDefaults::standard().setValue(viewModeKey, grid);
}

QStringList GoalsViewModel::hiddenGoalIds() const
{
    // The order of the identifiers is unspecified, because they are kept in a hash set.
    return QStringList(m_hiddenGoalIds.cbegin(), m_hiddenGoalIds.cend());
}

void GoalsViewModel::setHiddenGoalIds(const QStringList &ids)
{
    // Compared as sets, so the same identifiers in another order or with duplicates do not cause a
    // refresh.
    QSet<QString> set(ids.cbegin(), ids.cend());
    if (set == m_hiddenGoalIds)
        return;
    m_hiddenGoalIds = std::move(set);
    emit hiddenGoalIdsChanged();
    refilter();
}

GoalListModel *GoalsViewModel::activeGoals()
{
    // Both lists are created together on first use, because refilter() checks only the active one
    // and then fills both. They are children of this object, which deletes them.
    if (!m_activeGoals) {
        m_activeGoals = new GoalListModel(this);
        m_archivedGoals = new GoalListModel(this);
        refilter();
    }
    return m_activeGoals;
}

void GoalsViewModel::armDaysChange(const QList<GoalListModel::Row> &rows)
{
    std::optional<qint64> next;
    // Looks for the earliest change among the rows; rows without one are passed over.
    for (const GoalListModel::Row &r : rows)
        if (r.daysChangeMsecs && (!next || *r.daysChangeMsecs < *next))
            next = r.daysChangeMsecs;
    // Stops a wait left over from an earlier set of rows.
    if (!next) {
        m_daysChange.stop();
        return;
    }
    // A little after the change, so the count has surely moved; a long wait
    // is taken in steps a timer can hold.
    const qint64 wait = Clock::now().toMSecsSinceEpoch();
    // A change 30 hours away is first awaited for 24 hours; the timeout then refilters and arms
    // the timer again for the rest. A change already past waits 50 ms rather than firing at once
    // in a loop. The upper bound of 86,400,000 ms also keeps the cast to int within range.
    m_daysChange.start(int(std::clamp<qint64>(*next - wait + 50, 50, 24 * 3600 * 1000)));
}

GoalListModel *GoalsViewModel::archivedGoals()
{
    (void)activeGoals();
    // The call above has created and filled this list if it did not exist yet.
    return m_archivedGoals;
}

int GoalsViewModel::archivedCount()
{
    return archivedGoals()->count();
}

QString GoalsViewModel::emptyStateText() const
{
    return m_searchText.isEmpty() ? QStringLiteral("No goals yet") : QStringLiteral("No results");
}

Goal *GoalsViewModel::goal(const QString &objectId) const
{
    // Gives null for an empty, non-numeric or unknown identifier, so callers must check. The
    // search covers archived goals too, which restoring and permanent deletion depend on.
    if (!m_context || objectId.isEmpty())
        return nullptr;
    bool ok = false;
    const quint64 id = objectId.toULongLong(&ok);
    if (!ok)
        return nullptr;
    const QList<Goal *> found = m_context->fetch<Goal>(
        [id](const Goal *g) { return g->objectId() == id; });
    return found.isEmpty() ? nullptr : found.first();
}

QString GoalsViewModel::selectedGoalTitle() const
{
    const Goal *g = goal(m_selectedGoalId);
    // A goal without a title reads as untitled, while no goal at all gives an empty text.
    return g ? g->title().value_or(GoalTexts::untitled) : QString();
}

// Both conditions must hold. Missing values are replaced by the same defaults the rows show, so a
// search for "untitled" finds goals without a title, and goals without a category fall under the
// default one.
bool GoalsViewModel::matchesFilters(const Goal &goal) const
{
    if (!m_searchText.isEmpty()) {
        const QString title = goal.title().value_or(GoalTexts::untitled);
        if (!title.contains(m_searchText, Qt::CaseInsensitive))
            return false;
    }
    if (m_filterCategory == allCategory)
        return true;
    return GoalTexts::canonicallyEqual(goal.category().value_or(GoalTexts::defaultCategory),
                                       m_filterCategory);
}

void GoalsViewModel::storeChanged()
{
    // Marked stale before the signal, because a listener may read categories() while the signal is
    // being delivered and would otherwise get the old list.
    m_categoriesValid = false;
    emit categoriesChanged();
    refilter();
    // The identifier is unchanged, but the title behind it may be new or the goal may be gone.
    if (!m_selectedGoalId.isEmpty())
        emit selectedGoalChanged();
}

// Fills in only what follows from the goal, the money saved and the time. Hidden, selected, delay
// and "Completed by" values are left at their defaults for refilter() to set, so the result can be
// cached and shared between pages.
GoalListModel::Row GoalsViewModel::figuresOf(const Goal &g, const std::function<double(const Goal &)> &amountSaved,
                                             const QDateTime &now)
{
    GoalListModel::Row r;
    r.objectId = idOf(g);
    r.titleText = g.title().value_or(GoalTexts::untitled);
    r.categoryText = g.category().value_or(GoalTexts::defaultCategory);
    r.colorHex = g.colorHex().value_or(GoalTexts::defaultColorHex);
    r.priority = badgePriority(g.priority());
    r.momentum = ::rawValue(g.momentum());
    // A target of 0 or less must not be divided by; such a goal falls back to its own progress
    // rule.
    const bool moneyTarget = g.needsMoney() && g.targetAmount() > 0;
    // amountSaved is called for money goals only, so a list without them never needs the sums.
    const double saved = g.needsMoney() ? amountSaved(g) : 0.0;
    // The money ratio is capped at 1 and not bounded below, as the goal's own
    // progress rule says; other goals use that rule directly.
    r.progress = moneyTarget ? std::min(saved / g.targetAmount(), 1.0) : g.overallProgress();
    r.percent = wholePercent(r.progress);
    r.streak = g.streak();
    // Without a countdown the row keeps hasDeadline false and no change time, so it sorts last by
    // deadline and never arms the timer.
    if (const auto countdown = GoalCountdown::of(g, now)) {
        r.hasDeadline = true;
        r.daysRemaining = countdown->daysRemaining;
        r.deadlineMsecs = g.deadlineStored().msecs;
        r.daysChangeMsecs = countdown->nextChangeMsecs;
    }
    r.storedPriority = g.priority();
    r.needsMoney = g.needsMoney();
    if (r.needsMoney) {
        r.moneyText = QStringLiteral("%1/%2")
                          .arg(truncateToInt64(saved))
                          .arg(truncateToInt64(g.targetAmount()));
    }
    r.completedMilestones = g.completedMilestoneCount();
    r.milestoneCount = static_cast<int>(g.sortedMilestones().size());
    return r;
}

void GoalsViewModel::refilter()
{
    // Before a list is first read, setters only store their values; the first build then picks
    // them all up.
    if (!m_activeGoals || !m_context)
        return;
    // The figures of a goal change only with the store and the day, so a
    // keystroke in the search field, and the page shown again, reuse them
    // (they are kept with the context). Money saved is summed in one pass over the
    // expenses instead of one pass per money goal.
    const QHash<QUuid, double> *saved = nullptr;
    // The sums are fetched when the first money goal needs computing, and the pointer then serves
    // the rest of the pass. A goal without an id, or without an entry in the table, counts as 0
    // saved.
    auto amountSaved = [&](const Goal &g) {
        if (!saved)
            saved = &Goal::amountsSaved(*m_context);
        return g.id() ? saved->value(*g.id(), 0.0) : 0.0;
    };
    // Read once, so that all rows of a pass count their days from the same moment.
    const QDateTime now = GoalCountdown::zonedNow(Clock::now());
    GoalFigureCache &figures = GoalFigureCache::of(*m_context);
    figures.follow(*m_context, now);
    const GoalFigureCache::Compute compute = [&](const Goal &g) { return figuresOf(g, amountSaved, now); };
    auto rowFor = [&](const Goal &g, bool active) {
        GoalListModel::Row r = figures.figures(g, now, compute);
        // Page state is set on this local row after the cached figures are read, so hiding or
        // selecting a goal needs no new figures.
        r.isHidden = active && m_hiddenGoalIds.contains(r.objectId);
        if (!active) {
            if (const auto deadline = g.deadline())
                r.completedByText = QStringLiteral("Completed by ") + Formatting::mediumDate(*deadline);
        }
        r.isSelected = active && r.objectId == m_selectedGoalId;
        return r;
    };

    const auto newestFirst = [](const Goal *a, const Goal *b) {
        return a->createdAtStored().msecs > b->createdAtStored().msecs;
    };
    QList<Goal *> active = m_context->fetch<Goal>(
        [this](const Goal *g) { return !g->isArchived() && matchesFilters(*g); }, newestFirst);
    QList<GoalListModel::Row> activeRows;
    activeRows.reserve(active.size());
    for (const Goal *g : active)
        activeRows.append(rowFor(*g, true));
    sortRows(activeRows);
    // Set after sorting, as the delay depends on the final position: 0, 0.04, 0.08 and so on.
    for (int i = 0; i < activeRows.size(); ++i)
        activeRows[i].appearDelay = 0.04 * i;
    m_activeGoals->setRows(activeRows);
    // Only active rows arm the timer; achieved rows are left out.
    armDaysChange(activeRows);

    // Achieved goals ignore the search, the category and the sort order and stay newest first. The
    // old count is kept so the signal goes out only when the number changes.
    const int archivedBefore = m_archivedGoals->count();
    QList<Goal *> archived = m_context->fetch<Goal>(
        [](const Goal *g) { return g->isArchived(); }, newestFirst);
    QList<GoalListModel::Row> archivedRows;
    archivedRows.reserve(archived.size());
    for (const Goal *g : archived)
        archivedRows.append(rowFor(*g, false));
    m_archivedGoals->setRows(archivedRows);
    if (m_archivedGoals->count() != archivedBefore)
        emit archivedCountChanged();
}

void GoalsViewModel::sortRows(QList<GoalListModel::Row> &rows) const
{
    // The rows arrive newest first; a stable sort keeps that among equals.
    switch (m_sortOrder) {
    case SortOrder::Newest:
        return;
    case SortOrder::Deadline:
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
            // Goals with a deadline come first, then the earliest deadline. Two goals without one
            // compare as equal, as a valid ordering requires, and stay newest first.
            if (a.hasDeadline != b.hasDeadline)
                return a.hasDeadline;
            return a.hasDeadline && a.deadlineMsecs < b.deadlineMsecs;
        });
        return;
    case SortOrder::Priority:
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
            // Uses the stored number, not the badge, so a stored 7 sorts above 3 although it shows
            // as medium.
            return a.storedPriority > b.storedPriority;
        });
        return;
    case SortOrder::Progress:
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
            return a.progress > b.progress;
        });
        return;
    case SortOrder::Title: {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits compare as numbers, so "Goal 2" comes before "Goal 10".
        collator.setNumericMode(true);
        std::stable_sort(rows.begin(), rows.end(), [&collator](const auto &a, const auto &b) {
            return collator.compare(a.titleText, b.titleText) < 0;
        });
        return;
    }
    }
}

void GoalsViewModel::setSelectedGoalId(const QString &objectId)
{
    if (m_selectedGoalId == objectId)
        return;
    m_selectedGoalId = objectId;
    emit selectedGoalChanged();
    // Needed because the selection is part of each row, so both the old and the new row have to be
    // updated.
    refilter();
}

void GoalsViewModel::toggleSelection(const QString &objectId)
{
    // Choosing the selected goal again clears the selection.
    setSelectedGoalId(m_selectedGoalId == objectId ? QString() : objectId);
}

void GoalsViewModel::selectGoal(const QString &objectId)
{
    // The tab is switched first; going to the active tab leaves the selection alone, and the next
    // call sets it.
    setShowingArchived(false);
    setSelectedGoalId(objectId);
}

void GoalsViewModel::deleteGoal(Goal &goal)
{
    if (m_context) {
        m_context->deleteObject(&goal);
        // A failed save keeps the deletion pending for the next save.
        (void)m_context->save();
    }
    AnalyticsService::shared().logEvent(AnalyticsEvents::goalDeleted);
}

void GoalsViewModel::deleteGoal(const QString &objectId)
{
    Goal *g = goal(objectId);
    if (!g)
        return;
    deleteGoal(*g);
    // Compares identifiers, so the deleted goal is not touched again.
    if (m_selectedGoalId == objectId)
        setSelectedGoalId(QString());
}

void GoalsViewModel::requestAchieve(const QString &objectId)
{
    if (!goal(objectId))
        return;
    if (m_goalToAchieveId != objectId) {
        // Set before the alert is shown, so that its message already names the right goal. Asking
        // again for the same goal skips the signal but still opens the alert.
        m_goalToAchieveId = objectId;
        emit goalToAchieveChanged();
    }
    setShowAchieveAlert(true);
}

void GoalsViewModel::setShowAchieveAlert(bool show)
{
    if (m_showAchieveAlert == show)
        return;
    m_showAchieveAlert = show;
    emit showAchieveAlertChanged();
}

QString GoalsViewModel::goalToAchieveTitle() const
{
    const Goal *g = goal(m_goalToAchieveId);
    return g ? g->title().value_or(GoalTexts::untitled) : QString();
}

QString GoalsViewModel::achieveAlertMessage() const
{
    return QStringLiteral("\"%1\" will be marked as complete.").arg(goalToAchieveTitle());
}

void GoalsViewModel::setShowAddAchievementForGoal(bool show)
{
    if (m_showAddAchievementForGoal == show)
        return;
    m_showAddAchievementForGoal = show;
    emit showAddAchievementForGoalChanged();
}

// Does not refresh the lists itself; they follow through the context's objectsDidChange signal.
void GoalsViewModel::archive(const QString &objectId)
{
    Goal *g = goal(objectId);
    if (!g || !m_context)
        return;
    g->setIsArchived(true);
    (void)m_context->save();
}

// Relies on requestAchieve() having set the goal. Its identifier is kept afterwards, so the
// achievement step can still read it and the title, as an archived goal remains in the store.
void GoalsViewModel::archiveForAchievement()
{
    setShowAchieveAlert(false);
    archive(m_goalToAchieveId);
    setShowAddAchievementForGoal(true);
}

// Archives like archiveForAchievement() but does not go on to the achievement step.
void GoalsViewModel::markComplete()
{
    setShowAchieveAlert(false);
    archive(m_goalToAchieveId);
}

void GoalsViewModel::restoreGoal(const QString &objectId)
{
    Goal *g = goal(objectId);
    if (!g || !m_context)
        return;
    g->setIsArchived(false);
    (void)m_context->save();
}

// Unlike deleteGoal(), this logs no analytics event.
void GoalsViewModel::deletePermanently(const QString &objectId)
{
    Goal *g = goal(objectId);
    if (!g || !m_context)
        return;
    m_context->deleteObject(g);
    (void)m_context->save();
}
