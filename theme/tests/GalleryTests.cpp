#include "theme/AppFontOption.h"
#include "theme/ControlStyle.h"
#include "theme/AmbientClock.h"
#include "theme/AuroraField.h"
#include "theme/ProgressArc.h"
#include "theme/RingGlow.h"
#include "theme/SharedTexture.h"
#include "theme/SoftGlow.h"
#include "theme/Motion.h"
#include "theme/FlowLayout.h"
#include "tests/AnimationClock.h"
#include "tests/GuiTestSupport.h"
#include "tests/Patience.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

QStringList &warnings()
{
    static QStringList list;
    return list;
}

void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings().append(message);
}

// Repeater delegates are visual children only, so QObject::findChild misses them.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

class GalleryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "theme_gallery_tests";
        static char *argv[] = {name, nullptr};
        AnimationClock::useTestRenderLoop();
        app = new QGuiApplication(argc, argv);
        AnimationClock::shared();
        qInstallMessageHandler(collect);
        engine = new QQmlApplicationEngine;
        prepareQmlEngine(*engine);
        engine->load(QUrl::fromLocalFile(QStringLiteral(VELMORA_GALLERY_QML)));
    }
    static void TearDownTestSuite()
    {
        delete engine;
        qInstallMessageHandler(nullptr);
    }
    static QQuickWindow *window()
    {
        return engine->rootObjects().isEmpty()
            ? nullptr : qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    }
    // Asks for a frame and waits until it is drawn.
    static bool drawFrame()
    {
        QSignalSpy frames(window(), &QQuickWindow::frameSwapped);
        window()->update();
        return frames.wait(kPatientMs);
    }
    static inline QGuiApplication *app = nullptr;
    static inline QQmlApplicationEngine *engine = nullptr;
};

TEST_F(GalleryTest, EveryComponentLoadsAndRunsWithoutAWarning)
{
    ASSERT_NE(window(), nullptr) << qPrintable(warnings().join('\n'));
    // Long enough for the fills to sweep in and the confetti to fall, drawn
    // along the way.
    HeldAnimationClock clock;
    for (int ms = 0; ms < 2800; ms += 3 * AnimationClock::kFrameMs) {
        clock.step(3 * AnimationClock::kFrameMs);
        ASSERT_TRUE(drawFrame());
    }
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
}

// The backdrop steps a few times a second instead of every frame. That is
// only a glide while no blob of the real table moves more than a few points
// in one step, wherever it is in its drift: its softest edge fades over 80
// points or more, so a step of 14 changes no pixel of a window-sized backdrop
// by more than a few levels of 255, which does not read as a jump. The
// backdrop is composed at each step of two of the longest periods.
TEST_F(GalleryTest, AuroraStepsChangeNoPixelByMoreThanAFewLevels)
{
    ASSERT_NE(window(), nullptr);
    auto *aurora = qobject_cast<AuroraField *>(findItem(window()->contentItem(), "aurora"));
    ASSERT_NE(aurora, nullptr);
    const QList<AuroraField::Blob> &blobs = aurora->blobTable();
    ASSERT_EQ(blobs.size(), 5);
    double farthest = 0;
    double longestPeriod = 0;
    QList<QImage> blurred;
    for (const AuroraField::Blob &blob : blobs) {
        const QPointF path = blob.to - blob.from;
        for (int t = 0; t < 4 * blob.periodMs; t += 10) {
            const double moved = std::abs(ambientTravel(t + AmbientClock::kStepInterval, blob.periodMs)
                                          - ambientTravel(t, blob.periodMs));
            farthest = std::max(farthest, moved * std::hypot(path.x(), path.y()));
        }
        longestPeriod = std::max(longestPeriod, blob.periodMs);
        blurred.append(AuroraField::renderBlob(blob, AuroraField::kScaleDown));
    }
    EXPECT_GT(farthest, 0.5) << "the backdrop no longer drifts";
    EXPECT_LE(farthest, 14.0);

    const QSizeF windowSize(1200, 760);
    auto frameAt = [&](double ms) {
        return AuroraField::composeFrame(windowSize, aurora->baseColor(), blobs, blurred, ms, AuroraField::kScaleDown);
    };
    int largest = 0;
    double worstAt = 0;
    QImage before = frameAt(0);
    for (double t = AmbientClock::kStepInterval; t <= 2 * longestPeriod; t += AmbientClock::kStepInterval) {
        const QImage after = frameAt(t);
        const int change = comparePictures(before, after, 0).most;
        if (change > largest) {
            largest = change;
            worstAt = t;
        }
        before = after;
    }
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, 6) << "the step into " << worstAt << " ms";
}

