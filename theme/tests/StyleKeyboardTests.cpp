// The control style under the keyboard: real key presses on a drawn window,
// under a virtual X server.

#include "tests/GuiTestSupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A row as a form has one: a text field, a spin box one types into, one that
// only steps, and a button, with a field after so that Tab has somewhere to go.
const char *const kRow = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

ApplicationWindow {
    width: 640
    height: 160
    visible: true
    RowLayout {
        anchors.centerIn: parent
        TextField { objectName: "before"; text: "A" }
        SpinBox { objectName: "spin"; from: 0; to: 99; value: 5; editable: true }
        SpinBox { objectName: "stepper"; from: 1; to: 28; value: 3 }
        Button { objectName: "button"; text: "Save" }
        TextField { objectName: "after"; text: "B" }
        AbstractButton {
            objectName: "plain"
            implicitWidth: 40
            implicitHeight: 24
            background: Rectangle { radius: 6; color: "transparent" }
        }
        AbstractButton {
            objectName: "ringed"
            implicitWidth: 40
            implicitHeight: 24
            background: Rectangle { radius: 12; color: "transparent" }
            FocusRing { objectName: "ownRing"; radius: 4 }
        }
    }
}
)";

class StyleKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = showQmlWindow(m_engine, kRow, QUrl(QStringLiteral("qrc:/style-keyboard-test/Row.qml")),
                               WindowWait::Active);
        ASSERT_TRUE(m_root);
        m_window = m_root.get();
    }

    QQuickItem *item(const char *name) const
    {
        return findVisible(m_window->contentItem(), QString::fromLatin1(name));
    }

    // The named control the focus is in: the control itself or an item
    // inside it.
    QString focusedControl() const
    {
        for (QQuickItem *at = m_window->activeFocusItem(); at; at = at->parentItem())
            if (!at->objectName().isEmpty())
                return at->objectName();
        return {};
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window, key, modifiers);
        ASSERT_TRUE(waitForFrame(m_window));
    }

    WarningCollector m_warnings;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_root;
    QQuickWindow *m_window = nullptr;
};

} // namespace

// One Tab stop per control, in order, forwards and back: the spin box's text
// inside it is part of its stop, not a second one.
TEST_F(StyleKeyboardTest, TabVisitsEachControlOnceInOrderBothWays)
{
    item("before")->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_EQ(focusedControl(), "before");

    QStringList forward;
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab);
        forward << focusedControl();
    }
    EXPECT_EQ(forward.join(u' ').toStdString(), "spin stepper button after");

    QStringList back;
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        back << focusedControl();
    }
    EXPECT_EQ(back.join(u' ').toStdString(), "button stepper spin before");
    EXPECT_TRUE(m_warnings.take().isEmpty());
}

// A plain button makes its focus ring only when the keyboard first brings
// focus, not for a click; the ring fades in, fades out when Tab moves on and
// stays for the next time.
TEST_F(StyleKeyboardTest, APlainButtonMakesItsRingWhenTheKeyboardFirstFocusesIt)
{
    QQuickItem *plain = item("plain");
    ASSERT_TRUE(plain);
    const auto ring = [&]() -> QQuickItem * {
        for (QQuickItem *child : plain->childItems())
            if (QByteArray(child->metaObject()->className()).startsWith("FocusRing"))
                return child;
        return nullptr;
    };
    EXPECT_EQ(ring(), nullptr) << "a ring made before any focus";
    QTest::mouseClick(m_window, Qt::LeftButton, {}, plain->mapToScene(QPointF(20, 12)).toPoint());
    ASSERT_TRUE(waitForFrame(m_window));
    EXPECT_TRUE(plain->hasActiveFocus());
    EXPECT_EQ(ring(), nullptr) << "a click made a ring";

    item("after")->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(), "plain");
    QQuickItem *made = ring();
    ASSERT_TRUE(made);
    // What the ring draws, made with it as the keyboard first shows it.
    ASSERT_EQ(made->childItems().size(), 1);
    QQuickItem *drawn = made->childItems().first();
    EXPECT_TRUE(waitUntil([&] { return drawn->isVisible() && drawn->opacity() == 1.0; }));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(waitUntil([&] { return !drawn->isVisible(); }));
    EXPECT_EQ(ring(), made);
    EXPECT_EQ(made->childItems(), QList<QQuickItem *>{drawn});
    EXPECT_TRUE(m_warnings.take().isEmpty());
}

// A page that rings a button in its own shape gets that ring alone: the
// style's ring for the button stands aside, and still serves a plain button.
// Two rings, one over the other, were drawn on every such button before.
TEST_F(StyleKeyboardTest, AButtonWithARingOfItsOwnShowsOnlyThatRing)
{
    const auto shownRings = [](QQuickItem *control) {
        QStringList shown;
        QList<QQuickItem *> pending{control};
        while (!pending.isEmpty()) {
            QQuickItem *at = pending.takeFirst();
            if (QByteArray(at->metaObject()->className()).startsWith("FocusRing") && at->property("shown").toBool())
                shown << (at->objectName().isEmpty() ? QStringLiteral("style") : at->objectName());
            pending.append(at->childItems());
        }
        return shown;
    };
    item("after")->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(), "plain");
    EXPECT_EQ(shownRings(item("plain")), QStringList{QStringLiteral("style")});

    press(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(), "ringed");
    EXPECT_EQ(shownRings(item("ringed")), QStringList{QStringLiteral("ownRing")});
    EXPECT_TRUE(shownRings(item("plain")).isEmpty());

    // Back and forth: the style's ring, made by now, still stands aside.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(), "ringed");
    EXPECT_EQ(shownRings(item("ringed")), QStringList{QStringLiteral("ownRing")});
    EXPECT_TRUE(m_warnings.take().isEmpty());
}

