/*
 * Tests for the theme tables, the derived custom theme, the manager that keeps the user's choices
 * and the font options. Names travel as raw text: a stored string becomes an enum value or is
 * refused, and the enum value selects colours or a font family. A ThemeManager reads its store
 * when it is built and writes to it on assignment, so tests that need stored values put them there
 * first. The manager tests watch those writes through a recording store, while the font tests
 * share one application and one heap measurement taken before the first of them runs.
 */
#include "platform/UserDefaults.h"
#include "theme/AppColorTheme.h"
#include "theme/AppFontOption.h"
#include "theme/ColorConversion.h"
#include "theme/ThemeManager.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <malloc.h>

namespace {

// Counts writes per key, so a test sees writes of unchanged values too.
class RecordingDefaults : public MemoryUserDefaults
{
public:
    // Notes the key before passing the value on. Calling MemoryUserDefaults::setValue by its
    // qualified name skips this override, which is how tests seed a store without the seed showing
    // up as a write.
    void setValue(const QString &key, const QVariant &value) override
    {
        writes.append(key);
        MemoryUserDefaults::setValue(key, value);
    }
    // Keys in the order they were written, repeats included, so both the number and the sequence
    // of writes can be compared.
    QStringList writes;
};

TEST(AppColorTheme, TwentyOneThemesInOrderWithTheirRawValues)
{
    QStringList raw;
    for (AppColorTheme t : allColorThemes())
        raw.append(rawValue(t));
    EXPECT_EQ(raw, (QStringList{"Midnight", "Obsidian", "Forest", "Ocean", "Dusk", "Ember", "Aurora",
                                "Crimson", "Sandstone", "Arctic", "Jade", "Copper", "Galaxy", "Noir",
                                "Slate", "Rose", "Steel", "Moss", "Lavender", "Volcano", "Custom"}));
    // Each name must lead back to its own enum value, or a stored choice would reopen as a
    // different theme.
    for (AppColorTheme t : allColorThemes())
        EXPECT_EQ(appColorThemeFromRawValue(rawValue(t)), t);
    // Matching is exact: neither a change of case nor a leading space is forgiven.
    EXPECT_EQ(appColorThemeFromRawValue("midnight"), std::nullopt);
    EXPECT_EQ(appColorThemeFromRawValue(" Midnight"), std::nullopt);
    EXPECT_EQ(appColorThemeFromRawValue(""), std::nullopt);
}

TEST(AppColorTheme, TableRowsThatLookAlikeStayDistinct)
{
    // Dusk and Galaxy differ here by a single digit, ED against EE, so a row copied or swapped in
    // the table is caught.
    EXPECT_EQ(themeDefinition(AppColorTheme::Dusk, {}).textPrimary, "#EDE8FF");
    EXPECT_EQ(themeDefinition(AppColorTheme::Galaxy, {}).textPrimary, "#EEE8FF");
    EXPECT_EQ(themeDefinition(AppColorTheme::Ember, {}).backgroundPrimary, "#1E1418");
    const AppThemeDefinition midnight = themeDefinition(AppColorTheme::Midnight, {});
    // The fields run through four backgrounds, from primary to elevated, and then the primary,
    // secondary and muted text colours.
    EXPECT_EQ(midnight, (AppThemeDefinition{"#1C1F2E", "#232738", "#2C3147", "#353A54", "#E8EAFF",
                                            "#9198C5", "#555E8A"}));
    EXPECT_EQ(accentHex(AppColorTheme::Volcano, {}), "#FF6B35");
    EXPECT_EQ(accentColor(AppColorTheme::Midnight, {}), QColor(0x4F, 0x46, 0xE5));
    // Every preset colour is stored text of the canonical form.
    for (AppColorTheme t : allColorThemes()) {
        // Custom has no fixed row to check, since its colours are worked out from a base colour.
        if (t == AppColorTheme::Custom)
            continue;
        const AppThemeDefinition d = themeDefinition(t, {});
        // Text survives the trip through QColor unchanged only if it is already written as
        // hexString writes it, with the hash sign and upper-case digits.
        for (const QString &hex : {d.backgroundPrimary, d.backgroundSecondary, d.backgroundTertiary,
                                   d.backgroundElevated, d.textPrimary, d.textSecondary, d.textMuted})
            EXPECT_EQ(hexString(colorFromHex(hex)), hex) << qPrintable(rawValue(t));
    }
}

// The base's brightness is scaled by 0.18 to give b0: 0.50196 × 0.18 = 0.09035. The other
// backgrounds add 0.04, 0.09 and 0.15 to it, while the text colours have fixed brightnesses.
TEST(DeriveCustomTheme, GreyBaseGivesGreysFromTheBrightness)
{
    // #808080: brightness 128/255, so b0 = 0.09035; each field is grey at its
    // brightness (capped at 1) × 255, truncated.
    const AppThemeDefinition d = deriveCustomTheme("#808080");
    EXPECT_EQ(d.backgroundPrimary, "#171717");   // 0.09035 × 255 = 23.04
    EXPECT_EQ(d.backgroundSecondary, "#212121"); // 0.13035 × 255 = 33.24
    // Truncation shows here: 45.99 becomes 45, which is 2D, where rounding would give 2E. The
    // muted text below is a second such case, 96.9 becoming 96, or 60.
    EXPECT_EQ(d.backgroundTertiary, "#2D2D2D");  // 0.18035 × 255 = 45.99
    EXPECT_EQ(d.backgroundElevated, "#3D3D3D");  // 0.24035 × 255 = 61.29
    EXPECT_EQ(d.textPrimary, "#F2F2F2");         // 0.95 × 255 = 242.25
    EXPECT_EQ(d.textSecondary, "#999999");       // 0.6 × 255 = 153
    EXPECT_EQ(d.textMuted, "#606060");           // 0.38 × 255 = 96.9
}

// The backgrounds keep the base's saturation as well as its hue. For the first, the largest
// channel is 0.16165 × 255 = 41.2, or 29, and the smallest is 41.2 × (1 − 0.6943) = 12.6, or 0C.
// The text colours are much paler.
TEST(DeriveCustomTheme, SaturatedBaseKeepsItsHue)
{
    // #4F46E5: H = 0.6761, S = 0.6943, B = 0.8980, b0 = 0.16165; worked out
    // with an independent HSV implementation.
    EXPECT_EQ(deriveCustomTheme("#4F46E5"),
              (AppThemeDefinition{"#0E0C29", "#110F33", "#161340", "#1B184F", "#E5E4F2", "#757399",
                                  "#4D4C60"}));
    // Unreadable base text reads as black: grey backgrounds at brightness 0.
    const AppThemeDefinition black = deriveCustomTheme("not a colour");
    EXPECT_EQ(black.backgroundPrimary, "#000000");
    // With b0 at 0 only the added 0.04 is left: 0.04 × 255 = 10.2, or 0A. At the other end, the
    // white base below gives 0.18 × 255 = 45.9, or 2D.
    EXPECT_EQ(black.backgroundSecondary, "#0A0A0A");
    // A bright white base caps b0 at 0.18.
    EXPECT_EQ(deriveCustomTheme("#FFFFFF").backgroundPrimary, "#2D2D2D");
}

TEST(HexFromHSB, CapsSaturationAndBrightness)
{
    // A saturation of 0.8 at full brightness would leave green and blue at 33, so pure red shows
    // that the saturation was raised and then held at 1.
    EXPECT_EQ(hexFromHSB(0, 0.8, 2.0, 2.0), "#FF0000");
    // Hue is a fraction of the full circle, so a third of the way round is green.
    EXPECT_EQ(hexFromHSB(1.0 / 3.0, 1, 1, 1), "#00FF00");
    // 0.5 × 255 = 127.5 is cut to 127, or 7F; rounding would give 80.
    EXPECT_EQ(hexFromHSB(0.5, 0, 0.5, 1), "#7F7F7F");
}

class ThemeManagerTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so no stored value or recorded write carries
    // over. The manager is left to each test, because the store has to be filled before the
    // manager reads it.
    RecordingDefaults defaults;
};