// A ring's arc runs from twelve o'clock clockwise; its gradient is brightest
// at three and meets its dimmest at nine; the caps are round only while the
// circle is open.
TEST_F(GalleryTest, ProgressArcCoversItsFractionWithItsGradient)
{
    const struct {
        double fraction;
        float opacity;
    } gradient[] = {{0, 0.75f}, {0.25, 1.0f}, {0.5, 0.9f}, {0.74999, 0.8f}, {0.75, 0.5f}, {1, 0.75f}};
    for (const auto &g : gradient) {
        SCOPED_TRACE(g.fraction);
        EXPECT_NEAR(ProgressArc::opacityAt(g.fraction, true), g.opacity, 1e-3);
        EXPECT_EQ(ProgressArc::opacityAt(g.fraction, false), 1.0f);
    }

    const QPointF centre(50, 50);
    const double radius = 40, width = 6, feather = 0.5;
    EXPECT_TRUE(ProgressArc::triangles(centre, 0, radius, width, true, true, feather).empty());
    EXPECT_TRUE(ProgressArc::triangles(centre, -1, radius, width, true, true, feather).empty());
    const struct {
        double progress;
        bool caps;
    } arcs[] = {{0.25, true}, {0.9, true}, {1, true}, {1.7, true}, {0.25, false}};
    for (const auto &a : arcs) {
        SCOPED_TRACE(a.progress);
        const auto vertices = ProgressArc::triangles(centre, a.progress, radius, width, a.caps, true, feather);
        ASSERT_FALSE(vertices.empty());
        ASSERT_EQ(vertices.size() % 3, 0u);
        const double sweep = std::min(a.progress, 1.0) * 360;
        const bool closed = a.progress >= 1;
        for (const ProgressArc::Vertex &v : vertices) {
            const QPointF d = v.position - centre;
            const double r = std::hypot(d.x(), d.y());
            ASSERT_LE(r, radius + width / 2 + feather + 1e-9);
            ASSERT_GE(r, radius - width / 2 - feather - 1e-9);
            // Angle from twelve o'clock, clockwise (y grows downwards).
            double angle = std::atan2(d.x(), -d.y()) * 180 / M_PI;
            if (angle < 0)
                angle += 360;
            if (!closed) {
                // Only a round cap reaches past the ends, by at most half
                // the stroke and the feather.
                const double reach = (a.caps ? width / 2 + feather : 1e-6) / radius * 180 / M_PI + 1e-6;
                const bool within = angle <= sweep + reach + 2 || angle >= 360 - reach - 2;
                ASSERT_TRUE(within) << angle;
            }
            ASSERT_GE(v.opacity, 0.0f);
            ASSERT_LE(v.opacity, 1.0f);
        }
    }
}

// The glow of a ring's arc lies where the arc is: a quarter turn lights the
// top right and leaves the rest dark.
TEST_F(GalleryTest, RingGlowLightsOnlyWhereTheArcRuns)
{
    const QSize size(100, 100);
    const QImage none = RingGlow::render(size, 0, 35, 8, Qt::white, 4);
    const QImage quarter = RingGlow::render(size, 0.25, 35, 8, Qt::white, 4);
    const QImage full = RingGlow::render(size, 1, 35, 8, Qt::white, 4);
    auto alpha = [](const QImage &image, int x, int y) { return qAlpha(image.pixel(x, y)); };
    // On the circle at one and a half o'clock, and at half past seven.
    const QPoint topRight(50 + 25, 50 - 25), bottomLeft(50 - 25, 50 + 25);
    EXPECT_EQ(alpha(none, topRight.x(), topRight.y()), 0);
    EXPECT_GT(alpha(quarter, topRight.x(), topRight.y()), 100);
    EXPECT_LT(alpha(quarter, bottomLeft.x(), bottomLeft.y()), 3);
    EXPECT_GT(alpha(full, bottomLeft.x(), bottomLeft.y()), 100);
    EXPECT_LT(alpha(full, 50, 50), 3) << "the middle of the ring stays dark";
}

// A glow is the shape blurred: full inside, half at the edge, gone a few
// radii out. A large shape is drawn small and stretched across its middle,
// so the stretched picture's edge must read as the real shape's does.
TEST_F(GalleryTest, SoftGlowFadesAcrossItsRadiusAndStretchesTrue)
{
    const double glow = 6;
    const int margin = SoftGlow::margin(glow);
    const int side = 2 * SoftGlow::slice(glow, 16 + glow) + 1 - 2 * margin;
    const QImage real = SoftGlow::picture(Qt::white, QSizeF(200, 120), glow, 16 + glow, 0, margin);
    const QImage stretchable = SoftGlow::picture(Qt::white, QSizeF(side, side), glow, 16 + glow, 0, margin);
    auto alpha = [](const QImage &image, int x, int y) { return qAlpha(image.pixel(x, y)); };
    const int middleRealX = real.width() / 2, middleX = stretchable.width() / 2;
    for (int y = 0; y < margin + 20; ++y) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(alpha(real, middleRealX, y), alpha(stretchable, middleX, y), 2);
    }
    EXPECT_GT(alpha(real, middleRealX, margin + 3 * int(glow)), 250) << "inside";
    EXPECT_NEAR(alpha(real, middleRealX, margin), 128, 24) << "at the edge";
    EXPECT_LT(alpha(real, middleRealX, margin - 3 * int(glow)), 3) << "three radii out";

    const QImage spread = SoftGlow::picture(Qt::white, QSizeF(200, 120), glow, 16 + glow, 0.5, margin);
    EXPECT_GT(alpha(spread, middleRealX, margin - int(glow)), alpha(real, middleRealX, margin - int(glow)));
}

