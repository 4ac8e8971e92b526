/*
 * Pins the pure text and number helpers of the goals pages, mostly as tables of input and expected
 * output. Parsing and formatting are tested as a pair, because a text written by
 * standardDoubleText must be readable by parseAmount as long as the value is within kMaxAmount.
 * The remaining tests cover blank titles, category order, whole figures and deadline wording, with
 * values chosen at the borders where the result changes.
 */
#include "platform/NumberText.h"
#include "goals/GoalTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(GoalTexts, AmountTextsFollowTheWholeTextNumberRule)
{
    struct Case { const char *text; std::optional<double> expected; };
    // The whole text must be one number in C notation, hexadecimal included: "0x1p3" is 1 times 2
    // to the power 3, so 8. The two extremes are treated differently: "1e-400" is too small for a
    // double and becomes 0, while "1e400" is too large and is refused.
    const Case cases[] = {
        {"5000", 5000}, {"5e3", 5000}, {"2500.5", 2500.5}, {"-12", -12}, {"+7", 7},
        {".5", 0.5}, {"5.", 5}, {"0x1p3", 8}, {"1e-400", 0},
        // Grouping, spaces and stray characters make the text invalid.
        {"5,000", std::nullopt}, {" 5000", std::nullopt}, {"5000 ", std::nullopt},
        {"", std::nullopt}, {"abc", std::nullopt}, {"5000$", std::nullopt}, {"+-5", std::nullopt},
        {"--5", std::nullopt}, {"0x", std::nullopt},
        // Infinity and not-a-number are refused like any unparsable text.
        {"inf", std::nullopt}, {"-infinity", std::nullopt}, {"nan", std::nullopt},
        {"NaN", std::nullopt}, {"1e400", std::nullopt}, {"-1e400", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = GoalTexts::parseAmount(QString::fromUtf8(c.text));
        // An assertion, because the comparison below dereferences both values and needs them to be
        // present together.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
        }
    }
}

TEST(GoalTexts, StandardDoubleTextAlwaysShowsAFractionOrExponentAndReadsBack)
{
    struct Case { double value; const char *text; };
    // Shows where the notation switches: 0.0001 is written out but 1e-5 gets an exponent, and
    // 9007199254740991 is written out but 1e16 is not.
    const Case cases[] = {
        {100000, "100000.0"}, {2500.5, "2500.5"}, {1e16, "1e+16"}, {0.1, "0.1"},
        {9007199254740991.0, "9007199254740991.0"}, {1e-5, "1e-05"}, {0.0001, "0.0001"},
        {1.5e20, "1.5e+20"}, {-42, "-42.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = GoalTexts::standardDoubleText(c.value);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        // Formatting has no upper limit but parsing does, so larger values are checked for being
        // refused instead of for reading back.
        if (std::fabs(c.value) > kMaxAmount) {
            EXPECT_FALSE(GoalTexts::parseAmount(text).has_value()) << "beyond what an amount may be";
            continue;
        }
        ASSERT_TRUE(GoalTexts::parseAmount(text).has_value());
        // Exact equality, not a tolerance: the text must carry enough digits to restore the very
        // same double.
        EXPECT_EQ(*GoalTexts::parseAmount(text), c.value);
    }
}

TEST(GoalTexts, BlankTitleIsSpacesAndTabsOnly)
{
    EXPECT_TRUE(GoalTexts::isBlankTitle(""));
    EXPECT_TRUE(GoalTexts::isBlankTitle("  \t "));
    // The no-break space U+00A0 counts as blank as well, whereas a newline does not.
    EXPECT_TRUE(GoalTexts::isBlankTitle(QString(QChar(0x00A0))));
    EXPECT_FALSE(GoalTexts::isBlankTitle("\n"));
    EXPECT_FALSE(GoalTexts::isBlankTitle("  Run  "));
}

TEST(GoalTexts, CategoriesSortByCodePointAfterNfcAndMergeCanonicalTwins)
{
    // Both spellings become the same text under NFC, so one entry is left, in composed form. With
    // the repeated "Health" also merged, nine inputs give seven categories.
    const QString composed = QString::fromUtf8("\u00C9t\u00E9");     // Été
    const QString decomposed = QString::fromUtf8("E\u0301te\u0301"); // Été, decomposed
    const QString astral = QString::fromUtf8("\U0001F3C3 Run");
    const QString privateUse = QString::fromUtf8("\uE000 Misc");
    const QStringList sorted = GoalTexts::sortedCategories(
        {"health", "Health", "Career", decomposed, composed, astral, privateUse, "All", "Health"});
    // Capitals before small letters; U+E000 before U+1F3C3 although its UTF-16
    // unit is larger than the surrogate's.
    EXPECT_EQ(sorted, (QStringList{"All", "Career", "Health", "health", composed, privateUse, astral}));
}

TEST(GoalTexts, WholeFiguresTruncateAndNeverOverflow)
{
    EXPECT_EQ(GoalTexts::truncatedWhole(1499.99), 1499);
    // Truncation goes towards zero, so -0.5 becomes 0 and not -1.
    EXPECT_EQ(GoalTexts::truncatedWhole(-0.5), 0);
    // Values beyond the range stop at the nearest limit and not-a-number gives 0. A plain cast
    // would be undefined behaviour in C++ for each of these.
    EXPECT_EQ(GoalTexts::truncatedWhole(1e20), std::numeric_limits<qint64>::max());
    EXPECT_EQ(GoalTexts::truncatedWhole(-1e20), std::numeric_limits<qint64>::min());
    EXPECT_EQ(GoalTexts::truncatedWhole(std::numeric_limits<double>::infinity()), std::numeric_limits<qint64>::max());
    EXPECT_EQ(GoalTexts::truncatedWhole(std::nan("")), 0);
}

TEST(GoalTexts, DeadlineTexts)
{
    EXPECT_EQ(GoalTexts::cardDeadlineText(-3), "Overdue by 3d");
    EXPECT_EQ(GoalTexts::cardDeadlineText(0), "Due today");
    EXPECT_EQ(GoalTexts::cardDeadlineText(1), "Due tomorrow");
    EXPECT_EQ(GoalTexts::cardDeadlineText(12), "Due in 12 days");
    // The number of days is written without a thousands separator.
    EXPECT_EQ(GoalTexts::cardDeadlineText(1234), "Due in 1234 days");
    EXPECT_EQ(GoalTexts::rowDeadlineText(-1), "Overdue");
    // The short row form has no special wording for today or tomorrow, so 0 days reads "Due in 0d"
    // where the card says "Due today".
    EXPECT_EQ(GoalTexts::rowDeadlineText(0), "Due in 0d");
    EXPECT_EQ(GoalTexts::rowDeadlineText(7), "Due in 7d");
}
