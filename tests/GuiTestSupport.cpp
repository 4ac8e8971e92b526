/*
 * Holds the shared tools of the GUI tests: process setup, warning capture, item lookup, waiting,
 * input and picture comparison. Lookups rest on findItem, a recursive walk of child items. Input
 * helpers scroll the target into view, let frames be drawn and animation time pass, then send the
 * event, so the next lookup sees a settled scene. Waits turn the event loop, while animations
 * advance by steps of a held clock instead of real time. prepareGuiTestProcess must run before the
 * application object is made.
 */
#include "tests/GuiTestSupport.h"

#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "theme/ControlStyle.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Guards g_messages, since Qt may call the message handler from any thread, the render thread
// included. Both live at file level because the handler is a static function without an instance.
QMutex g_mutex;
QStringList g_messages;

} // namespace

WarningCollector::WarningCollector()
{
    // The handler found here is put back by the destructor, so nested collectors must end in the
    // reverse order of their making.
    m_previous = qInstallMessageHandler(&WarningCollector::handler);
}

WarningCollector::~WarningCollector()
{
    qInstallMessageHandler(m_previous);
}

QStringList WarningCollector::take()
{
    QMutexLocker lock(&g_mutex);
    // Taking also empties the list, so a second call returns only what arrived after the first.
    return std::exchange(g_messages, {});
}

void WarningCollector::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    QMutexLocker lock(&g_mutex);
    // Both values go into one arg() call, so a %1 or %2 inside the message itself stays as it is.
    // A message "x is null" in category "qml" is kept as "[qml] x is null".
    g_messages << QStringLiteral("[%1] %2").arg(QString::fromLatin1(context.category ? context.category : ""), message);
}

QList<QUrl> moduleQmlFiles()
{
    QList<QUrl> files;
    // The iterator yields paths such as ":/qt/qml/Velmora/app/Main.qml"; putting "qrc" in front
    // turns them into valid qrc URLs.
    for (const QString &module : {QStringLiteral(":/qt/qml/Velmora"), QStringLiteral(":/qt/qml/VelmoraStyle")}) {
        QDirIterator it(module, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QUrl(QStringLiteral("qrc") + it.next());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void prepareGuiTestProcess()
{
    // Never touch the developer's own store or settings.
    static QTemporaryDir home;
    // The folders are redirected before anything can ask for a standard path. The directory object
    // is static, so it lasts until the process ends and is then removed.
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("QSG_RHI_BACKEND", "opengl");
    AnimationClock::useTestRenderLoop();
    UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
    // A test that presses "Open link" must not start a browser.
    UrlOpener::setShared(std::make_unique<RecordingUrlOpener>());
}

void prepareEngine(QQmlEngine &engine)
{
    prepareQmlEngine(engine);
}

QQuickItem *findItem(QQuickItem *root, const std::function<bool(const QQuickItem *)> &matches, bool onlyVisible)
{
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (onlyVisible && !child->isVisible())
            continue;
        // A child is tested before its descendants, and its whole subtree before the next sibling.
        // The root itself is never tested.
        if (matches(child))
            return child;
        if (QQuickItem *found = findItem(child, matches, onlyVisible))
            return found;
    }
    return nullptr;
}

QQuickItem *findVisible(QQuickItem *root, const QString &name)
{
    return findItem(root, [&name](const QQuickItem *item) { return item->objectName() == name; });
}

QQuickItem *destinationPage(QQuickItem *root, int destination)
{
    return findItem(
        root,
        [destination](const QQuickItem *item) {
            return item->objectName() == QLatin1String("destinationPage")
                && item->property("modelData").toInt() == destination;
        },
        false);
}

bool PageAtFirstFrame::holdsNameStartingWith(const QString &prefix) const
{
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return name.startsWith(prefix); });
}

PageAtFirstFrame pageAtItsFirstFrame(QQuickWindow *window, int destination, const std::function<void()> &act)
{
    PageAtFirstFrame seen;
    bool taken = false;
    // Connected before act() runs, so the first frame cannot slip by. This signal comes while the
    // GUI thread is blocked for synchronisation; the direct connection reads the items at that
    // very moment, where a queued one would run later and see a changed page.
    const QMetaObject::Connection sync = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [&] {
            QQuickItem *page = taken ? nullptr : destinationPage(window->contentItem(), destination);
            if (!page)
                return;
            taken = true;
            seen.opacity = page->opacity();
            (void)findItem(
                page,
                [&](const QQuickItem *item) {
                    // The predicate records names and returns false throughout, which turns the
                    // search into a visit of the whole subtree.
                    if (!item->objectName().isEmpty())
                        seen.names.append(item->objectName());
                    return false;
                },
                false);
        },
        Qt::DirectConnection);
    act();
    seen.came = waitUntil([&] { return taken; });
    // The lambda refers to local variables, so it must be disconnected before they go out of
    // scope.
    QObject::disconnect(sync);
    return seen;
}

