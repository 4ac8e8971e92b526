#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PersistenceController;

// What the window says once when the store the user left could not be read
// and was kept aside: the line on standard output is not enough for someone
// who started the program from the desktop.
class StoreNoticeViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
public:
    // Reads the shared store controller; tests pass their own.
    explicit StoreNoticeViewModel(QObject *parent = nullptr);
    explicit StoreNoticeViewModel(const PersistenceController &persistence, QObject *parent = nullptr);

    [[nodiscard]] bool shown() const { return m_shown; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString path() const { return m_path; }

    // The user has read it.
    Q_INVOKABLE void dismiss();

signals:
    void shownChanged();

private:
    bool m_shown = false;
    QString m_title;
    QString m_message;
    QString m_path;
};