// Falling back to the defaults must not store them, so a store nobody has changed stays empty.
TEST_F(ThemeManagerTest, FreshDefaultsGiveMidnightManropeIndigoAndWriteNothing)
{
    ThemeManager manager(defaults);
    EXPECT_EQ(manager.currentThemeValue(), AppColorTheme::Midnight);
    EXPECT_EQ(manager.currentFontValue(), AppFontOption::Manrope);
    EXPECT_EQ(manager.customBaseHex(), "#4F46E5");
    EXPECT_TRUE(defaults.writes.isEmpty());
}

TEST_F(ThemeManagerTest, StoredValuesThatNameNoCaseFallBackSilently)
{
    // The theme and the font are judged separately: one bad value does not spoil the other.
    // "Helvetica Neue" falls back because the stored name of that option is "Helvetica", and "Gill
    // Sans" names a font but no theme.
    const struct {
        QVariant theme;
        QVariant font;
        AppColorTheme expectedTheme;
        AppFontOption expectedFont;
    } cases[] = {
        {"Ocean", "Futura", AppColorTheme::Ocean, AppFontOption::Futura},
        {"midnight", "Helvetica Neue", AppColorTheme::Midnight, AppFontOption::Manrope},
        {"Custom", "Helvetica", AppColorTheme::Custom, AppFontOption::HelveticaNeue},
        {"Gill Sans", "Gill Sans", AppColorTheme::Midnight, AppFontOption::GillSans},
        // Values of another type count as absent.
        {qint64(3), true, AppColorTheme::Midnight, AppFontOption::Manrope},
        {QVariantList{"Ocean"}, QByteArray("Mono"), AppColorTheme::Midnight, AppFontOption::Manrope},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.theme.toString().toStdString());
        RecordingDefaults store;
        // Seeded past the recorder, so that anything in writes after construction comes from the
        // manager itself.
        store.MemoryUserDefaults::setValue("selectedTheme", c.theme);
        store.MemoryUserDefaults::setValue("selectedFont", c.font);
        ThemeManager manager(store);
        EXPECT_EQ(manager.currentThemeValue(), c.expectedTheme);
        EXPECT_EQ(manager.currentFontValue(), c.expectedFont);
        EXPECT_TRUE(store.writes.isEmpty());
    }
}

