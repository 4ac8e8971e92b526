/*
 * Checks the rules that components take their figures, colours, badges, motion and remembered row
 * state from, by calling them directly without a window or a QML engine. Several tests walk a
 * table of inputs and expected results, and the trace or streamed message says which row failed.
 * Motion, ConfettiModel and ComponentRules are tried beside the free functions that answer the
 * same questions, so a wrapper that drifts from them fails here. Order of calls matters in the row
 * state test: keys have to be listed before anything is kept, and a restore uses up what was kept.
 */
#include "theme/ConfettiModel.h"
#include "theme/IconCatalog.h"
#include "theme/Motion.h"
#include "theme/RowStateStore.h"
#include "theme/ThemeHelpers.h"

#include <QSet>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

TEST(ProgressRules, ClampsAndShowsTheIntegerPercent)
{
    // In doubles 0.29 * 100 is 28.999999999999996 and 0.57 * 100 falls just short of 57, so bare
    // truncation would show 28 and 56. Rounding to nearest is no way out either, since 0.999 has
    // to stay at 99: 100 is for finished progress. NaN counts as no progress, infinity as
    // complete.
    const struct {
        double progress;
        double clamped;
        int percent;
    } cases[] = {
        {-0.5, 0, 0},     {0, 0, 0},          {0.02, 0.02, 2},   {0.021, 0.021, 2},
        {0.5, 0.5, 50},   {0.29, 0.29, 29},   {0.57, 0.57, 57},  {0.999, 0.999, 99},
        {1, 1, 100},      {1.3, 1, 100},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::infinity(), 1, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_DOUBLE_EQ(clampProgress(c.progress), c.clamped);
        // Gets the raw progress, not the clamped one, so percentFigure has to cope with
        // out-of-range values and NaN by itself.
        EXPECT_EQ(percentFigure(c.progress), c.percent);
    }
}

// One fill of the layered colour must show over any background what the
// bottom colour and then the top one show, blended in turn.
TEST(ColourRules, ALayeredColourShowsAsItsTwoLayersInTurn)
{
    // Plain source-over blending. The background is taken as opaque, so no alpha is worked out for
    // the result.
    const auto over = [](const QColor &top, const QColor &background) {
        const double a = top.alphaF();
        return std::array{top.redF() * a + background.redF() * (1 - a),
                          top.greenF() * a + background.greenF() * (1 - a),
                          top.blueF() * a + background.blueF() * (1 - a)};
    };
    // Makes the first blend usable as the background of the second. QColor stores 16 bits a
    // channel, steps of about 0.000015, which is part of why the comparison below allows 1e-4.
    const auto colour = [](const std::array<double, 3> &c) { return QColor::fromRgbF(c[0], c[1], c[2]); };
    const struct {
        QColor top;
        QColor bottom;
    } cases[] = {
        {QColor::fromRgbF(1, 1, 1, 0.05), QColor::fromRgbF(1, 1, 1, 0.045)}, // the glass card's two fills
        {QColor::fromRgbF(0.02, 0.71, 0.83, 0.3), QColor::fromRgbF(0.96, 0.45, 0.09, 0.6)},
        {QColor::fromRgbF(0.2, 0.4, 0.6, 1), QColor::fromRgbF(0.9, 0.1, 0.1, 0.5)},   // opaque top hides all
        {QColor::fromRgbF(0.2, 0.4, 0.6, 0), QColor::fromRgbF(0.9, 0.1, 0.1, 0.5)},   // clear top
        {QColor::fromRgbF(0.2, 0.4, 0.6, 0.5), QColor::fromRgbF(0.9, 0.1, 0.1, 0)},   // clear bottom
        {QColor::fromHsvF(0.5, 0.8, 0.7, 0.4), QColor::fromHslF(0.1, 0.6, 0.5, 0.7)}, // not kept as RGB
    };
    const QColor backgrounds[] = {Qt::black, Qt::white, QColor(30, 27, 46), QColor(99, 102, 241)};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.top.name(QColor::HexArgb).toStdString() + " over "
                     + c.bottom.name(QColor::HexArgb).toStdString());
        const QColor layered = layeredColor(c.top, c.bottom);
        for (const QColor &background : backgrounds) {
            // Over black, the glass card's whites give 0.045 and then 0.05 + 0.045 * 0.95 =
            // 0.09275 in each channel; the single layered fill has to arrive at the same value.
            const auto inTurn = over(c.top.toRgb(), colour(over(c.bottom.toRgb(), background)));
            const auto once = over(layered, background);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(once[i], inTurn[i], 1e-4) << background.name().toStdString() << " channel " << i;
        }
    }
    // With both layers clear the combined alpha is 0 and the colour channels mean nothing, so
    // alpha alone is checked.
    EXPECT_EQ(layeredColor(Qt::transparent, Qt::transparent).alpha(), 0);
}

