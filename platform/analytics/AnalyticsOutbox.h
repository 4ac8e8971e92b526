#pragma once

#include "platform/analytics/AnalyticsEvent.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The file where logged events wait: nanopb records, each preceded by its
// length, oldest first. The file never grows beyond its cap: when an event
// does not fit, the oldest records are dropped (down to three quarters of
// the cap, so a full outbox is not rewritten on every event). A record cut
// short by a crash is dropped, with anything after it, the next time the
// outbox is written.
class AnalyticsOutbox
{
public:
    static constexpr qint64 defaultMaxBytes = 256 * 1024;

    explicit AnalyticsOutbox(QString filePath, qint64 maxBytes = defaultMaxBytes);

    [[nodiscard]] QString filePath() const { return m_filePath; }
    [[nodiscard]] qint64 maxBytes() const { return m_maxBytes; }

    // False when the file cannot be written; the event is then lost.
    bool append(const AnalyticsEvent &event);

    // Every readable event, oldest first; a damaged tail is left out.
    [[nodiscard]] QList<AnalyticsEvent> readAll() const;
    [[nodiscard]] static QList<AnalyticsEvent> read(const QString &filePath);

    // One record without its length prefix, and back.
    [[nodiscard]] static QByteArray encode(const AnalyticsEvent &event);
    [[nodiscard]] static std::optional<AnalyticsEvent> decode(const QByteArray &bytes);

private:
    bool rewrite(const QList<QByteArray> &framedRecords);

    QString m_filePath;
    qint64 m_maxBytes;
    bool m_checked = false;
};
