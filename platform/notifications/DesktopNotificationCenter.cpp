/*
 * Keeps a list of daily requests, each paired with the next instant it is due, and shows them over
 * D-Bus from a single timer. Changes to the list are saved and followed by rearm, which sets the
 * timer for the earliest due entry; the timer runs deliverDue, which shows what is due, moves or
 * removes it, and rearms. The file stores only the requests, so load works out the due instants
 * afresh from the current time. Answers to callers are queued on this object, so they arrive after
 * the call has returned and are dropped if the object is destroyed first.
 */
#include "platform/notifications/DesktopNotificationCenter.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// Longest sleep between looks at the clock: a suspended machine or a changed
// clock is noticed within a minute instead of firing hours late.
constexpr qint64 kMaxWaitMs = 60 * 1000;

bool showsWallTime(const QDateTime &instant, QDate day, QTime time)
{
    const QDateTime local = instant.toLocalTime();
    return local.date() == day && local.time() == time;
}

// The first instant on `day` that shows `time` on the local clock; a time in
// a skipped hour gives the first instant after the gap.
QDateTime firstInstantAt(QDate day, QTime time)
{
    // Walks forward minute by minute, for less than four hours, until a wall time exists on that
    // day. With clocks jumping from 02:00 to 03:00, a trigger at 02:30:15 fails for steps 0 to 29,
    // and step 30 gives 03:00:00.
    for (int step = 0; step < 4 * 60; ++step) {
        const QTime wall = time.addSecs(step * 60);
        if (step > 0 && wall < time)
            break; // past midnight
        // Later probes drop the seconds, so the result is the very start of the minute after the
        // gap and not some seconds into it.
        const QTime probe = step == 0 ? time : QTime(wall.hour(), wall.minute());
        const QDateTime candidate(day, probe, Qt::LocalTime);
        // For a time inside a gap Qt may return an invalid value or a valid one moved to another
        // hour; the two tests catch both.
        if (!candidate.isValid() || !showsWallTime(candidate, day, probe))
            continue;
        QDateTime first = candidate;
        // When clocks go back, the same wall time occurs twice and the candidate may be the
        // second. Looking back by two hours, one hour and half an hour finds the first: with 02:30
        // repeated after a one-hour change, the instant 3600 seconds earlier also reads 02:30. On
        // an ordinary day it reads 01:30 and is ignored.
        for (const int back : {7200, 3600, 1800}) {
            const QDateTime earlier = candidate.addSecs(-back);
            if (showsWallTime(earlier, day, probe) && earlier < first)
                first = earlier;
        }
        return first;
    }
    return {};
}

QJsonObject toJson(const NotificationRequest &r)
{
    return QJsonObject{
        {QStringLiteral("identifier"), r.identifier},
        {QStringLiteral("title"), r.title},
        {QStringLiteral("body"), r.body},
        {QStringLiteral("sound"), r.playsDefaultSound},
        {QStringLiteral("hour"), r.trigger.hour},
        {QStringLiteral("minute"), r.trigger.minute},
        {QStringLiteral("second"), r.trigger.second},
        {QStringLiteral("repeats"), r.trigger.repeats},
    };
}

bool fromJson(const QJsonObject &o, NotificationRequest *r)
{
    r->identifier = o.value(QStringLiteral("identifier")).toString();
    r->title = o.value(QStringLiteral("title")).toString();
    r->body = o.value(QStringLiteral("body")).toString();
    r->playsDefaultSound = o.value(QStringLiteral("sound")).toBool(true);
    // A missing hour or minute becomes -1, which fails the validity test below and rejects the
    // record. Missing seconds, sound and repeats have usable defaults and do not.
    r->trigger.hour = o.value(QStringLiteral("hour")).toInt(-1);
    r->trigger.minute = o.value(QStringLiteral("minute")).toInt(-1);
    r->trigger.second = o.value(QStringLiteral("second")).toInt(0);
    r->trigger.repeats = o.value(QStringLiteral("repeats")).toBool(true);
    return !r->identifier.isEmpty() && QTime::isValid(r->trigger.hour, r->trigger.minute, r->trigger.second);
}

} // namespace

DesktopNotificationCenter::DesktopNotificationCenter(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    // The timer fires once per start, so every path that ends a wait has to go through rearm.
    // Loading comes before rearm, which looks at the loaded entries.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DesktopNotificationCenter::deliverDue);
    load();
    rearm();
}

DesktopNotificationCenter::~DesktopNotificationCenter() = default;

QString DesktopNotificationCenter::defaultStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Velmora/notifications.json");
}

void DesktopNotificationCenter::requestAuthorization(AuthorizationAnswer answer)
{
    // The desktop asks no permission of an application that shows
    // notifications; the user silences them in the desktop's own settings.
    if (answer)
        QMetaObject::invokeMethod(this, [answer] { answer(true); }, Qt::QueuedConnection);
}

void DesktopNotificationCenter::pendingRequests(PendingAnswer answer)
{
    if (!answer)
        return;
    QList<NotificationRequest> list;
    for (const Entry &e : m_entries)
        list.append(e.request);
    QMetaObject::invokeMethod(this, [answer, list] { answer(list); }, Qt::QueuedConnection);
}

void DesktopNotificationCenter::add(const NotificationRequest &request, AddAnswer answer)
{
    QString error;
    if (request.identifier.isEmpty()
        || !QTime::isValid(request.trigger.hour, request.trigger.minute, request.trigger.second)) {
        error = QStringLiteral("invalid notification request");
    } else {
        Entry entry{request, nextFireTime(request.trigger, Clock::now())};
        auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry &e) { return e.request.identifier == request.identifier; });
        // A known identifier is replaced in place and keeps its position, so adding the same one
        // twice leaves one entry with the newer content and time.
        if (same != m_entries.end())
            *same = entry;
        else
            m_entries.append(entry);
        // A failed write is only reported: the entry stays in memory and is still armed for this
        // run.
        if (!persist())
            error = QStringLiteral("could not write %1").arg(m_options.storePath);
        rearm();
    }
    if (answer)
        QMetaObject::invokeMethod(this, [answer, error] { answer(error); }, Qt::QueuedConnection);
}

