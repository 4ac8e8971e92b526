/*
 * Holds one process-wide client state and turns the configuration into at most one outbox.
 * initialise() starts from defaults, overrides them with the settings that pass their checks, and
 * creates the outbox unless turned off; logEvent() then stamps events with the clock and appends
 * them there.
 */
#include "platform/analytics/AnalyticsClient.h"

#include "platform/Clock.h"
#include "platform/analytics/AnalyticsOutbox.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <memory>

namespace {

struct ClientState {
    bool initialised = false;
    std::unique_ptr<AnalyticsOutbox> outbox;
};

ClientState &state()
{
    static ClientState s;
    return s;
}

// Only a plain file name: the configuration must not point the outbox
// anywhere outside the data dir.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"."
        && name != u"..";
}

} // namespace

void AnalyticsClient::initialise(const QString &configPath, const QString &outboxPath)
{
    ClientState &s = state();
    if (s.initialised)
        return;
    // Set before the configuration is read, so a client that is turned off counts as initialised
    // too, with a null outbox.
    s.initialised = true;

    bool enabled = true;
    QString fileName = QStringLiteral("analytics.outbox");
    qint64 maxBytes = AnalyticsOutbox::defaultMaxBytes;

    QFile file(configPath);
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
        // The type is checked because toBool() gives false for a missing value, which would turn
        // the client off.
        if (config.value(QStringLiteral("enabled")).isBool())
            enabled = config.value(QStringLiteral("enabled")).toBool();
        const QJsonObject outbox = config.value(QStringLiteral("outbox")).toObject();
        const QString configuredName = outbox.value(QStringLiteral("fileName")).toString();
        if (isPlainFileName(configuredName))
            fileName = configuredName;
        const double configuredMax = outbox.value(QStringLiteral("maxBytes")).toDouble();
        // A missing or non-numeric cap reads as 0 and fails the range, as 512 does; the default
        // then stays.
        if (configuredMax >= 1024 && configuredMax <= 64.0 * 1024 * 1024)
            maxBytes = qint64(configuredMax);
    }
    if (!enabled)
        return;
    const QString path = !outboxPath.isEmpty()
        ? outboxPath
        : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Velmora/")
            + fileName;
    s.outbox = std::make_unique<AnalyticsOutbox>(path, maxBytes);
}

bool AnalyticsClient::isInitialised()
{
    return state().initialised;
}

void AnalyticsClient::logEvent(const QString &name, const AnalyticsParameters &parameters)
{
    ClientState &s = state();
    // A nameless event must not be written: decode() refuses it, and reading the outbox would stop
    // there.
    if (!s.outbox || name.isEmpty())
        return;
    (void)s.outbox->append(AnalyticsEvent{name, parameters, Clock::now()});
}

const AnalyticsOutbox *AnalyticsClient::outbox()
{
    return state().outbox.get();
}

void AnalyticsClient::resetForTesting()
{
    // Destroys the outbox, so a pointer from outbox() must not be kept across this.
    state() = ClientState{};
}
