/*
 * Holds the chosen theme, font and custom base colour in memory, loaded from the user defaults on
 * construction. Each setter updates the member, emits its signals and then stores the value, so a
 * slot connected directly already reads the new choice from the getters. Colours are not cached:
 * each getter derives them again from the theme and the base. Fonts handed out by font() are kept
 * per thread.
 */
#include "theme/ThemeManager.h"

#include "platform/UserDefaults.h"
#include "theme/ColorConversion.h"

#include <QHash>
#include <QJSEngine>

#include <memory>

namespace {

const QString kThemeKey = QStringLiteral("selectedTheme");
const QString kFontKey = QStringLiteral("selectedFont");
const QString kCustomBaseKey = QStringLiteral("customThemeBaseHex");

// A static inside the function is built on first use, so it does not depend on the initialisation
// order of other files.
std::unique_ptr<ThemeManager> &sharedSlot()
{
    static std::unique_ptr<ThemeManager> slot;
    return slot;
}

} // namespace

ThemeManager::ThemeManager(UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults)
{
    // Missing or unknown values fall back silently; nothing is written back.
    const QString theme = defaults.stringValue(kThemeKey).value_or(QStringLiteral("Midnight"));
    // There are two fallbacks: a missing key is replaced by the default name above, and a stored
    // name that matches no theme ends here. The custom base below is taken as stored, without a
    // check.
    m_theme = appColorThemeFromRawValue(theme).value_or(AppColorTheme::Midnight);
    const QString font = defaults.stringValue(kFontKey).value_or(QStringLiteral("Manrope"));
    m_font = appFontOptionFromRawValue(font).value_or(AppFontOption::Manrope);
    m_customBaseHex = defaults.stringValue(kCustomBaseKey).value_or(QStringLiteral("#4F46E5"));
}

ThemeManager &ThemeManager::shared()
{
    auto &slot = sharedSlot();
    // An empty slot means either first use or a reset through setShared(nullptr); both build a new
    // manager over the standard defaults.
    if (!slot)
        slot = std::make_unique<ThemeManager>(UserDefaults::standard());
    return *slot;
}

void ThemeManager::setShared(std::unique_ptr<ThemeManager> manager)
{
    // The previous manager is destroyed here, so references obtained earlier from shared() must
    // not be used afterwards.
    sharedSlot() = std::move(manager);
}

ThemeManager *ThemeManager::create(QQmlEngine *, QJSEngine *)
{
    ThemeManager *manager = &shared();
    // The slot's unique_ptr owns the manager. Without this the QML engine would take ownership of
    // the singleton and delete it too.
    QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
    return manager;
}

void ThemeManager::setCurrentTheme(AppColorTheme theme)
{
    // Compared before the assignment, since afterwards the old theme is gone. Choosing the same
    // theme again still emits currentThemeChanged and stores the value, but spares the page
    // rebuild and the colour updates.
    const bool changed = theme != m_theme;
    m_theme = theme;
    emit currentThemeChanged();
    if (changed) {
        emit themeIdentityChanged();
        emit colorsChanged();
    }
    m_defaults.setValue(kThemeKey, rawValue(theme));
}

void ThemeManager::setCurrentFont(AppFontOption option)
{
    m_font = option;
    emit currentFontChanged();
    m_defaults.setValue(kFontKey, rawValue(option));
}

void ThemeManager::setCustomBaseHex(const QString &hex)
{
    const bool changed = hex != m_customBaseHex;
    m_customBaseHex = hex;
    emit customBaseHexChanged();
    // The base is passed over silently for the colours while another theme is active; switching to
    // Custom later emits colorsChanged from setCurrentTheme.
    if (changed && m_theme == AppColorTheme::Custom)
        emit colorsChanged();
    m_defaults.setValue(kCustomBaseKey, hex);
}

QString ThemeManager::currentThemeRawValue() const
{
    return rawValue(m_theme);
}

void ThemeManager::setCurrentThemeRawValue(const QString &raw)
{
    if (const auto theme = appColorThemeFromRawValue(raw))
        setCurrentTheme(*theme);
    else
        qWarning("ThemeManager: no colour theme is named \"%s\"", qPrintable(raw));
}

QString ThemeManager::currentFontRawValue() const
{
    return rawValue(m_font);
}

void ThemeManager::setCurrentFontRawValue(const QString &raw)
{
    if (const auto option = appFontOptionFromRawValue(raw))
        setCurrentFont(*option);
    else
        qWarning("ThemeManager: no font option is named \"%s\"", qPrintable(raw));
}

QStringList ThemeManager::themeNames() const
{
    QStringList names;
    for (AppColorTheme theme : allColorThemes())
        names.append(rawValue(theme));
    return names;
}

QStringList ThemeManager::fontNames() const
{
    QStringList names;
    for (AppFontOption option : allFontOptions())
        names.append(rawValue(option));
    return names;
}

