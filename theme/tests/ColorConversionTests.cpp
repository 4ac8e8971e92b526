#include "theme/ColorConversion.h"

#include <gtest/gtest.h>

namespace {

struct HexCase
{
    const char *text;
    int r, g, b, a;
};

// Each row would catch a fault in trimming, scanning or the channel layout.
TEST(ColorFromHex, ReadsTextsAsTheChannelTableSays)
{
    const HexCase cases[] = {
        {"#4F46E5", 0x4F, 0x46, 0xE5, 255},
        {"4F46E5", 0x4F, 0x46, 0xE5, 255},
        {"  #4F46E5  ", 0x4F, 0x46, 0xE5, 255},
        {"#4f46e5", 0x4F, 0x46, 0xE5, 255},
        {"#FFF", 255, 255, 255, 255},
        {"#abc", 0xAA, 0xBB, 0xCC, 255},
        {"#80FF0000", 255, 0, 0, 128},
        {"#00000000", 0, 0, 0, 0},
        // Six characters whose scan stops early: the partial number lands right-aligned.
        {"12XY56", 0, 0, 0x12, 255},
        {"0x1234", 0, 0x12, 0x34, 255},
        // Inner characters that are not letters or digits stay and count.
        {"#4F-6E5", 0, 0, 0x4F, 255},
        {"#4F 46E", 0, 0, 0x4F, 255},
        // Unreadable or wrong length: opaque black.
        {"", 0, 0, 0, 255},
        {"#", 0, 0, 0, 255},
        {"#12345", 0, 0, 0, 255},
        {"#1234567", 0, 0, 0, 255},
        {"GGGGGG", 0, 0, 0, 255},
        {"#123456789", 0, 0, 0, 255},
        {"red", 0, 0, 0, 255},
    };
    for (const HexCase &c : cases) {
        SCOPED_TRACE(c.text);
        const QColor color = colorFromHex(QString::fromUtf8(c.text));
        EXPECT_EQ(color.red(), c.r);
        EXPECT_EQ(color.green(), c.g);
        EXPECT_EQ(color.blue(), c.b);
        EXPECT_EQ(color.alpha(), c.a);
    }
}

TEST(ColorFromHex, CountsCharactersNotUtf16Units)
{
    // Two emoji plus four digits: six characters, so the six-digit layout applies
    // after trimming leaves only the digits... the emoji are trimmed as non-alphanumeric.
    EXPECT_EQ(colorFromHex(QStringLiteral("\U0001F600#ABCDEF\U0001F600")), QColor(0xAB, 0xCD, 0xEF));
    // A letter outside Latin counts as one character and stops the scan.
    EXPECT_EQ(colorFromHex(QStringLiteral("12\u00E9456")).blue(), 0x12);
}

TEST(GoalColor, OnlyAnAbsentColourTakesTheFallback)
{
    EXPECT_EQ(goalColorFromHex(std::nullopt), QColor(0x8B, 0x5C, 0xF6));
    EXPECT_EQ(goalColorFromHex(QStringLiteral(" #4F46E5 ")), QColor(0x4F, 0x46, 0xE5));
    // Stored but empty text is unreadable text, so black, not the fallback.
    EXPECT_EQ(goalColorFromHex(QString()), QColor(Qt::black));
}

TEST(HexString, FormatsSixUppercaseDigits)
{
    const struct {
        QColor color;
        const char *hex;
    } cases[] = {
        {QColor(0x4F, 0x46, 0xE5), "#4F46E5"},
        {QColor(0, 0, 0), "#000000"},
        {QColor(255, 255, 255, 10), "#FFFFFF"},
        // Truncated toward zero: 254.745 gives FE and 127.5 gives 7F.
        {QColor::fromRgbF(0.999f, 0.0f, 0.5f), "#FE007F"},
        {QColor::fromHsv(0, 255, 255), "#FF0000"},
        {QColor(), "#8B5CF6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(hexString(c.color), QString::fromLatin1(c.hex));
    }
}

TEST(HexString, ClampsExtendedRangeComponents)
{
    // Unclamped, these printed eight or more digits and a minus sign, which
    // colorFromHex then read back as black.
    const QColor extended = QColor::fromRgbF(1.2f, -0.1f, 0.5f).toExtendedRgb();
    EXPECT_EQ(hexString(extended), QStringLiteral("#FF007F"));
}

TEST(HexString, EveryChannelValueSurvivesARoundTrip)
{
    // Plain truncation of v / 255 (a float a hair below v / 255 exactly)
    // turned some values one step darker on every save.
    for (int v = 0; v < 256; ++v) {
        const QString hex = QStringLiteral("#%1%1%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
        ASSERT_EQ(hexString(colorFromHex(hex)), hex);
        const QColor viaFloat = QColor::fromRgbF(float(v / 255.0), 0.f, 0.f);
        ASSERT_EQ(colorFromHex(hexString(viaFloat)).red(), v);
    }
}

} // namespace