void scrollIntoView(QQuickItem *target)
{
    // Goes from the innermost Flickable outwards; each outer one maps the target again and so
    // counts the scrolling already done inside it.
    for (QQuickItem *p = target->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        QQuickItem *content = p->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QPointF inContent = target->mapToItem(content, QPointF(0, target->height() / 2));
        const qreal maxY = std::max<qreal>(0, p->property("contentHeight").toReal() - p->height());
        const qreal y = p->property("contentY").toReal();
        // Scrolls only when the centre lies within 8 pixels of an edge or beyond it. With a view
        // 400 high, content 1000 high and contentY 0, a centre at 700 gives 700 - 200 = 500; a
        // centre at 950 gives 750, clamped to the maximum of 600.
        if (inContent.y() < y + 8 || inContent.y() > y + p->height() - 8)
            p->setProperty("contentY", std::clamp<qreal>(inContent.y() - p->height() / 2, 0, maxY));
    }
}

QQuickItem *waitForVisible(QQuickItem *root, const QString &name, int ms)
{
    QQuickItem *item = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // Looked up anew on each poll, because the item may be created or replaced while the
            // event loop turns.
            item = findVisible(root, name);
            return item && item->width() > 0 && item->opacity() > 0;
        },
        ms);
    // After a timeout the last item found may still be empty or transparent, so the conditions are
    // checked once more.
    return item && item->width() > 0 && item->opacity() > 0 ? item : nullptr;
}

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine)
{
    prepareEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/Main.qml")));
    if (engine.rootObjects().size() != 1)
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window || !QTest::qWaitForWindowExposed(window, kPatientMs))
        return nullptr;
    return window;
}

std::unique_ptr<QQuickWindow> showQmlWindow(QQmlEngine &engine, const char *qml, const QUrl &url, WindowWait wait)
{
    prepareEngine(engine);
    QQmlComponent component(&engine);
    component.setData(qml, url);
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(root.get()));
    if (!window) {
        ADD_FAILURE() << "the QML's root is not a window";
        return nullptr;
    }
    // Until this line both pointers name the same object. Had the cast failed, root would still
    // own the object and delete it.
    root.release();
    if (wait == WindowWait::Active)
        window->requestActivate();
    if (!QTest::qWaitForWindowExposed(window.get(), kPatientMs)
        || (wait == WindowWait::Active && !QTest::qWaitForWindowActive(window.get(), kPatientMs))) {
        ADD_FAILURE() << "the window did not show";
        return nullptr;
    }
    return window;
}

bool waitUntil(const std::function<bool()> &condition, int ms)
{
    return QTest::qWaitFor(condition, ms);
}

bool waitForFrame(QQuickWindow *window, int ms)
{
    if (!window || !window->isExposed())
        return false;
    // The spy exists before the update is requested, so a frame swapped at once is still counted.
    // An unexposed window is refused above because it draws no frames to wait for.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    return frames.wait(ms);
}

void settleAnimations(int ms)
{
    HeldAnimationClock clock;
    clock.step(ms);
}

bool waitUntilStillOnScreen(QQuickWindow *window, QQuickItem *item, int ms)
{
    // A frame of animation time that moved it nothing, laid out and drawn,
    // means its move is over.
    HeldAnimationClock clock;
    QPointF last = item->mapToScene(QPointF());
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        clock.step(AnimationClock::kFrameMs);
        if (!waitForFrame(window))
            return false;
        const QPointF now = item->mapToScene(QPointF());
        // Two equal positions one frame apart count as still, provided the item has a width: one
        // not yet laid out also stays in place.
        if (now == last && item->width() > 0)
            return true;
        last = now;
    }
    return false;
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void hoverItem(QQuickWindow *window, QQuickItem *item)
{
    if (!item)
        return;
    scrollIntoView(item);
    (void)waitForFrame(window);
    QTest::mouseMove(window, centreOf(item));
    // What the pointer reveals (a row's buttons) has come in, as a person
    // waits for it before reaching for it.
    (void)waitForFrame(window);
    settleAnimations(150);
    (void)waitForFrame(window);
}

