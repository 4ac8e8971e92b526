/*
 * Checks a typed password through PAM on a pool thread and posts the result back to the main
 * thread. The authenticator in use sits in one static slot, which is filled with the PAM one on
 * first use. A check goes from verify to checkPassword, where PAM calls back into converse for the
 * password, and its outcome then passes through deliver. The fake skips the thread but uses the
 * same deliver, so its answers are queued as well.
 */
#include "platform/auth/OwnerAuthenticator.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <security/pam_appl.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

std::unique_ptr<OwnerAuthenticator> &sharedSlot()
{
    static std::unique_ptr<OwnerAuthenticator> slot;
    return slot;
}

// Runs `reply` on the main thread unless the receiver has gone meanwhile.
void deliver(QPointer<QObject> receiver, OwnerAuthenticator::Reply reply, bool success, QString error)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [receiver, reply = std::move(reply), success, error = std::move(error)] {
            // Tested on the main thread just before the call, so a receiver destroyed there while
            // the answer was still queued is noticed.
            if (receiver)
                reply(success, error);
        },
        Qt::QueuedConnection);
}

struct Conversation
{
    const char *password;
};

// Answers the password question with what the owner typed; other messages
// need no answer.
int converse(int count, const struct pam_message **messages, struct pam_response **responses, void *data)
{
    auto *conversation = static_cast<Conversation *>(data);
    // PAM takes ownership of the array and of each string in it and releases them with free(),
    // hence calloc and strdup rather than new. The zeroed entries serve as empty answers for
    // messages that ask nothing.
    auto *answers = static_cast<pam_response *>(std::calloc(size_t(count), sizeof(pam_response)));
    if (!answers)
        return PAM_BUF_ERR;
    for (int i = 0; i < count; ++i) {
        if (messages[i]->msg_style == PAM_PROMPT_ECHO_OFF || messages[i]->msg_style == PAM_PROMPT_ECHO_ON)
            answers[i].resp = strdup(conversation->password);
    }
    *responses = answers;
    return PAM_SUCCESS;
}

} // namespace

OwnerAuthenticator &OwnerAuthenticator::shared()
{
    auto &slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<PamOwnerAuthenticator>();
    return *slot;
}

void OwnerAuthenticator::setShared(std::unique_ptr<OwnerAuthenticator> authenticator)
{
    // Destroys the previous authenticator, so a reference obtained earlier from shared() must not
    // be used after this.
    sharedSlot() = std::move(authenticator);
}

QString PamOwnerAuthenticator::currentUserName()
{
    // getpwuid may answer from a static buffer that a later call overwrites, so the name is copied
    // into a QString at once.
    const passwd *entry = getpwuid(getuid());
    return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

bool PamOwnerAuthenticator::canAuthenticate(QString *error)
{
    if (!currentUserName().isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("This user account has no name to authenticate.");
    return false;
}

bool PamOwnerAuthenticator::checkPassword(const QString &userName, const QByteArray &password, QString *error)
{
    Conversation conversation{password.constData()};
    const pam_conv conv{&converse, &conversation};
    pam_handle_t *handle = nullptr;
    const QByteArray user = userName.toLocal8Bit();
    int status = pam_start("velmora", user.constData(), &conv, &handle);
    if (status == PAM_SUCCESS)
        status = pam_authenticate(handle, PAM_SILENT);
    // A correct password is not enough: the account itself must also be allowed in, which an
    // expired one, for example, is not.
    if (status == PAM_SUCCESS)
        status = pam_acct_mgmt(handle, PAM_SILENT);
    // The text is fetched before pam_end, which ends the handle that pam_strerror is given.
    if (status != PAM_SUCCESS && error)
        *error = QString::fromLocal8Bit(pam_strerror(handle, status));
    if (handle)
        pam_end(handle, status);
    return status == PAM_SUCCESS;
}

void PamOwnerAuthenticator::verify(const QString &password, QObject *receiver, Reply reply)
{
    QPointer<QObject> guard(receiver);
    QByteArray secret = password.toUtf8();
    const QString user = currentUserName();
    // The lambda is mutable because it overwrites its own copy of the password and moves the reply
    // out.
    QThreadPool::globalInstance()->start([guard, reply = std::move(reply), secret = std::move(secret), user]() mutable {
        QString error;
        const bool success = checkPassword(user, secret, &error);
        // The typed password lives no longer than the check.
        secret.fill('\0');
        deliver(guard, std::move(reply), success, error);
    });
}

void wipeSecret(QString &text)
{
    // Goes through data_ptr() because QString's own non-const data() would first detach a shared
    // string, and then only the fresh copy would be wiped. d_ptr() is null for a literal, which
    // must not be written to. explicit_bzero is used since a plain memset just before the release
    // could be optimized away.
    QString::DataPointer &data = text.data_ptr();
    if (data.d_ptr() && data.data() && data.size > 0)
        ::explicit_bzero(data.data(), size_t(data.size) * sizeof(char16_t));
    text = QString();
}

bool FakeOwnerAuthenticator::canAuthenticate(QString *error)
{
    if (!available && error)
        *error = unavailableError;
    return available;
}

void FakeOwnerAuthenticator::verify(const QString &password, QObject *receiver, Reply reply)
{
    ++attempts;
    // Built from pointer and length to force a deep copy; a plain assignment would share the
    // characters that wipeSecret later overwrites.
    lastPassword = QString(password.constData(), password.size());
    const bool success = password == acceptedPassword;
    deliver(QPointer<QObject>(receiver), std::move(reply), success, success ? QString() : failureError);
}
