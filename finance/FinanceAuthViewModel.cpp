/*
 * Runs the password prompt in front of the finance pages and holds whether they are unlocked. A
 * prompt has to be opened before a password is accepted, and the authenticator's answer arrives
 * through a callback. That answer and a cancelled prompt end in the same step, which stores the
 * outcome and signals it.
 */
#include "finance/FinanceAuthViewModel.h"

#include "model/Settings.h"
#include "platform/auth/OwnerAuthenticator.h"

FinanceAuthViewModel::FinanceAuthViewModel(QObject *parent)
    : FinanceAuthViewModel(OwnerAuthenticator::shared(), Settings().financeAuthEnabled(), parent)
{
}

FinanceAuthViewModel::FinanceAuthViewModel(OwnerAuthenticator &authenticator, bool lockEnabled, QObject *parent)
    : QObject(parent)
    , m_authenticator(authenticator)
    , m_lockEnabled(lockEnabled)
{
}

QString FinanceAuthViewModel::reason()
{
    return QStringLiteral("Authenticate to access your financial data");
}

void FinanceAuthViewModel::authenticate()
{
    if (m_promptOpen)
        return;
    QString error;
    // When authentication is unavailable the prompt stays closed and only changed is emitted, not
    // answered.
    if (!m_authenticator.canAuthenticate(&error)) {
        m_errorMessage = error.isEmpty() ? QStringLiteral("Authentication not available.") : error;
        emit changed();
        return;
    }
    m_promptOpen = true;
    emit changed();
}

void FinanceAuthViewModel::submitPassword(const QString &password)
{
    // One check runs at a time; a second submit is dropped until the first has its answer.
    if (!m_promptOpen || m_checking)
        return;
    m_checking = true;
    m_secret = password;
    emit changed();
    m_authenticator.verify(m_secret, this, [this](bool success, const QString &error) {
        // PAM has answered: the password is of no more use anywhere.
        wipeSecret(m_secret);
        // Both flags are reset before the result is signalled, so a handler can open a new prompt
        // at once.
        m_checking = false;
        m_promptOpen = false;
        applyAuthResult(success, error);
    });
}

void FinanceAuthViewModel::submitPasswordFrom(QObject *field)
{
    if (!field || !m_promptOpen || m_checking)
        return;
    // Shares the field's own characters; once the field is emptied they are
    // held here alone until the check has answered and they are wiped.
    const QString typed = field->property("text").toString();
    // The text has to be read before this call empties the field.
    QMetaObject::invokeMethod(field, "clear");
    submitPassword(typed);
}

void FinanceAuthViewModel::cancelPrompt()
{
    // A running check can't be cancelled; its own answer closes the prompt.
    if (!m_promptOpen || m_checking)
        return;
    m_promptOpen = false;
    applyAuthResult(false, QStringLiteral("Authentication was cancelled."));
}

void FinanceAuthViewModel::applyAuthResult(bool success, const QString &error)
{
    // A failure or cancellation also clears an earlier unlock.
    m_isUnlocked = success;
    m_errorMessage = success ? QString() : error;
    emit changed();
    emit answered(success);
}
