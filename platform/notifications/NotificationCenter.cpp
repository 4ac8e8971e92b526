/*
 * Holds the program's current notification center in one static slot and implements the in-memory
 * fake that fills it when none is installed. The fake keeps its data in a State guarded by one
 * mutex, and callers' answers run without that lock held. Answers come on the calling thread
 * before the method returns, except that pendingRequests can give its answer on a new thread,
 * which waitForAnswers later joins.
 */
#include "platform/notifications/NotificationCenter.h"

#include <mutex>
#include <thread>
#include <vector>

NotificationCenter::~NotificationCenter() = default;

namespace {

std::unique_ptr<NotificationCenter> &currentCenter()
{
    static std::unique_ptr<NotificationCenter> center;
    return center;
}

} // namespace

NotificationCenter &NotificationCenter::current()
{
    auto &center = currentCenter();
    // The fallback answers on the calling thread and starts no threads, so callers always get a
    // usable center.
    if (!center)
        center = std::make_unique<FakeNotificationCenter>(false);
    return *center;
}

void NotificationCenter::setCurrent(std::unique_ptr<NotificationCenter> center)
{
    // Destroys the previous center, so references from current() do not survive this call. After a
    // null, the next current() creates a fresh fake.
    currentCenter() = std::move(center);
}

// The mutex guards all the other fields and is not recursive: code that holds it must not call a
// method that locks it too.
struct FakeNotificationCenter::State
{
    mutable std::mutex mutex;
    QList<NotificationRequest> pending;
    QString addError;
    int authorizationRequests = 0;
    std::vector<std::thread> answering;
};

FakeNotificationCenter::FakeNotificationCenter(bool answerOnOwnThread)
    : m_state(std::make_shared<State>())
    , m_answerOnOwnThread(answerOnOwnThread)
{
}

FakeNotificationCenter::~FakeNotificationCenter()
{
    // Destroying a std::thread that is still joinable ends the program, so the answering threads
    // are joined first.
    waitForAnswers();
}

void FakeNotificationCenter::requestAuthorization(AuthorizationAnswer answer)
{
    {
        std::lock_guard lock(m_state->mutex);
        ++m_state->authorizationRequests;
    }
    if (answer)
        answer(true);
}

void FakeNotificationCenter::pendingRequests(PendingAnswer answer)
{
    if (!answer)
        return;
    // Taken before the lock below, because pending() locks the same mutex and would otherwise
    // deadlock. The answer thus sees the list as it was at the call, whatever changes later.
    const QList<NotificationRequest> snapshot = pending();
    if (!m_answerOnOwnThread) {
        answer(snapshot);
        return;
    }
    std::lock_guard lock(m_state->mutex);
    m_state->answering.emplace_back([answer = std::move(answer), snapshot] { answer(snapshot); });
}

void FakeNotificationCenter::add(const NotificationRequest &request, AddAnswer answer)
{
    QString error;
    {
        std::lock_guard lock(m_state->mutex);
        error = m_state->addError;
        // With an error set, the list stays untouched and the caller receives that error;
        // otherwise an equal identifier is replaced in place.
        if (error.isEmpty()) {
            auto &list = m_state->pending;
            const auto same = std::find_if(list.begin(), list.end(), [&](const NotificationRequest &r) {
                return r.identifier == request.identifier;
            });
            if (same != list.end())
                *same = request;
            else
                list.append(request);
        }
    }
    // Called after the lock is released, so the answer may itself call back into this center.
    if (answer)
        answer(error);
}

void FakeNotificationCenter::removePendingRequests(const QStringList &identifiers)
{
    std::lock_guard lock(m_state->mutex);
    m_state->pending.removeIf([&](const NotificationRequest &r) { return identifiers.contains(r.identifier); });
}

QList<NotificationRequest> FakeNotificationCenter::pending() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->pending;
}

int FakeNotificationCenter::authorizationRequests() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->authorizationRequests;
}

void FakeNotificationCenter::setAddError(const QString &error)
{
    std::lock_guard lock(m_state->mutex);
    m_state->addError = error;
}

void FakeNotificationCenter::waitForAnswers()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_state->mutex);
        // The threads are moved out under the lock but joined outside it: an answer still running
        // may need the mutex, and joining while holding it would then never end.
        threads.swap(m_state->answering);
    }
    for (std::thread &t : threads)
        t.join();
}
