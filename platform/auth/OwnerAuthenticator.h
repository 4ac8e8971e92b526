#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Asks whether the person at the keyboard is the account's owner. The page
// shows its own prompt and hands the typed password here; the check runs off
// the main thread and the answer comes back on the main thread.
class OwnerAuthenticator
{
public:
    using Reply = std::function<void(bool success, const QString &error)>;

    virtual ~OwnerAuthenticator() = default;

    // Whether the owner can be asked now. When not, `error` may receive why.
    [[nodiscard]] virtual bool canAuthenticate(QString *error) = 0;
    // Starts one check and returns at once. `reply` runs later on the main
    // thread, with the system's description of any failure; it never runs
    // once `receiver` is gone.
    virtual void verify(const QString &password, QObject *receiver, Reply reply) = 0;

    // The PAM-backed authenticator, unless a test installed another.
    [[nodiscard]] static OwnerAuthenticator &shared();
    // Installs the authenticator every later check uses; null restores PAM.
    static void setShared(std::unique_ptr<OwnerAuthenticator> authenticator);
};

// Overwrites a typed password's characters where they lie, in every copy
// that shares them (the field it was read from included), then empties it.
// Text in read-only memory (a literal) is only emptied.
void wipeSecret(QString &text);

// Checks the current user's password with PAM (service "velmora", which
// PAM answers with its "other" rules unless the system names its own).
class PamOwnerAuthenticator : public OwnerAuthenticator
{
public:
    [[nodiscard]] bool canAuthenticate(QString *error) override;
    void verify(const QString &password, QObject *receiver, Reply reply) override;

    // The blocking check itself, for the worker thread.
    [[nodiscard]] static bool checkPassword(const QString &userName, const QByteArray &password, QString *error);
    [[nodiscard]] static QString currentUserName();
};

// For tests: answers from what the test set, through the event loop as the
// real one does.
class FakeOwnerAuthenticator : public OwnerAuthenticator
{
public:
    bool available = true;
    QString unavailableError;           // empty: no explanation
    QString acceptedPassword = QStringLiteral("owner");
    QString failureError = QStringLiteral("Authentication failure");
    int attempts = 0;
    QString lastPassword; // a copy of its own, which outlives the wipe

    [[nodiscard]] bool canAuthenticate(QString *error) override;
    void verify(const QString &password, QObject *receiver, Reply reply) override;
};
