#pragma once

#include "platform/notifications/NotificationCenter.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QObject>
#include <QTimer>

// Local notifications on the desktop: the pending requests are kept in a file
// in the data folder, and while the application runs each is shown at its
// time through the session bus's notification service
// (org.freedesktop.Notifications). Nothing is shown while the application
// is not running; a time missed then is not made up later.
class DesktopNotificationCenter : public QObject, public NotificationCenter
{
    Q_OBJECT
public:
    struct Options
    {
        QString storePath; // the JSON file of pending requests
        QDBusConnection bus = QDBusConnection::sessionBus();
        QString appName = QStringLiteral("Velmora");
        QString appIcon = QStringLiteral("velmora");
        QString desktopEntry = QStringLiteral("velmora");
    };

    explicit DesktopNotificationCenter(Options options, QObject *parent = nullptr);
    ~DesktopNotificationCenter() override;

    [[nodiscard]] static QString defaultStorePath();

    void requestAuthorization(AuthorizationAnswer answer) override;
    void pendingRequests(PendingAnswer answer) override;
    void add(const NotificationRequest &request, AddAnswer answer = {}) override;
    void removePendingRequests(const QStringList &identifiers) override;

    // The first instant after `after` at which the trigger fires, on the
    // local wall clock.
    [[nodiscard]] static QDateTime nextFireTime(const DailyTrigger &trigger, const QDateTime &after);
    // When the request will next be shown; invalid for an unknown one.
    [[nodiscard]] QDateTime nextFireTime(const QString &identifier) const;

    // The body as the notification service reads it. Services may take the
    // body as markup, so the characters that would start a tag or an entity
    // are escaped and a goal titled "<b>Run</b>" reads as typed. The summary
    // is plain text by the protocol and goes as it is.
    [[nodiscard]] static QString bodyMarkup(const QString &body);

    // Shows every request whose time has come (by the clock) and moves it to
    // its next time. The timer calls it; tests call it with a pinned clock.
    void deliverDue();

signals:
    // The notification service took (or refused) a delivery.
    void delivered(const QString &identifier, bool accepted);

private:
    struct Entry
    {
        NotificationRequest request;
        QDateTime next;
    };

    void load();
    bool persist() const;
    void rearm();
    void show(const NotificationRequest &request);

    Options m_options;
    QList<Entry> m_entries;
    QTimer m_timer;
};
