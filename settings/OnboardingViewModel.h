#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppViewModel;
class ObjectContext;
class UserDefaults;

// The first-run flow's four pages: welcome, name, first goal, all set. The
// page state lives as long as the flow is shown; only the first goal and the
// "onboardingComplete" flag are stored.
class OnboardingViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString goalTitle READ goalTitle WRITE setGoalTitle NOTIFY goalTitleChanged)
    Q_PROPERTY(QString selectedColor READ selectedColor WRITE setSelectedColor NOTIFY selectedColorChanged)
    Q_PROPERTY(QStringList colors READ colors CONSTANT)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY nameChanged)
    Q_PROPERTY(bool canCreateGoal READ canCreateGoal NOTIFY goalTitleChanged)
    Q_PROPERTY(QString allSetTitle READ allSetTitle NOTIFY nameChanged)
public:
    // Where an unfinished run keeps the goal it created, so that running the
    // flow again changes that goal instead of adding a second one.
    static inline const QString firstGoalKey = QStringLiteral("onboardingFirstGoalID");

    explicit OnboardingViewModel(QObject *parent = nullptr);
    OnboardingViewModel(ObjectContext *context, UserDefaults &defaults, AppViewModel *appViewModel,
                        QObject *parent = nullptr);

    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] QString goalTitle() const { return m_goalTitle; }
    void setGoalTitle(const QString &title);
    [[nodiscard]] QString selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QString &hex);
    [[nodiscard]] QStringList colors() const;
    // Nothing is trimmed: a blank counts as typed.
    [[nodiscard]] bool canContinue() const { return !m_name.isEmpty(); }
    // A title of blanks names no goal, here as in the goal editor; the
    // title is stored as typed.
    [[nodiscard]] bool canCreateGoal() const;
    [[nodiscard]] QString allSetTitle() const;

    Q_INVOKABLE void goToStep(int step);
    Q_INVOKABLE void createGoalAndContinue();
    Q_INVOKABLE void finishOnboarding();

signals:
    void stepChanged();
    void nameChanged();
    void goalTitleChanged();
    void selectedColorChanged();

private:
    void createFirstGoal();

    QPointer<ObjectContext> m_context;
    UserDefaults &m_defaults;
    QPointer<AppViewModel> m_appViewModel;
    int m_step = 0;
    QString m_name;
    QString m_goalTitle;
    QString m_selectedColor;
};
