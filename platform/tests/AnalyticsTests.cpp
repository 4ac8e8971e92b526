/*
 * Follows an analytics event from the service call down to the bytes in the outbox file, and
 * checks what happens when the configuration or the file is bad. The file tests share a fixture
 * with a temporary directory, a pinned clock and a client that is reset around each test, because
 * the client is reached through static calls and its state would leak from one test to the next.
 * Events go from service to client to outbox unless a recorder is alive, which takes them first.
 * Reading the file back through the static read shows what was really stored.
 */
#include "platform/Clock.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsService.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// With its 250 ms part, a time cut to whole seconds no longer equals this one.
const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 30, 15, 250), Qt::UTC);

// Stamps the same instant that the fixture pins the clock to, so an event built here can be
// compared whole with one the client logged.
AnalyticsEvent event(const QString &name, const AnalyticsParameters &parameters = {})
{
    return AnalyticsEvent{name, parameters, kNow};
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The directory must exist, since QFile does not create it, and a
// failed assertion only leaves this helper: the calling test runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class AnalyticsTest : public ::testing::Test
{
protected:
    // The directory and the clock are members, so they outlive both resets: the client lets go of
    // its outbox while the directory is still there.
    void SetUp() override { AnalyticsClient::resetForTesting(); }
    void TearDown() override { AnalyticsClient::resetForTesting(); }

    // The two folders do not exist in a fresh temporary directory, so the outbox has to create
    // them on its first write.
    QString outboxPath() const { return m_dir.filePath(QStringLiteral("data/Velmora/analytics.outbox")); }
    QString writeConfig(const QByteArray &json)
    {
        const QString path = m_dir.filePath(QStringLiteral("config.json"));
        writeBytes(path, json);
        return path;
    }

    QTemporaryDir m_dir;
    ScopedClock m_clock{kNow};
};

} // namespace

TEST(AnalyticsService, AmountRangeBucketsHaveInclusiveLowerBounds)
{
    struct Case {
        double amount;
        const char *bucket;
    };
    // Each limit is tried from both sides: 9.99 is still under_10 while 10.0 is already 10_to_50.
    // Negative amounts fall into the lowest bucket.
    const Case cases[] = {
        {0.0, "under_10"},     {9.99, "under_10"},       {-5.0, "under_10"},
        {10.0, "10_to_50"},    {49.99, "10_to_50"},      {50.0, "50_to_200"},
        {199.999, "50_to_200"}, {200.0, "200_to_1000"},  {999.99, "200_to_1000"},
        {1000.0, "1000_plus"}, {1e12, "1000_plus"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AnalyticsService::amountRange(c.amount), QString::fromLatin1(c.bucket)) << c.amount;
}

TEST(AnalyticsOutbox, RecordsRoundTripThroughNanopb)
{
    // Covers an event without parameters, text outside Latin-1 with quotes and a newline, an empty
    // value that must stay present, a long value, and a time before 1970 (-1000 ms is 23:59:59 on
    // 31 December 1969).
    const AnalyticsEvent events[] = {
        event("app_open"),
        event("screen_view", {{"screen_name", "Goals"}}),
        event("goal_created", {{"category", QStringLiteral("Santé, 健康 🎯 \"quoted\"\n")}}),
        event("expense_added", {{"amount_range", "10_to_50"}, {"extra", ""}}),
        AnalyticsEvent{"long", {{"k", QString(5000, u'x')}}, QDateTime::fromMSecsSinceEpoch(-1000, Qt::UTC)},
    };
    for (const AnalyticsEvent &e : events) {
        const QByteArray bytes = AnalyticsOutbox::encode(e);
        ASSERT_FALSE(bytes.isEmpty());
        const auto decoded = AnalyticsOutbox::decode(bytes);
        ASSERT_TRUE(decoded.has_value()) << qPrintable(e.name);
        EXPECT_EQ(*decoded, e) << qPrintable(e.name);
    }
    // Every byte has its top bit set, which in protobuf means the number goes on, so the input
    // ends inside its first field tag.
    EXPECT_FALSE(AnalyticsOutbox::decode(QByteArray("\xff\xff\xff", 3)).has_value());
    EXPECT_FALSE(AnalyticsOutbox::decode(QByteArray()).has_value()); // no name
}

TEST_F(AnalyticsTest, OutboxKeepsEventsInOrderAcrossInstances)
{
    {
        // The inner scope destroys the first outbox, so the second one has to carry on from what
        // is in the file.
        AnalyticsOutbox outbox(outboxPath());
        EXPECT_TRUE(outbox.append(event("app_open")));
        EXPECT_TRUE(outbox.append(event("screen_view", {{"screen_name", "Dashboard"}})));
    }
    AnalyticsOutbox outbox(outboxPath());
    EXPECT_TRUE(outbox.append(event("goal_deleted")));
    QStringList names;
    for (const AnalyticsEvent &e : AnalyticsOutbox::read(outboxPath()))
        names.append(e.name);
    EXPECT_EQ(names, (QStringList{"app_open", "screen_view", "goal_deleted"}));
    EXPECT_EQ(outbox.readAll().at(1).parameters.value("screen_name"), QStringLiteral("Dashboard"));
}

TEST_F(AnalyticsTest, OutboxNeverGrowsBeyondItsCapAndDropsTheOldest)
{
    const qint64 cap = 2048;
    AnalyticsOutbox outbox(outboxPath(), cap);
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(outbox.append(event(QStringLiteral("e%1").arg(i))));
        // Checked after every append and not just at the end, so the file may not exceed the cap
        // even between two writes.
        ASSERT_LE(QFileInfo(outboxPath()).size(), cap) << i;
    }
    const auto events = outbox.readAll();
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().name, QStringLiteral("e499"));
    // What is kept is the newest run, without gaps.
    const int first = events.first().name.mid(1).toInt();
    // Without its leading letter a name is a number, so the kept names must count up by one from
    // the first to e499.
    for (int i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].name, QStringLiteral("e%1").arg(first + i));
    // Shows that something was dropped. The 500 names alone take 20 + 270 + 1600 = 1890 bytes,
    // which leaves 158 of the 2048 for all the times.
    EXPECT_GT(first, 0);

    // An event larger than the whole outbox is refused; the rest stay.
    EXPECT_FALSE(outbox.append(event("huge", {{"k", QString(4000, u'x')}})));
    EXPECT_EQ(outbox.readAll().last().name, QStringLiteral("e499"));
}

