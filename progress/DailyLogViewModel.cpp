/*
 * Feeds a journal page with a strip of days and the logs of the selected one. Selecting a day
 * stores the date, fetches its logs and rebuilds the strip so the mark moves. The two lists
 * refresh differently: the strip also follows log changes in the store and the passing of
 * midnight, while the log list changes only through fetchLogs(). Code that writes a log must
 * therefore call fetchLogs() to have it listed.
 */
#include "progress/DailyLogViewModel.h"

#include "model/DailyLog.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "progress/DailyRecordRules.h"
#include "progress/ProgressRows.h"

DailyLogViewModel::DailyLogViewModel(QObject *parent)
    : DailyLogViewModel(PersistenceController::shared().viewContext(), parent)
{
}

DailyLogViewModel::DailyLogViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_selectedDate(Clock::now())
    , m_logRows(new KeyedRowsModel({"key", "title", "colorHex", "hasGoal", "moodEmoji", "moodScore",
                                    "energyEmoji", "energyScore", "notes"},
                                   this))
    , m_days(new KeyedRowsModel({"key", "weekdayText", "dayText", "selected", "hasLogs"}, this))
    , m_rowStates(new RowStateStore(this))
{
    // Single shot, because the wait until the next day boundary is worked out anew after each
    // firing.
    m_midnight.setSingleShot(true);
    connect(&m_midnight, &QTimer::timeout, this, [this] {
        rebuildDays();
        armMidnight();
    });
    if (m_context) {
        connect(m_context, &ObjectContext::objectsDidChange, this, [this](const ObjectChanges &changes) {
            if (changes.touches<DailyLog>())
                rebuildDays();
        });
    }
    fetchLogs(m_selectedDate);
    rebuildDays();
    armMidnight();
}

DailyLogViewModel::~DailyLogViewModel() = default;

QString DailyLogViewModel::headerDateText() const
{
    return Formatting::date(m_selectedDate, QStringLiteral("EEEE, MMM d"));
}

QString DailyLogViewModel::entryCountText() const
{
    // The word stays plural for every count, one included.
    return QStringLiteral("%1 entries").arg(m_todayLogs.size());
}

void DailyLogViewModel::fetchLogs(const QDateTime &date)
{
    // Despite its name, m_todayLogs holds the logs of whichever date was last fetched. Without a
    // context it is empty.
    m_todayLogs = m_context ? DailyRecordRules::logsOfDay(*m_context, date) : QList<DailyLog *>();
    QList<QVariantMap> rows;
    rows.reserve(m_todayLogs.size());
    QSet<QString> listed;
    listed.reserve(m_todayLogs.size());
    for (const DailyLog *log : m_todayLogs) {
        const Goal *goal = log->goal();
        // A log without a goal still gets a card, titled "General" with an empty colour and
        // hasGoal false.
        QVariantMap row = goal ? ProgressRows::goalChip(*goal)
                               : QVariantMap{{QStringLiteral("title"), QStringLiteral("General")},
                                             {QStringLiteral("colorHex"), QString()}};
        // Replaces the goal's key that goalChip() put in the row. Two logs of one goal would
        // otherwise share a key, and deleteLog() could not find the log from its card.
        row.insert(QStringLiteral("key"), QString::number(log->objectId()));
        row.insert(QStringLiteral("hasGoal"), goal != nullptr);
        row.insert(QStringLiteral("moodEmoji"), log->moodEmoji());
        row.insert(QStringLiteral("moodScore"), int(log->moodScore()));
        row.insert(QStringLiteral("energyEmoji"), log->energyEmoji());
        row.insert(QStringLiteral("energyScore"), int(log->energyScore()));
        row.insert(QStringLiteral("notes"), log->notes().value_or(QString()));
        listed.insert(row.value(QStringLiteral("key")).toString());
        rows.append(row);
    }
    // A card keeps its state while its log is listed again, and loses it
    // when the log leaves (before the card goes, so it leaves nothing).
    m_rowStates->setListed(listed);
    m_logRows->setRows(rows);
    emit todayLogsChanged();
}

void DailyLogViewModel::selectDate(const QDateTime &date)
{
    // An invalid date is ignored and the present selection stays. There is no check for an equal
    // date, so choosing the same day again reads it afresh.
    if (!date.isValid())
        return;
    m_selectedDate = date;
    emit selectedDateChanged();
    fetchLogs(date);
    rebuildDays();
}

void DailyLogViewModel::selectDay(int row)
{
    // The strip's rows are built from m_dayDates in order, so a row number is also an index into
    // it. Numbers outside the list are ignored.
    if (row >= 0 && row < m_dayDates.size())
        selectDate(m_dayDates.at(row));
}

void DailyLogViewModel::deleteLog(DailyLog *log)
{
    // A null or already deleted log skips the deletion, but the lists are still refreshed below.
    if (m_context && log && !log->isDeleted()) {
        m_context->deleteObject(log);
        m_context->save(); // a failure stays pending; the list is read all the same
    }
    fetchLogs(m_selectedDate);
    rebuildDays();
}

void DailyLogViewModel::deleteLog(const QString &key)
{
    const quint64 id = key.toULongLong();
    // Searches just the fetched logs, so a key from another day does nothing. Returning right
    // after the deletion is required: deleteLog() reassigns m_todayLogs, which this loop is
    // walking.
    for (DailyLog *log : m_todayLogs) {
        if (log->objectId() == id) {
            deleteLog(log);
            return;
        }
    }
}

bool DailyLogViewModel::hasLogs(const QDateTime &date) const
{
    return m_context && DailyRecordRules::hasLogs(*m_context, date);
}

void DailyLogViewModel::rebuildDays()
{
    // The days follow the clock, not the selection. A selected date outside them leaves every row
    // unmarked.
    m_dayDates = DailyRecordRules::journalDays(Clock::now());
    // One flag per day at the same index as m_dayDates; without a context all of them are false.
    const QList<bool> dots =
        m_context ? DailyRecordRules::daysWithLogs(*m_context, m_dayDates) : QList<bool>(m_dayDates.size(), false);
    const QDate selected = m_selectedDate.toLocalTime().date();
    QList<QVariantMap> rows;
    rows.reserve(m_dayDates.size());
    for (int i = 0; i < m_dayDates.size(); ++i) {
        const QDateTime &d = m_dayDates.at(i);
        rows.append({
            {QStringLiteral("key"), Formatting::date(d, QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("weekdayText"), Formatting::date(d, QStringLiteral("EEE")).toUpper()},
            {QStringLiteral("dayText"), Formatting::date(d, QStringLiteral("d MMM"))},
            {QStringLiteral("selected"), d.toLocalTime().date() == selected},
            {QStringLiteral("hasLogs"), dots.at(i)},
        });
    }
    m_days->setRows(rows);
}

void DailyLogViewModel::armMidnight()
{
    const QDateTime now = Clock::now();
    const qint64 ms = now.msecsTo(DailyRecordRules::dayWindow(now).end);
    // The extra 50 ms puts the firing just past the boundary: 2000 ms before it, the timer gets
    // 2050. With 500 ms left, 550 is raised to 1000, which keeps the timer from re-arming in quick
    // succession. The upper limit of 86,400,000 ms fits an int; if a clock change makes the day
    // longer, the timer fires early, rebuilds the same days and arms itself for the rest.
    m_midnight.start(int(std::clamp<qint64>(ms + 50, 1000, 24LL * 3600 * 1000)));
}
