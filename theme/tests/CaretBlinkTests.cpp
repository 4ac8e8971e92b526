#include "theme/CaretBlink.h"
#include "tests/Patience.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QStyleHints *styleHints()
{
    static int argc = 1;
    static char name[] = "theme_logic_tests";
    static char *argv[] = {name, nullptr};
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        new QGuiApplication(argc, argv);
    return QGuiApplication::styleHints();
}

// The desktop's flash time, put back however a test ends.
struct DesktopFlashTime
{
    explicit DesktopFlashTime(int ms) { styleHints()->setCursorFlashTime(ms); }
    ~DesktopFlashTime() { styleHints()->setCursorFlashTime(saved); }
    int saved = styleHints()->cursorFlashTime();
};

struct Input
{
    const char *name;
    std::function<std::unique_ptr<QEvent>()> make;
};

const Input wakingInputs[] = {
    {"a key", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); }},
    {"typing through an input method", [] { return std::make_unique<QInputMethodEvent>(); }},
    {"a click",
     [] {
         return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                                              Qt::LeftButton, Qt::NoModifier);
     }},
    {"a change of focus", [] { return std::make_unique<QFocusEvent>(QEvent::FocusIn, Qt::TabFocusReason); }},
};

} // namespace

// Every blink of a caret draws the whole window again; a form left open with
// a field focused would draw a frame or two a second for nothing. The carets
// blink for a while after the last key, click or change of focus, then stand
// still (a flash time of zero shows them steadily), and blink again at the
// desktop's rate at the next one.
TEST(CaretBlink, StandsStillAfterAWhileWithoutInputAndBlinksAgainAtTheNext)
{
    const DesktopFlashTime desktop(1200);
    QObject field;
    {
        CaretBlink blink(nullptr, 1);
        EXPECT_TRUE(blink.isBlinking());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !blink.isBlinking(); }, kPatientMs));
        EXPECT_EQ(styleHints()->cursorFlashTime(), 0);
    }
    // Gone, it leaves the desktop's rate as it found it.
    EXPECT_EQ(styleHints()->cursorFlashTime(), 1200);

    CaretBlink blink(nullptr, 60000);
    for (const Input &input : wakingInputs) {
        SCOPED_TRACE(input.name);
        blink.rest();
        ASSERT_EQ(styleHints()->cursorFlashTime(), 0);
        const auto event = input.make();
        QCoreApplication::sendEvent(&field, event.get());
        EXPECT_TRUE(blink.isBlinking());
        EXPECT_TRUE(blink.isCounting());
        EXPECT_EQ(styleHints()->cursorFlashTime(), 1200);
    }

    // Moving the pointer or letting a key go is no sign of typing.
    blink.rest();
    QMouseEvent move(QEvent::MouseMove, QPointF(8, 8), QPointF(8, 8), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&field, &move);
    QCoreApplication::sendEvent(&field, &release);
    EXPECT_FALSE(blink.isBlinking());
    EXPECT_EQ(styleHints()->cursorFlashTime(), 0);
}

// A desktop that turned blinking off keeps it off: nothing here turns it on.
TEST(CaretBlink, LeavesADesktopWithoutBlinkingAsItIs)
{
    const DesktopFlashTime desktop(0);
    QObject field;
    CaretBlink blink;
    EXPECT_FALSE(blink.isCounting());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&field, &key);
    EXPECT_FALSE(blink.isCounting());
    EXPECT_EQ(styleHints()->cursorFlashTime(), 0);
}