TEST_F(AnalyticsTest, ADamagedTailIsDroppedOnTheNextWrite)
{
    {
        AnalyticsOutbox outbox(outboxPath());
        outbox.append(event("app_open"));
        outbox.append(event("goal_deleted"));
    }
    QByteArray bytes = fileBytes(outboxPath());
    // The cut falls inside the second record, so only the first can still be read.
    writeBytes(outboxPath(), bytes.left(bytes.size() - 3)); // a crash mid-write
    EXPECT_EQ(AnalyticsOutbox::read(outboxPath()).size(), 1);

    AnalyticsOutbox outbox(outboxPath());
    // The broken bytes must go before the new record is added; left in place, they would stand
    // between the reader and income_added.
    outbox.append(event("income_added"));
    QStringList names;
    for (const AnalyticsEvent &e : outbox.readAll())
        names.append(e.name);
    EXPECT_EQ(names, (QStringList{"app_open", "income_added"}));

    // Content that was never an outbox, like a missing file, reads as no events and not as an
    // error.
    writeBytes(outboxPath(), QByteArray("garbage that is not an outbox"));
    EXPECT_TRUE(AnalyticsOutbox::read(outboxPath()).isEmpty());
    EXPECT_TRUE(AnalyticsOutbox::read(m_dir.filePath("missing")).isEmpty());
}

TEST_F(AnalyticsTest, ClientRecordsOnlyAfterInitialisingAndWithTheClockTime)
{
    AnalyticsClient::logEvent("dropped");
    EXPECT_FALSE(QFile::exists(outboxPath()));

    AnalyticsClient::initialise(AnalyticsClient::defaultConfigPath, outboxPath());
    EXPECT_FALSE(QFile::exists(outboxPath())); // nothing touched before the first event
    AnalyticsClient::logEvent("app_open");
    AnalyticsService::shared().logEvent(AnalyticsEvents::screenView,
                                        {{AnalyticsParameterNames::screenName, "Goals"}});
    const auto events = AnalyticsOutbox::read(outboxPath());
    ASSERT_EQ(events.size(), 2);
    // Equality covers the time too, so the client must have taken it from the pinned clock.
    EXPECT_EQ(events[0], event("app_open"));
    EXPECT_EQ(events[1], event("screen_view", {{"screen_name", "Goals"}}));

    // A second initialise changes nothing.
    AnalyticsClient::initialise(writeConfig(R"({"enabled": false})"), outboxPath());
    // The second configuration says disabled, yet the outbox is still there: the first call wins
    // until a reset.
    ASSERT_NE(AnalyticsClient::outbox(), nullptr);
}

