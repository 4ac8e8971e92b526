#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Goal;
class ObjectContext;

// The settings page's and the first-run flow's rules, without any view.
namespace SettingsRules {

struct CurrencyOption
{
    QString code;
    QString label;
};
// The nine currencies the page offers, in order.
[[nodiscard]] const QList<CurrencyOption> &currencyOptions();

// The avatar's letter: the name's first user-perceived character in upper
// case, "G" for an empty name.
[[nodiscard]] QString avatarInitial(const QString &name);

// The entities the reset deletes, in order.
[[nodiscard]] const QList<QByteArray> &resetEntityNames();
// Deletes every goal, milestone, step and daily log (and what they own) in
// one transaction and brings the context in step. Nothing is deleted when
// it fails.
[[nodiscard]] bool resetGoalData(ObjectContext &context, QString *error = nullptr);

// The first-run flow's colours, in order.
[[nodiscard]] const QStringList &onboardingColors();
// The closing page's title for the name typed on the name page.
[[nodiscard]] QString allSetTitle(const QString &name);
// Inserts the first goal with the flow's fixed attributes and saves. The goal
// stays inserted when the save fails, and reaches the store with the next
// save.
Goal *createFirstGoal(ObjectContext &context, const QString &title, const QString &colorHex);

// Reminder hours the "Daily Reminder" picker offers (6...22).
[[nodiscard]] QList<int> dailyReminderHours();

} // namespace SettingsRules
