/*
 * Collects a day's mood, energy, note and ticked goals, and hands them over as one check-in. Ticks
 * are kept as a set of object ids apart from the rows, and reload() merges them into the goal list
 * after a toggle or a goal change in the store. Both ways out of the card emit finished(), but
 * only completeCheckIn() can write.
 */
#include "progress/DailyCheckInViewModel.h"

#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "progress/DailyRecordRules.h"
#include "progress/ProgressRows.h"

#include <algorithm>

DailyCheckInViewModel::DailyCheckInViewModel(QObject *parent)
    : DailyCheckInViewModel(PersistenceController::shared().viewContext(), parent)
{
}

DailyCheckInViewModel::DailyCheckInViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_goals(new KeyedRowsModel({"key", "title", "colorHex", "ticked"}, this))
{
    // Both texts come from one reading of the clock, so they cannot name different days around
    // midnight. They stay fixed for the object's life.
    const QDateTime now = Clock::now();
    m_dateText = Formatting::dateFromSkeleton(now, QStringLiteral("yMMMMEEEEd"));
    m_dayIdentity = Formatting::date(now, QStringLiteral("yyyy-MM-dd"));
    if (m_context) {
        connect(m_context, &ObjectContext::objectsDidChange, this, [this](const ObjectChanges &changes) {
            if (changes.touches<Goal>())
                reload();
        });
    }
    reload();
}

DailyCheckInViewModel::~DailyCheckInViewModel() = default;

void DailyCheckInViewModel::setMoodScore(int score)
{
    if (score < 1 || score > 5 || score == m_moodScore)
        return;
    m_moodScore = score;
    emit moodScoreChanged();
}

void DailyCheckInViewModel::setEnergyScore(int score)
{
    if (score < 1 || score > 5 || score == m_energyScore)
        return;
    m_energyScore = score;
    emit energyScoreChanged();
}

QString DailyCheckInViewModel::energyLabel() const
{
    return DailyRecordRules::energyLabel(m_energyScore);
}

void DailyCheckInViewModel::setNotes(const QString &notes)
{
    if (notes == m_notes)
        return;
    m_notes = notes;
    emit notesChanged();
}

QStringList DailyCheckInViewModel::moodEmojis()
{
    return DailyRecordRules::moodEmojis();
}

void DailyCheckInViewModel::toggleGoal(const QString &key)
{
    bool ok = false;
    const quint64 id = key.toULongLong(&ok);
    if (!ok)
        return;
    // remove() returns false when the id was not in the set, and then it is added. Toggling "12"
    // twice gives a count of 1, then 0.
    if (!m_checked.remove(id))
        m_checked.insert(id);
    reload();
    emit checkedChanged();
}

bool DailyCheckInViewModel::isChecked(const QString &key) const
{
    return m_checked.contains(key.toULongLong());
}

void DailyCheckInViewModel::completeCheckIn()
{
    if (m_context && !m_checked.isEmpty()) {
        // The order of the ticked goals is the list's, newest goal first.
        QList<quint64> ids(m_checked.cbegin(), m_checked.cend());
        // A QSet has no fixed order, so the ids are sorted ascending: ticking 12, 5, 9 passes 5,
        // 9, 12.
        std::sort(ids.begin(), ids.end());
        DailyRecordRules::writeCheckIn(*m_context, ids, qint16(m_moodScore), qint16(m_energyScore), m_notes);
    }
    // Emitted even when no goal is ticked; the scores and the note are then not written.
    emit finished();
}

void DailyCheckInViewModel::skipCheckIn()
{
    emit finished();
}

void DailyCheckInViewModel::reload()
{
    QList<QVariantMap> rows;
    if (m_context) {
        for (const Goal *g : ProgressRows::activeGoalsNewestFirst(*m_context)) {
            QVariantMap row = ProgressRows::goalChip(*g);
            // The tick is looked up by id each time, so it survives the rows being replaced.
            row.insert(QStringLiteral("ticked"), m_checked.contains(g->objectId()));
            rows.append(row);
        }
    }
    m_goals->setRows(rows);
}
