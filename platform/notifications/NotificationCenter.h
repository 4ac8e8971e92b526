#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// When a request fires: every day at hour:minute:second of the local wall
// clock. A wall time that a daylight-saving change skips fires at the first
// instant after the gap; one that occurs twice fires once.
struct DailyTrigger
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool repeats = true;

    friend bool operator==(const DailyTrigger &, const DailyTrigger &) = default;
};

// One pending local notification. A request added with the identifier of a
// pending one replaces it.
struct NotificationRequest
{
    QString identifier;
    QString title;
    QString body;
    bool playsDefaultSound = true;
    DailyTrigger trigger;

    friend bool operator==(const NotificationRequest &, const NotificationRequest &) = default;
};

// The application's local notifications: a set of pending requests that the
// centre delivers at their times. Answers may arrive on any thread; callers
// that touch the store or the UI bring them to the main thread themselves.
class NotificationCenter
{
public:
    using AuthorizationAnswer = std::function<void(bool granted)>;
    using PendingAnswer = std::function<void(QList<NotificationRequest> requests)>;
    using AddAnswer = std::function<void(QString error)>; // empty on success

    virtual ~NotificationCenter();

    virtual void requestAuthorization(AuthorizationAnswer answer) = 0;
    virtual void pendingRequests(PendingAnswer answer) = 0;
    virtual void add(const NotificationRequest &request, AddAnswer answer = {}) = 0;
    virtual void removePendingRequests(const QStringList &identifiers) = 0;

    // The process's centre. Until one is installed, a centre in memory that
    // delivers nothing (tests and tools never reach the desktop by accident).
    [[nodiscard]] static NotificationCenter &current();
    static void setCurrent(std::unique_ptr<NotificationCenter> center);
};

// Keeps requests in memory and delivers nothing. Answers the listing on a
// thread of its own, as a real centre may, unless told to answer inline.
class FakeNotificationCenter : public NotificationCenter
{
public:
    explicit FakeNotificationCenter(bool answerOnOwnThread = true);
    ~FakeNotificationCenter() override;

    void requestAuthorization(AuthorizationAnswer answer) override;
    void pendingRequests(PendingAnswer answer) override;
    void add(const NotificationRequest &request, AddAnswer answer = {}) override;
    void removePendingRequests(const QStringList &identifiers) override;

    // Snapshot in order of addition.
    [[nodiscard]] QList<NotificationRequest> pending() const;
    [[nodiscard]] int authorizationRequests() const;
    // Every addition fails with this error while set (a user who refused).
    void setAddError(const QString &error);
    // Waits for listings answered on the fake's own thread.
    void waitForAnswers();

private:
    struct State;
    std::shared_ptr<State> m_state;
    bool m_answerOnOwnThread;
};
