/*
 * Tests conversions between text, doubles and integers at the edges where plain C++ gives
 * undefined or surprising results. Parsing must take the whole text as a number or refuse it,
 * whatever the process locale; conversion to integers must saturate; percentages must not lose a
 * unit to binary rounding. The last test joins both directions by feeding printed text back into
 * parseAmount, so the two have to agree on the format.
 */
#include "platform/NumberText.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(NumberText, ParseAmountTable)
{
    struct Case {
        const char16_t *text;
        std::optional<double> expected;
    };
    // Hexadecimal floats count as numbers: -0x1.8p1 is -(1.5 × 2) = -3. The bound is inclusive, so
    // 1e12 passes while 0x1p40, which is 1099511627776, is refused. Values too small for a double
    // read as zero, but those too large are refused.
    const Case cases[] = {
        {u"12", 12.0},
        {u"12.5", 12.5},
        {u"-3", -3.0},
        {u"+3", 3.0},
        {u".5", 0.5},
        {u"5.", 5.0},
        {u"1e3", 1000.0},
        {u"1.5E-2", 0.015},
        {u"0", 0.0},
        {u"0x10", 16.0},
        {u"0X1p3", 8.0},
        {u"-0x1.8p1", -3.0},
        {u"1e-400", 0.0},
        {u"-1.5e-400", 0.0},
        // Up to a trillion either way; beyond it refused like infinity.
        {u"1000000000000", 1e12},
        {u"-1e12", -1e12},
        {u"999999999999.99", 999999999999.99},
        {u"1000000000000.01", std::nullopt},
        {u"1e13", std::nullopt},
        {u"-1e13", std::nullopt},
        {u"0x1p40", std::nullopt},
        {u"1e308", std::nullopt},
        {u"-1e308", std::nullopt},
        {u"9223372036854775807", std::nullopt},
        // Refused: not finite, overflowing, or not a plain number.
        {u"inf", std::nullopt},
        {u"-inf", std::nullopt},
        {u"Infinity", std::nullopt},
        {u"nan", std::nullopt},
        {u"NaN", std::nullopt},
        {u"1e400", std::nullopt},
        {u"-1e400", std::nullopt},
        {u"1.5e400", std::nullopt},
        {u"0x1p-99999", 0.0},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"12,5", std::nullopt},
        {u"1,000", std::nullopt},
        {u".", std::nullopt},
        {u"-", std::nullopt},
        {u"1e", std::nullopt},
        {u"1e+", std::nullopt},
        // Read as typed: blanks around the number are not part of it.
        {u" 12", std::nullopt},
        {u"12 ", std::nullopt},
        {u"\t7.25\u00A0", std::nullopt},
        {u"\n12", std::nullopt},
        {u"0x", std::nullopt},
        {u"0x-1", std::nullopt},
        {u"+-1", std::nullopt},
        {u"0x1p99999", std::nullopt},
        {u"12abc", std::nullopt},
        {u"1 2", std::nullopt},
        {u"--1", std::nullopt},
        {u"1.2.3", std::nullopt},
        {u"12\n", std::nullopt},
        {u"\u0661\u0662", std::nullopt}, // Arabic-Indic digits are not ASCII digits
        {u"$12", std::nullopt},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto parsed = parseAmount(text);
        // This has to stop the test on a mismatch, because the code below dereferences both
        // optionals after looking at parsed alone.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << qPrintable(text);
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, *c.expected) << qPrintable(text);
        }
    }
}

