/*
 * Tests when daily reminders fire, that pending ones survive in a file, and what reaches the
 * desktop's notification service once they are due. Time comes from a ScopedClock set by hand. For
 * delivery, a private D-Bus daemon carries two connections: a fake service registers on one and
 * the center sends on the other, so a due request travels from deliverDue over the bus into the
 * fake's list, where the test reads it. The daylight saving cases need the process to run in the
 * Europe/Berlin zone.
 */
#include "platform/Clock.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "tests/Patience.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The desktop's notification service, as far as a sender sees it.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown
    {
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout = 0;
    };
    QList<Shown> shown;

public slots:
    // Qt exports the slot under its own name and derives the D-Bus signature from the parameter
    // types, so name, order and types must stay as the protocol has them or a sender's call finds
    // no match.
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(replacesId)
        Q_UNUSED(actions)
        shown.append({appName, icon, summary, body, hints, timeout});
        emit notified();
        // The entry is appended first, so ids start at 1; the protocol does not allow 0.
        return uint(shown.size());
    }

signals:
    void notified();
};

// A session bus of the test's own, so nothing reaches the user's desktop.
class PrivateBus
{
public:
    PrivateBus()
    {
        // Without forking, the daemon stays a direct child that the destructor's kill reaches, and
        // it prints the bus address to standard output, which QProcess captures.
        m_daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        // If the daemon is missing or stays silent, the address is left empty; the delivery test
        // checks for that before it connects.
        if (m_daemon.waitForStarted(kPatientMs) && m_daemon.waitForReadyRead(kPatientMs))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Qt keeps named connections open until they are disconnected by name, so these names must
        // match the ones the test passes to connectToBus.
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        m_daemon.kill();
        m_daemon.waitForFinished(3000);
    }
    [[nodiscard]] const QString &address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

// QDateTime reads this as local time, so it means Berlin only while that is the process's zone.
QDateTime berlin(int y, int mo, int d, int h, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// Requests made here differ only in id, time and repetition, so comparing a stored one with a
// freshly built one shows which of two adds under the same id was kept.
NotificationRequest request(const QString &id, int hour, int minute, bool repeats = true)
{
    return {id, QStringLiteral("Overdue Goals (1)"), QStringLiteral("Run"), true, {hour, minute, 0, repeats}};
}

} // namespace

TEST(DesktopNotificationCenter, NextFireTimeFollowsTheLocalWallClockAcrossDaylightSaving)
{
    struct Case
    {
        const char *name;
        QDateTime after;
        DailyTrigger trigger;
        QDateTime expected;
    };
    // The second row starts at exactly 09:00 and expects the next day, so a fire time must lie
    // strictly after the given moment. In the gap row 02:30 does not exist; the answer is 03:00
    // summer time, which is 01:00 UTC. A day later 09:00 is 07:00 UTC instead of 08:00, so adding
    // 24 hours to a winter fire time would be an hour off.
    const Case cases[] = {
        {"later today", berlin(2026, 1, 14, 8), {9, 0}, berlin(2026, 1, 14, 9)},
        {"passed today: tomorrow", berlin(2026, 1, 14, 9), {9, 0}, berlin(2026, 1, 15, 9)},
        // Europe/Berlin moves from 02:00 to 03:00 on 29 March 2026.
        {"skipped hour: right after the gap", berlin(2026, 3, 28, 23), {2, 30},
         QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC)},
        {"the day after the change", berlin(2026, 3, 29, 12), {9, 0}, QDateTime(QDate(2026, 3, 30), QTime(7, 0), Qt::UTC)},
        // 02:30 happens twice on 25 October 2026: the first (summer) one.
        {"repeated hour: first time", berlin(2026, 10, 24, 23), {2, 30},
         QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopNotificationCenter::nextFireTime(c.trigger, c.after).toUTC(), c.expected.toUTC());
    }
}

TEST(DesktopNotificationCenter, PendingRequestsAreKeptInTheDataFolder)
{
    ScopedClock clock(berlin(2026, 1, 14, 8));
    QTemporaryDir dir;
    DesktopNotificationCenter::Options options;
    options.storePath = dir.filePath(QStringLiteral("notifications.json"));
    {
        // This center is gone before another opens the same path, so what the second one lists can
        // only come from the file.
        DesktopNotificationCenter center(options);
        center.add(request(QStringLiteral("deadline-overdue-0"), 9, 0));
        center.add(request(QStringLiteral("deadline-overdue-1"), 13, 0));
        center.add(request(QStringLiteral("deadline-overdue-0"), 10, 15)); // replaces
        center.removePendingRequests({QStringLiteral("deadline-overdue-1"), QStringLiteral("unknown")});
    }
    DesktopNotificationCenter reopened(options);
    QList<NotificationRequest> listed;
    bool answered = false;
    // The lambda writes to locals by reference, so they have to outlive the event loop run that
    // calls it.
    reopened.pendingRequests([&](QList<NotificationRequest> requests) {
        listed = requests;
        answered = true;
    });
    EXPECT_FALSE(answered); // the answer comes later, as the pages expect
    QCoreApplication::processEvents();
    ASSERT_TRUE(answered);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0], request(QStringLiteral("deadline-overdue-0"), 10, 15));
    EXPECT_EQ(reopened.nextFireTime(QStringLiteral("deadline-overdue-0")), berlin(2026, 1, 14, 10, 15));

    // A damaged file counts as nothing pending.
    QFile file(options.storePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    DesktopNotificationCenter damaged(options);
    EXPECT_FALSE(damaged.nextFireTime(QStringLiteral("deadline-overdue-0")).isValid());
}