// A soft glow is drawn from its nearest texel, a steep one from a blend of
// four. Wherever a glow falls between pixels the two differ by half of a
// step between neighbouring texels at most, and that must stay faint.
TEST_F(GalleryTest, OnlySoftGlowsAreDrawnFromTheirNearestTexel)
{
    struct Case
    {
        const char *name;
        double glow, corner, spread;
        QColor color;
        bool nearest;
    };
    const Case cases[] = {
        {"a card's resting shadow", 12, 30, 0.05, QColor(0, 0, 0, 128), true},
        {"a card shadow", 15, 31, 0, QColor(0, 0, 0, 89), true},
        {"a ring's end dot", 4, 6.75, 0.2, QColor(139, 92, 246, 204), false},
        {"a hard white edge", 1, 2, 0.9, Qt::white, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int margin = SoftGlow::margin(c.glow);
        const QImage picture = SoftGlow::picture(c.color, QSizeF(120, 80), c.glow, c.corner, c.spread, margin);
        const bool nearest = SoftGlow::drawsNearest(SoftGlow::steepestStep(picture));
        EXPECT_EQ(nearest, c.nearest);
        // Half a texel off, a blend of two neighbours against the nearest one.
        int worst = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x + 1 < picture.width(); ++x) {
                const QRgb a = picture.pixel(x, y), b = picture.pixel(x + 1, y);
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) + 1) / 2);
            }
        }
        if (nearest)
            EXPECT_LE(worst, 4) << "a nearest texel off by more than 1.5 % of the scale";
        else
            EXPECT_GT(worst, 4);
    }
}

// A blob travels from its resting offset to its far one in one period and
// back in the next; the window shows whatever part of it falls inside, and
// the base colour wherever none reaches.
TEST_F(GalleryTest, AuroraBlobsDriftBetweenTheirOffsetsAndAreNotClipped)
{
    AuroraField::Blob blob;
    blob.color = Qt::red;
    blob.centerOpacity = 1;
    blob.endRadius = 50;
    blob.ellipseSize = QSizeF(100, 100);
    blob.blurRadius = 10;
    blob.from = QPointF(-100, 0);
    blob.to = QPointF(100, 0);
    blob.periodMs = 1000;
    const QList<AuroraField::Blob> blobs{blob};
    const QList<QImage> blurred{AuroraField::renderBlob(blob, 1)};
    const QColor base(10, 20, 30);
    // Where the red weighs in along the middle line.
    auto centreOfRed = [&base](const QImage &image) {
        double sum = 0, weighted = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int red = qRed(image.pixel(x, image.height() / 2)) - base.red();
            sum += red;
            weighted += double(red) * (x + 0.5);
        }
        return weighted / sum;
    };
    const struct {
        int elapsed;
        int centreX;
    } cases[] = {{0, 100}, {500, 200}, {1000, 300}, {1500, 200}, {2000, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.elapsed);
        const QImage frame = AuroraField::composeFrame(QSizeF(400, 100), base, blobs, blurred, c.elapsed, 1);
        EXPECT_NEAR(centreOfRed(frame), c.centreX, 1);
        // The blob reaches 70 points from its centre (ellipse and blur margin).
        const int farX = c.centreX <= 200 ? 399 : 0;
        EXPECT_EQ(QColor(frame.pixel(farX, 50)), base);
    }
    // Smaller than the blob: every pixel shows part of it.
    const QImage small = AuroraField::composeFrame(QSizeF(40, 40), base, {[&] {
        AuroraField::Blob centred = blob;
        centred.from = centred.to = QPointF();
        return centred;
    }()}, blurred, 0, 1);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            ASSERT_GT(qRed(small.pixel(x, y)), base.red()) << x << "," << y;
}

TEST_F(GalleryTest, RingsClampAndShowTheIntegerPercent)
{
    ASSERT_NE(window(), nullptr);
    const struct {
        const char *name;
        double drawn;
    } cases[] = {{"ring0", 0}, {"ring0.29", 0.29}, {"ring0.999", 0.999}, {"ring1.3", 1.0}};
    for (const auto &c : cases) {
        QQuickItem *ring = findItem(window()->contentItem(), QString::fromLatin1(c.name));
        ASSERT_NE(ring, nullptr) << c.name;
        // The rings sweep in when the gallery opens; a slow build (the
        // sanitizers) may still be sweeping.
        (void)QTest::qWaitFor(
            [&] { return std::abs(ring->property("animatedProgress").toDouble() - c.drawn) <= 1e-9; }, 20000);
        EXPECT_NEAR(ring->property("animatedProgress").toDouble(), c.drawn, 1e-9) << c.name;
    }
}