void clickItem(QQuickWindow *window, QQuickItem *item, Qt::MouseButton button)
{
    if (!item)
        return;
    scrollIntoView(item);
    // A scrolled view lays out and repaints, and what is still moving into
    // place gets there, before the pointer lands.
    (void)waitUntilStillOnScreen(window, item);
    // The centre is computed only now, since scrolling and running animations have moved the item
    // in the meantime.
    QTest::mouseMove(window, centreOf(item));
    QTest::mouseClick(window, button, {}, centreOf(item));
    // What the click set off (a page, a sheet, a check) has begun to move
    // and is drawn before the next look.
    (void)waitForFrame(window);
    settleAnimations(200);
    (void)waitForFrame(window);
}

bool wheelUntil(QQuickWindow *window, QQuickItem *over, int direction, const std::function<bool()> &condition,
                int maxNotches)
{
    const auto holds = [&] {
        // Objects given to deleteLater() would otherwise still exist when the condition looks for
        // them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return condition();
    };
    for (int notch = 0; notch < maxNotches; ++notch) {
        if (holds())
            return true;
        // Beside the rows, in the list's right margin, so that no field in
        // a row takes the wheel for itself.
        const QPointF at = over->mapToScene(QPointF(over->width() - 12, over->height() / 2));
        // One wheel notch is 120 units, and a negative y turns towards the end of the content, so
        // a positive direction sends -120.
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, direction > 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        // The flick the notch set off runs out, the list refills, and the
        // rows it let go are drawn no more.
        settleAnimations(500);
        (void)waitForFrame(window);
    }
    // Checks the effect of the last notch, which the loop has not looked at yet.
    return holds();
}

void typeText(QQuickWindow *window, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
    (void)waitForFrame(window);
}

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port; origin() reads back the one it chose.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Drains the queue, as several connections may be waiting by the time the signal is
        // handled.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                // The socket closes only after the pending reply has been written; deletion then
                // follows from its disconnected signal.
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalHttpServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void expectFadesInFrameByFrame(HeldAnimationClock &clock, const QPointer<QQuickItem> &page)
{
    ASSERT_TRUE(page);
    EXPECT_EQ(page->opacity(), 0.0) << "the page came in at once";
    qreal last = page->opacity();
    bool between = false;
    // A step may delete the page, which makes the QPointer null, so it is tested again around each
    // step. The limit of 120 frames ends a fade that never completes. Opacities 0, 0.4, 1 pass,
    // while a jump from 0 to 1 leaves between false.
    for (int frame = 0; frame < 120 && page && page->opacity() < 1.0; ++frame) {
        clock.step(AnimationClock::kFrameMs);
        ASSERT_TRUE(page);
        EXPECT_GE(page->opacity(), last);
        between = between || (page->opacity() > 0.0 && page->opacity() < 1.0);
        last = page->opacity();
    }
    ASSERT_TRUE(page);
    EXPECT_TRUE(between) << "no frame between transparent and opaque";
    EXPECT_EQ(page->opacity(), 1.0);
}

int channelDifference(QRgb a, QRgb b)
{
    // Alpha is left out. Colours (10, 20, 30) and (13, 15, 30) differ by 3, 5 and 0, which gives
    // 5.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

PictureDifference comparePictures(const QImage &a, const QImage &b, int tolerance)
{
    Q_ASSERT(a.size() == b.size());
    PictureDifference difference;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int d = channelDifference(a.pixel(x, y), b.pixel(x, y));
            // The strict comparison keeps the first pixel, row by row, among equal maxima. For
            // identical pictures most stays 0 and the position keeps its default.
            if (d > difference.most) {
                difference.most = d;
                difference.at = QPoint(x, y);
            }
            difference.beyondTolerance += d > tolerance ? 1 : 0;
        }
    }
    return difference;
}

QQuickItem *shownFocusRing(QQuickItem *root)
{
    return findItem(root, [](const QQuickItem *item) {
        // QML adds a generated suffix to the class names of its types, so only the beginning is
        // compared.
        return QByteArray(item->metaObject()->className()).startsWith("FocusRing") && item->property("shown").toBool();
    }, false);
}
