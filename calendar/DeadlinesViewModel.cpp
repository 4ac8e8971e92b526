/*
 * Sorts goal deadlines and money due into four lists each, one list per bucket, and runs the clock
 * behind the time-left texts. A refresh takes one time window, fills plain row lists from the
 * store, hands them to the models and then calls tick. The tick reads the deadlines back out of
 * the goal models to find when the next text changes, so the rows have to be set before it runs.
 * The timer calls the same tick, which leaves the lists as they are.
 */
#include "calendar/DeadlinesViewModel.h"

#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "model/StoreQueries.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"
#include "theme/ColorConversion.h"

#include <algorithm>
#include <cmath>

namespace {

// The number is the position in both m_goals and m_finance, and the header's getters rely on the
// same order. Callers drop an item that gets -1.
int bucketIndex(DeadlineRules::Bucket bucket)
{
    switch (bucket) {
    case DeadlineRules::Bucket::Overdue: return 0;
    case DeadlineRules::Bucket::Today: return 1;
    case DeadlineRules::Bucket::Week: return 2;
    case DeadlineRules::Bucket::Upcoming: return 3;
    case DeadlineRules::Bucket::None: break;
    }
    return -1;
}

// For display only: NaN or infinity becomes 0, and 1.3 becomes 1. The bucket is chosen from the
// raw value.
double finiteProgress(double progress)
{
    return std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
}

} // namespace

DeadlinesViewModel::DeadlinesViewModel(QObject *parent)
    : DeadlinesViewModel(PersistenceController::shared().viewContext(), parent)
{
}

DeadlinesViewModel::DeadlinesViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    // The model pointers are exposed as CONSTANT properties, so they are made once here and later
    // refreshes only change their rows.
    for (auto &model : m_goals)
        model = new KeyedRowsModel({"key", "title", "priority", "category", "colorHex", "goalColor", "progress", "deadlineMsecs"},
                                   this);
    for (auto &model : m_finance)
        model = new KeyedRowsModel({"key", "label", "amountText", "dueDateText", "icon", "color"}, this);
    m_nowMsecs = Clock::now().toMSecsSinceEpoch();
    // The timer is this object's, so no tick reaches a page that is gone.
    // A tick that changes no text would still wake the program for nothing,
    // so the clock sleeps until a text changes. A coarse timer may fire a
    // little early, before the text has changed.
    m_clock.setSingleShot(true);
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &DeadlinesViewModel::tick);
    // Ends in a tick, which starts the timer, so the timer is set up and connected first.
    refresh();
}

DeadlinesViewModel::~DeadlinesViewModel() = default;

void DeadlinesViewModel::tick()
{
    m_nowMsecs = Clock::now().toMSecsSinceEpoch();
    // Example: a goal with 1 h 0 min 20 s left changes its text in 20,001 ms, so the clock wakes
    // then; with 90 minutes left the 60,000 ms cap wins.
    qint64 next = m_nowMsecs + kLongestWaitMsecs;
    for (const KeyedRowsModel *goals : m_goals)
        for (const QVariantMap &row : goals->rows())
            next = std::min(next, DeadlineRules::nextTimeLeftChange(
                                      qint64(row.value(QStringLiteral("deadlineMsecs")).toDouble()), m_nowMsecs));
    m_nextTickMsecs = next;
    // The cap keeps the wait well within an int. Starting a running timer restarts it, so a
    // refresh replaces the pending tick.
    m_clock.start(int(std::max<qint64>(1, next - m_nowMsecs)));
    emit ticked();
}

bool DeadlinesViewModel::isEmpty() const
{
    for (int i = 0; i < 4; ++i)
        if (m_goals[i]->count() > 0 || m_finance[i]->count() > 0)
            return false;
    return true;
}

QString DeadlinesViewModel::timeLeftText(double deadlineMsecs, double nowMsecs) const
{
    // Milliseconds since the epoch are whole numbers that a double holds exactly at present-day
    // sizes.
    return DeadlineRules::timeLeftText(qint64(deadlineMsecs), qint64(nowMsecs));
}

void DeadlinesViewModel::refresh()
{
    // One window serves the whole refresh, so goals and money are measured from the same now.
    const DeadlineRules::Window window = DeadlineRules::Window::at(Clock::now());
    QList<QVariantMap> goals[4];
    QList<QVariantMap> finance[4];
    // Without a context the lists stay empty, and the models are cleared below.
    if (m_context) {
        // Sorted by deadline once here; appending in this order leaves each bucket sorted too.
        const QList<Goal *> withDeadline = StoreQueries::activeGoalsWithDeadline(
            *m_context, [](const Goal *a, const Goal *b) { return a->deadlineStored().msecs < b->deadlineStored().msecs; });
        for (const Goal *goal : withDeadline) {
            const qint64 deadline = goal->deadlineStored().msecs;
            // Progress is read only where it decides (a deadline already
            // passed) or is shown: it may sum the goal's expenses.
            const double progress = goal->overallProgress();
            // Finished goals already past their deadline and goals 30 days or more away get no
            // row.
            const int index = bucketIndex(window.goalBucket(deadline, progress));
            if (index < 0)
                continue;
            // The object id as key lets a goal keep its row from one refresh to the next. A
            // priority outside 1 to 3 is shown as 2.
            goals[index].append(QVariantMap{
                {QStringLiteral("key"), QString::number(goal->objectId())},
                {QStringLiteral("title"), goal->title().value_or(QStringLiteral("Untitled Goal"))},
                {QStringLiteral("priority"), goal->priority() >= 1 && goal->priority() <= 3 ? goal->priority() : 2},
                {QStringLiteral("category"), goal->category().value_or(QStringLiteral("Personal"))},
                {QStringLiteral("colorHex"), goal->colorHex().value_or(QStringLiteral("#8B5CF6"))},
                {QStringLiteral("goalColor"), goalColorFromHex(goal->colorHex())},
                {QStringLiteral("progress"), finiteProgress(progress)},
                {QStringLiteral("deadlineMsecs"), double(deadline)},
            });
        }
        const QString code = UserDefaults::standard().stringValue(SettingsKeys::financeCurrencyCode,
                                                                  SettingsDefaults::financeCurrencyCode);
        // Money items are new on every refresh, as their identities are.
        for (const auto &item : DeadlineRules::financeDeadlines(*m_context, window)) {
            const int index = bucketIndex(window.financeBucket(item.dueDate));
            if (index < 0)
                continue;
            finance[index].append(QVariantMap{
                {QStringLiteral("key"), item.id.toString(QUuid::WithoutBraces)},
                {QStringLiteral("label"), item.label},
                {QStringLiteral("amountText"), Formatting::money(item.amount, code, 0)},
                {QStringLiteral("dueDateText"), Formatting::dateFromSkeleton(item.dueDate, QStringLiteral("yMMMMd"))},
                {QStringLiteral("icon"), item.icon},
                {QStringLiteral("color"), item.color},
            });
        }
    }
    for (int i = 0; i < 4; ++i) {
        m_goals[i]->setRows(goals[i]);
        m_finance[i]->setRows(finance[i]);
    }
    // After the rows are set, as it reads their deadlines.
    tick();
    emit refreshed();
}
