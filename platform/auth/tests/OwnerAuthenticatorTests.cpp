/*
 * Runs the PAM authenticator against the real system, with passwords expected to be wrong, and
 * checks how the answer travels. Replies are queued for the main thread, so each test has to
 * process events itself before it can judge the outcome. The first waits for a refusal; the second
 * destroys the receiver and expects silence.
 */
#include "platform/auth/OwnerAuthenticator.h"
#include "tests/Patience.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The real check against the system: a wrong password is refused with the
// system's words, and the answer arrives on the main thread, later.
TEST(PamOwnerAuthenticator, RefusesAWrongPasswordAndAnswersOnTheMainThread)
{
    PamOwnerAuthenticator pam;
    QString why;
    ASSERT_TRUE(pam.canAuthenticate(&why)) << why.toStdString();

    // Should the wait below time out, this object dies with the test, so a late reply cannot write
    // to the captured locals.
    QObject receiver;
    std::optional<bool> answer;
    QString error;
    QThread *answeredOn = nullptr;
    pam.verify(QStringLiteral("definitely not the password 7f3a"), &receiver, [&](bool ok, const QString &e) {
        answer = ok;
        error = e;
        answeredOn = QThread::currentThread();
    });
    EXPECT_FALSE(answer.has_value()); // never answered inside the call
    QDeadlineTimer deadline(kPatientMs);
    while (!answer && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
}

TEST(PamOwnerAuthenticator, NoAnswerReachesAReceiverThatIsGone)
{
    PamOwnerAuthenticator pam;
    bool answered = false;
    auto receiver = std::make_unique<QObject>();
    pam.verify(QStringLiteral("wrong"), receiver.get(), [&](bool, const QString &) { answered = true; });
    receiver.reset();
    // The worker queues its answer before it finishes, so once the pool is done the answer is
    // already waiting. Processing events only then makes the receiver check really run; the other
    // way round, the test could pass merely by being early.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(kPatientMs));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

} // namespace