void DesktopNotificationCenter::removePendingRequests(const QStringList &identifiers)
{
    const auto removed = m_entries.removeIf([&](const Entry &e) { return identifiers.contains(e.request.identifier); });
    // Unknown identifiers remove nothing, and then neither the file nor the timer needs touching.
    if (removed > 0) {
        persist();
        rearm();
    }
}

QDateTime DesktopNotificationCenter::nextFireTime(const DailyTrigger &trigger, const QDateTime &after)
{
    const QTime time(trigger.hour, trigger.minute, trigger.second);
    if (!time.isValid())
        return {};
    const QDate today = after.toLocalTime().date();
    // Tries today, tomorrow and the day after, and the instant must be strictly later than the
    // given one. For an 08:00 trigger asked about at exactly 08:00, today's instant is not later,
    // so tomorrow's is returned; without this rule a request just shown would be due again at
    // once. The third day helps when tomorrow has no usable instant.
    for (int day = 0; day < 3; ++day) {
        const QDateTime candidate = firstInstantAt(today.addDays(day), time);
        if (candidate.isValid() && candidate > after)
            return candidate;
    }
    return {};
}

QDateTime DesktopNotificationCenter::nextFireTime(const QString &identifier) const
{
    for (const Entry &e : m_entries)
        if (e.request.identifier == identifier)
            return e.next;
    return {};
}

void DesktopNotificationCenter::deliverDue()
{
    const QDateTime now = Clock::now();
    bool changed = false;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->next.isValid() || it->next > now) {
            ++it;
            continue;
        }
        // Shown before the entry is changed or erased, since the request is passed by reference
        // into the list.
        show(it->request);
        if (it->request.trigger.repeats) {
            // Counted from now and not from the old due time, so a daily request that slept
            // through three days is shown once, not three times.
            it->next = nextFireTime(it->request.trigger, now);
            ++it;
        } else {
            it = m_entries.erase(it);
            // Only a removal alters what the file holds; a repeating request's new due time is not
            // stored, so it needs no write.
            changed = true;
        }
    }
    if (changed)
        persist();
    rearm();
}

void DesktopNotificationCenter::load()
{
    QFile file(m_options.storePath);
    // An unreadable file leaves the list empty, as does one that is not a JSON array, because
    // doc.array() is then empty.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    const QDateTime now = Clock::now();
    for (const QJsonValue &value : doc.array()) {
        NotificationRequest request;
        // Invalid records are skipped one by one and the rest still load. A request whose time
        // passed while nothing was running gets its next occurrence, usually tomorrow.
        if (fromJson(value.toObject(), &request))
            m_entries.append(Entry{request, nextFireTime(request.trigger, now)});
    }
}

bool DesktopNotificationCenter::persist() const
{
    // Without a path the requests live in memory only, and that counts as success so that add
    // reports no error.
    if (m_options.storePath.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(m_options.storePath).absolutePath());
    QJsonArray array;
    for (const Entry &e : m_entries)
        array.append(toJson(e.request));
    return AtomicFile::write(m_options.storePath, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void DesktopNotificationCenter::rearm()
{
    QDateTime earliest;
    // Entries with no valid due time are passed over; if no other is left, the timer stops until
    // the list changes.
    for (const Entry &e : m_entries)
        if (e.next.isValid() && (!earliest.isValid() || e.next < earliest))
            earliest = e.next;
    if (!earliest.isValid()) {
        m_timer.stop();
        return;
    }
    // An overdue entry gives a negative distance, raised to 0 so that it fires at the next turn of
    // the event loop. One five hours away is cut to 60000 ms: deliverDue then finds nothing due
    // and rearms, about 300 times until the hour comes. The cap also keeps the cast to int in
    // range.
    const qint64 wait = qBound<qint64>(0, Clock::now().msecsTo(earliest), kMaxWaitMs);
    m_timer.start(int(wait));
}

QString DesktopNotificationCenter::bodyMarkup(const QString &body)
{
    QString escaped;
    escaped.reserve(body.size());
    // One pass over the original characters, so the ampersand that begins each replacement is not
    // escaped again.
    for (const QChar c : body) {
        if (c == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            escaped += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QLatin1String("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

void DesktopNotificationCenter::show(const NotificationRequest &request)
{
    QVariantMap hints{{QStringLiteral("desktop-entry"), m_options.desktopEntry}};
    if (request.playsDefaultSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The order and exact integer types follow the Notify signature, hence the casts. The 0 asks
    // for a new notification instead of replacing one, the empty list means no actions, and -1
    // leaves the display time to the service.
    call << m_options.appName << quint32(0) << m_options.appIcon << request.title << bodyMarkup(request.body)
         << QStringList() << hints << qint32(-1);
    // Never block the interface on the notification service.
    auto *watcher = new QDBusPendingCallWatcher(m_options.bus.asyncCall(call), this);
    // Copied because the reply comes later, when the entry the reference points into may have been
    // erased.
    const QString identifier = request.identifier;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, identifier](QDBusPendingCallWatcher *w) {
        const bool accepted = !w->isError();
        if (!accepted)
            qWarning("notification %s not shown: %s", qPrintable(identifier), qPrintable(w->error().message()));
        emit delivered(identifier, accepted);
        // The watcher is still emitting its own signal here, so it must not be deleted directly.
        w->deleteLater();
    });
}
