// The theme's own buttons under the mouse and the keyboard, on a drawn window:
// the size they ask for, the focus ring, the pointing hand and the circle.

#include "tests/GuiTestSupport.h"

#include <QAccessible>
#include <QCursor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A row of the buttons as pages use them, each counting its clicks, with a
// field before them for Tab to start from and the bare symbols beside them
// to measure against.
const char *const kRow = R"(
import QtQuick
import QtQuick.Controls
import Velmora

ApplicationWindow {
    width: 640
    height: 160
    visible: true
    color: "black"
    Row {
        x: 20
        y: 40
        spacing: 16
        TextField { objectName: "before"; text: "A" }
        IconButton {
            objectName: "pencil"
            property int clicks: 0
            symbol: "pencil"
            iconSize: 11
            onClicked: clicks++
        }
        IconButton {
            objectName: "circled"
            property int clicks: 0
            symbol: "xmark"
            iconSize: 9
            inset: 4
            circleColor: "#336699"
            onClicked: clicks++
        }
        IconButton { objectName: "disabled"; symbol: "trash"; enabled: false }
        IconButton { objectName: "blank"; iconSize: 12; inset: 2 }
        IconButton { objectName: "wide"; symbol: "circle"; iconSize: 16; width: 40; height: 24 }
        IconButton {
            objectName: "tiled"
            property int clicks: 0
            symbol: "chevron.left"
            inset: 4
            background: Rectangle { radius: 8; color: "#445566" }
            ToolTip.visible: hovered
            ToolTip.text: "Earlier"
            onClicked: clicks++
        }
        IconButton { objectName: "ownRing"; symbol: "trash"; FocusRing { radius: 6 } }
        TextButton { objectName: "textButton"; property int clicks: 0; text: "Cancel"; onClicked: clicks++ }
        FilledButton { objectName: "filledButton"; property int clicks: 0; text: "Save"; onClicked: clicks++ }
    }
    Icon { objectName: "pencilGlyph"; symbol: "pencil"; size: 11; visible: false }
    Icon { objectName: "xmarkGlyph"; symbol: "xmark"; size: 9; visible: false }
    Icon { objectName: "trashGlyph"; symbol: "trash"; size: 14; visible: false }
    Icon { objectName: "blankGlyph"; size: 12; visible: false }
}
)";

class ThemeControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = showQmlWindow(m_engine, kRow, QUrl(QStringLiteral("qrc:/theme-controls-test/Row.qml")),
                               WindowWait::Active);
        ASSERT_TRUE(m_root);
        m_window = m_root.get();
    }

    QQuickItem *item(const char *name) const
    {
        QQuickItem *found = findItem(m_window->contentItem(),
                                     [&](const QQuickItem *at) { return at->objectName() == QLatin1String(name); },
                                     false);
        EXPECT_TRUE(found) << name;
        return found;
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window, key, modifiers);
        ASSERT_TRUE(waitForFrame(m_window));
    }

    static QQuickItem *styleRing(QQuickItem *control)
    {
        for (QQuickItem *child : control->childItems())
            if (QByteArray(child->metaObject()->className()).startsWith("FocusRing"))
                return child;
        return nullptr;
    }

    Qt::CursorShape cursorOver(QQuickItem *target)
    {
        QTest::mouseMove(m_window, centreOf(target));
        EXPECT_TRUE(waitForFrame(m_window));
        return m_window->cursor().shape();
    }

    WarningCollector m_warnings;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_root;
    QQuickWindow *m_window = nullptr;
};

} // namespace

// An icon button asks for its symbol's box, at least the icon size square
// (also before it has a symbol), plus its inset on each side; laid out
// larger it keeps the symbol centred.
TEST_F(ThemeControlsTest, AnIconButtonAsksForItsSymbolAndInsetAndCentresIt)
{
    struct Case {
        const char *button;
        const char *glyph;
        qreal iconSize;
        qreal inset;
    };
    for (const Case &c : {Case{"pencil", "pencilGlyph", 11, 0}, Case{"circled", "xmarkGlyph", 9, 4},
                          Case{"disabled", "trashGlyph", 14, 0}, Case{"blank", "blankGlyph", 12, 2}}) {
        SCOPED_TRACE(c.button);
        QQuickItem *button = item(c.button);
        QQuickItem *glyph = item(c.glyph);
        ASSERT_TRUE(button && glyph);
        EXPECT_DOUBLE_EQ(button->implicitWidth(), std::max(glyph->implicitWidth(), c.iconSize) + 2 * c.inset);
        EXPECT_DOUBLE_EQ(button->implicitHeight(), std::max(glyph->implicitHeight(), c.iconSize) + 2 * c.inset);
    }

    // The symbol's ink sits at the centre of a button laid out wider and
    // taller than it asks.
    QQuickItem *wide = item("wide");
    ASSERT_TRUE(wide);
    ASSERT_TRUE(waitForFrame(m_window));
    const QImage shot = m_window->grabWindow();
    const QRectF box = wide->mapRectToScene(QRectF(0, 0, wide->width(), wide->height()));
    QRect ink;
    for (int y = int(box.top()); y < int(box.bottom()); ++y)
        for (int x = int(box.left()); x < int(box.right()); ++x)
            if (qGray(shot.pixel(x * shot.width() / m_window->width(), y * shot.height() / m_window->height())) > 60)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty()) << "the symbol was not drawn";
    EXPECT_NEAR(ink.center().x() + 0.5, box.center().x(), 1.5);
    EXPECT_NEAR(ink.center().y() + 0.5, box.center().y(), 1.5);
    EXPECT_EQ(m_warnings.take().join(u'\n').toStdString(), "");
}

