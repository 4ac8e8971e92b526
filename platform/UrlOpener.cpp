#include "platform/UrlOpener.h"

#include <QProcess>

namespace {
std::unique_ptr<UrlOpener> &installed()
{
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}
} // namespace

UrlOpener::~UrlOpener() = default;

UrlOpener::Verdict UrlOpener::check(const QString &text, QUrl *url)
{
    if (text.isEmpty())
        return Verdict::NotAnAddress;
    // Strict parsing refuses spaces, control characters and stray percent
    // signs instead of mending them, as a stored address is not retyped.
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        return Verdict::NotAnAddress;
    // The scheme must be the text's own first characters; QUrl lowers its case.
    const QString scheme = parsed.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return Verdict::NotWeb;
    if (parsed.host().isEmpty())
        return Verdict::NotAnAddress;
    if (url)
        *url = parsed;
    return Verdict::Web;
}

UrlOpener::Verdict UrlOpener::open(const QString &text, bool *started)
{
    QUrl url;
    const Verdict verdict = check(text, &url);
    const bool ok = verdict == Verdict::Web && openWebAddress(url);
    if (started)
        *started = ok;
    return verdict;
}

UrlOpener &UrlOpener::shared()
{
    std::unique_ptr<UrlOpener> &opener = installed();
    if (!opener)
        opener = std::make_unique<DesktopUrlOpener>();
    return *opener;
}

void UrlOpener::setShared(std::unique_ptr<UrlOpener> opener)
{
    installed() = std::move(opener);
}

bool DesktopUrlOpener::openWebAddress(const QUrl &url)
{
    // The encoded form starts with "http", so xdg-open cannot take it for an
    // option, and it holds no spaces to split.
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   {QString::fromLatin1(url.toEncoded())});
}
