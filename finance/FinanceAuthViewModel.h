#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class OwnerAuthenticator;

// The unlock state of one showing of the finance section. Each attempt asks
// the owner anew: our prompt takes the password, the authenticator checks it
// off the main thread, and the answer lands here on the main thread.
class FinanceAuthViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isUnlocked READ isUnlocked NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool promptOpen READ promptOpen NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    // Read once per showing: switching the setting takes effect next time.
    Q_PROPERTY(bool lockEnabled READ lockEnabled CONSTANT)
    // Locked: nothing of the finance pages may exist.
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(QString reason READ reason CONSTANT)
public:
    explicit FinanceAuthViewModel(QObject *parent = nullptr);
    FinanceAuthViewModel(OwnerAuthenticator &authenticator, bool lockEnabled, QObject *parent = nullptr);

    [[nodiscard]] bool isUnlocked() const { return m_isUnlocked; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }
    [[nodiscard]] bool hasError() const { return !m_errorMessage.isEmpty(); }
    [[nodiscard]] bool promptOpen() const { return m_promptOpen; }
    [[nodiscard]] bool checking() const { return m_checking; }
    [[nodiscard]] bool lockEnabled() const { return m_lockEnabled; }
    [[nodiscard]] bool locked() const { return m_lockEnabled && !m_isUnlocked; }
    [[nodiscard]] static QString reason();

    // Starts one attempt: opens the prompt, or says why the owner cannot be
    // asked. An earlier message stays while the prompt is open.
    Q_INVOKABLE void authenticate();
    // The prompt's answers. The password is overwritten where it lies (in
    // the caller's string too) once the check has answered.
    Q_INVOKABLE void submitPassword(const QString &password);
    // Takes the password straight from the prompt's field and empties the
    // field, so the text never becomes a script string that cannot be wiped.
    Q_INVOKABLE void submitPasswordFrom(QObject *field);
    Q_INVOKABLE void cancelPrompt();

    void applyAuthResult(bool success, const QString &error);

signals:
    void changed();
    // An attempt ended with the owner's answer (a cancelled prompt is a
    // failure), after the fields above took it.
    void answered(bool success);

private:
    OwnerAuthenticator &m_authenticator;
    bool m_lockEnabled = false;
    bool m_isUnlocked = false;
    bool m_promptOpen = false;
    bool m_checking = false;
    QString m_errorMessage;
    QString m_secret; // the password under check, shared with where it came from
};
