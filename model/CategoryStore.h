#pragma once

#include "platform/UserDefaults.h"

#include <QObject>
#include <QStringList>

// The expense category names the expense form offers, kept in the settings
// file under "expenseCategories" so they survive a reset of the goal data.
// Names are only ever added; each change writes the whole list back.
class CategoryStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList categories READ categories WRITE setCategories NOTIFY categoriesChanged)

public:
    static inline const QStringList defaultCategories{
        QStringLiteral("Food"),          QStringLiteral("Transport"), QStringLiteral("Entertainment"),
        QStringLiteral("Health"),        QStringLiteral("Shopping"),  QStringLiteral("Subscription"),
    };

    // Loads the stored list: exactly the stored texts (even none), or the
    // defaults when nothing is stored or the value is not a list of texts.
    // Loading writes nothing.
    explicit CategoryStore(UserDefaults &defaults, QObject *parent = nullptr);

    // One instance for the process, over the standard settings store.
    [[nodiscard]] static CategoryStore &shared();
    // Drops the shared instance so the next shared() loads afresh (tests, or
    // after the standard store has been replaced).
    static void resetShared();

    [[nodiscard]] QStringList categories() const;
    // Replaces the list and writes it.
    void setCategories(const QStringList &categories);

    // Appends the name without its surrounding horizontal blanks (line
    // breaks are kept), unless that leaves nothing or the list already holds
    // the same text (canonically equivalent Unicode counts as the same).
    Q_INVOKABLE void addCategory(const QString &name);

    // Horizontal blanks only: spaces, tabs and the other space separators.
    [[nodiscard]] static QString trimmedHorizontally(const QString &text);

signals:
    void categoriesChanged();

private:
    void saveCategories();

    UserDefaults &m_defaults;
    QStringList m_categories;
};