// Tab shows the ring around a theme button, round for an icon button, and a
// click does not; Space, Return and a click each press it once.
TEST_F(ThemeControlsTest, ButtonsRingOnTabNotOnClickAndAnswerKeysAndClicks)
{
    for (const char *name : {"pencil", "circled", "textButton", "filledButton"}) {
        SCOPED_TRACE(name);
        QQuickItem *button = item(name);
        ASSERT_TRUE(button);
        const int clicksBefore = button->property("clicks").toInt();

        clickItem(m_window, button);
        ASSERT_TRUE(waitForFrame(m_window));
        EXPECT_TRUE(button->hasActiveFocus());
        QQuickItem *ring = styleRing(button);
        EXPECT_FALSE(ring && ring->property("shown").toBool()) << "a click showed the ring";
        EXPECT_EQ(button->property("clicks").toInt(), clicksBefore + 1);

        item("before")->forceActiveFocus(Qt::TabFocusReason);
        while (!button->hasActiveFocus() && m_window->activeFocusItem() != item("filledButton"))
            press(Qt::Key_Tab);
        ASSERT_TRUE(button->hasActiveFocus());
        ring = styleRing(button);
        ASSERT_TRUE(ring) << "Tab made no ring";
        EXPECT_TRUE(ring->property("shown").toBool());
        ASSERT_EQ(ring->childItems().size(), 1);
        QQuickItem *drawn = ring->childItems().first();
        EXPECT_TRUE(waitUntil([&] { return drawn->isVisible() && drawn->opacity() == 1.0; }));
        if (QByteArray(name) == "pencil" || QByteArray(name) == "circled") {
            const qreal gapAndLine = ring->property("gap").toReal() + 2;
            EXPECT_DOUBLE_EQ(ring->property("radius").toReal(),
                             std::min(button->width(), button->height()) / 2 + gapAndLine)
                << "the ring does not follow the round button";
        }

        press(Qt::Key_Space);
        press(Qt::Key_Return);
        EXPECT_EQ(button->property("clicks").toInt(), clicksBefore + 3);
    }
    EXPECT_EQ(m_warnings.take().join(u'\n').toStdString(), "");
}

// The pointer turns into a pointing hand over a button that can be pressed,
// and is an arrow over one that cannot, also one turned off after it was made.
TEST_F(ThemeControlsTest, APressableButtonShowsThePointingHand)
{
    for (const char *name : {"pencil", "circled", "textButton", "filledButton"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cursorOver(item(name)), Qt::PointingHandCursor);
        EXPECT_EQ(cursorOver(item("before")), Qt::IBeamCursor);
    }
    EXPECT_EQ(cursorOver(item("disabled")), Qt::ArrowCursor);

    QQuickItem *pencil = item("pencil");
    EXPECT_EQ(cursorOver(pencil), Qt::PointingHandCursor);
    pencil->setEnabled(false);
    EXPECT_EQ(cursorOver(item("before")), Qt::IBeamCursor);
    EXPECT_EQ(cursorOver(pencil), Qt::ArrowCursor);
    pencil->setEnabled(true);
    EXPECT_EQ(cursorOver(item("before")), Qt::IBeamCursor);
    EXPECT_EQ(cursorOver(pencil), Qt::PointingHandCursor);
    EXPECT_EQ(m_warnings.take().join(u'\n').toStdString(), "");
}

// The circle is drawn in the colour a page gives, round at any size, also
// when the page gives it only after the button was made.
TEST_F(ThemeControlsTest, AnIconButtonDrawsItsCircleWhenGivenOne)
{
    QQuickItem *circled = item("circled");
    ASSERT_TRUE(circled);
    auto circleOf = [](QQuickItem *button) {
        return qvariant_cast<QQuickItem *>(button->property("background"));
    };
    QQuickItem *circle = circleOf(circled);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->property("color").value<QColor>(), QColor("#336699"));
    EXPECT_DOUBLE_EQ(circle->property("radius").toReal(), circled->width() / 2);
    EXPECT_DOUBLE_EQ(circle->width(), circled->width());

    QQuickItem *pencil = item("pencil");
    ASSERT_TRUE(pencil);
    QQuickItem *before = circleOf(pencil);
    EXPECT_TRUE(!before || before->property("color").value<QColor>().alpha() == 0);
    pencil->setProperty("circleColor", QColor("#aa3366"));
    pencil->setWidth(30);
    pencil->setHeight(30);
    ASSERT_TRUE(waitForFrame(m_window));
    circle = circleOf(pencil);
    ASSERT_TRUE(circle) << "no circle for a colour given later";
    EXPECT_EQ(circle->property("color").value<QColor>(), QColor("#aa3366"));
    EXPECT_DOUBLE_EQ(circle->property("radius").toReal(), 15);
    const QImage shot = m_window->grabWindow();
    const QPointF corner = pencil->mapToScene(QPointF(1, 15));
    const QColor edge = shot.pixelColor((corner * shot.width() / m_window->width()).toPoint());
    EXPECT_GT(edge.red(), 100) << "the circle is not drawn at its edge";
    EXPECT_EQ(m_warnings.take().join(u'\n').toStdString(), "");
}

