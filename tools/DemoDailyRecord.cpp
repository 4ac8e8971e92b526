/*
 * Inserts two weeks of past logs, the entries for today, and then achievement categories with the
 * achievements that point at them. Logs find their goal by position in set.goals, so the goals
 * have to be filled beforehand. Past scores are computed from the day and the goal index instead
 * of being drawn at random, which keeps the set repeatable.
 */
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
        // Needs at least two goals in the set, because at() requires a valid index.
        for (int g = 0; g < 2; ++g) {
            // Leaves gaps in the history: goal 0 misses days 3, 6, 9 and 12, goal 1 misses days 2,
            // 5, 8, 11 and 14. That gives 19 logs, and no day is missed by both.
            if ((day + g) % 3 == 0)
                continue;
            auto *log = set.context.insert<DailyLog>();
            log->setId(set.uuid(QStringLiteral("log/%1/%2").arg(g).arg(day)));
            log->setDate(set.daysFrom(-day));
            log->setCreatedAt(set.daysFrom(-day));
            // The remainders keep mood within 2 to 5, energy within 1 to 5 and productivity within
            // 2 to 4. Day 4 of goal 0 gives 2, 3 and 3.
            log->setMoodScore(qint16(2 + (day + g) % 4));
            log->setEnergyScore(qint16(1 + (day * 3 + g) % 5));
            log->setProductivityScore(qint16(2 + day % 3));
            log->setNotes(day % 4 == 0 ? QStringLiteral("Felt strong today.") : QString());
            log->setGoal(set.goals.at(g));
        }
    }

    // Today's check-in on the first three goals (one with a longer note) and
    // a general entry written without a goal, so the journal opens on a day
    // with entries.
    const struct { int goal; int mood; int energy; const char *notes; int minutes; } today[] = {
        {0, 4, 5, "Intervals went well: 6 x 400 m, legs felt fresh. Stretch more tomorrow.", 0},
        {1, 4, 3, "", 5},
        {2, 3, 4, "Chapter 7 done.", 10},
    };
    int todayIndex = 0;
    for (const auto &t : today) {
        // Skipping happens before todayIndex advances, so the identifiers stay consecutive when a
        // goal is absent.
        if (t.goal >= set.goals.size())
            continue;
        auto *log = set.context.insert<DailyLog>();
        log->setId(set.uuid(QStringLiteral("log/today/%1").arg(todayIndex++)));
        // The log's date is midnight of today, while the creation time counts minutes from the
        // set's nine o'clock: 9:00, 9:05 and 9:10, with the general entry at 9:20.
        log->setDate(QDateTime(set.today.date(), QTime(0, 0)));
        log->setCreatedAt(set.today.addSecs(60 * t.minutes));
        log->setMoodScore(qint16(t.mood));
        log->setEnergyScore(qint16(t.energy));
        // Integer division rounds down: mood 4 and energy 3 give 3.
        log->setProductivityScore(qint16((t.mood + t.energy) / 2));
        // The pointer is dereferenced, so a row without a note needs "" and not nullptr. An empty
        // note is stored as no value at all.
        log->setNotes(*t.notes ? std::optional<QString>(QString::fromUtf8(t.notes)) : std::nullopt);
        log->setGoal(set.goals.at(t.goal));
    }
    auto *general = set.context.insert<DailyLog>();
    general->setId(set.uuid(QStringLiteral("log/today/general")));
    general->setDate(QDateTime(set.today.date(), QTime(0, 0)));
    general->setCreatedAt(set.today.addSecs(60 * 20));
    general->setMoodScore(5);
    general->setEnergyScore(4);
    general->setProductivityScore(4);
    general->setNotes(QStringLiteral("Slept eight hours for the first time this week."));

    const char *categoryNames[] = {"Health", "Career", "Learning", "Personal"};
    // Keeps the order of categoryNames, because the wins below refer to a category by its index: 3
    // is "Personal". Reordering the names would move wins to other categories.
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
        {"🎓", "Passed the cloud architecture exam", 140, 1},
        {"💪", "First pull-up", 420, 0},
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
