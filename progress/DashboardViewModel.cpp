/*
 * Feeds the dashboard along separate paths. The figures and the quote are computed in refreshStats
 * and held until its next call, while reloadGoals fills the card model again after a relevant
 * store change or a change of the hidden set. The greeting and date are not stored: the getters
 * read the clock, and a timer only signals when to ask again. Without a context the figures are
 * zero and the card list is empty.
 */
#include "progress/DashboardViewModel.h"

#include "goals/GoalsViewModel.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/GoalCountdown.h"
#include "model/Milestone.h"
#include "model/PersistenceController.h"
#include "model/Step.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "progress/ProgressRows.h"

#include <QRandomGenerator>

#include <algorithm>

DashboardViewModel::DashboardViewModel(QObject *parent)
    : DashboardViewModel(PersistenceController::shared().viewContext(), parent)
{
}

DashboardViewModel::DashboardViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_goals(new GoalListModel(this))
{
    m_quoteIndex = int(QRandomGenerator::system()->bounded(int(DailyRecordRules::quotes().size())));
    // Armed afresh after each timeout, so the wait is measured from the clock again and lateness
    // does not add up.
    m_clock.setSingleShot(true);
    connect(&m_clock, &QTimer::timeout, this, [this] {
        emit clockChanged();
        armClock();
    });
    if (m_context) {
        connect(m_context, &ObjectContext::objectsDidChange, this, [this](const ObjectChanges &changes) {
            // A card shows the goal's figures, which its milestones, steps and
            // linked expenses move.
            if (changes.touches<Goal>() || changes.touches<Milestone>() || changes.touches<Step>()
                || changes.touches<Expense>())
                reloadGoals();
        });
    }
    refreshStats();
    reloadGoals();
    armClock();
}

DashboardViewModel::~DashboardViewModel() = default;

QString DashboardViewModel::quoteText() const
{
    return DailyRecordRules::quotes().at(size_t(m_quoteIndex)).text;
}

QString DashboardViewModel::quoteAuthor() const
{
    return DailyRecordRules::quotes().at(size_t(m_quoteIndex)).author;
}

QString DashboardViewModel::greeting() const
{
    return DailyRecordRules::greeting(Clock::now().toLocalTime().time().hour());
}

QString DashboardViewModel::dateText() const
{
    return Formatting::date(Clock::now(), QStringLiteral("EEEE, MMMM d"));
}

QStringList DashboardViewModel::hiddenGoalIds() const
{
    QStringList ids(m_hidden.cbegin(), m_hidden.cend());
    // A set has no fixed order; sorting gives the same list for the same identifiers.
    ids.sort();
    return ids;
}

void DashboardViewModel::setHiddenGoalIds(const QStringList &ids)
{
    const QSet<QString> hidden(ids.cbegin(), ids.cend());
    // Compared as sets, so another order or a repeated identifier is no change and causes no
    // reload or signal.
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    reloadGoals();
    emit hiddenGoalIdsChanged();
}

void DashboardViewModel::refreshStats()
{
    m_stats = m_context ? DailyRecordRules::dashboardStats(*m_context) : DailyRecordRules::DashboardStats{};
    m_quoteIndex = int(QRandomGenerator::system()->bounded(int(DailyRecordRules::quotes().size())));
    emit statsChanged();
    // The greeting and date are read again here too, without waiting for the timer.
    emit clockChanged();
}

void DashboardViewModel::reloadGoals()
{
    QList<GoalListModel::Row> rows;
    bool hasGoals = false;
    if (m_context) {
        const QList<Goal *> goals = ProgressRows::activeGoalsNewestFirst(*m_context);
        hasGoals = !goals.isEmpty();
        // The context keeps the sums of money saved per goal until an
        // expense changes.
        auto amountSaved = [](const Goal &g) { return g.amountSaved(); };
        const QDateTime now = GoalCountdown::zonedNow(Clock::now());
        for (const Goal *g : goals) {
            if (m_hidden.contains(QString::number(g->objectId())))
                continue;
            GoalListModel::Row row = GoalsViewModel::figuresOf(*g, amountSaved, now);
            // Taken before the row is appended, so the first card gets 0.2, the second 0.27 and
            // the sixth 0.55.
            row.appearDelay = 0.2 + 0.07 * rows.size();
            rows.append(row);
            // Counts the rows kept, not the goals passed, so a hidden goal's place goes to the
            // next newest.
            if (rows.size() == 6)
                break;
        }
    }
    m_goals->setRows(rows);
    if (hasGoals != m_hasGoals) {
        m_hasGoals = hasGoals;
        emit hasGoalsChanged();
    }
}

void DashboardViewModel::armClock()
{
    // The greeting changes on the hour and the date at midnight.
    const QDateTime now = Clock::now().toLocalTime();
    // This is the start of the current hour; the hour is added on the next line. At 14:20:30 it
    // holds 14:00, and the wait to 15:00 is 2,370,000 ms.
    const QDateTime nextHour(now.date(), QTime(now.time().hour(), 0));
    const qint64 ms = now.msecsTo(nextHour.addSecs(3600));
    // The extra 50 ms aim just past the turn of the hour. The lower bound keeps a wait of a few
    // milliseconds from firing in quick succession, the upper one limits it to an hour.
    m_clock.start(int(std::clamp<qint64>(ms + 50, 1000, 3600LL * 1000 + 50)));
}