// After its first sweep a bar follows every change on easeQuick; one whose
// first value was 0 had nothing to sweep and used to keep the 1.4 s fill.
TEST_F(GalleryTest, ABarFollowsItsFirstChangeOnEaseQuickWhateverItStartedAt)
{
    ASSERT_NE(window(), nullptr);
    const Motion motion;
    for (const char *name : {"barFromZero", "barFromFifth"}) {
        SCOPED_TRACE(name);
        QQuickItem *bar = findItem(window()->contentItem(), QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr);
        QObject *fill = nullptr;
        for (QObject *o : bar->findChildren<QObject *>()) {
            if (QByteArray(o->metaObject()->className()).startsWith("QQuickNumberAnimation"))
                fill = o;
        }
        ASSERT_NE(fill, nullptr);
        // Once its first sweep is over (or found nothing to sweep) the bar
        // is on the quick curve; a bar that never gets there fails here.
        const auto waitUntil = [](const std::function<bool()> &done) { return QTest::qWaitFor(done, kPatientMs); };
        ASSERT_TRUE(waitUntil([&] { return fill->property("duration").toInt() == motion.easeQuickDuration(); }));
        ASSERT_FALSE(fill->property("running").toBool());

        bar->setProperty("progress", 0.8);
        EXPECT_TRUE(fill->property("running").toBool());
        EXPECT_EQ(fill->property("duration").toInt(), motion.easeQuickDuration());
        EXPECT_EQ(fill->property("easing").value<QEasingCurve>(), motion.easeInOut());
        EXPECT_TRUE(waitUntil([&] { return bar->property("animated").toDouble() == 0.8; }));
    }
}

// A bar's glow is made only while some of it is asked for (a grid card
// under the pointer), lies exactly over the fill at that strength, and goes
// when the strength is back to 0.
TEST_F(GalleryTest, ABarGlowsOverItsFillOnlyWhileAskedTo)
{
    ASSERT_NE(window(), nullptr);
    const std::function<QList<SoftGlow *>(QQuickItem *)> glowOf = [&](QQuickItem *item) {
        QList<SoftGlow *> glows;
        for (QQuickItem *child : item->childItems()) {
            if (auto *glow = qobject_cast<SoftGlow *>(child))
                glows.append(glow);
            glows += glowOf(child);
        }
        return glows;
    };
    const auto expectOverFill = [](QQuickItem *bar, SoftGlow *glow, double strength) {
        QQuickItem *fill = findItem(bar, "barFill");
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(glow->mapRectToItem(bar, glow->boundingRect()), fill->mapRectToItem(bar, fill->boundingRect()));
        EXPECT_DOUBLE_EQ(glow->opacity(), strength);
        EXPECT_EQ(glow->isVisible(), fill->width() > 0);
    };

    QQuickItem *glowing = findItem(window()->contentItem(), "glowingBar");
    ASSERT_NE(glowing, nullptr);
    ASSERT_EQ(glowOf(glowing).size(), 1);
    expectOverFill(glowing, glowOf(glowing).first(), 1.0);

    QQuickItem *plain = findItem(window()->contentItem(), "barFromFifth");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(glowOf(plain).isEmpty());
    for (const double strength : {0.4, 1.0}) {
        plain->setProperty("glowStrength", strength);
        ASSERT_EQ(glowOf(plain).size(), 1) << strength;
        expectOverFill(plain, glowOf(plain).first(), strength);
        const QColor barColor = plain->property("color").value<QColor>();
        const QColor glowColor = glowOf(plain).first()->color();
        EXPECT_EQ(glowColor.rgb(), barColor.rgb());
        EXPECT_NEAR(glowColor.alphaF(), 0.5 * barColor.alphaF(), 0.01);
    }
    plain->setProperty("glowStrength", 0.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return glowOf(plain).isEmpty(); }, kPatientMs));
}

TEST_F(GalleryTest, FlowLayoutWrapsItsChildrenInsideItsWidth)
{
    ASSERT_NE(window(), nullptr);
    auto *flow = qobject_cast<FlowLayout *>(findItem(window()->contentItem(), "flow"));
    ASSERT_NE(flow, nullptr);
    double rows = 0, lastY = -1;
    for (QQuickItem *child : flow->childItems()) {
        if (!child->isVisible())
            continue;
        EXPECT_LE(child->x() + child->width(), flow->width() + 0.001);
        EXPECT_EQ(child->width(), child->implicitWidth());
        if (child->y() != lastY) {
            ++rows;
            lastY = child->y();
        }
    }
    EXPECT_GE(rows, 2);
    EXPECT_GT(flow->implicitHeight(), 0);
}

