/*
 * Checks that the defaults kept in an INI file come back with their types after a restart, that
 * entries which cannot be understood count as absent, and that file trouble ends in a logged
 * warning and not in an error for the caller. An entry is a small JSON object with a type name and
 * a value, which explains the escaped text in the files written by hand. A restart is played by
 * opening another store on the same path. The last test runs the typed reads with a fallback on
 * the in-memory store.
 */
#include "platform/IniUserDefaults.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class IniUserDefaultsTest : public ::testing::Test
{
protected:
    // The folders are missing at first. The store makes them itself, but a test that writes the
    // file by hand must create them beforehand.
    QString path() const { return m_dir.filePath(QStringLiteral("config/Velmora/Velmora.ini")); }

    // Writes the file as a person or an older program might have left it.
    void writeFile(const QByteArray &content)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QTemporaryDir m_dir;
};

QVariantList sampleValues()
{
    // Values that a text format easily spoils. The largest 64-bit integer does not fit a double
    // exactly, and JSON has no infinity. Text starting with "@Variant(" looks like QSettings' own
    // encoding. 02:30 on 29 March 2026 exists in UTC but is skipped by Berlin clocks. The byte
    // array needs its explicit length because its first byte is zero.
    return {
        QVariant(true),
        QVariant(false),
        QVariant(qint64(0)),
        QVariant(std::numeric_limits<qint64>::max()),
        QVariant(std::numeric_limits<qint64>::min()),
        QVariant(0.1),
        QVariant(-1234.5678901234567),
        QVariant(1e300),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(QString()),
        QVariant(QStringLiteral("plain")),
        QVariant(QStringLiteral("a, b; c = d \"quoted\" \\ back\nnew line\ttab")),
        QVariant(QStringLiteral("@Variant(not really)")),
        QVariant(QStringLiteral("Café – 日本語 🎯")),
        QVariant(QDateTime(QDate(2026, 3, 29), QTime(2, 30, 15, 123), QTimeZone::utc())),
        QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::LocalTime)),
        QVariant(QByteArray("\x00\x01\xff[1,2]", 7)),
        QVariant(QByteArray()),
        QVariant(QVariantList{}),
        QVariant(QVariantList{QStringLiteral("Food"), QStringLiteral("Travel, far")}),
        QVariant(QVariantList{true, qint64(3), 2.5, QVariantList{QStringLiteral("nested")}}),
    };
}

} // namespace

TEST_F(IniUserDefaultsTest, EveryTypeSurvivesARestartWithItsType)
{
    const QVariantList values = sampleValues();
    {
        // The scope ends the first store before the second opens the file.
        IniUserDefaults d(path());
        for (int i = 0; i < values.size(); ++i)
            d.setValue(QStringLiteral("key%1").arg(i), values[i]);
    }
    IniUserDefaults reopened(path());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant read = reopened.value(QStringLiteral("key%1").arg(i));
        SCOPED_TRACE(i);
        // Compared before the value, because QVariant treats numbers of different types as equal:
        // an integer 0 read back as 0.0 would pass the check below.
        ASSERT_EQ(read.typeId(), values[i].typeId());
        // Dates are compared as instants, so the time zone form in which they come back is left
        // open.
        if (values[i].typeId() == QMetaType::QDateTime)
            EXPECT_EQ(read.toDateTime().toMSecsSinceEpoch(), values[i].toDateTime().toMSecsSinceEpoch());
        else
            EXPECT_EQ(read, values[i]);
    }
}

TEST_F(IniUserDefaultsTest, NarrowTypesAreKeptAsTheirWideForms)
{
    IniUserDefaults d(path());
    d.setValue("int", 5);
    d.setValue("float", 2.5f);
    d.setValue("list", QStringList{"a", "b"});
    // The widening shows at once in the same instance, so a value has the same type before and
    // after a restart.
    EXPECT_EQ(d.value("int").typeId(), QMetaType::LongLong);
    EXPECT_EQ(d.integerValue("int"), 5);
    EXPECT_EQ(d.value("float").typeId(), QMetaType::Double);
    EXPECT_EQ(d.value("list"), QVariant(QVariantList{"a", "b"}));
    d.setValue("nan", std::numeric_limits<double>::quiet_NaN());
    // NaN is not equal to itself, so it needs this check and cannot join the sample values.
    EXPECT_TRUE(std::isnan(d.value("nan").toDouble()));
}

