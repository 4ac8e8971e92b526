/*
 * Mirrors the unarchived goals of a store context as list rows for QML. A change or reset of the
 * context runs reload, which copies the goals into plain Row values and passes them to setRows;
 * that compares them with the rows held and signals the removals, insertions, moves and edits one
 * by one. Whether a goal is hidden is not kept in its row: data asks the AppViewModel on each
 * call, so a change of the hidden set needs only a dataChanged, no fetch.
 */
#include "app/SidebarGoalsModel.h"

#include "platform/NumberText.h"

#include "app/AppServices.h"
#include "app/AppViewModel.h"
#include "model/Goal.h"
#include "platform/store/ObjectContext.h"
#include "theme/ColorConversion.h"

#include <QColor>

#include <algorithm>
#include <cmath>

SidebarGoalsModel::SidebarGoalsModel(QObject *parent)
    : SidebarGoalsModel(AppServices::viewContext(), parent)
{
}

SidebarGoalsModel::SidebarGoalsModel(ObjectContext *context, QObject *parent)
    : QAbstractListModel(parent)
{
    // Has to come before reload, which returns at once while m_context is null.
    connectStore(context);
    reload();
}

SidebarGoalsModel::~SidebarGoalsModel() = default;

int SidebarGoalsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SidebarGoalsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    // Without a view model no goal counts as hidden.
    const bool hidden = m_appViewModel && m_appViewModel->isGoalHidden(row.objectId);
    switch (role) {
    case ObjectIdRole:
        return row.objectId;
    // The real title even while the goal is hidden; only the display roles are masked.
    case TitleRole:
        return row.title.value_or(QStringLiteral("Untitled Goal"));
    case Qt::DisplayRole:
    case DisplayTitleRole:
        if (hidden)
            return maskedTitle();
        return row.title.value_or(QStringLiteral("Untitled Goal"));
    case ColorRole:
        return goalColorFromHex(row.colorHex);
    case PercentTextRole:
        return percentText(row.progress);
    case HiddenRole:
        return hidden;
    default:
        return {};
    }
}

QHash<int, QByteArray> SidebarGoalsModel::roleNames() const
{
    return {
        {ObjectIdRole, "objectId"},
        {TitleRole, "title"},
        {DisplayTitleRole, "displayTitle"},
        {ColorRole, "goalColor"},
        {PercentTextRole, "percentText"},
        {HiddenRole, "hidden"},
    };
}

int SidebarGoalsModel::bestStreak() const
{
    return m_bestStreak;
}

void SidebarGoalsModel::setAppViewModel(AppViewModel *viewModel)
{
    if (m_appViewModel == viewModel)
        return;
    // Otherwise the previous view model would go on refreshing the rows.
    if (m_hiddenConnection)
        disconnect(m_hiddenConnection);
    m_appViewModel = viewModel;
    if (viewModel) {
        m_hiddenConnection = connect(viewModel, &AppViewModel::hiddenGoalIDsChanged, this,
                                     &SidebarGoalsModel::hiddenGoalsChanged);
    }
    emit appViewModelChanged();
    // The new view model may hide other goals than the old one, so the titles are read again.
    hiddenGoalsChanged();
}

void SidebarGoalsModel::hiddenGoalsChanged()
{
    // An empty list has no first and last index to report.
    if (m_rows.isEmpty())
        return;
    emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole, DisplayTitleRole, HiddenRole});
}

// Rows are matched by objectId, so an id must occur only once in a list.
void SidebarGoalsModel::setRows(const QList<Row> &rows)
{
    const int oldCount = rowCount();

    // Rows of goals that went away.
    for (int i = rowCount() - 1; i >= 0; --i) {
        const QString &id = m_rows.at(i).objectId;
        const bool stays = std::any_of(rows.cbegin(), rows.cend(),
                                       [&](const Row &r) { return r.objectId == id; });
        if (!stays) {
            // Going from the last row to the first, a removal does not shift the rows still to be
            // checked.
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }

    // Walk the new order: keep, move or insert each row in place.
    for (int i = 0; i < rows.size(); ++i) {
        const Row &wanted = rows.at(i);
        // Rows before i are already in their final place, so the search starts at i. With a, d
        // held and d, a wanted, i = 0 finds d at 1 and moves it up; a then matches at 1.
        int at = -1;
        for (int j = i; j < rowCount(); ++j) {
            if (m_rows.at(j).objectId == wanted.objectId) {
                at = j;
                break;
            }
        }
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, wanted);
            endInsertRows();
            continue;
        }
        if (at != i) {
            // The row always moves up, at being greater than i, so i is both the destination Qt
            // expects and the final index. A move down would need the destination one higher.
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        if (!(m_rows.at(i) == wanted)) {
            m_rows[i] = wanted;
            emit dataChanged(index(i), index(i));
        }
    }

    // Starting from 0 keeps negative streaks out. Streaks are 64 bits wide and the property is an
    // int, hence the clamp before the cast.
    qint64 best = 0;
    for (const Row &row : m_rows)
        best = std::max(best, row.streak);
    const int bestStreak = static_cast<int>(std::clamp<qint64>(best, 0, std::numeric_limits<int>::max()));
    if (bestStreak != m_bestStreak) {
        m_bestStreak = bestStreak;
        emit bestStreakChanged();
    }
    // One goal replaced by another leaves the count alone, so only the row signals go out.
    if (oldCount != rowCount())
        emit countChanged();
}

QString SidebarGoalsModel::percentText(double progress)
{
    // A progress that is not a number shows as nothing done rather than as
    // garbage.
    if (!std::isfinite(progress))
        return QStringLiteral("0%");
    return QString::number(wholePercent(progress)) + QLatin1Char('%');
}

QString SidebarGoalsModel::maskedTitle()
{
    // Always seven bullets, so the mask does not give away the length of the title.
    return QString(7, QChar(0x2022));
}

void SidebarGoalsModel::connectStore(ObjectContext *context)
{
    m_context = context;
    if (!context)
        return;
    // Progress depends on milestones, steps and money records too, and one
    // person's active goals are few: any change refetches, and setRows only
    // touches the rows that differ.
    connect(context, &ObjectContext::objectsDidChange, this, &SidebarGoalsModel::reload);
    connect(context, &ObjectContext::didReset, this, &SidebarGoalsModel::reload);
}

void SidebarGoalsModel::reload()
{
    // Null for a model built without a context, and again once the context is destroyed, as
    // m_context is a QPointer. The rows then stay as they are.
    if (!m_context)
        return;
    const QList<Goal *> goals = m_context->fetch<Goal>(
        [](const Goal *g) { return !g->isArchived(); },
        [](const Goal *a, const Goal *b) { return a->createdAtStored().msecs < b->createdAtStored().msecs; });
    QList<Row> rows;
    rows.reserve(goals.size());
    for (const Goal *goal : goals) {
        // Rows hold copies, so data never reaches back into a Goal that may be gone by then.
        rows.append({QString::number(goal->objectId()), goal->title(), goal->colorHex(), goal->overallProgress(), goal->streak()});
    }
    setRows(rows);
}
