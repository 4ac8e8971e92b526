#include "theme/LocalOnlyNetwork.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

// A reply that has already failed: nothing was sent anywhere.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(const QNetworkRequest &request, QNetworkAccessManager::Operation operation, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly);
        setError(ContentAccessDenied,
                 QStringLiteral("Only local resources may be shown: %1").arg(request.url().toDisplayString()));
        setFinished(true);
        // Whoever made the request connects to the reply after it is
        // returned, so the failure is announced on the next turn of the loop.
        QTimer::singleShot(0, this, [this] {
            emit errorOccurred(error());
            emit finished();
        });
    }

    void abort() override {}
    [[nodiscard]] qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

class LocalOnlyNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        if (isLocalResource(request.url()))
            return QNetworkAccessManager::createRequest(operation, request, outgoingData);
        return new RefusedReply(request, operation, this);
    }
};

} // namespace

bool isLocalResource(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data"))
        return true;
    // A file URL naming another host is a share on that host.
    if (scheme == QLatin1String("file"))
        return url.host().isEmpty() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
    return false;
}

QNetworkAccessManager *LocalOnlyNetworkFactory::create(QObject *parent)
{
    return new LocalOnlyNetworkAccessManager(parent);
}

LocalOnlyNetworkFactory &LocalOnlyNetworkFactory::shared()
{
    static LocalOnlyNetworkFactory factory;
    return factory;
}