TEST(BadgeRules, PriorityAndMomentumStyles)
{
    // Priorities other than 1 to 3 fall back to Medium. Momentum names match by exact case, so
    // "Stalling" with a capital gets the Coasting fallback, as does an empty name.
    const struct {
        BadgeStyle style;
        const char *icon, *label, *color;
    } cases[] = {
        {priorityBadgeStyle(1), "arrow.down", "Low", "#059669"},
        {priorityBadgeStyle(2), "minus", "Medium", "#D97706"},
        {priorityBadgeStyle(3), "arrow.up", "High", "#F43F5E"},
        {priorityBadgeStyle(0), "minus", "Medium", "#D97706"},
        {priorityBadgeStyle(7), "minus", "Medium", "#D97706"},
        {momentumBadgeStyle("accelerating"), "flame.fill", "Accelerating", "#059669"},
        {momentumBadgeStyle("coasting"), "wind", "Coasting", "#D97706"},
        {momentumBadgeStyle("stalling"), "tortoise.fill", "Stalling", "#F43F5E"},
        {momentumBadgeStyle("Stalling"), "wind", "Coasting", "#D97706"},
        {momentumBadgeStyle(""), "wind", "Coasting", "#D97706"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.style.icon, c.icon);
        EXPECT_EQ(c.style.label, c.label);
        EXPECT_EQ(c.style.colorHex, c.color);
        // A style whose icon name is missing from the catalogue's table fails here.
        EXPECT_TRUE(IconCatalog::table().contains(c.style.icon));
    }
}

TEST(Confetti, ABurstIsSixtyPiecesWithinTheirRanges)
{
    // The fixed seed makes each run draw the same burst, so the check below that both shapes turn
    // up cannot fail by chance.
    QRandomGenerator random(42);
    const QList<ConfettiParticle> burst = makeConfettiBurst(random);
    ASSERT_EQ(burst.size(), 60);
    // QRgb values carry alpha in the top byte, so the leading FF also demands that the pieces are
    // opaque.
    const QSet<QRgb> palette{0xFF4F46E5, 0xFF7C3AED, 0xFF0891B2, 0xFFF43F5E,
                             0xFF059669, 0xFFD97706, 0xFF2563EB, 0xFF9333EA};
    QSet<QUuid> ids;
    QSet<int> shapes;
    for (const ConfettiParticle &p : burst) {
        EXPECT_TRUE(palette.contains(p.color.rgba()));
        EXPECT_GE(p.size, 6); EXPECT_LE(p.size, 12);
        EXPECT_GE(p.startX, -200); EXPECT_LE(p.startX, 200);
        EXPECT_GE(p.startY, -50); EXPECT_LE(p.startY, 50);
        EXPECT_GE(p.velocityX, -1); EXPECT_LE(p.velocityX, 1);
        EXPECT_GE(p.velocityY, 0.5); EXPECT_LE(p.velocityY, 1.5);
        EXPECT_GE(p.rotation, 0); EXPECT_LE(p.rotation, 720);
        EXPECT_GE(p.duration, 1.5); EXPECT_LE(p.duration, 2.5);
        ids.insert(p.id);
        shapes.insert(p.shape);
    }
    // A set drops duplicates, so 60 entries mean that no two pieces share an id.
    EXPECT_EQ(ids.size(), 60);
    EXPECT_EQ(shapes, (QSet<int>{0, 1}));

    ConfettiModel model;
    model.burst();
    EXPECT_EQ(model.particles().size(), 60);
}