TEST_F(AnalyticsTest, TheBuiltInConfigurationIsReadFromTheResource)
{
    // Needed because a missing configuration also yields a working outbox, so its existence alone
    // would not prove that the resource was found.
    ASSERT_TRUE(QFile::exists(AnalyticsClient::defaultConfigPath));
    AnalyticsClient::initialise(AnalyticsClient::defaultConfigPath, outboxPath());
    ASSERT_NE(AnalyticsClient::outbox(), nullptr);
    EXPECT_EQ(AnalyticsClient::outbox()->maxBytes(), 262144);
}

TEST_F(AnalyticsTest, ConfigurationCanTurnTheClientOffAndBadOnesFallBack)
{
    AnalyticsClient::initialise(writeConfig(R"({"enabled": false})"), outboxPath());
    AnalyticsClient::logEvent("app_open");
    EXPECT_EQ(AnalyticsClient::outbox(), nullptr);
    EXPECT_FALSE(QFile::exists(outboxPath()));

    // Not JSON at all, a negative size, and a number far beyond the 64-bit range: each must end at
    // the default size.
    for (const QByteArray &bad : {QByteArray("not json"), QByteArray(R"({"outbox": {"maxBytes": -5}})"),
                                  QByteArray(R"({"outbox": {"maxBytes": 1e300}})")}) {
        // Without the reset the next initialise would be ignored and the loop would test the first
        // bad file three times.
        AnalyticsClient::resetForTesting();
        AnalyticsClient::initialise(writeConfig(bad), outboxPath());
        ASSERT_NE(AnalyticsClient::outbox(), nullptr) << bad.constData();
        EXPECT_EQ(AnalyticsClient::outbox()->maxBytes(), AnalyticsOutbox::defaultMaxBytes);
    }
    AnalyticsClient::resetForTesting();
    AnalyticsClient::initialise(m_dir.filePath("no-such-config.json"), outboxPath());
    EXPECT_NE(AnalyticsClient::outbox(), nullptr);
}

TEST_F(AnalyticsTest, ConfiguredFileNameCannotLeaveTheDataDir)
{
    // No outbox path is passed here, so the location comes from the configured name. The name with
    // parent steps gives way to the default one. No event is logged, so the test writes no outbox
    // outside its temporary directory.
    AnalyticsClient::initialise(writeConfig(R"({"outbox": {"fileName": "../../escape.outbox"}})"));
    ASSERT_NE(AnalyticsClient::outbox(), nullptr);
    EXPECT_TRUE(AnalyticsClient::outbox()->filePath().endsWith(QStringLiteral("/Velmora/analytics.outbox")));
}

TEST_F(AnalyticsTest, RecorderCapturesEventsInsteadOfTheClient)
{
    // The client is ready to write, so a missing file at the end proves that the recorders held
    // the events back.
    AnalyticsClient::initialise(AnalyticsClient::defaultConfigPath, outboxPath());
    {
        AnalyticsRecorder outer;
        AnalyticsService::shared().logEvent(AnalyticsEvents::appOpen);
        {
            // Recorders nest: the innermost takes the event and the outer one never sees it. When
            // the inner one ends, the outer takes over again.
            AnalyticsRecorder inner;
            AnalyticsService::shared().logEvent(AnalyticsEvents::screenView,
                                                {{AnalyticsParameterNames::screenName, "Finance"}});
            EXPECT_EQ(inner.eventNames(), QStringList{"screen_view"});
            EXPECT_EQ(inner.events("screen_view").constFirst().parameters.value("screen_name"),
                      QStringLiteral("Finance"));
        }
        AnalyticsService::shared().logEvent(AnalyticsEvents::goalDeleted);
        EXPECT_EQ(outer.eventNames(), (QStringList{"app_open", "goal_deleted"}));
        EXPECT_EQ(outer.events().constFirst().time, kNow);
    }
    EXPECT_FALSE(QFile::exists(outboxPath()));
    // With both recorders gone, events reach the client's outbox again.
    AnalyticsService::shared().logEvent(AnalyticsEvents::incomeAdded);
    EXPECT_EQ(AnalyticsOutbox::read(outboxPath()).size(), 1);
}
