/*
 * Checks the wrapping arithmetic of FlowLayoutEngine on bare sizes, without any items. Each table
 * case goes through both place and sizeThatFits, so the positions handed out and the size reported
 * have to agree on where rows break. The other tests cover an origin away from zero and an
 * unlimited width.
 */
#include "theme/FlowLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct FlowCase
{
    const char *name;
    double width;
    double spacing;
    QList<QSizeF> children;
    QList<QPointF> positions;
    // The width is the one offered, even if a child overflows it: a child 150 wide in 100 still
    // measures 100.
    QSizeF measured;
};

TEST(FlowLayoutEngine, PlacesAndMeasuresLikeWrappingWords)
{
    const FlowCase cases[] = {
        {"no children", 100, 8, {}, {}, {100, 0}},
        {"third child wraps (96 + 40 > 100)", 100, 8, {{40, 20}, {40, 20}, {40, 20}},
         {{0, 0}, {48, 0}, {0, 28}}, {100, 48}},
        {"a child ending exactly on the edge stays", 88, 8, {{40, 20}, {40, 20}},
         {{0, 0}, {48, 0}}, {88, 20}},
        {"an overwide first child keeps its row and overflows", 100, 8, {{150, 20}, {10, 10}},
         {{0, 0}, {0, 28}}, {100, 38}},
        {"the row is as high as its highest child", 100, 10, {{30, 20}, {30, 30}, {60, 5}},
         {{0, 0}, {40, 0}, {0, 40}}, {100, 45}},
        {"the gap counts towards the width", 100, 20, {{40, 10}, {40, 10}},
         {{0, 0}, {60, 0}}, {100, 10}},
        {"no spacing", 60, 0, {{20, 10}, {20, 10}, {20, 10}, {1, 10}},
         {{0, 0}, {20, 0}, {40, 0}, {0, 10}}, {60, 20}},
    };
    for (const FlowCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FlowLayoutEngine::place(0, 0, c.width, c.children, c.spacing), c.positions);
        EXPECT_EQ(FlowLayoutEngine::sizeThatFits(c.width, c.children, c.spacing), c.measured);
    }
}

TEST(FlowLayoutEngine, PlacingStartsAtTheBoundsOrigin)
{
    const QList<QSizeF> children{{40, 20}, {40, 20}, {40, 20}};
    // Two children and their gaps take 96, so the third wraps, back to x 10 and down to y 5 + 20 +
    // 8 = 33.
    EXPECT_EQ(FlowLayoutEngine::place(10, 5, 110, children, 8),
              (QList<QPointF>{{10, 5}, {58, 5}, {10, 33}}));
}

TEST(FlowLayoutEngine, UnspecifiedWidthGivesOneRowAndInfiniteWidth)
{
    const QList<QSizeF> children{{400, 20}, {400, 30}, {400, 10}};
    const QSizeF size = FlowLayoutEngine::sizeThatFits(kInf, children, 8);
    EXPECT_EQ(size.width(), kInf);
    EXPECT_EQ(size.height(), 30);
    // Nothing wraps, so the last child starts after two children and two gaps: 2 * (400 + 8) =
    // 816.
    EXPECT_EQ(FlowLayoutEngine::place(0, 0, kInf, children, 8).last(), QPointF(816, 0));
}

} // namespace