TEST_F(ThemeManagerTest, CustomBaseIsTakenUncheckedAndDrivesTheColours)
{
    defaults.MemoryUserDefaults::setValue("selectedTheme", "Custom");
    defaults.MemoryUserDefaults::setValue("customThemeBaseHex", "#4F46E5");
    ThemeManager manager(defaults);
    EXPECT_EQ(manager.definition(), deriveCustomTheme("#4F46E5"));
    EXPECT_EQ(manager.accentColor(), QColor(0x4F, 0x46, 0xE5));

    // The spies are attached after construction, so they count only what the new base colour sets
    // off.
    QSignalSpy colours(&manager, &ThemeManager::colorsChanged);
    QSignalSpy identity(&manager, &ThemeManager::themeIdentityChanged);
    manager.setCustomBaseHex("garbage");
    EXPECT_EQ(manager.customBaseHex(), "garbage");
    // The text is kept as given and only its reading as a colour fails, which yields black.
    EXPECT_EQ(manager.accentColor(), QColor(0, 0, 0));
    EXPECT_EQ(defaults.value("customThemeBaseHex").toString(), "garbage");
    EXPECT_EQ(colours.count(), 1);
    // A new base colour keeps the tree's identity.
    EXPECT_EQ(identity.count(), 0);
}

