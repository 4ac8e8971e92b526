/*
 * Turns a destination into the title, icon, colour and page that stand for it, all read from one
 * constant table whose rows are found by the enum's numeric value. Functions that take the enum
 * read the table directly. Those that take an int check its range first, then call the enum
 * versions. The code keeps no state of its own: the theme's colour and the presence of a page's
 * file are looked up on each call.
 */
#include "app/AppDestination.h"

#include "theme/ThemeManager.h"

#include <QFile>

#include <array>

namespace {

// Rows are matched to the enum by position alone, so a new destination needs its row at the same
// place. The array's size is written out: a row left off would still compile and leave null
// pointers at the end.
struct DestinationInfo
{
    const char *title;
    const char *icon;
    const char *colorHex; // empty: the theme's secondary text colour
    const char *page;     // the page's file inside the module
};

// paletteIndigo, paletteCyan, paletteRose, paletteViolet, paletteAmber,
// paletteOrange, paletteBlue, paletteSky.
constexpr std::array<DestinationInfo, 9> kDestinations{{
    {"Dashboard", "square.grid.2x2.fill", "#4F46E5", "progress/DashboardView.qml"},
    {"Goals", "target", "#0891B2", "goals/GoalsView.qml"},
    {"Deadlines", "clock.badge.exclamationmark.fill", "#F43F5E", "calendar/DeadlinesView.qml"},
    {"Achievements", "trophy.fill", "#7C3AED", "progress/AchievementsView.qml"},
    {"Journal", "book.closed.fill", "#D97706", "progress/DailyLogView.qml"},
    {"Finance", "creditcard.fill", "#F97316", "finance/FinanceView.qml"},
    {"Calendar", "calendar", "#2563EB", "calendar/CalendarPageView.qml"},
    {"Links", "link", "#0EA5E9", "links/LinksView.qml"},
    {"Settings", "gearshape.fill", "", "settings/SettingsView.qml"},
}};

const DestinationInfo &info(AppDestination::Destination destination)
{
    const auto index = static_cast<std::size_t>(destination);
    // A negative value turns into a huge unsigned index, so it falls back to row 0 just as 9 does,
    // and at() does not throw.
    return kDestinations.at(index < kDestinations.size() ? index : 0);
}

bool isDestination(int value)
{
    return value >= 0 && value < static_cast<int>(kDestinations.size());
}

} // namespace

QColor AppDestination::settingsColor()
{
    return ThemeManager::shared().textSecondary();
}

QList<AppDestination::Destination> AppDestination::allCases()
{
    QList<Destination> cases;
    for (std::size_t i = 0; i < kDestinations.size(); ++i)
        cases.append(static_cast<Destination>(i));
    return cases;
}

QString AppDestination::title(Destination destination)
{
    return QString::fromUtf8(info(destination).title);
}

// The row index becomes the enum value, so "Finance" at index 5 gives Expenses.
std::optional<AppDestination::Destination> AppDestination::fromTitle(const QString &title)
{
    for (std::size_t i = 0; i < kDestinations.size(); ++i) {
        if (title == QLatin1String(kDestinations[i].title))
            return static_cast<Destination>(i);
    }
    return std::nullopt;
}

QString AppDestination::icon(Destination destination)
{
    return QString::fromUtf8(info(destination).icon);
}

QColor AppDestination::destinationColor(Destination destination)
{
    const char *hex = info(destination).colorHex;
    if (*hex != '\0')
        return QColor(QString::fromLatin1(hex));
    return settingsColor();
}

namespace {

QString moduleFileOr(const QString &file, const QString &fallback)
{
    // QFile knows the resource as ":/" while a URL needs "qrc:/", hence the two prefixes for one
    // path. The fallback itself is not checked for existence.
    const QString path = QStringLiteral("/qt/qml/Velmora/") + (QFile::exists(QStringLiteral(":/qt/qml/Velmora/") + file) ? file : fallback);
    return QStringLiteral("qrc:") + path;
}

} // namespace

QString AppDestination::pageUrl(Destination destination)
{
    return moduleFileOr(QString::fromLatin1(info(destination).page),
                        QStringLiteral("app/PlaceholderPage.qml"));
}

QString AppDestination::checkInUrl()
{
    return QStringLiteral("qrc:/qt/qml/Velmora/progress/DailyCheckInModal.qml");
}

QString AppDestination::onboardingUrl()
{
    return QStringLiteral("qrc:/qt/qml/Velmora/settings/OnboardingView.qml");
}

QString AppDestination::titleOf(int destination)
{
    return isDestination(destination) ? title(static_cast<Destination>(destination)) : QString();
}

QString AppDestination::iconOf(int destination)
{
    return isDestination(destination) ? icon(static_cast<Destination>(destination)) : QString();
}

QColor AppDestination::colorOf(int destination)
{
    return isDestination(destination) ? destinationColor(static_cast<Destination>(destination))
                                      : QColor();
}

QString AppDestination::pageOf(int destination)
{
    // Unlike the title, icon and colour, which come back empty or invalid for an unknown number,
    // the page falls back to the dashboard's, so a loader gets a real URL.
    return pageUrl(isDestination(destination) ? static_cast<Destination>(destination) : Dashboard);
}

QVariantList AppDestination::navigationCases()
{
    QVariantList cases;
    for (Destination d : allCases()) {
        if (d != Settings)
            cases.append(int(d));
    }
    return cases;
}
