#pragma once

#include "app/AppDestination.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class UserDefaults;

// The one app-wide state object: which destination the window shows, whether
// the first-run flow and the daily check-in are up, and which goals have their
// titles masked. Only "onboardingComplete" (read) and "lastCheckInDate" (read
// and written) touch the settings; nothing here is kept in the store.
class AppViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int selectedDestination READ selectedDestination WRITE setSelectedDestination NOTIFY selectedDestinationChanged)
    Q_PROPERTY(bool showOnboarding READ showOnboarding NOTIFY showOnboardingChanged)
    Q_PROPERTY(bool showDailyCheckIn READ showDailyCheckIn NOTIFY showDailyCheckInChanged)
    Q_PROPERTY(QStringList hiddenGoalIDs READ hiddenGoalIDList NOTIFY hiddenGoalIDsChanged)
    // Whether the last change of destination asked for the snappy spring:
    // the new page then comes in with it instead of at once.
    Q_PROPERTY(bool destinationAnimated READ destinationAnimated NOTIFY selectedDestinationChanged)
public:
    // Reads the settings at once, so build it only when the window's root is
    // built: its reads must follow "app_open".
    explicit AppViewModel(UserDefaults &defaults, QObject *parent = nullptr);
    ~AppViewModel() override;

    // The instance QML sees. Created on first use from the standard settings,
    // which is when the engine first builds the root.
    static AppViewModel *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
    [[nodiscard]] static AppViewModel *instance();
    // Tests install their own instance (or none) before building a root.
    static void setInstance(AppViewModel *viewModel);

    [[nodiscard]] int selectedDestination() const { return m_selectedDestination; }
    void setSelectedDestination(int destination);
    [[nodiscard]] bool destinationAnimated() const { return m_destinationAnimated; }
    [[nodiscard]] bool showOnboarding() const { return m_showOnboarding; }
    [[nodiscard]] bool showDailyCheckIn() const { return m_showDailyCheckIn; }
    [[nodiscard]] const QSet<QString> &hiddenGoalIDs() const { return m_hiddenGoalIDs; }
    [[nodiscard]] QStringList hiddenGoalIDList() const;

    Q_INVOKABLE void completeOnboarding();
    Q_INVOKABLE void refreshDailyCheckIn();
    Q_INVOKABLE void completeDailyCheckIn();
    // Goals are named by their store object identifier, not their UUID.
    Q_INVOKABLE void toggleGoalHidden(const QString &objectId);
    Q_INVOKABLE bool isGoalHidden(const QString &objectId) const;
    Q_INVOKABLE void selectDestination(int destination);
    // The same, inside the snappy spring (the sidebar, a page's link to another
    // page).
    Q_INVOKABLE void selectDestinationAnimated(int destination);
    // "New Goal" (Ctrl+N): shows the goals page and asks it to open its editor.
    Q_INVOKABLE void requestNewGoal();
    // The goals page takes a pending "New Goal" request once: the request can
    // arrive before the page exists (from another destination) or while it is
    // shown, and must open the editor exactly once either way.
    Q_INVOKABLE bool takeNewGoalRequest();

signals:
    void selectedDestinationChanged();
    void showOnboardingChanged();
    void showDailyCheckInChanged();
    void hiddenGoalIDsChanged();
    // The goals page opens its goal editor on this.
    void newGoalRequested();

private:
    void changeDestination(int destination, bool animated);
    void setShowDailyCheckIn(bool show);

    UserDefaults &m_defaults;
    int m_selectedDestination = AppDestination::Dashboard;
    bool m_destinationAnimated = false;
    bool m_showOnboarding = false;
    bool m_showDailyCheckIn = false;
    QSet<QString> m_hiddenGoalIDs;
    bool m_newGoalPending = false;
};
