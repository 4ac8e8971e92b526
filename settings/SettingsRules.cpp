/*
 * Gathers the fixed choices and small rules used by the settings and first-run view models: option
 * lists, texts made from the user's name, the data reset and the first goal. The lists returned by
 * reference are built once and never change; the functions that alter data work on the context
 * they are given.
 */
#include "settings/SettingsRules.h"

#include "model/Goal.h"
#include "platform/Clock.h"
#include "platform/store/ObjectContext.h"

#include <QTextBoundaryFinder>
#include <QUuid>

const QList<SettingsRules::CurrencyOption> &SettingsRules::currencyOptions()
{
    // Pickers address these entries by position, so a code and its label must stay in one entry.
    // Being static, the list outlives every reference handed out.
    static const QList<CurrencyOption> options{
        {QStringLiteral("INR"), QStringLiteral("₹ INR — Indian Rupee")},
        {QStringLiteral("USD"), QStringLiteral("$ USD — US Dollar")},
        {QStringLiteral("EUR"), QStringLiteral("€ EUR — Euro")},
        {QStringLiteral("GBP"), QStringLiteral("£ GBP — British Pound")},
        {QStringLiteral("AED"), QStringLiteral("د.إ AED — UAE Dirham")},
        {QStringLiteral("SGD"), QStringLiteral("S$ SGD — Singapore Dollar")},
        {QStringLiteral("JPY"), QStringLiteral("¥ JPY — Japanese Yen")},
        {QStringLiteral("CAD"), QStringLiteral("C$ CAD — Canadian Dollar")},
        {QStringLiteral("AUD"), QStringLiteral("A$ AUD — Australian Dollar")},
    };
    return options;
}

QString SettingsRules::avatarInitial(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("G");
    // Cutting at a grapheme boundary keeps an "e" followed by a combining accent whole, where
    // taking one QChar would lose the accent.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = finder.toNextBoundary();
    const QString first = name.left(end > 0 ? end : 1).toUpper();
    return first.isEmpty() ? QStringLiteral("G") : first;
}

const QList<QByteArray> &SettingsRules::resetEntityNames()
{
    static const QList<QByteArray> names{"Goal", "Milestone", "Step", "DailyLog"};
    return names;
}

bool SettingsRules::resetGoalData(ObjectContext &context, QString *error)
{
    return context.batchDeleteAndReset(resetEntityNames(), error);
}

const QStringList &SettingsRules::onboardingColors()
{
    // The list must not be empty: the first-run flow takes its first entry as the preselected
    // colour, so reordering changes that default.
    static const QStringList colors{
        QStringLiteral("#4F46E5"), QStringLiteral("#0891B2"), QStringLiteral("#059669"), QStringLiteral("#D97706"),
        QStringLiteral("#F97316"), QStringLiteral("#E11D48"), QStringLiteral("#7C3AED"), QStringLiteral("#2563EB"),
    };
    return colors;
}

QString SettingsRules::allSetTitle(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("You're all set!") : QStringLiteral("You're all set, %1!").arg(name);
}

Goal *SettingsRules::createFirstGoal(ObjectContext &context, const QString &title, const QString &colorHex)
{
    auto *goal = context.insert<Goal>();
    // OnboardingViewModel dereferences this id right after the call to remember the goal, so it
    // has to be set here.
    goal->setId(QUuid::createUuid());
    goal->setTitle(title);
    goal->setCategory(QStringLiteral("Personal"));
    goal->setColorHex(colorHex);
    goal->setPriority(2);
    goal->setCreatedAt(Clock::now());
    goal->setStreak(0);
    goal->setMomentumState(QStringLiteral("coasting"));
    goal->setIsArchived(false);
    context.save(); // a failure keeps the goal pending for the next save
    return goal;
}

QList<int> SettingsRules::dailyReminderHours()
{
    QList<int> hours;
    // Both ends are included, giving 17 rows: row 0 is 6 and row 16 is 22.
    for (int h = 6; h <= 22; ++h)
        hours.append(h);
    return hours;
}
