/*
 * Holds the window's shared state and announces each change by signal. The settings are read
 * during construction to decide whether onboarding and the daily check-in show; after that the
 * methods change the fields in memory, and only a completed check-in is written back. QML and C++
 * reach the same object through one global pointer, which create() fills on first use.
 */
#include "app/AppViewModel.h"

#include <utility>

#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QQmlEngine>

namespace {

AppViewModel *g_instance = nullptr;

const QString kOnboardingComplete = QStringLiteral("onboardingComplete");
const QString kLastCheckInDate = QStringLiteral("lastCheckInDate");

bool isDestination(int value)
{
    return value >= AppDestination::Dashboard && value <= AppDestination::Settings;
}

} // namespace

AppViewModel::AppViewModel(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    m_showOnboarding = !m_defaults.boolValue(kOnboardingComplete);
    refreshDailyCheckIn();
}

AppViewModel::~AppViewModel()
{
    // Clears the pointer only if it still names this object, so destroying a replaced instance
    // leaves its successor in place.
    if (g_instance == this)
        g_instance = nullptr;
}

AppViewModel *AppViewModel::create(QQmlEngine *, QJSEngine *)
{
    if (!g_instance)
        g_instance = new AppViewModel(UserDefaults::standard());
    // The state outlives any one engine (tests build several roots).
    QQmlEngine::setObjectOwnership(g_instance, QQmlEngine::CppOwnership);
    return g_instance;
}

AppViewModel *AppViewModel::instance()
{
    return g_instance;
}

void AppViewModel::setInstance(AppViewModel *viewModel)
{
    // The previous instance is not deleted here; it stays with whoever made it.
    g_instance = viewModel;
}

void AppViewModel::setSelectedDestination(int destination)
{
    changeDestination(destination, false);
}

void AppViewModel::changeDestination(int destination, bool animated)
{
    if (!isDestination(destination) || destination == m_selectedDestination)
        return;
    // Both fields are set before the one signal they share, so a listener reads a matching pair.
    m_selectedDestination = destination;
    m_destinationAnimated = animated;
    emit selectedDestinationChanged();
}

QStringList AppViewModel::hiddenGoalIDList() const
{
    // A QSet has no fixed order; sorting gives the same list for the same goals.
    QStringList ids(m_hiddenGoalIDs.cbegin(), m_hiddenGoalIDs.cend());
    ids.sort();
    return ids;
}

void AppViewModel::completeOnboarding()
{
    if (!m_showOnboarding)
        return;
    m_showOnboarding = false;
    emit showOnboardingChanged();
}

void AppViewModel::refreshDailyCheckIn()
{
    // A value of another type reads as no date, which asks for a check-in.
    const auto last = m_defaults.dateValue(kLastCheckInDate);
    if (!last || !last->isValid()) {
        setShowDailyCheckIn(true);
        return;
    }
    const QDate today = Clock::now().toLocalTime().date();
    // Local calendar days are compared, not elapsed hours: a check-in at 23:50 is asked for again
    // at 00:10.
    setShowDailyCheckIn(last->toLocalTime().date() != today);
}

void AppViewModel::completeDailyCheckIn()
{
    m_defaults.setValue(kLastCheckInDate, Clock::now());
    setShowDailyCheckIn(false);
}

void AppViewModel::toggleGoalHidden(const QString &objectId)
{
    // remove() reports whether the id was there, so one lookup both unmasks a masked goal and
    // detects an unmasked one.
    if (!m_hiddenGoalIDs.remove(objectId))
        m_hiddenGoalIDs.insert(objectId);
    emit hiddenGoalIDsChanged();
}

bool AppViewModel::isGoalHidden(const QString &objectId) const
{
    return m_hiddenGoalIDs.contains(objectId);
}

void AppViewModel::selectDestination(int destination)
{
    setSelectedDestination(destination);
}

void AppViewModel::selectDestinationAnimated(int destination)
{
    changeDestination(destination, true);
}

void AppViewModel::requestNewGoal()
{
    // Raised before the switch, because a page built in response to it may take the request at
    // once. If goals is already selected the switch does nothing, and the signal below reaches the
    // page.
    m_newGoalPending = true;
    setSelectedDestination(AppDestination::Goals);
    emit newGoalRequested();
}

bool AppViewModel::takeNewGoalRequest()
{
    return std::exchange(m_newGoalPending, false);
}

void AppViewModel::setShowDailyCheckIn(bool show)
{
    if (m_showDailyCheckIn == show)
        return;
    m_showDailyCheckIn = show;
    emit showDailyCheckInChanged();
}