TEST_F(IniUserDefaultsTest, StepKeysWithDotsAndHyphensAreKeptApart)
{
    // The two keys differ only in their last character; cutting or folding them at a dot or hyphen
    // would make one overwrite the other.
    const QString a = "stepCheck.0B3C5E6A-1111-4222-8333-944455556666.2026-12-14";
    const QString b = "stepCheck.0B3C5E6A-1111-4222-8333-944455556666.2026-12-15";
    {
        IniUserDefaults d(path());
        d.setValue(a, true);
        d.setValue(b, false);
        d.setValue("stepInput.unknown.2026-12-14", QStringLiteral("note"));
    }
    IniUserDefaults d(path());
    EXPECT_TRUE(d.boolValue(a));
    // Compared as a whole value, since boolValue would give false for a lost key as well.
    EXPECT_EQ(d.value(b), QVariant(false));
    EXPECT_EQ(d.stringValue("stepInput.unknown.2026-12-14"), QStringLiteral("note"));
}

TEST_F(IniUserDefaultsTest, RemoveAndInvalidValueDeleteTheKey)
{
    IniUserDefaults d(path());
    QSignalSpy spy(&d, &UserDefaults::valueChanged);
    d.setValue("a", true);
    d.setValue("b", 1);
    d.remove("a");
    // Setting an invalid QVariant works as a removal.
    d.setValue("b", QVariant());
    d.remove("never");
    EXPECT_FALSE(d.contains("a"));
    EXPECT_FALSE(d.contains("b"));
    // Two writes and two removals. Removing a key that was never there sends no signal.
    EXPECT_EQ(spy.count(), 4);
    IniUserDefaults reopened(path());
    EXPECT_FALSE(reopened.contains("a"));
}

TEST_F(IniUserDefaultsTest, UnsupportedTypesAreRefusedAndKeepTheOldValue)
{
    IniUserDefaults d(path());
    d.setValue("k", QStringLiteral("kept"));
    // Three kinds of refusal follow: a type the store does not know, a known type holding an
    // invalid date, and a list in which a single element cannot be stored. None of them may clear
    // the old value.
    d.setValue("k", QVariant::fromValue(QSize(1, 2)));
    d.setValue("k", QVariant(QDateTime()));
    d.setValue("k", QVariant(QVariantList{QVariant::fromValue(QSize(1, 2))}));
    EXPECT_EQ(d.stringValue("k"), QStringLiteral("kept"));
}

TEST_F(IniUserDefaultsTest, CorruptOrForeignValuesReadAsAbsent)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    // Each entry fails for its own reason. The unquoted comma makes QSettings read a list,
    // 99999999999999999999 is above the 64-bit maximum of 9223372036854775807, 1e999 is beyond the
    // range of a double, and the second element of badlist is a bare 3 without a type. The good
    // entry shows that bad neighbours do not harm it.
    writeFile(
        "[General]\n"
        "plain=hello\n"
        "list=a, b\n"
        "notjson=\"{broken\"\n"
        "unknowntype=\"{\\\"type\\\":\\\"QSize\\\",\\\"value\\\":1}\"\n"
        "wrongbool=\"{\\\"type\\\":\\\"Bool\\\",\\\"value\\\":\\\"yes\\\"}\"\n"
        "wronglong=\"{\\\"type\\\":\\\"LongLong\\\",\\\"value\\\":\\\"12x\\\"}\"\n"
        "hugelong=\"{\\\"type\\\":\\\"LongLong\\\",\\\"value\\\":\\\"99999999999999999999\\\"}\"\n"
        "baddouble=\"{\\\"type\\\":\\\"Double\\\",\\\"value\\\":\\\"1e999\\\"}\"\n"
        "baddate=\"{\\\"type\\\":\\\"QDateTime\\\",\\\"value\\\":\\\"yesterday\\\"}\"\n"
        "badbytes=\"{\\\"type\\\":\\\"QByteArray\\\",\\\"value\\\":\\\"!!\\\"}\"\n"
        "badlist=\"{\\\"type\\\":\\\"QVariantList\\\",\\\"value\\\":[{\\\"type\\\":\\\"Bool\\\",\\\"value\\\":true},3]}\"\n"
        "good=\"{\\\"type\\\":\\\"Bool\\\",\\\"value\\\":true}\"\n"
        "\x01\x02garbage line without equals\n");
    IniUserDefaults d(path());
    for (const char *key : {"plain", "list", "notjson", "unknowntype", "wrongbool", "wronglong",
                            "hugelong", "baddouble", "baddate", "badbytes", "badlist", "missing"}) {
        EXPECT_FALSE(d.value(key).isValid()) << key;
        // contains() has to agree with value(): an unreadable entry is not merely empty, it counts
        // as not there.
        EXPECT_FALSE(d.contains(key)) << key;
    }
    EXPECT_TRUE(d.boolValue("good"));
    EXPECT_EQ(d.integerValue("wronglong"), 0);
    EXPECT_EQ(d.stringValue("plain", QStringLiteral("fallback")), QStringLiteral("fallback"));

    // A later write replaces the bad value and keeps the rest of the file.
    d.setValue("notjson", QStringLiteral("fixed"));
    // The first store is still alive here, so a change must be visible to others without waiting
    // for its destructor.
    IniUserDefaults reopened(path());
    EXPECT_EQ(reopened.stringValue("notjson"), QStringLiteral("fixed"));
    EXPECT_TRUE(reopened.boolValue("good"));
}

