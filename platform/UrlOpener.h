#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

// Opens saved addresses in the desktop's browser. Only web addresses (http,
// https) are handed on: a stored text is the user's own, but other schemes
// (file:, smb:, javascript:, custom handlers) would let a saved link open
// local files or start other programs.
class UrlOpener
{
public:
    enum class Verdict {
        Web,          // an http or https address with a host
        NotAnAddress, // empty, or not a well-formed URL as it stands
        NotWeb,       // a URL of another scheme, or none
    };

    // Reads the text exactly as stored: nothing is trimmed, no scheme is
    // added. On Web, *url receives the parsed address.
    [[nodiscard]] static Verdict check(const QString &text, QUrl *url = nullptr);

    virtual ~UrlOpener();

    // Opens the text when check() finds a web address; the verdict says why
    // it did not. `started` is false when the desktop's opener could not be run.
    // The opener can also learn only afterwards that nothing opened the
    // address (no browser, no handler): failedLater then runs, on this thread.
    Verdict open(const QString &text, bool *started = nullptr, std::function<void()> failedLater = {});

    // The process's opener. Until one is installed, the desktop's own.
    [[nodiscard]] static UrlOpener &shared();
    // Installs the opener (a recording one per test); null restores the
    // desktop's own.
    static void setShared(std::unique_ptr<UrlOpener> opener);

protected:
    // Hands a checked web address to whatever opens it; false when that
    // could not be started.
    virtual bool openWebAddress(const QUrl &url) = 0;
    // The failedLater of the open() under way, for an opener that reports
    // back after openWebAddress has returned. Empty when nobody listens.
    [[nodiscard]] std::function<void()> takeFailedLater() { return std::exchange(m_failedLater, {}); }

private:
    std::function<void()> m_failedLater;
};

// Starts the desktop's opener (xdg-open) with the address as its one
// argument; no shell is involved. Its exit status tells whether anything
// took the address: a failure exit soon after the start means nothing
// opened it.
class DesktopUrlOpener : public UrlOpener
{
public:
    explicit DesktopUrlOpener(QString program = QStringLiteral("xdg-open"));

    // Openers started and not yet ended, in this process.
    [[nodiscard]] static int running();

protected:
    bool openWebAddress(const QUrl &url) override;

private:
    QString m_program;
};

// Keeps what it was asked to open: tests and tools.
class RecordingUrlOpener : public UrlOpener
{
public:
    [[nodiscard]] const QList<QUrl> &opened() const { return m_opened; }

protected:
    bool openWebAddress(const QUrl &url) override
    {
        m_opened.append(url);
        return true;
    }

private:
    QList<QUrl> m_opened;
};
