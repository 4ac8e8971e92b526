#pragma once

#include "tests/AnimationClock.h"
#include "tests/Patience.h"

#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <memory>

class QQmlEngine;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// Collects every warning Qt prints (QML binding errors, missing types, failed
// shaders) while it is installed, so a test can fail on any of them.
class WarningCollector
{
public:
    WarningCollector();
    ~WarningCollector();
    WarningCollector(const WarningCollector &) = delete;
    WarningCollector &operator=(const WarningCollector &) = delete;

    [[nodiscard]] QStringList take();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler m_previous = nullptr;
};

// The largest difference in any colour channel between two pixels, 0 to 255.
[[nodiscard]] int channelDifference(QRgb a, QRgb b);

// How far apart two pictures of one size are: the largest channel difference
// of any pixel, the first pixel where it occurs, and how many pixels differ by
// more than `tolerance`.
struct PictureDifference
{
    int most = 0;
    QPoint at;
    int beyondTolerance = 0;
};
[[nodiscard]] PictureDifference comparePictures(const QImage &a, const QImage &b, int tolerance = 0);

// Every QML file compiled into the module and the control style, as qrc URLs,
// sorted.
[[nodiscard]] QList<QUrl> moduleQmlFiles();

// Settles the process for a GUI test: temporary data and config folders,
// in-memory settings, the application fonts.
void prepareGuiTestProcess();

void prepareEngine(QQmlEngine &engine);

// Prepares the engine, loads the application's main window into it and waits
// until the window is exposed; null when it did not load or show.
[[nodiscard]] QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine);

// Prepares the engine, makes a window from QML text and waits until it is
// exposed, and active too when a test types into it; null, with the reason
// added as a test failure, when it did not load or show.
enum class WindowWait { Exposed, Active };
[[nodiscard]] std::unique_ptr<QQuickWindow> showQmlWindow(QQmlEngine &engine, const char *qml, const QUrl &url,
                                                          WindowWait wait = WindowWait::Exposed);

// The first visible item named `name` below `root`, depth first.
[[nodiscard]] QQuickItem *findVisible(QQuickItem *root, const QString &name);
// The first item below `root` that `matches`, depth first; with onlyVisible
// an invisible item is passed over with everything under it.
[[nodiscard]] QQuickItem *findItem(QQuickItem *root, const std::function<bool(const QQuickItem *)> &matches,
                                   bool onlyVisible = true);
// The keyboard focus ring shown on `root` or on an item below it, if any.
[[nodiscard]] QQuickItem *shownFocusRing(QQuickItem *root);
// The page of a destination (an AppDestination value). The page left behind
// may linger until it is deleted, so the one looked for is named by its
// destination, seen or not.
[[nodiscard]] QQuickItem *destinationPage(QQuickItem *root, int destination);

// A destination's page as the first frame that holds it is synchronised,
// before anything made after that frame: its opacity and the names of the
// items it holds, shown or not.
struct PageAtFirstFrame
{
    bool came = false;
    qreal opacity = -1;
    QStringList names;
    [[nodiscard]] bool holdsNameStartingWith(const QString &prefix) const;
};
// Runs `act` (something that switches to the destination) and reads the
// page at its first frame; `came` is false when no such frame came.
[[nodiscard]] PageAtFirstFrame pageAtItsFirstFrame(QQuickWindow *window, int destination,
                                                   const std::function<void()> &act);

// Scrolls every enclosing Flickable so that the item's centre is in view, as a
// person would with the wheel before clicking.
void scrollIntoView(QQuickItem *target);

// The first visible, drawn item named `name` below `root`, turning the event
// loop for up to `ms` until it appears; null when it did not.
[[nodiscard]] QQuickItem *waitForVisible(QQuickItem *root, const QString &name, int ms = kPatientMs);

// Turns the event loop until the condition holds; false when ms passed first.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition, int ms = kPatientMs);

// Asks the window for a frame and waits until it is drawn: whatever the
// events so far set off is laid out and shown. False when none came.
bool waitForFrame(QQuickWindow *window, int ms = kPatientMs);

// Moves every running animation on by `ms` of animation time at once, frame by
// frame, however fast the machine is: a move, a fade or a transition of that
// length is over afterwards.
void settleAnimations(int ms);

// Steps the animation clock a frame at a time until the item has stopped
// moving on screen (a row sliding in, a spring); false when it still moved
// after `ms`.
[[nodiscard]] bool waitUntilStillOnScreen(QQuickWindow *window, QQuickItem *item, int ms = kPatientMs);

// With the animation clock held: the page a switch brings in starts
// transparent, and frame by frame rises through values in between to
// opaque, never falling back.
void expectFadesInFrameByFrame(HeldAnimationClock &clock, const QPointer<QQuickItem> &page);

// The item's centre in window coordinates, where a click lands.
[[nodiscard]] QPoint centreOf(QQuickItem *item);

// The pointer and the keys on the drawn window, as a person uses them; the
// item is scrolled into view first.
void hoverItem(QQuickWindow *window, QQuickItem *item);
void clickItem(QQuickWindow *window, QQuickItem *item, Qt::MouseButton button = Qt::LeftButton);

// Turns the mouse wheel over the item's right edge by one notch at a time (positive
// notches scroll towards the end), letting each flick run out on the test's
// clock, until the condition holds or `maxNotches` were turned; the
// condition is checked after deferred deletions, so it can wait for a row a
// list released. False when it never held.
[[nodiscard]] bool wheelUntil(QQuickWindow *window, QQuickItem *over, int direction,
                              const std::function<bool()> &condition, int maxNotches = 200);

// Types the text into whatever holds the keyboard focus, key by key.
void typeText(QQuickWindow *window, const QString &text);

// A web server on 127.0.0.1 at a port of its own that counts who connects and
// answers each with an empty 404. It listens for as long as it lives.
class LocalHttpServer : public QObject
{
public:
    LocalHttpServer();

    // "http://127.0.0.1:PORT", without a trailing slash.
    [[nodiscard]] QString origin() const;
    [[nodiscard]] int connections() const { return m_connections; }

private:
    QTcpServer m_server;
    int m_connections = 0;
};