TEST(NumberText, ParseAmountIgnoresTheProcessNumericLocale)
{
    // A decimal-comma locale must not change what "12.5" means.
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string the pointer refers to, so the name is copied
    // before the change.
    const std::string saved = old ? old : "C";
    // The locale belongs to the whole process. The checks below use EXPECT, not ASSERT, so a
    // failed one still reaches the line that restores it.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(parseAmount(u"12.5"), 12.5);
    EXPECT_EQ(parseAmount(u"1.5e400"), std::nullopt);
    EXPECT_EQ(parseAmount(u"1.5e-400"), 0.0);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberText, DoubleToIntegerIsDefinedEverywhere)
{
    // NaN becomes 0 and values beyond the range take the nearest limit; a plain cast would be
    // undefined for all of these.
    EXPECT_EQ(truncateToInt(kNaN), 0);
    EXPECT_EQ(truncateToInt(kInf), std::numeric_limits<int>::max());
    EXPECT_EQ(truncateToInt(-kInf), std::numeric_limits<int>::min());
    EXPECT_EQ(truncateToInt(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(truncateToInt(-3e9), std::numeric_limits<int>::min());
    EXPECT_EQ(truncateToInt(2147483647.9), 2147483647);
    EXPECT_EQ(truncateToInt(-2147483648.9), std::numeric_limits<int>::min());
    EXPECT_EQ(truncateToInt(-2.7), -2);
    EXPECT_EQ(truncateToInt(2.7), 2);

    EXPECT_EQ(truncateToInt64(kNaN), 0);
    EXPECT_EQ(truncateToInt64(kInf), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(truncateToInt64(-kInf), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(truncateToInt64(9.3e18), std::numeric_limits<std::int64_t>::max());
    // This is 2^63, one more than the largest int64. That maximum has no exact double and rounds
    // up to this value, so a range test must treat equality as too large.
    EXPECT_EQ(truncateToInt64(9223372036854775808.0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(truncateToInt64(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    // Near 1e15 doubles lie 0.125 apart, so the half is really stored and has to be cut off.
    EXPECT_EQ(truncateToInt64(1e15 + 0.5), 1000000000000000);

    EXPECT_EQ(roundToInt(2.5), 3);
    EXPECT_EQ(roundToInt(-2.5), -3);
    EXPECT_EQ(roundToInt(kNaN), 0);
    // In range as it stands, but rounding gives 2147483648, one past the maximum, so the limit
    // must be applied to the rounded value.
    EXPECT_EQ(roundToInt(2147483647.6), std::numeric_limits<int>::max());
    EXPECT_EQ(roundToInt64(-kInf), std::numeric_limits<std::int64_t>::min());
}

TEST(NumberText, WholePercentDoesNotLoseOneToFloatingPoint)
{
    struct Case {
        double fraction;
        int percent;
    };
    // Multiplying by 100 can land just under the whole number, so bare truncation would turn 0.29
    // into 28. The correction has to stay tiny, though: 0.999999999 gives 99.9999999 and must
    // remain 99.
    const Case cases[] = {
        {29.0 / 100.0, 29}, // 28.999…96 after × 100
        {0.57, 57},         // 56.999…99
        {0.29, 29},
        {0.58, 58},
        {1.13, 113},
        {0.1 + 0.2, 30},
        {0.7 + 0.1, 80},
        {1.0 / 3.0, 33},
        {2.0 / 3.0, 66}, // whole part, not rounded
        {0.999999999, 99},
        {0.995, 99},
        {0.0, 0},
        {1.0, 100},
        {-0.29, -29},
        {-0.005, 0},
        {12.5, 1250},
        {kNaN, 0},
        {kInf, std::numeric_limits<int>::max()},
        {-kInf, std::numeric_limits<int>::min()},
        {1e300, std::numeric_limits<int>::max()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wholePercent(c.fraction), c.percent) << c.fraction;

    // Every whole percent of 100 survives the round trip through a fraction.
    for (int saved = 0; saved <= 1000; ++saved)
        ASSERT_EQ(wholePercent(saved / 100.0), saved) << saved;
    // Reaches the percentages through a different division, such as 203 / 700 for 29.
    for (int saved = 0; saved <= 500; ++saved)
        ASSERT_EQ(wholePercent(double(saved * 7) / 700.0), saved) << saved;
}

TEST(NumberText, ClampedWholePercentStaysWithinZeroAndHundred)
{
    EXPECT_EQ(clampedWholePercent(1.5), 100);
    EXPECT_EQ(clampedWholePercent(-0.2), 0);
    EXPECT_EQ(clampedWholePercent(0.29), 29);
    EXPECT_EQ(clampedWholePercent(kNaN), 0);
    EXPECT_EQ(clampedWholePercent(kInf), 100);
}

TEST(NumberText, StandardDoubleTextIsShortestAndReadsBack)
{
    struct Case { double value; const char *text; };
    // Whole numbers keep a trailing .0. Exponents appear at 1e-5 and from 2^53 upward:
    // 9007199254740991 is still written out, the next integer is not.
    const Case cases[] = {
        {2500, "2500.0"}, {99.5, "99.5"}, {250, "250.0"}, {0.0001, "0.0001"},
        {1e-5, "1e-05"}, {0.1, "0.1"}, {-42, "-42.0"}, {0.0, "0.0"},
        {9007199254740991.0, "9007199254740991.0"}, {9007199254740992.0, "9.007199254740992e+15"},
        {1.5e20, "1.5e+20"}, {1e16, "1e+16"}, {1200.75, "1200.75"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = standardDoubleText(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        const auto back = parseAmount(text);
        // Printing has no such bound, so 1.5e20 gets a text that parseAmount must then refuse.
        if (std::fabs(c.value) > kMaxAmount) {
            EXPECT_FALSE(back.has_value()) << "beyond the bound of what an amount may be";
            continue;
        }
        ASSERT_TRUE(back.has_value());
        // The comparison is exact because the shortest text must lead back to the same double,
        // even for 5e-324, which must not be taken for an underflow to zero.
        EXPECT_EQ(*back, c.value);
    }
}
