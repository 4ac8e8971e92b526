#pragma once

#include "theme/AppColorTheme.h"
#include "theme/AppFontOption.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

class UserDefaults;

// The user's colour theme, font and custom base colour, kept in the user
// defaults. Every assignment is written at once, also an unchanged value.
// QML reaches the shared instance as the singleton ThemeState, through the
// QML singleton ThemeManager (ThemeManager.qml), whose font() lets bindings
// follow a change of font; the root view keys its tree on themeIdentity so a
// theme change rebuilds every page.
class ThemeManager : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeState)
    QML_SINGLETON

    Q_PROPERTY(QString currentTheme READ currentThemeRawValue WRITE setCurrentThemeRawValue NOTIFY currentThemeChanged)
    Q_PROPERTY(QString currentFont READ currentFontRawValue WRITE setCurrentFontRawValue NOTIFY currentFontChanged)
    Q_PROPERTY(QString customBaseHex READ customBaseHex WRITE setCustomBaseHex NOTIFY customBaseHexChanged)
    // The raw value of the current theme; changes only when the theme does.
    Q_PROPERTY(QString themeIdentity READ currentThemeRawValue NOTIFY themeIdentityChanged)
    Q_PROPERTY(QStringList themeNames READ themeNames CONSTANT)
    Q_PROPERTY(QStringList fontNames READ fontNames CONSTANT)

    // The current theme's colours; follow the theme and the custom base.
    Q_PROPERTY(QColor backgroundPrimary READ backgroundPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor backgroundSecondary READ backgroundSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor backgroundTertiary READ backgroundTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor backgroundElevated READ backgroundElevated NOTIFY colorsChanged)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY colorsChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY colorsChanged)
    // The family the current font option draws with.
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY currentFontChanged)

public:
    // Reads the three keys; writes nothing.
    explicit ThemeManager(UserDefaults &defaults, QObject *parent = nullptr);

    // The process's instance, created on first use over the standard user
    // defaults.
    static ThemeManager &shared();
    // Tests install a fresh instance (or nullptr to drop back to lazy
    // creation); ownership passes to the registry.
    static void setShared(std::unique_ptr<ThemeManager> manager);
    static ThemeManager *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] AppColorTheme currentThemeValue() const { return m_theme; }
    void setCurrentTheme(AppColorTheme theme);
    [[nodiscard]] AppFontOption currentFontValue() const { return m_font; }
    void setCurrentFont(AppFontOption option);
    [[nodiscard]] QString customBaseHex() const { return m_customBaseHex; }
    void setCustomBaseHex(const QString &hex);

    [[nodiscard]] QString currentThemeRawValue() const;
    // Text that names no theme or font is ignored: nothing changes or is stored.
    void setCurrentThemeRawValue(const QString &raw);
    [[nodiscard]] QString currentFontRawValue() const;
    void setCurrentFontRawValue(const QString &raw);

    [[nodiscard]] QStringList themeNames() const;
    [[nodiscard]] QStringList fontNames() const;

    // The current theme's definition (custom: derived from this manager's base).
    [[nodiscard]] AppThemeDefinition definition() const;
    [[nodiscard]] QColor backgroundPrimary() const;
    [[nodiscard]] QColor backgroundSecondary() const;
    [[nodiscard]] QColor backgroundTertiary() const;
    [[nodiscard]] QColor backgroundElevated() const;
    [[nodiscard]] QColor textPrimary() const;
    [[nodiscard]] QColor textSecondary() const;
    [[nodiscard]] QColor textMuted() const;
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] QString fontFamily() const;

    // The current option's font at a size (px) and weight (QFont::Weight).
    Q_INVOKABLE QFont font(qreal size, int weight = QFont::Normal) const;
    // The family any font option draws with, and its font, for the settings
    // font cards (unknown names give Manrope).
    Q_INVOKABLE QString fontFamilyOf(const QString &fontRaw) const;
    Q_INVOKABLE QFont fontOf(const QString &fontRaw, qreal size, int weight = QFont::Normal) const;
    // Accent of any theme by raw value, for the settings swatches.
    Q_INVOKABLE QColor accentColorOf(const QString &themeRaw) const;
    // A definition as a map of its seven texts, for previews.
    Q_INVOKABLE QVariantMap deriveCustomTheme(const QString &baseHex) const;
    // Any theme's definition by raw value (unknown names give Midnight's).
    Q_INVOKABLE QVariantMap definitionOf(const QString &themeRaw) const;
    Q_INVOKABLE QColor colorFromHex(const QString &text) const;
    Q_INVOKABLE QString hexString(const QColor &color) const;

signals:
    void currentThemeChanged();
    void currentFontChanged();
    void customBaseHexChanged();
    void themeIdentityChanged();
    void colorsChanged();

private:
    UserDefaults &m_defaults;
    AppColorTheme m_theme = AppColorTheme::Midnight;
    AppFontOption m_font = AppFontOption::Manrope;
    QString m_customBaseHex;
};
