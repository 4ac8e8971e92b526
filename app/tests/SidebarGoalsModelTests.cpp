/*
 * Feeds SidebarGoalsModel through setRows, with no store behind it, and checks the roles, row
 * signals and best streak that follow. One test connects a real AppViewModel, so that hiding a
 * goal there has to reach the model's dataChanged. Where a QAbstractItemModelTester is attached,
 * it follows the model's signals and reports row changes that are announced wrongly.
 */
#include "app/AppViewModel.h"
#include "app/SidebarGoalsModel.h"
#include "platform/UserDefaults.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace {

using Row = SidebarGoalsModel::Row;

// Rows come from setRows only.
ObjectContext *const kNoStore = nullptr;

// The text of one role from top to bottom, so that one comparison covers both contents and order.
QStringList column(const SidebarGoalsModel &model, int role)
{
    QStringList values;
    for (int i = 0; i < model.rowCount(); ++i)
        values << model.data(model.index(i), role).toString();
    return values;
}

} // namespace

TEST(SidebarGoalsModelTest, PercentIsTruncatedProgress)
{
    // Progress is cut, not rounded: 0.999 stays at 99%. 0.29 and 0.57 guard the other side, since
    // their products with 100 fall just below 29 and 57 in floating point and plain cutting would
    // show 28% and 56%.
    const std::pair<double, const char *> cases[] = {
        {0.0, "0%"}, {0.999, "99%"}, {1.0, "100%"}, {0.426, "42%"}, {0.0099, "0%"},
        {0.29, "29%"}, {0.57, "57%"}, // 0.29 * 100 is 28.999…
        {std::numeric_limits<double>::quiet_NaN(), "0%"},
        {std::numeric_limits<double>::infinity(), "0%"},
    };
    for (const auto &[progress, text] : cases)
        EXPECT_EQ(SidebarGoalsModel::percentText(progress), QLatin1String(text)) << progress;
}

TEST(SidebarGoalsModelTest, FallbacksAndMaskedTitlesFollowTheHiddenSet)
{
    MemoryUserDefaults defaults;
    AppViewModel appViewModel(defaults);
    // The typed null selects the constructor that takes a context; a bare nullptr would fit both
    // constructors and not compile.
    SidebarGoalsModel model(kNoStore);
    QAbstractItemModelTester tester(&model);
    model.setAppViewModel(&appViewModel);
    model.setRows({{"g1", "Run a marathon", "#059669", 0.5, 3},
                   {"g2", std::nullopt, std::nullopt, 0.0, 0},
                   {"g3", "Read", "not a colour", 1.0, 0},
                   {"g4", "", "", 0.0, 0}});

    // Only a goal without a title is "Untitled Goal"; an empty title shows
    // as it is, as on the goals page.
    EXPECT_EQ(column(model, SidebarGoalsModel::DisplayTitleRole),
              (QStringList{"Run a marathon", "Untitled Goal", "Read", ""}));
    // No colour gives the fallback, while a text that cannot be read as a colour gives black.
    EXPECT_EQ(model.data(model.index(1), SidebarGoalsModel::ColorRole).value<QColor>().name(), "#8b5cf6");
    EXPECT_EQ(model.data(model.index(2), SidebarGoalsModel::ColorRole).value<QColor>().name(), "#000000");
    // Empty colour text is text that cannot be read, not an absent colour.
    EXPECT_EQ(model.data(model.index(3), SidebarGoalsModel::ColorRole).value<QColor>().name(), "#000000");

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    appViewModel.toggleGoalHidden("g1");
    // One signal spans the whole list, even though only g1 changed.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(column(model, SidebarGoalsModel::DisplayTitleRole),
              (QStringList{QString(7, QChar(0x2022)), "Untitled Goal", "Read", ""}));
    EXPECT_TRUE(model.data(model.index(0), SidebarGoalsModel::HiddenRole).toBool());
    // The real title stays reachable for the page that unmasks it.
    EXPECT_EQ(model.data(model.index(0), SidebarGoalsModel::TitleRole).toString(), "Run a marathon");
    appViewModel.toggleGoalHidden("g1");
    EXPECT_EQ(model.data(model.index(0), SidebarGoalsModel::DisplayTitleRole).toString(), "Run a marathon");
}

// Rows must update in place: a reset would drop hover state and replay every
// row's entrance on each save.
TEST(SidebarGoalsModelTest, ChangesAreAppliedRowByRowWithoutReset)
{
    SidebarGoalsModel model(kNoStore);
    QAbstractItemModelTester tester(&model);
    model.setRows({{"a", "A", "", 0.1, 0}, {"b", "B", "", 0.2, 0}, {"c", "C", "", 0.3, 0}});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // b archived, d created, c's progress moved.
    model.setRows({{"a", "A", "", 0.1, 0}, {"c", "C", "", 0.4, 0}, {"d", "D", "", 0.0, 0}});
    // Removing b leaves a, c; c is then already in place and d goes in at the end, so nothing
    // moves. Only c differs in content, 0.3 against 0.4, which accounts for the single
    // dataChanged.
    EXPECT_EQ(column(model, SidebarGoalsModel::ObjectIdRole), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(column(model, SidebarGoalsModel::PercentTextRole), (QStringList{"10%", "40%", "0%"}));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    // c goes first, then d moves up past a. A reset would end with the same ids, so only the reset
    // count at the end tells the two apart.
    model.setRows({{"d", "D", "", 0.0, 0}, {"a", "A", "", 0.1, 0}});
    EXPECT_EQ(column(model, SidebarGoalsModel::ObjectIdRole), (QStringList{"d", "a"}));
    model.setRows({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(reset.count(), 0);
}

TEST(SidebarGoalsModelTest, BestStreakIsTheLargestOrZero)
{
    SidebarGoalsModel model(kNoStore);
    EXPECT_EQ(model.bestStreak(), 0);
    QSignalSpy spy(&model, &SidebarGoalsModel::bestStreakChanged);
    model.setRows({{"a", "A", "", 0, 0}, {"b", "B", "", 0, 3}, {"c", "C", "", 0, 5}});
    EXPECT_EQ(model.bestStreak(), 5);
    // A negative streak does not beat the starting value of 0.
    model.setRows({{"a", "A", "", 0, -4}});
    EXPECT_EQ(model.bestStreak(), 0);
    model.setRows({{"a", "A", "", 0, 1}});
    EXPECT_EQ(model.bestStreak(), 1);
    // One signal for each change of the best value: 0 to 5, 5 to 0 and 0 to 1.
    EXPECT_EQ(spy.count(), 3);
}