TEST_F(GalleryTest, ConfettiBurstsSixtyPiecesAndLetsClicksThrough)
{
    ASSERT_NE(window(), nullptr);
    QQuickItem *confetti = findItem(window()->contentItem(), "confetti");
    ASSERT_NE(confetti, nullptr);
    int pieces = 0;
    for (QQuickItem *child : confetti->childItems())
        pieces += child->inherits("QQuickRectangle") ? 1 : 0;
    EXPECT_EQ(pieces, 60);

    QQuickItem *under = findItem(window()->contentItem(), "underConfetti");
    ASSERT_NE(under, nullptr);
    const QPointF centre = under->mapToScene(QPointF(under->width() / 2, under->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    EXPECT_EQ(under->property("clicks").toInt(), 1);
}

TEST_F(GalleryTest, PressShrinksUntilReleaseAndAStatValueRollsToItsNewText)
{
    ASSERT_NE(window(), nullptr);
    QQuickItem *press = findItem(window()->contentItem(), "press");
    ASSERT_NE(press, nullptr);
    const QPoint centre = press->mapToScene(QPointF(press->width() / 2, press->height() / 2)).toPoint();
    QQuickItem *inside = findItem(press, "insidePress");
    ASSERT_NE(inside, nullptr);
    QTest::mousePress(window(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(press->property("isPressed").toBool());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centre);
    EXPECT_FALSE(press->property("isPressed").toBool());
    // Dragged out while held, it stays pressed until the release.
    const QPoint outside = press->mapToScene(QPointF(press->width() + 40, press->height() / 2)).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, centre);
    QTest::mouseMove(window(), outside);
    EXPECT_TRUE(press->property("isPressed").toBool()) << "dragged out";
    QTest::mouseRelease(window(), Qt::LeftButton, {}, outside);
    EXPECT_FALSE(press->property("isPressed").toBool());
    // The click still reached the control inside.
    EXPECT_EQ(inside->property("clicks").toInt(), 1);

    // The roll is looked at at known moments of it, however fast the
    // machine draws.
    HeldAnimationClock clock;
    QQuickItem *stat = findItem(window()->contentItem(), "liveStat");
    ASSERT_NE(stat, nullptr);
    stat->setProperty("value", "5");
    QQuickItem *text = findItem(stat, "statValue");
    ASSERT_NE(text, nullptr);
    clock.step(900);
    EXPECT_EQ(text->property("_shown").toString(), "5");
    EXPECT_DOUBLE_EQ(text->property("_progress").toDouble(), 1.0);

    // 15 -> 16 rolls the last digit only; the 1 stays where it is.
    stat->setProperty("value", "15");
    clock.step(900);
    stat->setProperty("value", "16");
    clock.step(60);
    ASSERT_GT(text->property("_progress").toDouble(), 0.0);
    ASSERT_LT(text->property("_progress").toDouble(), 1.0);
    QList<QQuickItem *> moving, still;
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (item->inherits("QQuickText") && item->isVisible() && !item->property("text").toString().isEmpty())
            (item->y() == 0 ? still : moving).append(item);
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(text);
    QStringList stillTexts, movingTexts;
    for (QQuickItem *t : still)
        stillTexts.append(t->property("text").toString());
    for (QQuickItem *t : moving)
        movingTexts.append(t->property("text").toString());
    EXPECT_EQ(stillTexts, QStringList{"1"});
    movingTexts.sort();
    EXPECT_EQ(movingTexts, (QStringList{"5", "6"}));
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
}

} // namespace

namespace {

// How far the window's left half is from its right half.
PictureDifference compareHalves(const QImage &picture)
{
    const int half = picture.width() / 2;
    return comparePictures(picture.copy(0, 0, half, picture.height()), picture.copy(half, 0, half, picture.height()));
}

// Draws a scene of two halves side by side in a window of its own and
// returns the picture.
QImage drawHalves(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window) {
        ADD_FAILURE() << qPrintable(component.errorString());
        return {};
    }
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->show();
    if (frames.isEmpty() && !frames.wait(kPatientMs))
        return {};
    return window->grabWindow().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A part of the window that dims the backdrop (the sidebar, a page) hands the
// dimming to the backdrop, which draws each dimmed area as a picture of its
// own and the rest around them. Each half of the window is the same backdrop:
// on the left it dims the areas itself, on the right translucent rectangles
// lie over it in the same order. They must match up to rounding everywhere,
// the seams between the pieces included, whether the backdrop is opaque or
// not, wherever the areas lie and where they meet or overlap.
TEST_F(GalleryTest, ABackdropDimsAreasAsTranslucentRectanglesOverItWould)
{
    const struct {
        const char *base;
        const char *tints;
    } cases[] = {
        {"#1E1B2E", "[{ color: dim, rect: Qt.rect(37, 21, 60, 100) }]"},
        {"#1E1B2E", "[{ color: dim, rect: Qt.rect(40, 0, 120, 160) }]"},   // the page's place: to the right edge, full height
        {"#1E1B2E", "[{ color: dim, rect: Qt.rect(0, 0, 120, 160) }]"},    // the whole backdrop
        {"#1E1B2E", "[{ color: dim, rect: Qt.rect(-30, 90, 100, 200) }]"}, // partly outside
        {"#1E1B2E", "[{ color: dim, rect: Qt.rect(20.5, 10.25, 60, 80) }]"},
        {"#801E1B2E", "[{ color: dim, rect: Qt.rect(37, 21, 60, 100) }]"}, // a translucent base is not laid twice
        // The sidebar's column and the page beside it, the column part way out.
        {"#1E1B2E", "[{ color: frost, rect: Qt.rect(-12.5, 0, 44, 160) }, { color: dim, rect: Qt.rect(31.5, 0, 88.5, 160) }]"},
        // Overlapping areas show both, in turn; a clear one shows nothing.
        {"#801E1B2E", "[{ color: frost, rect: Qt.rect(10, 10, 70, 90) }, { color: dim, rect: Qt.rect(40, 50, 70, 90) },"
                      " { color: \"transparent\", rect: Qt.rect(0, 0, 120, 160) }]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.base) + " " + c.tints);
        const QByteArray qml = QByteArray(R"(
import QtQuick
import Velmora
Window {
    width: 240; height: 160; color: "#336699"
    property color dim: Qt.rgba(0.06, 0.05, 0.1, 0.55)
    property color frost: Qt.rgba(0.16, 0.14, 0.24, 0.62)
    property var tintTable: )") + c.tints + R"(
    property var blobTable: [
        { color: "#6366F1", opacity: 0.5, radius: 60, w: 120, h: 100, blur: 20, x0: -30, y0: -20, x1: 30, y1: 20, period: 4000 },
        { color: "#F97316", opacity: 0.4, radius: 40, w: 80, h: 70, blur: 15, x0: 30, y0: 30, x1: -20, y1: 0, period: 3000 }
    ]
    AuroraField {
        width: 120; height: 160
        baseColor: ")" + c.base + R"("
        blobs: blobTable
        elapsed: 1700
        tints: tintTable
    }
    Item {
        x: 120; width: 120; height: 160
        clip: true
        AuroraField { anchors.fill: parent; baseColor: ")" + c.base + R"("; blobs: blobTable; elapsed: 1700 }
        Repeater {
            model: tintTable
            Rectangle {
                required property var modelData
                x: modelData.rect.x; y: modelData.rect.y; width: modelData.rect.width; height: modelData.rect.height
                color: modelData.color
            }
        }
    }
}
)";
        const QImage picture = drawHalves(*engine, qml);
        ASSERT_FALSE(picture.isNull());
        const PictureDifference difference = compareHalves(picture);
        EXPECT_LE(difference.most, 3) << "at " << difference.at.x() << "," << difference.at.y();
    }
}

// The backdrop's pictures are painted in bands of rows, so that no fill is
// handed to other threads. Banded, each must be the very picture one fill of
// the whole would paint: no row twice, none left out, no seam where a blob
// crosses from one band into the next.
TEST_F(GalleryTest, TheBackdropsPicturesArePaintedAsOneFillWouldPaintThem)
{
    AuroraField::Blob wide;
    wide.color = QColor("#6366F1");
    wide.centerOpacity = 0.6;
    wide.endRadius = 300;
    wide.ellipseSize = QSizeF(600, 520);
    wide.blurRadius = 60;
    wide.from = QPointF(-200, -120);
    wide.to = QPointF(150, 160);
    wide.periodMs = 7000;
    AuroraField::Blob small = wide;
    small.color = QColor("#F97316");
    small.ellipseSize = QSizeF(180, 140);
    small.endRadius = 90;
    small.blurRadius = 30;
    small.from = QPointF(300, 250);
    small.to = QPointF(-250, -260);
    small.periodMs = 3000;
    const QList<AuroraField::Blob> blobs{wide, small};
    QList<QImage> blurred;
    for (const AuroraField::Blob &blob : blobs)
        blurred.append(AuroraField::renderBlob(blob, AuroraField::kScaleDown));

    const struct {
        QSizeF size;
        const char *base;
        qreal elapsed;
    } cases[] = {
        {QSizeF(1200, 760), "#1E1B2E", 1700},  // 190 rows: two whole bands and part of a third
        {QSizeF(1920, 1200), "#1E1B2E", 5300}, // 300 rows
        {QSizeF(1001, 513), "#801E1B2E", 900}, // a translucent base, sizes off the grid
        {QSizeF(300, 100), "#1E1B2E", 0},      // one band
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
        const QColor base(c.base);
        const QImage banded = AuroraField::composeFrame(c.size, base, blobs, blurred, c.elapsed,
                                                        AuroraField::kScaleDown);
        QImage whole(banded.size(), banded.format());
        whole.fill(base);
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(whole.width() / c.size.width(), whole.height() / c.size.height());
            const QPointF centre(c.size.width() / 2, c.size.height() / 2);
            for (qsizetype i = 0; i < blobs.size(); ++i) {
                const AuroraField::Blob &blob = blobs[i];
                const QPointF at = centre + blob.from + (blob.to - blob.from) * ambientTravel(c.elapsed, blob.periodMs);
                const qreal m = AuroraField::margin(blob);
                const QSizeF extent(blob.ellipseSize.width() + 2 * m, blob.ellipseSize.height() + 2 * m);
                painter.drawImage(QRectF(at - QPointF(extent.width() / 2, extent.height() / 2), extent), blurred[i]);
            }
        }
        EXPECT_TRUE(banded == whole);

        const QColor dim = QColor::fromRgbF(0.06f, 0.05f, 0.1f, 0.55f);
        QImage dimmed = whole.copy();
        QPainter(&dimmed).fillRect(dimmed.rect(), dim);
        EXPECT_TRUE(AuroraField::tinted(banded, dim) == dimmed);
    }
}

// Each step's pictures of the backdrop may share a texture with other
// pictures of the window. Drawn on screen, the backdrop must still be its
// composed picture scaled up smoothly, out to its very edges, under a dimmed
// area too: nothing lying beside a picture in a shared texture may bleed in.
TEST_F(GalleryTest, TheBackdropOnScreenIsItsComposedPictureScaledUpToItsEdges)
{
    const QByteArray qml = R"(
import QtQuick
import Velmora
Window {
    width: 240; height: 160; color: "#336699"
    AuroraField {
        objectName: "backdrop"
        anchors.fill: parent
        baseColor: "#1E1B2E"
        // Strong blobs reaching past every edge, so that anything laid
        // next to the picture would show at the border.
        blobs: [
            { color: "#6366F1", opacity: 0.9, radius: 70, w: 140, h: 120, blur: 12, x0: -110, y0: -70, x1: -100, y1: -60, period: 4000 },
            { color: "#F97316", opacity: 0.9, radius: 60, w: 120, h: 100, blur: 12, x0: 110, y0: 70, x1: 100, y1: 60, period: 3000 },
            { color: "#10B981", opacity: 0.8, radius: 50, w: 100, h: 90, blur: 10, x0: 100, y0: -70, x1: 90, y1: -60, period: 5000 }
        ]
        elapsed: 1700
        tints: [{ color: Qt.rgba(0.06, 0.05, 0.1, 0.55), rect: Qt.rect(164, 0, 76, 160) }]
    }
}
)";
    QQmlComponent component(engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *scene = qobject_cast<QQuickWindow *>(object.get());
    ASSERT_NE(scene, nullptr) << qPrintable(component.errorString());
    QSignalSpy frames(scene, &QQuickWindow::frameSwapped);
    scene->show();
    ASSERT_TRUE(!frames.isEmpty() || frames.wait(kPatientMs));
    const QImage shown = scene->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(240, 160));

    auto *backdrop = qobject_cast<AuroraField *>(findItem(scene->contentItem(), QStringLiteral("backdrop")));
    ASSERT_NE(backdrop, nullptr);
    QList<QImage> blurred;
    for (const AuroraField::Blob &blob : backdrop->blobTable())
        blurred.append(AuroraField::renderBlob(blob, AuroraField::kScaleDown));
    const QImage frame = AuroraField::composeFrame(backdrop->size(), backdrop->baseColor(), backdrop->blobTable(),
                                                   blurred, backdrop->elapsed(), AuroraField::kScaleDown);
    QImage expected(shown.size(), QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), backdrop->size()), frame);
        painter.fillRect(QRectF(164, 0, 76, 160), QColor::fromRgbF(0.06f, 0.05f, 0.1f, 0.55f));
    }
    const PictureDifference difference = comparePictures(shown, expected);
    EXPECT_LE(difference.most, 3) << "at " << difference.at.x() << "," << difference.at.y();

    // What something opaque covers the backdrop leaves undrawn, tinted or
    // not; the window's own colour shows there, and nothing else moves.
    for (const QRectF &covered : {QRectF(60, 20, 130, 110), QRectF(0, 0, 240, 160)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(covered.x()).arg(covered.y()).arg(covered.width())
                         .arg(covered.height()).toStdString());
        QSignalSpy next(scene, &QQuickWindow::frameSwapped);
        backdrop->setProperty("covered", covered);
        ASSERT_TRUE(next.wait(kPatientMs));
        QImage left = expected;
        QPainter(&left).fillRect(covered, QColor(0x33, 0x66, 0x99));
        QImage drawn = scene->grabWindow().convertToFormat(QImage::Format_RGB32);
        // The software renderer (the offscreen platform's) samples a piece
        // only inside its own texels, so the pixels along a cut may round a
        // little further; they are left out of the comparison.
        for (QImage *picture : {&left, &drawn}) {
            QPainter painter(picture);
            painter.setPen(Qt::magenta);
            painter.drawRect(covered.adjusted(-1, -1, 0, 0));
        }
        const PictureDifference coveredDifference = comparePictures(drawn, left);
        EXPECT_LE(coveredDifference.most, 3) << "at " << coveredDifference.at.x() << "," << coveredDifference.at.y();
    }
}

