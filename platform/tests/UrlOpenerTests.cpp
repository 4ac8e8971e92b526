#include "platform/OwnEnvironment.h"
#include "platform/TextOrder.h"
#include "platform/UrlOpener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Verdict = UrlOpener::Verdict;

// Only http and https addresses with a host may reach the desktop's opener;
// anything that would open a file, another program or script is refused, and
// the stored text is read as it stands.
TEST(UrlOpener, OnlyWebAddressesPass)
{
    const struct { const char *text; Verdict verdict; } cases[] = {
        {"https://example.org/a?b=c#d", Verdict::Web},
        {"http://example.org", Verdict::Web},
        {"HTTPS://x", Verdict::Web},                       // schemes ignore case
        {"http://user@example.org:8080/p", Verdict::Web},
        {"http://[::1]/", Verdict::Web},
        {" http://x", Verdict::NotAnAddress},              // not trimmed here
        {"http://x ", Verdict::NotAnAddress},
        {"http://exa mple.org", Verdict::NotAnAddress},
        {"http://x/\n", Verdict::NotAnAddress},
        {"http://", Verdict::NotAnAddress},                // no host
        {"https:x", Verdict::NotAnAddress},
        {"", Verdict::NotAnAddress},
        {"javascript:alert(1)", Verdict::NotWeb},
        {"JavaScript:alert(1)", Verdict::NotWeb},
        {"file:///etc/passwd", Verdict::NotWeb},
        {"smb://server/share", Verdict::NotWeb},
        {"ftp://example.org", Verdict::NotWeb},
        {"velmora-custom://do", Verdict::NotWeb},
        {"mailto:a@example.org", Verdict::NotWeb},
        {"example.org", Verdict::NotWeb},                  // no scheme is added
        {"/etc/passwd", Verdict::NotWeb},
        {"-e http://x", Verdict::NotAnAddress},
    };
    for (const auto &c : cases) {
        QUrl url;
        EXPECT_EQ(UrlOpener::check(QString::fromUtf8(c.text), &url), c.verdict) << c.text;
        EXPECT_EQ(url.isEmpty(), c.verdict != Verdict::Web) << c.text;
    }
}

TEST(UrlOpener, OpensWhatPassesAndNothingElse)
{
    auto recorder = std::make_unique<RecordingUrlOpener>();
    RecordingUrlOpener *opened = recorder.get();
    UrlOpener::setShared(std::move(recorder));
    bool started = true;
    EXPECT_EQ(UrlOpener::shared().open(QStringLiteral("file:///etc/passwd"), &started), Verdict::NotWeb);
    EXPECT_FALSE(started);
    EXPECT_EQ(UrlOpener::shared().open(QStringLiteral("HTTPS://Example.org/Path"), &started), Verdict::Web);
    EXPECT_TRUE(started);
    ASSERT_EQ(opened->opened().size(), 1);
    // The host is lowered, the path kept as typed.
    EXPECT_EQ(opened->opened().first().toString(), QStringLiteral("https://example.org/Path"));
    UrlOpener::setShared(nullptr);
}

// What this process sets for its own window stays its own: the desktop's
// opener, and the browser it starts, see the environment the user gave.
TEST(UrlOpener, TheOpenerSeesTheUsersEnvironmentNotTheWindowsOwnSettings)
{
    qputenv("VELMORA_TEST_USERS_OWN", "mine");
    OwnEnvironment::setDefault("VELMORA_TEST_USERS_OWN", "ours"); // the user's word wins
    OwnEnvironment::setDefault("VELMORA_TEST_WINDOW_ONLY", "1");
    EXPECT_EQ(qgetenv("VELMORA_TEST_USERS_OWN"), "mine");
    EXPECT_EQ(qgetenv("VELMORA_TEST_WINDOW_ONLY"), "1");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString seen = dir.filePath(QStringLiteral("seen"));
    const QString program = dir.filePath(QStringLiteral("opener"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nenv > '" + seen.toUtf8() + "'\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    DesktopUrlOpener opener(program);
    bool started = false;
    EXPECT_EQ(opener.open(QStringLiteral("https://example.org"), &started), UrlOpener::Verdict::Web);
    ASSERT_TRUE(started);
    QTRY_COMPARE_WITH_TIMEOUT(DesktopUrlOpener::running(), 0, 30000);
    QFile env(seen);
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    const QByteArrayList lines = env.readAll().split('\n');
    EXPECT_TRUE(lines.contains("VELMORA_TEST_USERS_OWN=mine"));
    EXPECT_FALSE(lines.contains("VELMORA_TEST_WINDOW_ONLY=1"));
    qunsetenv("VELMORA_TEST_USERS_OWN");
}

TEST(TextOrder, CodePointsOfCanonicalForms)
{
    const QString emoji = QString::fromUtf8("\U0001F600");
    const QString fullwidthA = QString::fromUtf8("\uFF21");
    const struct { QString a; QString b; bool less; } cases[] = {
        {"Zebra", "apple", true},
        {"Work", "Workout", true},               // a prefix first
        {"Workout", "Work", false},
        {fullwidthA, emoji, true},                // U+FF21 < U+1F600 though its unit is larger
        {emoji, fullwidthA, false},
        {QString::fromUtf8("E\u0301"), QString::fromUtf8("\u00C9"), false}, // equal once composed
        {QString::fromUtf8("\u00C9"), "F", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextOrder::codePointLess(c.a, c.b), c.less) << c.a.toStdString() << " / " << c.b.toStdString();
    EXPECT_TRUE(TextOrder::canonicallyEqual(QString::fromUtf8("E\u0301te"), QString::fromUtf8("\u00C9te")));
    EXPECT_FALSE(TextOrder::canonicallyEqual("work", "Work"));
}

} // namespace
