#include "tools/DemoSet.h"

#include "model/Achievement.h"
#include "model/AchievementCategory.h"
#include "model/DailyLog.h"
#include "model/Goal.h"
#include "platform/store/ObjectContext.h"

// Daily logs and wins.
void fillDemoDailyRecord(DemoSet &set)
{
    // Two weeks of daily logs on the first two goals.
    for (int day = 1; day <= 14; ++day) {
        for (int g = 0; g < 2; ++g) {
            if ((day + g) % 3 == 0)
                continue;
            auto *log = set.context.insert<DailyLog>();
            log->setId(set.uuid(QStringLiteral("log/%1/%2").arg(g).arg(day)));
            log->setDate(set.daysFrom(-day));
            log->setCreatedAt(set.daysFrom(-day));
            log->setMoodScore(qint16(2 + (day + g) % 4));
            log->setEnergyScore(qint16(1 + (day * 3 + g) % 5));
            log->setProductivityScore(qint16(2 + day % 3));
            log->setNotes(day % 4 == 0 ? QStringLiteral("Felt strong today.") : QString());
            log->setGoal(set.goals.at(g));
        }
    }

    const char *categoryNames[] = {"Health", "Career", "Learning", "Personal"};
    QList<AchievementCategory *> categories;
    for (const char *name : categoryNames) {
        auto *category = set.context.insert<AchievementCategory>();
        category->setId(set.uuid(QStringLiteral("achcat/") + QLatin1String(name)));
        category->setName(QString::fromLatin1(name));
        category->setIsCustom(false);
        categories.append(category);
    }
    const struct { const char *emoji; const char *title; int daysAgo; int category; } wins[] = {
        {"🏃", "First 10 km without stopping", 18, 0},
        {"🚀", "Side project sign-in works", 6, 1},
        {"📚", "Finished six books", 9, 3},
        {"🗣️", "First conversation in Spanish", 3, 2},
    };
    int winIndex = 0;
    for (const auto &w : wins) {
        auto *achievement = set.context.insert<Achievement>();
        achievement->setId(set.uuid(QStringLiteral("win/%1").arg(winIndex++)));
        achievement->setEmoji(QString::fromUtf8(w.emoji));
        achievement->setTitle(QString::fromUtf8(w.title));
        achievement->setDate(set.daysFrom(-w.daysAgo));
        achievement->setCreatedAt(set.daysFrom(-w.daysAgo));
        achievement->setCategory(categories.at(w.category));
    }
}