TEST(Springs, SettleAtTheirTargetWithTheOvershootTheirDampingGives)
{
    // An underdamped spring overshoots by exp(-pi * z / sqrt(1 - z * z)) for damping fraction z,
    // about 4.6 % at 0.7. The last two rows, at damping 1.0 and 1.5, are critically damped and
    // overdamped and must not pass the target at all.
    const struct {
        SpringParameters spring;
        double minOvershoot, maxOvershoot;
        double minSettle, maxSettle;
    } cases[] = {
        {kSpringStandard, 0.0, 0.02, 0.4, 0.9},
        {kSpringBouncy, 0.03, 0.12, 0.6, 1.3},
        {kSpringSnappy, 0.0, 0.01, 0.2, 0.6},
        {{0.5, 1.0}, 0.0, 0.0, 0.3, 1.5},
        {{0.5, 1.5}, 0.0, 0.0, 0.3, 3.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spring.dampingFraction);
        EXPECT_EQ(springStepResponse(c.spring, 0), 0);
        double peak = 0;
        // Samples every millisecond for 3 s, as long as the largest settle time the table allows.
        for (double t = 0; t < 3; t += 0.001)
            peak = std::max(peak, springStepResponse(c.spring, t));
        // A spring that creeps up from below may peak a hair under 1, making peak - 1 slightly
        // negative, so a minimum of 0 is not tested.
        if (c.minOvershoot > 0) {
            EXPECT_GE(peak - 1, c.minOvershoot);
        }
        EXPECT_LE(peak - 1, c.maxOvershoot);
        const double settle = springSettleDuration(c.spring);
        EXPECT_GE(settle, c.minSettle);
        EXPECT_LE(settle, c.maxSettle);
        EXPECT_NEAR(springStepResponse(c.spring, settle), 1, 0.0011);
    }
}

TEST(Springs, EasingCurvesStartAtZeroEndAtOneAndAreContinuous)
{
    for (const QEasingCurve &curve :
         {springStandardCurve(), springBouncyCurve(), springSnappyCurve(), springTabCurve()}) {
        EXPECT_EQ(curve.valueForProgress(0), 0);
        // Has to be exactly 1, although the spring itself is only within about a thousandth of its
        // target when it counts as settled; otherwise an animated value would come to rest
        // slightly off.
        EXPECT_EQ(curve.valueForProgress(1), 1);
        double previous = 0;
        for (int i = 1; i <= 1000; ++i) {
            const double value = curve.valueForProgress(i / 1000.0);
            // The curve may rise above 1 and come back, so only the size of each step is limited.
            // The last step is included, which catches a jump where the curve is brought to its
            // end value.
            EXPECT_LT(std::abs(value - previous), 0.05) << i;
            previous = value;
        }
    }
    Motion motion;
    EXPECT_EQ(motion.spring("springBouncy").valueForProgress(0.3), springBouncyCurve().valueForProgress(0.3));
    EXPECT_GT(motion.springBouncyDuration(), motion.springSnappyDuration());
    // The tab spring overshoots where snappy barely does, so it takes longer to settle.
    EXPECT_EQ(motion.spring("springTab").valueForProgress(0.3), springTabCurve().valueForProgress(0.3));
    EXPECT_GT(motion.springDuration("springTab"), motion.springSnappyDuration());
}