AppThemeDefinition ThemeManager::definition() const
{
    // The base is handed over whatever the theme, so callers need not treat Custom separately.
    return themeDefinition(m_theme, m_customBaseHex);
}

QColor ThemeManager::backgroundPrimary() const { return ::colorFromHex(definition().backgroundPrimary); }
QColor ThemeManager::backgroundSecondary() const { return ::colorFromHex(definition().backgroundSecondary); }
QColor ThemeManager::backgroundTertiary() const { return ::colorFromHex(definition().backgroundTertiary); }
QColor ThemeManager::backgroundElevated() const { return ::colorFromHex(definition().backgroundElevated); }
QColor ThemeManager::textPrimary() const { return ::colorFromHex(definition().textPrimary); }
QColor ThemeManager::textSecondary() const { return ::colorFromHex(definition().textSecondary); }
QColor ThemeManager::textMuted() const { return ::colorFromHex(definition().textMuted); }

QColor ThemeManager::accentColor() const
{
    return ::accentColor(m_theme, m_customBaseHex);
}

QString ThemeManager::fontFamily() const
{
    // Registration comes first, so the family is available by the time its name reaches a text.
    ensureFontOptionRegistered(m_font);
    return ::fontFamily(m_font);
}

QFont ThemeManager::font(qreal size, int weight) const
{
    // Every text of a page asks for its face by size and weight. Handing out
    // one shared QFont per face lets all the texts that draw with it share the
    // glyph engine it resolves to, instead of each looking it up anew.
    const int pixelSize = qMax(1, qRound(size));
    // The option sits from bit 48 up, the pixel size in bits 16 to 47 and the weight in the low
    // 16, so the parts cannot overlap. For 14 px at weight 700 the lower 48 bits are 14 * 65536 +
    // 700 = 918204. Sizes that round alike share an entry: 12.6 and 13.4 both use 13, and the
    // first one asked for creates the font.
    const quint64 key = (quint64(m_font) << 48) | (quint64(quint32(pixelSize)) << 16) | quint64(quint16(weight));
    // One cache per thread needs no lock. Entries stay for the thread's life, and a change of font
    // needs no clearing because the option is part of the key.
    thread_local QHash<quint64, QFont> faces;
    auto found = faces.constFind(key);
    if (found == faces.cend())
        found = faces.insert(key, ::font(m_font, size, QFont::Weight(weight)));
    return *found;
}

QString ThemeManager::fontFamilyOf(const QString &fontRaw) const
{
    const auto option = appFontOptionFromRawValue(fontRaw);
    if (!option)
        return ::fontFamily(AppFontOption::Manrope);
    ensureFontOptionRegistered(*option);
    return ::fontFamily(*option);
}

QFont ThemeManager::fontOf(const QString &fontRaw, qreal size, int weight) const
{
    // Built anew on each call, outside the cache that font() keeps.
    return ::font(appFontOptionFromRawValue(fontRaw).value_or(AppFontOption::Manrope), size,
                  QFont::Weight(weight));
}

QColor ThemeManager::accentColorOf(const QString &themeRaw) const
{
    const auto theme = appColorThemeFromRawValue(themeRaw);
    // An unknown name gives an invalid QColor, whereas definitionOf() falls back to Midnight.
    // Custom's accent follows the base currently set, even while another theme is active.
    return theme ? ::accentColor(*theme, m_customBaseHex) : QColor();
}

namespace {

QVariantMap definitionMap(const AppThemeDefinition &d)
{
    // The values stay as the definition's texts; a caller wanting a QColor converts them with
    // colorFromHex().
    return {{QStringLiteral("backgroundPrimary"), d.backgroundPrimary},
            {QStringLiteral("backgroundSecondary"), d.backgroundSecondary},
            {QStringLiteral("backgroundTertiary"), d.backgroundTertiary},
            {QStringLiteral("backgroundElevated"), d.backgroundElevated},
            {QStringLiteral("textPrimary"), d.textPrimary},
            {QStringLiteral("textSecondary"), d.textSecondary},
            {QStringLiteral("textMuted"), d.textMuted}};
}

} // namespace

QVariantMap ThemeManager::deriveCustomTheme(const QString &baseHex) const
{
    // The leading :: reaches the free function; without it the member of the same name would hide
    // it. The given base is only previewed: neither the current base nor the stored one changes.
    return definitionMap(::deriveCustomTheme(baseHex));
}

QVariantMap ThemeManager::definitionOf(const QString &themeRaw) const
{
    const auto theme = appColorThemeFromRawValue(themeRaw);
    return definitionMap(::themeDefinition(theme.value_or(AppColorTheme::Midnight), m_customBaseHex));
}

QColor ThemeManager::colorFromHex(const QString &text) const
{
    return ::colorFromHex(text);
}

QString ThemeManager::hexString(const QColor &color) const
{
    return ::hexString(color);
}