// What the plain buttons' light base keeps of a standard control's rules
// beyond a straight click: a tile behind the symbol is drawn beneath it at the
// button's size and sets the ring's corner, a ring the page put on the
// button shows alone, and the ring keeps its gap and line outside the corner
// however wide the gap is.
TEST_F(ThemeControlsTest, ALightButtonRingsAroundWhatItDrawsOrLetsThePagesRingShow)
{
    QQuickItem *tiled = item("tiled");
    QQuickItem *ownRing = item("ownRing");
    ASSERT_TRUE(tiled && ownRing);
    auto tile = qvariant_cast<QQuickItem *>(tiled->property("background"));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->parentItem(), tiled);
    EXPECT_LT(tile->z(), 0) << "the tile would cover the symbol";
    EXPECT_EQ(tile->size(), tiled->size());
    tiled->setSize({36, 30});
    EXPECT_EQ(tile->size(), QSizeF(36, 30)) << "the tile does not follow the button's size";

    tiled->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem *ring = styleRing(tiled);
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->property("shown").toBool());
    EXPECT_DOUBLE_EQ(ring->property("radius").toReal(), 8 + 2 + 2);
    ring->setProperty("gap", 5);
    EXPECT_DOUBLE_EQ(ring->property("radius").toReal(), 8 + 5 + 2) << "the ring's gap is counted apart from the ring";
    tiled->setHeight(12);
    EXPECT_DOUBLE_EQ(ring->property("radius").toReal(), 6 + 5 + 2) << "a tile's corner is at most half its height";

    ownRing->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitForFrame(m_window));
    int shown = 0;
    for (QQuickItem *child : ownRing->childItems())
        if (QByteArray(child->metaObject()->className()).startsWith("FocusRing") && child->property("shown").toBool()) {
            ++shown;
            EXPECT_DOUBLE_EQ(child->property("radius").toReal(), 6) << "the button's own ring shows over the page's";
        }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_warnings.take().join(u'\n').toStdString(), "");
}

// A press let go elsewhere does not count: a pointer dragged off before the
// release (and the click's focus says it came by the mouse), Space held while the focus moves on, a screen reader's press on a
// button that is turned off. A button turned off under the pointer is no
// longer hovered, so its tooltip goes.
TEST_F(ThemeControlsTest, ALightButtonCountsOnlyAPressLetGoOnIt)
{
    QQuickItem *tiled = item("tiled");
    ASSERT_TRUE(tiled);
    auto clicks = [&] { return tiled->property("clicks").toInt(); };

    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(tiled));
    EXPECT_TRUE(tiled->property("pressed").toBool());
    // What keeps the focused item in view reads this; a page scrolled under
    // the pointer mid-click would take the release somewhere else.
    EXPECT_EQ(tiled->property("focusReason").toInt(), int(Qt::MouseFocusReason));
    EXPECT_TRUE(tiled->property("down").toBool());
    QTest::mouseMove(m_window, centreOf(item("before")));
    EXPECT_FALSE(tiled->property("pressed").toBool()) << "still pressed with the pointer off it";
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(item("before")));
    EXPECT_EQ(clicks(), 0);

    tiled->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyPress(m_window, Qt::Key_Space);
    EXPECT_TRUE(tiled->property("pressed").toBool());
    press(Qt::Key_Tab);
    EXPECT_FALSE(tiled->hasActiveFocus());
    EXPECT_FALSE(tiled->property("pressed").toBool());
    QTest::keyRelease(m_window, Qt::Key_Space);
    EXPECT_EQ(clicks(), 0);

    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(tiled);
    ASSERT_TRUE(reader && reader->actionInterface());
    EXPECT_EQ(reader->role(), QAccessible::Button);
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks(), 1);

    hoverItem(m_window, tiled);
    ASSERT_TRUE(waitUntil([&] { return tiled->property("hovered").toBool(); }));
    tiled->setEnabled(false);
    EXPECT_FALSE(tiled->property("hovered").toBool());
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks(), 1) << "a screen reader pressed a button that is turned off";
    EXPECT_EQ(m_warnings.take().join(u'\n').toStdString(), "");
}
