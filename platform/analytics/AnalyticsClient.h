#pragma once

#include "platform/analytics/AnalyticsEvent.h"

#include <QString>

class AnalyticsOutbox;

// Our usage-analytics client: it records events in a local outbox and sends
// nothing anywhere. Its configuration (on or off, the outbox's file name and
// size cap) is a JSON resource of the program; a missing or unreadable
// configuration leaves the built-in defaults, and no failure ever reaches the
// caller.
class AnalyticsClient
{
public:
    static inline const QString defaultConfigPath = QStringLiteral(":/velmora/analytics/config.json");

    // Once, before any event. Later calls are ignored. The outbox lives in
    // the data dir (~/.local/share/Velmora/) unless a path is given; the file
    // is not touched until the first event.
    static void initialise(const QString &configPath = defaultConfigPath, const QString &outboxPath = {});
    [[nodiscard]] static bool isInitialised();

    // Events logged before initialise() are dropped: the configuration
    // decides whether and where they may be kept.
    static void logEvent(const QString &name, const AnalyticsParameters &parameters = {});

    // The outbox in use (null before initialise() or when turned off).
    [[nodiscard]] static const AnalyticsOutbox *outbox();

    // Forgets the initialisation, for tests that initialise with their own
    // configuration and outbox.
    static void resetForTesting();
};
