#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ObjectContext;

// Whether the last save of the store failed. Pages keep their own error
// handling; this lets the window say once, for all of them, that changes are
// not on disk, until a later save succeeds.
class SaveStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool failing READ failing NOTIFY failingChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY failingChanged)
public:
    // Watches the store's view context; tests pass their own.
    explicit SaveStatus(QObject *parent = nullptr);
    explicit SaveStatus(ObjectContext *context, QObject *parent = nullptr);

    [[nodiscard]] bool failing() const { return m_failing; }
    [[nodiscard]] QString lastError() const { return m_lastError; }

    void watch(ObjectContext *context);

signals:
    void failingChanged();

private:
    void setFailing(bool failing, const QString &error);

    QPointer<ObjectContext> m_context;
    bool m_failing = false;
    QString m_lastError;
};