TEST_F(ThemeManagerTest, EveryAssignmentIsWrittenAlsoWhenUnchanged)
{
    ThemeManager manager(defaults);
    QSignalSpy themeSpy(&manager, &ThemeManager::currentThemeChanged);
    QSignalSpy identity(&manager, &ThemeManager::themeIdentityChanged);

    // Midnight is already current, yet this call must still write its key and emit
    // currentThemeChanged. That accounts for two theme signals below but only one identity signal,
    // from the move to Rose.
    manager.setCurrentTheme(AppColorTheme::Midnight);
    manager.setCurrentTheme(AppColorTheme::Rose);
    manager.setCurrentFont(AppFontOption::HelveticaNeue);
    manager.setCurrentFont(AppFontOption::HelveticaNeue);
    manager.setCustomBaseHex("#123456");

    EXPECT_EQ(defaults.writes, (QStringList{"selectedTheme", "selectedTheme", "selectedFont",
                                            "selectedFont", "customThemeBaseHex"}));
    EXPECT_EQ(defaults.value("selectedTheme"), QVariant(QStringLiteral("Rose")));
    EXPECT_EQ(defaults.value("selectedFont"), QVariant(QStringLiteral("Helvetica")));
    EXPECT_EQ(themeSpy.count(), 2);
    // Only a real change of theme rebuilds the tree.
    EXPECT_EQ(identity.count(), 1);

    // A second manager over the same store starts where the first left off.
    ThemeManager reopened(defaults);
    EXPECT_EQ(reopened.currentThemeValue(), AppColorTheme::Rose);
    EXPECT_EQ(reopened.currentFontValue(), AppFontOption::HelveticaNeue);
    EXPECT_EQ(reopened.customBaseHex(), "#123456");
}

TEST_F(ThemeManagerTest, QmlTextThatNamesNoThemeChangesNothing)
{
    // Starts from an empty store, so a refused name has to leave both the Midnight default and the
    // list of writes untouched.
    ThemeManager manager(defaults);
    manager.setCurrentThemeRawValue("Nope");
    manager.setCurrentFontRawValue("Comic");
    EXPECT_EQ(manager.currentThemeValue(), AppColorTheme::Midnight);
    EXPECT_TRUE(defaults.writes.isEmpty());
    manager.setCurrentThemeRawValue("Noir");
    EXPECT_EQ(manager.currentThemeRawValue(), "Noir");
    EXPECT_EQ(manager.themeNames().size(), 21);
    EXPECT_EQ(manager.fontNames().size(), 13);
}

TEST(ThemeManagerShared, CustomDefinitionReadsTheSharedInstance)
{
    // The manager goes on writing to this store after it is built, so the store must outlive it.
    // The shared instance is therefore cleared at the end of the test, while the store still
    // exists.
    auto store = std::make_unique<MemoryUserDefaults>();
    ThemeManager::setShared(std::make_unique<ThemeManager>(*store));
    ThemeManager::shared().setCustomBaseHex("#808080");
    // Without a second argument the lookup takes the base colour from the shared manager, so one
    // must be set before this call.
    EXPECT_EQ(themeDefinition(AppColorTheme::Custom), deriveCustomTheme("#808080"));
    EXPECT_EQ(accentColor(AppColorTheme::Custom), QColor(0x80, 0x80, 0x80));
    ThemeManager::setShared(nullptr);
}

class FontOptionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QGuiApplication keeps references to argc and argv for as long as it lives, so they are
        // static rather than locals that end with this function.
        static int argc = 1;
        static char name[] = "theme_tests";
        static char *argv[] = {name, nullptr};
        // Qt allows one application object per process, so an existing one is reused.
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
        // The system's own faces are listed first, so that what registering
        // the shipped faces costs is seen alone.
        (void)QFontDatabase::families();
        // Large allocations are mapped separately and counted in hblkhd, not in uordblks. Without
        // that second figure a big font copied to the heap could go unnoticed.
        const auto inUse = [] {
            const struct mallinfo2 info = mallinfo2();
            return qint64(info.uordblks + info.hblkhd);
        };
        const qint64 before = inUse();
        registerApplicationFonts();
        heapForShippedFaces = inUse() - before;
    }
    // Static because the suite's set-up runs once, before any fixture object exists;
    // ShippedFacesAreReadInPlaceAndDraw reads it later.
    static inline qint64 heapForShippedFaces = 0;
};

TEST_F(FontOptionTest, ThirteenOptionsDrawThirteenDistinctInstalledFaces)
{
    QStringList raw;
    QSet<QString> drawn;
    for (AppFontOption option : allFontOptions()) {
        raw.append(rawValue(option));
        const QFont f = font(option, 22, QFont::DemiBold);
        EXPECT_EQ(f.pixelSize(), 22);
        EXPECT_EQ(f.weight(), QFont::DemiBold);
        // The face actually matched, not a fallback ("Family [foundry]" where
        // two foundries ship the same family).
        const QString matched = QFontInfo(f).family().section(QStringLiteral(" ["), 0, 0);
        EXPECT_EQ(matched, fontFamily(option)) << qPrintable(rawValue(option));
        drawn.insert(matched);
    }
    EXPECT_EQ(raw, (QStringList{"Manrope", "System", "Rounded", "Serif", "Mono", "Helvetica",
                                "Avenir", "Georgia", "Palatino", "Baskerville", "Gill Sans",
                                "Optima", "Futura"}));
    // Two options that ended up on the same face would make this set smaller than the list of
    // options.
    EXPECT_EQ(drawn.size(), 13);
    EXPECT_EQ(appFontOptionFromRawValue("Helvetica"), AppFontOption::HelveticaNeue);
    EXPECT_EQ(appFontOptionFromRawValue("Helvetica Neue"), std::nullopt);
}

TEST_F(FontOptionTest, ShippedFacesComeFromTheResources)
{
    const QStringList families = QFontDatabase::families();
    for (const char *family : {"Manrope", kIconFontFamily, kIconFontFillFamily})
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
}

// The window keeps every shipped face for its whole life; they are read in
// place rather than copied to the heap, and still draw.
TEST_F(FontOptionTest, ShippedFacesAreReadInPlaceAndDraw)
{
    qint64 shippedBytes = 0;
    const QDir shipped(QStringLiteral(":/velmora/fonts"));
    for (const QFileInfo &face : shipped.entryInfoList(QDir::Files))
        shippedBytes += face.size();
    // Makes sure there is enough font data for the comparison below to mean something: at this
    // size, one mebibyte, the heap may grow by less than 256 KiB, whereas a copy of the faces
    // would take all of it.
    ASSERT_GT(shippedBytes, 1 << 20);
    EXPECT_LT(heapForShippedFaces, shippedBytes / 4) << shippedBytes;

    for (const char *family : {"Manrope", kIconFontFamily}) {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont f(QString::fromLatin1(family));
        f.setPixelSize(40);
        painter.setFont(f);
        painter.setPen(Qt::black);
        // A letter, or one of the icon font's glyphs.
        painter.drawText(image.rect(), Qt::AlignCenter,
                         qstrcmp(family, "Manrope") == 0 ? QStringLiteral("Ag") : QString(QChar(0xe6f8)));
        // Painting has to be finished before the image's pixels are read.
        painter.end();
        qsizetype inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qGray(image.pixel(x, y)) < 128;
        // Black on white leaves dark pixels wherever a glyph is drawn; asking for more than 20
        // keeps a few stray ones from passing as a glyph.
        EXPECT_GT(inked, 20) << family;
    }
}

} // namespace
