/*
 * Drives the first-run flow: the setters hold what the pages collect, goToStep moves between steps
 * 0 and 3, and createGoalAndContinue stores the first goal on the way from step 2 to 3. That
 * goal's id stays in the defaults until finishOnboarding, which writes the profile name and the
 * completion flag, drops the id and then tells the app's view model.
 */
#include "settings/OnboardingViewModel.h"

#include "app/AppViewModel.h"
#include "goals/GoalTexts.h"
#include "model/Goal.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "settings/SettingsRules.h"

#include <QUuid>

OnboardingViewModel::OnboardingViewModel(QObject *parent)
    : OnboardingViewModel(PersistenceController::shared().viewContext(), UserDefaults::standard(),
                          AppViewModel::instance(), parent)
{
}

// The defaults are held by reference and must outlive this object; the context and the app view
// model are held by QPointer and may go first.
OnboardingViewModel::OnboardingViewModel(ObjectContext *context, UserDefaults &defaults, AppViewModel *appViewModel,
                                         QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_defaults(defaults)
    , m_appViewModel(appViewModel)
    , m_selectedColor(SettingsRules::onboardingColors().constFirst())
{
}

void OnboardingViewModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void OnboardingViewModel::setGoalTitle(const QString &title)
{
    if (m_goalTitle == title)
        return;
    m_goalTitle = title;
    emit goalTitleChanged();
}

void OnboardingViewModel::setSelectedColor(const QString &hex)
{
    if (m_selectedColor == hex)
        return;
    m_selectedColor = hex;
    emit selectedColorChanged();
}

QStringList OnboardingViewModel::colors() const
{
    return SettingsRules::onboardingColors();
}

QString OnboardingViewModel::allSetTitle() const
{
    return SettingsRules::allSetTitle(m_name);
}

void OnboardingViewModel::goToStep(int step)
{
    // An unknown step or the current one is ignored without a signal.
    if (m_step == step || step < 0 || step > 3)
        return;
    m_step = step;
    emit stepChanged();
}

void OnboardingViewModel::createGoalAndContinue()
{
    // A second press while the page changes must not add a second goal.
    if (m_step != 2 || !canCreateGoal())
        return;
    createFirstGoal();
    goToStep(3);
}

void OnboardingViewModel::createFirstGoal()
{
    // Without a context nothing is stored, yet createGoalAndContinue still moves on to the last
    // page.
    if (!m_context)
        return;
    // A run that was quit on the last page left its goal behind: this run
    // gives that goal the new title and colour.
    if (const auto stored = m_defaults.stringValue(firstGoalKey)) {
        const QUuid id = QUuid::fromString(*stored);
        const QList<Goal *> earlier = m_context->fetch<Goal>([&id](const Goal *g) { return g->id() == id; }, {}, 1);
        // An id that cannot be parsed, or one whose goal no longer exists, falls through to a new
        // goal, and its id then overwrites the stored one.
        if (!id.isNull() && !earlier.isEmpty()) {
            earlier.first()->setTitle(m_goalTitle);
            earlier.first()->setColorHex(m_selectedColor);
            m_context->save();
            return;
        }
    }
    Goal *goal = SettingsRules::createFirstGoal(*m_context, m_goalTitle, m_selectedColor);
    m_defaults.setValue(firstGoalKey, goal->id()->toString(QUuid::WithoutBraces));
}

bool OnboardingViewModel::canCreateGoal() const
{
    return !GoalTexts::isBlankTitle(m_goalTitle);
}

void OnboardingViewModel::finishOnboarding()
{
    Settings settings(m_defaults);
    // The name asked for on the second page is the profile's name, unless
    // the user has already given one there.
    const QString typed = m_name.trimmed();
    // " Ana " is stored as "Ana". A name of blanks gets past canContinue but is empty once
    // trimmed, so it leaves the profile untouched.
    if (settings.userName().isEmpty() && !typed.isEmpty())
        settings.setUserName(typed);
    settings.setOnboardingComplete(true);
    m_defaults.remove(firstGoalKey);
    if (m_appViewModel)
        m_appViewModel->completeOnboarding();
}