TEST(DesktopNotificationCenter, DueRequestsAreShownOverTheSessionBus)
{
    // Declared first so that it is destroyed last, after the center and the fake service that use
    // its connections.
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    QDBusConnection serviceBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("service"));
    ASSERT_TRUE(serviceBus.isConnected());
    FakeNotificationService service;
    ASSERT_TRUE(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    ScopedClock clock(berlin(2026, 1, 14, 8, 59));
    QTemporaryDir dir;
    DesktopNotificationCenter::Options options;
    options.storePath = dir.filePath(QStringLiteral("notifications.json"));
    options.bus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("client"));
    DesktopNotificationCenter center(options);
    center.add(request(QStringLiteral("deadline-overdue-0"), 9, 0));
    NotificationRequest once = request(QStringLiteral("once"), 9, 0, false);
    once.title = QStringLiteral("<i>Due</i> & soon");
    once.body = QStringLiteral("<b>Run</b> & co");
    center.add(once);
    center.add(request(QStringLiteral("deadline-upcoming-0"), 18, 0));

    // At 08:59 nothing is due; a notification sent here would add an entry to the list checked
    // below.
    center.deliverDue(); // not yet
    clock.set(berlin(2026, 1, 14, 9, 0));
    QSignalSpy delivered(&center, &DesktopNotificationCenter::delivered);
    center.deliverDue();
    // Waiting runs the event loop, which also lets the fake service on this same thread take the
    // calls. One wait may end after the first signal, hence the loop.
    while (delivered.count() < 2)
        ASSERT_TRUE(delivered.wait(kPatientMs));

    ASSERT_EQ(service.shown.size(), 2);
    const auto &shown = service.shown[0];
    EXPECT_EQ(shown.appName, "Velmora");
    EXPECT_EQ(shown.icon, "velmora");
    EXPECT_EQ(shown.summary, "Overdue Goals (1)");
    EXPECT_EQ(shown.body, "Run");
    EXPECT_EQ(shown.hints.value("desktop-entry").toString(), "velmora");
    EXPECT_TRUE(shown.hints.contains("sound-name"));
    // In the protocol, -1 leaves the expiry time to the notification server.
    EXPECT_EQ(shown.timeout, -1);
    EXPECT_TRUE(delivered[0][1].toBool());
    // The body goes as markup, escaped; the summary is plain by the protocol.
    EXPECT_EQ(service.shown[1].summary, "<i>Due</i> & soon");
    EXPECT_EQ(service.shown[1].body, "&lt;b&gt;Run&lt;/b&gt; &amp; co");

    // The daily one moves to tomorrow; the one-off is gone.
    EXPECT_EQ(center.nextFireTime(QStringLiteral("deadline-overdue-0")), berlin(2026, 1, 15, 9));
    EXPECT_FALSE(center.nextFireTime(QStringLiteral("once")).isValid());
    EXPECT_EQ(center.nextFireTime(QStringLiteral("deadline-upcoming-0")), berlin(2026, 1, 14, 18));
}

// A reminder names goals as their owner typed them; the service may read the
// body as markup, so what would start a tag or an entity is escaped.
TEST(DesktopNotificationCenter, BodyEscapesWhatAServiceWouldReadAsMarkup)
{
    // Only &, < and > are replaced; quotes and line breaks pass through. Text that already looks
    // escaped is escaped again, so a typed &lt;3 is sent as &amp;lt;3 and reads as it was typed.
    const struct { const char *body; const char *sent; } cases[] = {
        {"Run", "Run"},
        {"<b>Bold</b> goal", "&lt;b&gt;Bold&lt;/b&gt; goal"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"&amp; stays as typed", "&amp;amp; stays as typed"},
        {"&lt;3", "&amp;lt;3"},
        {"<img src=\"http://127.0.0.1/x.png\">Docs", "&lt;img src=\"http://127.0.0.1/x.png\"&gt;Docs"},
        {"<a href='x'>it's</a>", "&lt;a href='x'&gt;it's&lt;/a&gt;"},
        {"Line one\nLine two", "Line one\nLine two"},
        {"\u05E9\u05DC\u05D5\u05DD > 1", "\u05E9\u05DC\u05D5\u05DD &gt; 1"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesktopNotificationCenter::bodyMarkup(QString::fromUtf8(c.body)), QString::fromUtf8(c.sent)) << c.body;
}

#include "NotificationCenterTests.moc"