// A card's material under its tinted fill is painted into the fill's picture
// rather than drawn as a rectangle of its own beneath it: the two must look
// alike, corners and border included.
TEST_F(GalleryTest, ACardsBaseColourShowsAsTheRectangleUnderItWould)
{
    const QByteArray qml = R"(
import QtQuick
import Velmora
Window {
    width: 480; height: 140; color: "#2A2540"
    property var fills: [Qt.rgba(0.02, 0.71, 0.83, 0.08), Qt.rgba(1, 1, 1, 0.05)]
    property var borders: [Qt.rgba(0.02, 0.71, 0.83, 0.2), Qt.rgba(1, 1, 1, 0.06)]
    GradientRoundedRect {
        x: 20; y: 20; width: 200; height: 100
        radius: 18
        baseColor: Qt.rgba(1, 1, 1, 0.045)
        fillColors: fills
        borderWidth: 1
        borderColors: borders
    }
    Item {
        x: 260; y: 20; width: 200; height: 100
        Rectangle { anchors.fill: parent; radius: 18; color: Qt.rgba(1, 1, 1, 0.045) }
        GradientRoundedRect {
            anchors.fill: parent
            radius: 18
            fillColors: fills
            borderWidth: 1
            borderColors: borders
        }
    }
}
)";
    const QImage picture = drawHalves(*engine, qml);
    ASSERT_FALSE(picture.isNull());
    const PictureDifference difference = compareHalves(picture);
    EXPECT_LE(difference.most, 3) << "at " << difference.at.x() << "," << difference.at.y();
    // A base colour alone is something to draw.
    EXPECT_GT(qRed(picture.pixel(120, 70)), 0x2A);
}

