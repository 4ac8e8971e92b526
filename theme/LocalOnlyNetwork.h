#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QUrl>

// Whether a QML engine may fetch the URL: a resource compiled into the
// program, a file on this machine or an inline data URL. Anything else would
// leave the machine.
[[nodiscard]] bool isLocalResource(const QUrl &url);

// Network access managers for QML engines that refuse every URL that is not a
// local resource, so that nothing a window shows (an image, a rich text that
// slipped through, a remote import) can open a connection. A refused request
// finishes at once with ContentAccessDenied.
class LocalOnlyNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;

    // The one factory every engine shares; engines do not own their factory.
    [[nodiscard]] static LocalOnlyNetworkFactory &shared();
};
