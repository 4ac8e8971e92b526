#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include "calendar/KeyedRowsModel.h"
#include "platform/store/ObjectContext.h"

#include <QtQml/qqmlregistration.h>

class Achievement;
class AchievementCategory;


// The pages' way to the achievements ("wins") and their categories: the wins
// newest first, the categories by name, the seven default categories seeded
// into a store that has none, and custom categories added on the spot. The
// lists change only when this instance fetches.
class AchievementsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{ categoryId, name }] by name; a category without a name shows "Other".
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY categoriesChanged)
    Q_PROPERTY(int achievementCount READ achievementCount NOTIFY achievementsChanged)
    // Every win grouped by year, newest year first. Rows: key, year,
    // firstOfYear, emoji, title, categoryText, hasCategory, dateMsecs, desc.
    Q_PROPERTY(KeyedRowsModel *timeline READ timeline CONSTANT)
    // The five latest wins. Rows: key, emoji, title, categoryText,
    // hasCategory, relativeText, isLast.
    Q_PROPERTY(KeyedRowsModel *recent READ recent CONSTANT)

public:
    static const QStringList &defaultCategoryNames();

    // Works on the store's view context unless given another one.
    explicit AchievementsViewModel(QObject *parent = nullptr);
    explicit AchievementsViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~AchievementsViewModel() override;

    [[nodiscard]] ObjectContext *context() const { return m_context; }
    [[nodiscard]] const QList<Achievement *> &achievements() const { return m_achievements; }
    [[nodiscard]] const QList<AchievementCategory *> &categories() const { return m_categories; }
    [[nodiscard]] QList<Achievement *> recentAchievements() const;
    [[nodiscard]] QVariantList categoryOptions() const;
    [[nodiscard]] int achievementCount() const { return int(m_achievements.size()); }
    // Built on first use: only the pages that draw them pay for the rows.
    [[nodiscard]] KeyedRowsModel *timeline();
    [[nodiscard]] KeyedRowsModel *recent();

    Q_INVOKABLE void fetchAll();
    // Inserts a custom category with the name as given, saves and re-fetches.
    AchievementCategory *addCategory(const QString &name);
    Q_INVOKABLE void save();
    // Deletes one win and saves; the lists are read again.
    Q_INVOKABLE void deleteAchievement(const QString &key);
    void seedDefaultCategoriesIfNeeded();

    [[nodiscard]] AchievementCategory *categoryById(const QString &objectId) const;

    // The date a win is listed under: its date, else when it was written,
    // else now.
    [[nodiscard]] static QDateTime displayDate(const Achievement &achievement);
    // The medium date style of an instant, for rows that carry dateMsecs.
    Q_INVOKABLE static QString mediumDateText(double msecsSinceEpoch);
    // The timeline's rows (see `timeline`) of the wins given newest first,
    // kept with the context while its wins, categories, the day and the
    // zone's offset stay the same.
    [[nodiscard]] static std::shared_ptr<const QList<QVariantMap>>
    keptTimelineRows(const ObjectContext &context, const QList<Achievement *> &newestFirst);
    // displayDate relative to now with the unit written out ("2 days ago").
    [[nodiscard]] static QString relativeDateText(const Achievement &achievement);

signals:
    void achievementsChanged();
    void categoriesChanged();

private:
    void rebuildRows();

    QPointer<ObjectContext> m_context;
    KeyedRowsModel *m_timeline = nullptr;
    KeyedRowsModel *m_recent = nullptr;
    QList<Achievement *> m_achievements;
    QList<AchievementCategory *> m_categories;
};