// Tabbed onto, a spin box shows the focus ring and takes Up and Down; one
// that can be typed into has its number selected, so typing replaces it, and
// keeps the typed number when Tab leaves it.
TEST_F(StyleKeyboardTest, ASpinBoxTabbedOntoTakesKeysAndShowsItsRing)
{
    QQuickItem *spin = item("spin");
    QQuickItem *stepper = item("stepper");
    ASSERT_TRUE(spin && stepper);
    item("before")->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(), "spin");
    EXPECT_TRUE(spin->property("visualFocus").toBool()) << "no focus ring on a spin box reached by Tab";

    typeText(m_window, QStringLiteral("42"));
    press(Qt::Key_Tab);
    EXPECT_EQ(spin->property("value").toInt(), 42);
    ASSERT_EQ(focusedControl(), "stepper");
    EXPECT_TRUE(stepper->property("visualFocus").toBool()) << "no focus ring on a spin box reached by Tab";
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    EXPECT_EQ(stepper->property("value").toInt(), 4);
    typeText(m_window, QStringLiteral("9"));
    EXPECT_EQ(stepper->property("value").toInt(), 4) << "a spin box that only steps took typing";

    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focusedControl(), "spin");
    EXPECT_TRUE(spin->property("visualFocus").toBool());
    press(Qt::Key_Up);
    EXPECT_EQ(spin->property("value").toInt(), 43);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(spin->property("value").toInt(), 41);
    EXPECT_TRUE(m_warnings.take().isEmpty());
}

namespace {

// Rings on items that are not controls: one on its parent, one beside its
// target with a wider gap, one told when to show.
const char *const kRings = R"(
import QtQuick
import Velmora

Window {
    width: 400
    height: 200
    visible: true
    property bool told: false
    Rectangle {
        objectName: "box"
        x: 20; y: 20; width: 100; height: 40
        activeFocusOnTab: true
        FocusRing { objectName: "boxRing"; radius: 12 + gap + border.width }
    }
    Rectangle {
        id: field
        objectName: "field"
        x: 160; y: 30; width: 80; height: 30
        activeFocusOnTab: true
    }
    FocusRing { objectName: "fieldRing"; target: field; gap: 4 }
    FocusRing { objectName: "toldRing"; target: field; shown: told }
}
)";

QQuickItem *ring(QQuickWindow *window, const char *name)
{
    return findItem(window->contentItem(), [name](const QQuickItem *i) { return i->objectName() == QLatin1String(name); });
}

} // namespace

// A ring sits just outside its target, follows it, shows with the focus the
// keyboard gives (or when told), and draws nothing until it first shows.
TEST(FocusRingTest, FollowsItsTargetAndDrawsOnlyOnceShown)
{
    WarningCollector warnings;
    QQmlEngine engine;
    const std::unique_ptr<QQuickWindow> root =
        showQmlWindow(engine, kRings, QUrl(QStringLiteral("qrc:/style-keyboard-test/Rings.qml")));
    ASSERT_TRUE(root);
    QQuickWindow *window = root.get();

    QQuickItem *boxRing = ring(window, "boxRing");
    QQuickItem *fieldRing = ring(window, "fieldRing");
    QQuickItem *toldRing = ring(window, "toldRing");
    ASSERT_TRUE(boxRing && fieldRing && toldRing);
    // Gap 2 and a 2-point line outside the parent; gap 4 beside the target.
    EXPECT_EQ(boxRing->position(), QPointF(-4, -4));
    EXPECT_EQ(boxRing->size(), QSizeF(108, 48));
    EXPECT_EQ(boxRing->property("radius").toReal(), 16);
    EXPECT_EQ(fieldRing->position(), QPointF(154, 24));
    EXPECT_EQ(fieldRing->size(), QSizeF(92, 42));
    for (QQuickItem *r : {boxRing, fieldRing, toldRing}) {
        EXPECT_FALSE(r->property("shown").toBool()) << r->objectName().toStdString();
        EXPECT_TRUE(r->childItems().isEmpty()) << "drawn before it showed: " << r->objectName().toStdString();
    }

    QQuickItem *field = findVisible(window->contentItem(), QStringLiteral("field"));
    field->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(fieldRing->property("shown").toBool());
    EXPECT_FALSE(toldRing->property("shown").toBool()) << "a ring told when to show followed the focus";
    EXPECT_FALSE(boxRing->property("shown").toBool());
    ASSERT_EQ(fieldRing->childItems().size(), 1);
    QQuickItem *drawn = fieldRing->childItems().first();
    EXPECT_TRUE(waitUntil([&] { return drawn->opacity() == 1; }));

    field->setPosition({170, 50});
    field->setSize({60, 20});
    EXPECT_EQ(fieldRing->position(), QPointF(164, 44));
    EXPECT_EQ(fieldRing->size(), QSizeF(72, 32));

    // Focus moves on: the ring fades out and keeps what it drew.
    findVisible(window->contentItem(), QStringLiteral("box"))->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_FALSE(fieldRing->property("shown").toBool());
    EXPECT_TRUE(boxRing->property("shown").toBool());
    EXPECT_TRUE(waitUntil([&] { return !drawn->isVisible(); }));
    EXPECT_EQ(fieldRing->childItems(), QList<QQuickItem *>{drawn});

    root->setProperty("told", true);
    EXPECT_TRUE(toldRing->property("shown").toBool());
    EXPECT_EQ(toldRing->childItems().size(), 1);
    EXPECT_TRUE(warnings.take().isEmpty());
}
