/*
 * Presents goal rows to QML as a flat list, deriving texts, tone and colour from the stored Row
 * whenever a role is read. New content arrives as a complete list through setRows(), which
 * compares it with the current rows by objectId and signals only the removals, moves, inserts and
 * changes needed. Those signals must bracket the matching edits of m_rows, because views follow
 * them step by step.
 */
#include "goals/GoalListModel.h"

#include "goals/GoalTexts.h"
#include "theme/ColorConversion.h"

#include <QSet>

GoalListModel::GoalListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

GoalListModel::~GoalListModel() = default;

// A flat list has no children, so a valid parent gets 0.
int GoalListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// -1 is overdue, 0 to 6 are soon, and 7 or more is later.
QString GoalListModel::deadlineTone(int days)
{
    if (days < 0)
        return QStringLiteral("overdue");
    return days <= 6 ? QStringLiteral("soon") : QStringLiteral("later");
}

QVariant GoalListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case ObjectIdRole: return r.objectId;
    case TitleRole: return r.titleText;
    case Qt::DisplayRole:
    // Masking happens only here; TitleRole still returns the real title of a hidden goal.
    case DisplayTitleRole: return r.isHidden ? GoalTexts::maskedTitle : r.titleText;
    case HiddenRole: return r.isHidden;
    case CategoryRole: return r.categoryText;
    case ColorHexRole: return r.colorHex;
    // Views draw this, never the text: QML would read some spellings its
    // own way.
    case GoalColorRole: return colorFromHex(r.colorHex);
    case PriorityRole: return r.priority;
    case MomentumRole: return r.momentum;
    case ProgressRole: return r.progress;
    case PercentTextRole: return QStringLiteral("%1%").arg(r.percent);
    case StreakRole: return r.streak;
    case HasDeadlineRole: return r.hasDeadline;
    case DaysRemainingRole: return r.daysRemaining;
    // Without a deadline daysRemaining means nothing, so the three roles built on it return empty
    // text.
    case CardDeadlineTextRole: return r.hasDeadline ? GoalTexts::cardDeadlineText(r.daysRemaining) : QString();
    case RowDeadlineTextRole: return r.hasDeadline ? GoalTexts::rowDeadlineText(r.daysRemaining) : QString();
    case DeadlineToneRole: return r.hasDeadline ? deadlineTone(r.daysRemaining) : QString();
    case NeedsMoneyRole: return r.needsMoney;
    case MoneyTextRole: return r.moneyText;
    case EffortTextRole: return QStringLiteral("%1/%2").arg(r.completedMilestones).arg(r.milestoneCount);
    case CompletedByTextRole: return r.completedByText;
    case SelectedRole: return r.isSelected;
    case AppearDelayRole: return r.appearDelay;
    default: return {};
    }
}

// A role added to data() also needs a name here before QML delegates can read it.
QHash<int, QByteArray> GoalListModel::roleNames() const
{
    return {
        {ObjectIdRole, "objectId"},
        {TitleRole, "titleText"},
        {DisplayTitleRole, "displayTitle"},
        {HiddenRole, "isHidden"},
        {CategoryRole, "categoryText"},
        {ColorHexRole, "colorHex"},
        {GoalColorRole, "goalColor"},
        {PriorityRole, "priority"},
        {MomentumRole, "momentum"},
        {ProgressRole, "progress"},
        {PercentTextRole, "percentText"},
        {StreakRole, "streak"},
        {HasDeadlineRole, "hasDeadline"},
        {DaysRemainingRole, "daysRemaining"},
        {CardDeadlineTextRole, "cardDeadlineText"},
        {RowDeadlineTextRole, "rowDeadlineText"},
        {DeadlineToneRole, "deadlineTone"},
        {NeedsMoneyRole, "needsMoney"},
        {MoneyTextRole, "moneyText"},
        {EffortTextRole, "effortText"},
        {CompletedByTextRole, "completedByText"},
        {SelectedRole, "isSelected"},
        {AppearDelayRole, "appearDelay"},
    };
}

// Returns the row, or -1 when the id is absent.
int GoalListModel::indexOf(const QString &objectId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).objectId == objectId)
            return i;
    }
    return -1;
}

QString GoalListModel::objectIdAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).objectId : QString();
}

// Expects each objectId once in rows. Then the first pass leaves only wanted rows, the second puts
// them in order, and m_rows ends up equal to rows.
void GoalListModel::setRows(const QList<Row> &rows)
{
    const int oldCount = count();
    QSet<QString> wanted;
    wanted.reserve(rows.size());
    for (const Row &r : rows)
        wanted.insert(r.objectId);

    // Rows that leave, from the bottom so indexes stay valid.
    for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0; --i) {
        if (wanted.contains(m_rows.at(i).objectId))
            continue;
        // Neighbouring unwanted rows go in one removal. With A B C D and only A and D wanted, i =
        // 2 stretches first down to 1, rows 1 to 2 go together, and the loop carries on at 0.
        int first = i;
        while (first > 0 && !wanted.contains(m_rows.at(first - 1).objectId))
            --first;
        beginRemoveRows({}, first, i);
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first;
    }

    // Walk the target order: rows above i are final, so a row already present
    // lies further down and moves up; a new one is inserted. Rows keep their
    // delegates either way.
    for (int i = 0; i < rows.size(); ++i) {
        const Row &target = rows.at(i);
        // Already in place: at most the contents differ, and an equal row emits nothing.
        if (i < m_rows.size() && m_rows.at(i).objectId == target.objectId) {
            if (!(m_rows.at(i) == target)) {
                m_rows[i] = target;
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        int from = -1;
        // Starts below i because the rows above are settled and row i has just failed to match.
        for (int j = i + 1; j < m_rows.size(); ++j) {
            if (m_rows.at(j).objectId == target.objectId) {
                from = j;
                break;
            }
        }
        if (from >= 0) {
            // Moving up, the destination is simply i. Turning A B C into C A B moves row 2 to 0,
            // after which A and B match where they stand.
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            // A move carries the old contents along, so changed figures need their own signal.
            if (!(m_rows.at(i) == target)) {
                m_rows[i] = target;
                emit dataChanged(index(i), index(i));
            }
        } else {
            beginInsertRows({}, i, i);
            m_rows.insert(i, target);
            endInsertRows();
        }
    }
    // Sent once, after both passes; swapping one goal for another leaves the count alone and emits
    // nothing.
    if (count() != oldCount)
        emit countChanged();
}
