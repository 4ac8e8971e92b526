/*
 * Checks how the goal list takes a new set of rows and what text its roles give. The reload tests
 * call setRows twice, once to fill the model and once to change it, and put their signal spies
 * between the two calls so that only the change is counted. Persistent indexes stand in for
 * delegates there: they follow a row through inserts, removals and moves and turn invalid when it
 * is removed.
 */
#include "goals/GoalListModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
// Fields other than id and title keep their defaults, so two calls with the same ids yield rows
// that differ in nothing.
QList<GoalListModel::Row> rowsOf(const QStringList &ids)
{
    QList<GoalListModel::Row> rows;
    for (const QString &id : ids) {
        GoalListModel::Row r;
        r.objectId = id;
        r.titleText = QStringLiteral("Goal ") + id;
        rows.append(r);
    }
    return rows;
}

QStringList idsOf(const GoalListModel &model)
{
    QStringList ids;
    for (const auto &r : model.rows())
        ids.append(r.objectId);
    return ids;
}
} // namespace

// A reload must not reset the list: rows that stay keep their index objects
// (and so their delegates with hover and selection state).
TEST(GoalListModel, ReloadsKeepRowsThatStayAndReachTheTargetOrder)
{
    struct Case { QStringList from; QStringList to; };
    // In order: filling an empty list, removing from the middle, inserting at the front, a full
    // reversal, a mix of all three kinds of change, and clearing.
    const Case cases[] = {
        {{}, {"1", "2", "3"}},
        {{"1", "2", "3"}, {"1", "3"}},
        {{"1", "2", "3"}, {"4", "1", "2", "3"}},
        {{"1", "2", "3", "4"}, {"4", "3", "2", "1"}},
        {{"1", "2", "3", "4", "5"}, {"5", "2", "6", "1"}},
        {{"1", "2"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.from.join(',') + " -> " + c.to.join(',')).toStdString());
        GoalListModel model;
        // Attached while the model is empty, so it watches every step. In Warning mode it logs an
        // inconsistency without failing the test; the expectations below do that.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.setRows(rowsOf(c.from));
        QList<QPersistentModelIndex> kept;
        for (int i = 0; i < model.rowCount(); ++i)
            kept.append(QPersistentModelIndex(model.index(i)));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        model.setRows(rowsOf(c.to));

        EXPECT_EQ(idsOf(model), c.to);
        EXPECT_EQ(resets.count(), 0);
        for (int i = 0; i < c.from.size(); ++i) {
            const bool stays = c.to.contains(c.from.at(i));
            // For 1,2,3,4,5 to 5,2,6,1 the indexes of 3 and 4 must turn invalid, while those of 1,
            // 2 and 5 stay valid.
            EXPECT_EQ(kept.at(i).isValid(), stays);
            if (stays) {
                // A valid index is not enough: it must have moved along with its own goal.
                EXPECT_EQ(kept.at(i).data(GoalListModel::ObjectIdRole).toString(), c.from.at(i));
            }
        }
    }
}

TEST(GoalListModel, ChangedFiguresUpdateOnlyTheirRow)
{
    GoalListModel model;
    model.setRows(rowsOf({"1", "2", "3"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    auto rows = rowsOf({"1", "2", "3"});
    rows[1].progress = 0.5;
    rows[1].percent = 50;
    model.setRows(rows);
    // One signal for the whole reload, so the equal rows 0 and 2 stayed silent. Its first argument
    // is the top left index of the change.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(model.data(model.index(1), GoalListModel::PercentTextRole).toString(), "50%");
}

TEST(GoalListModel, RowTextsFollowTheDeadlineAndHiddenRules)
{
    GoalListModel model;
    auto rows = rowsOf({"1", "2"});
    rows[0].isHidden = true;
    rows[0].hasDeadline = true;
    rows[0].daysRemaining = -3;
    rows[1].completedMilestones = 1;
    rows[1].milestoneCount = 3;
    model.setRows(rows);
    const QModelIndex a = model.index(0);
    const QModelIndex b = model.index(1);
    // Always seven bullets, so the mask gives nothing away about the title's length: "Goal 1" has
    // six characters. TitleRole still returns the real title.
    EXPECT_EQ(a.data(GoalListModel::DisplayTitleRole).toString(), QString(7, QChar(0x2022)));
    EXPECT_EQ(a.data(GoalListModel::TitleRole).toString(), "Goal 1");
    EXPECT_EQ(a.data(GoalListModel::CardDeadlineTextRole).toString(), "Overdue by 3d");
    EXPECT_EQ(a.data(GoalListModel::RowDeadlineTextRole).toString(), "Overdue");
    EXPECT_EQ(a.data(GoalListModel::DeadlineToneRole).toString(), "overdue");
    // Row 1 has no deadline and must yield an empty text, not the one for zero days remaining.
    EXPECT_EQ(b.data(GoalListModel::RowDeadlineTextRole).toString(), "");
    EXPECT_EQ(b.data(GoalListModel::EffortTextRole).toString(), "1/3");
    // Both sides of the border: 6 days is still soon, 7 is later.
    EXPECT_EQ(GoalListModel::deadlineTone(0), "soon");
    EXPECT_EQ(GoalListModel::deadlineTone(6), "soon");
    EXPECT_EQ(GoalListModel::deadlineTone(7), "later");
}