// Glows and cards drawn alike in a window share one texture, one that
// differs gets its own, and each goes with the last item that shows it.
TEST_F(GalleryTest, ItemsDrawnAlikeShareATextureUntilTheLastGoes)
{
    QQmlComponent component(engine);
    component.setData(R"(
import QtQuick
import QtQuick.Window
import Velmora
Window {
    width: 480; height: 320; color: "black"
    Repeater {
        objectName: "glows"
        model: 3
        SoftGlow {
            objectName: "glow" + index
            x: 40 + 140 * index; y: 40; width: 100; height: 50
            color: Qt.rgba(0.02, 0.71, 0.83, 0.5); glowRadius: 10; cornerRadius: 22
        }
    }
    Repeater {
        objectName: "cards"
        model: 3
        GradientRoundedRect {
            objectName: "card" + index
            x: 20 + 150 * index; y: 160; width: 130; height: 90; radius: 18
            fillColors: [Qt.rgba(0.02, 0.71, 0.83, 0.4), Qt.rgba(1, 1, 1, 0.1)]
        }
    }
}
)",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *scene = qobject_cast<QQuickWindow *>(object.get());
    ASSERT_NE(scene, nullptr) << qPrintable(component.errorString());
    const auto draw = [scene] {
        QSignalSpy frames(scene, &QQuickWindow::frameSwapped);
        scene->update();
        return frames.wait(kPatientMs);
    };
    scene->show();
    ASSERT_TRUE(draw());
    EXPECT_EQ(SharedTexture::liveCount(scene), 2); // one glow, one card
    const QImage before = scene->grabWindow();

    QQuickItem *glow = findItem(scene->contentItem(), "glow2");
    QQuickItem *card = findItem(scene->contentItem(), "card2");
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(card, nullptr);
    glow->setProperty("color", QColor(255, 0, 0, 128));
    card->setProperty("radius", 4);
    ASSERT_TRUE(draw());
    EXPECT_EQ(SharedTexture::liveCount(scene), 4);

    // Back as they were: the shared ones serve again, and the pictures
    // match the first frame's.
    glow->setProperty("color", QColor::fromRgbF(0.02f, 0.71f, 0.83f, 0.5f));
    card->setProperty("radius", 18);
    ASSERT_TRUE(draw());
    EXPECT_EQ(SharedTexture::liveCount(scene), 2);
    EXPECT_EQ(scene->grabWindow(), before);

    for (const char *name : {"glows", "cards"})
        findItem(scene->contentItem(), QString::fromLatin1(name))->setProperty("model", 0);
    ASSERT_TRUE(draw());
    EXPECT_EQ(SharedTexture::liveCount(scene), 0);
}