namespace {
// Collects the warnings printed while it lives.
class WarningLog
{
public:
    // The lines are static because Qt takes a plain function as its handler, which cannot carry an
    // object. Only one log may live at a time, as a second would clear the lines of the first.
    WarningLog() { s_lines.clear(), m_previous = qInstallMessageHandler(&WarningLog::handle); }
    // Puts the earlier handler back; otherwise later tests would go on adding to this list.
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    [[nodiscard]] qsizetype count(const char *fragment) const
    {
        return std::count_if(s_lines.cbegin(), s_lines.cend(),
                             [&](const QString &l) { return l.contains(QLatin1String(fragment)); });
    }

private:
    // Does not pass the message on, so nothing is printed while a log is alive.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { s_lines.append(message); }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
} // namespace

TEST_F(IniUserDefaultsTest, AnUnwritableFileReportsNothingToTheCallerAndWarnsOnce)
{
    // Opening a directory for writing fails on any account, so the test does not depend on file
    // permissions.
    QDir().mkpath(path()); // a directory where the file should be
    WarningLog log;
    IniUserDefaults d(path());
    d.setValue("a", true); // must neither crash nor throw
    d.setValue("b", false);
    d.remove("a");
    // Three changes fail to reach the file, but only the first is worth a warning.
    EXPECT_EQ(log.count("cannot write"), 1);
}

// An old file with a line QSettings cannot parse used to be reported as a
// write failure on every run, although the value was written.
TEST_F(IniUserDefaultsTest, AnUnparsableLineIsNotReportedAsAWriteFailure)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    writeFile("[General]\n\x01\x02garbage line without equals\n"
              "good=\"{\\\"type\\\":\\\"Bool\\\",\\\"value\\\":true}\"\n");
    // Installed before the store is created, so that warnings given while opening the file are
    // counted too.
    WarningLog log;
    {
        IniUserDefaults d(path());
        d.setValue("fresh", QStringLiteral("kept"));
        d.setValue("other", qint64(7));
        d.remove("good");
    }
    EXPECT_EQ(log.count("cannot write"), 0);
    // The bad line is reported once as a reading problem, though the store is used three times
    // afterwards.
    EXPECT_EQ(log.count("cannot be read"), 1);
    IniUserDefaults reopened(path());
    EXPECT_EQ(reopened.stringValue("fresh"), QStringLiteral("kept"));
    EXPECT_EQ(reopened.integerValue("other"), 7);
    EXPECT_FALSE(reopened.contains("good"));

    // Once the file also cannot be written, that is said as well.
    QFile::remove(path());
    // Turns the path into a directory, so from here on writing really fails.
    QDir().mkpath(path());
    reopened.setValue("fresh", QStringLiteral("lost"));
    // The count was 0 above, so this warning comes from the last write: the earlier one about
    // reading must not silence it.
    EXPECT_EQ(log.count("cannot write"), 1);
}

TEST(UserDefaultsReads, FallbackReadsUseTheDefaultForAbsentAndWrongTypes)
{
    MemoryUserDefaults d;
    EXPECT_TRUE(d.boolValue("absent", true));
    EXPECT_EQ(d.integerValue("absent", 2), 2);
    EXPECT_EQ(d.stringValue("absent", QStringLiteral("INR")), QStringLiteral("INR"));
    d.setValue("b", QStringLiteral("false"));
    d.setValue("i", 2.5);
    d.setValue("s", 12LL);
    // The text "false" is not parsed, so the fallback of true is returned.
    EXPECT_TRUE(d.boolValue("b", true));
    EXPECT_EQ(d.integerValue("i", 2), 2);
    EXPECT_EQ(d.stringValue("s", QStringLiteral("INR")), QStringLiteral("INR"));
    // False, zero and an empty string are stored values like others and win over the fallback;
    // only absence or a wrong type brings it in.
    d.setValue("b", false);
    d.setValue("i", 0LL);
    d.setValue("s", QString());
    EXPECT_FALSE(d.boolValue("b", true));
    EXPECT_EQ(d.integerValue("i", 2), 0);
    EXPECT_EQ(d.stringValue("s", QStringLiteral("INR")), QString());
    d.setValue("l", QStringList{"x"});
    EXPECT_EQ(d.listValue("l"), QVariantList{"x"});
    // The key holds a string, which is not wrapped into a list of one.
    EXPECT_FALSE(d.listValue("s").has_value());
}
