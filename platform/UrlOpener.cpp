#include "platform/UrlOpener.h"

#include "platform/OwnEnvironment.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

// How long after its start the opener's failure still means "nothing
// opened the address".
constexpr qint64 kOpenerAnswerMs = 15000;

int runningOpeners = 0;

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

UrlOpener::Verdict UrlOpener::open(const QString &text, bool *started, std::function<void()> failedLater)
{
    QUrl url;
    const Verdict verdict = check(text, &url);
    m_failedLater = std::move(failedLater);
    const bool ok = verdict == Verdict::Web && openWebAddress(url);
    m_failedLater = {};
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

DesktopUrlOpener::DesktopUrlOpener(QString program)
    : m_program(std::move(program))
{
}

int DesktopUrlOpener::running()
{
    return runningOpeners;
}

bool DesktopUrlOpener::openWebAddress(const QUrl &url)
{
    // Not parented and not deleted at exit: destroying a running QProcess
    // kills it, and quitting must not take a browser the opener started
    // with it. Each process deletes itself once it has ended.
    auto *process = new QProcess;
    process->setProgram(m_program);
    process->setProcessEnvironment(OwnEnvironment::forOtherPrograms());
    // The encoded form starts with "http", so the opener cannot take it for
    // an option, and it holds no spaces to split.
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    ++runningOpeners;
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, since, failed = takeFailedLater()](int code, QProcess::ExitStatus status) {
        // A generic opener may run the browser in the foreground and end
        // with it much later; by then the address was opened.
        if ((status != QProcess::NormalExit || code != 0) && since->elapsed() < kOpenerAnswerMs && failed)
            failed();
        --runningOpeners;
        process->deleteLater();
    });
    return true;
}
