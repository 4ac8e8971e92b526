#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The nine places the main window can show. The title doubles as the
// "screen_name" of analytics, so it is never translated or changed.
class AppDestination : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Destination {
        Dashboard,
        Goals,
        Deadlines,
        Achievements,
        Journal,
        Expenses,
        Calendar,
        Links,
        Settings,
    };
    Q_ENUM(Destination)

    using QObject::QObject;

    [[nodiscard]] static QList<Destination> allCases();
    [[nodiscard]] static QString title(Destination destination);
    // Exact, case-sensitive match against the nine titles.
    [[nodiscard]] static std::optional<Destination> fromTitle(const QString &title);
    // Symbol name, resolved to a glyph by the theme's icon table.
    [[nodiscard]] static QString icon(Destination destination);
    // Settings follows the current theme's secondary text colour; the rest are
    // fixed palette colours.
    [[nodiscard]] static QColor destinationColor(Destination destination);
    // The page shown for a destination: the page's own file once it exists in
    // the module, else an empty page with the destination's title.
    [[nodiscard]] static QString pageUrl(Destination destination);

    Q_INVOKABLE static QString titleOf(int destination);
    Q_INVOKABLE static QString iconOf(int destination);
    Q_INVOKABLE static QColor colorOf(int destination);
    Q_INVOKABLE static QString pageOf(int destination);
    // The two overlays: their own views once they exist, else a stand-in
    // card that completes them.
    Q_INVOKABLE static QString checkInUrl();
    Q_INVOKABLE static QString onboardingUrl();
    // Every destination but settings, which the sidebar reaches by its gear.
    Q_INVOKABLE static QVariantList navigationCases();

private:
    [[nodiscard]] static QColor settingsColor();
};