TEST(AmbientMotion, GoesOutAndBackOnePeriodEachWay)
{
    Motion motion;
    // Times are in milliseconds and a full cycle is two periods, 22000. So 16500 is halfway back,
    // and 33000 is 11000 into the second cycle, at the far end again. Time before the start stays
    // at 0.
    const struct {
        double elapsed;
        double position;
    } cases[] = {{-5, 0}, {0, 0}, {5500, 0.5}, {11000, 1}, {16500, 0.5}, {22000, 0}, {33000, 1}};
    for (const auto &c : cases)
        EXPECT_NEAR(motion.ambientPosition(c.elapsed, 11000), c.position, 1e-6) << c.elapsed;
    // Eases: slow at the ends, fastest in the middle.
    const double nearStart = motion.ambientPosition(550, 11000);
    // Measures the same 550 ms from the midpoint, where the position is 0.5. Linear motion would
    // cover 0.05 in both spans and fail the check below.
    const double nearMiddle = motion.ambientPosition(5500 + 550, 11000) - 0.5;
    EXPECT_LT(nearStart, nearMiddle / 2);
    // A zero period has to give a plain 0, not the NaN or infinity of a division by it.
    EXPECT_EQ(motion.ambientPosition(1000, 0), 0);
}

} // namespace

namespace {

// A picker offers the minimum's own day and every later one, by the local
// day whatever the minimum's time; with no minimum every day.
TEST(DatePickerRules, OffersDaysFromTheMinimumsDay)
{
    // One minute before midnight, so comparing full date-times instead of days would wrongly
    // refuse 11 March itself.
    const QDateTime minimum(QDate(2026, 3, 11), QTime(23, 59));
    struct Case
    {
        QDate day;
        QDateTime minimum;
        bool offered;
    };
    const Case cases[] = {
        {QDate(2026, 3, 10), minimum, false},
        {QDate(2026, 3, 11), minimum, true},
        {QDate(2026, 3, 12), minimum, true},
        {QDate(2025, 12, 31), minimum, false},
        {QDate(2026, 3, 11), QDate(2026, 3, 11).startOfDay(), true},
        {QDate(1999, 1, 1), QDateTime(), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dayOffered(c.day, c.minimum), c.offered) << c.day.toString(Qt::ISODate).toStdString();
    ComponentRules rules;
    // Month 2 is March. Read as February, both days would lie before the minimum, and the next
    // check would fail.
    EXPECT_FALSE(rules.dayOffered(2026, 2, 10, minimum)) << "QML months count from 0";
    EXPECT_TRUE(rules.dayOffered(2026, 2, 11, minimum));
}

// Row state is kept only for keys the list shows, given back once, and
// dropped when its key leaves the list.
TEST(RowStates, KeepOnlyListedKeysAndDropThoseThatLeave)
{
    // Plain objects with dynamic properties play the row delegates, as the store reaches state by
    // property name.
    RowStateStore states;
    QObject row;
    row.setProperty("isExpanded", false);
    row.setProperty("notesText", QStringLiteral("typed"));
    const QStringList fields{QStringLiteral("isExpanded"), QStringLiteral("notesText")};

    states.keep(QStringLiteral("a"), &row, fields);
    EXPECT_EQ(states.keptCount(), 0) << "a key not listed keeps nothing";

    states.setListed({QStringLiteral("a"), QStringLiteral("b")});
    states.keep(QStringLiteral("a"), &row, fields);
    states.keep(QStringLiteral("b"), &row, fields);
    EXPECT_EQ(states.keptCount(), 2);

    // Starts with values opposite to the kept ones, so a restore that writes nothing is noticed.
    QObject again;
    again.setProperty("isExpanded", true);
    again.setProperty("notesText", QString());
    EXPECT_TRUE(states.restore(QStringLiteral("a"), &again));
    EXPECT_FALSE(again.property("isExpanded").toBool());
    EXPECT_EQ(again.property("notesText").toString(), QStringLiteral("typed"));
    EXPECT_FALSE(states.restore(QStringLiteral("a"), &again)) << "given back once";

    // The restore already used up a's state, so b's is all that is left to drop.
    states.setListed({QStringLiteral("c")});
    EXPECT_EQ(states.keptCount(), 0) << "b left the list";
    QObject fresh;
    EXPECT_FALSE(states.restore(QStringLiteral("b"), &fresh));
}

} // namespace
