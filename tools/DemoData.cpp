#include "tools/DemoData.h"

#include "model/Achievement.h"
#include "model/AchievementCategory.h"
#include "model/BankAccount.h"
#include "model/Bill.h"
#include "model/CalendarTask.h"
#include "model/CreditCard.h"
#include "model/DailyLog.h"
#include "model/Expense.h"
#include "model/Goal.h"
#include "model/Income.h"
#include "model/LinkItem.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "model/Subscription.h"
#include "platform/store/ObjectContext.h"

#include <QUuid>

namespace {

const QUuid kNamespace(QStringLiteral("{6b1f3c52-1e0a-4d39-9a57-0c7d9f1e2a44}"));

QUuid uuid(const QString &name)
{
    return QUuid::createUuidV5(kNamespace, name);
}

struct StepSpec
{
    const char *title;
    bool done;
};

struct MilestoneSpec
{
    const char *title;
    const char *frequency;
    int dueInDays;
    std::initializer_list<StepSpec> steps;
};

struct GoalSpec
{
    const char *title;
    const char *category;
    qint16 priority;
    const char *color;
    int deadlineInDays; // 0: none
    int createdDaysAgo;
    qint32 streak;
    const char *momentum;
    bool needsMoney;
    double target;
    bool archived;
    std::initializer_list<MilestoneSpec> milestones;
};

} // namespace

bool DemoData::fill(ObjectContext &context, const QDateTime &now)
{
    const QDateTime today(now.date(), QTime(9, 0));
    const auto daysFrom = [&](int days) { return today.addDays(days); };

    const GoalSpec goals[] = {
        {"Run a half marathon", "Health", 3, "#059669", 74, 60, 12, "accelerating", false, 0, false,
         {{"Build a base", "Weekly", -20, {{"Run 3× a week for a month", true}, {"Long run of 10 km", true}}},
          {"Speed work", "Weekly", 14, {{"Intervals every Tuesday", true}, {"Tempo run of 8 km", false}, {"Hill repeats", false}}},
          {"Race week", "One Time", 74, {{"Taper plan", false}, {"Pick up race bib", false}}}}},
        {"Learn Spanish to B1", "Learning", 2, "#7C3AED", 160, 45, 5, "coasting", false, 0, false,
         {{"Finish A2 course", "Daily", 30, {{"Units 1–6", true}, {"Units 7–12", false}}},
          {"Conversation practice", "Weekly", 90, {{"Book a tutor", true}, {"Ten sessions", false}}}}},
        {"Emergency fund", "Finance", 3, "#D97706", 200, 40, 3, "coasting", true, 6000, false,
         {{"First 2,000", "Monthly", 40, {{"Automate a monthly transfer", true}}}}},
        {"Ship the side project", "Career", 2, "#0891B2", 21, 30, 8, "accelerating", false, 0, false,
         {{"MVP", "One Time", 10, {{"Sign-in", true}, {"Core screen", true}, {"Billing", false}}},
          {"Launch", "One Time", 21, {{"Landing page", false}, {"Announce", false}}}}},
        {"Read 24 books", "Personal", 1, "#E11D48", 290, 70, 0, "stalling", false, 0, false,
         {{"First quarter", "Monthly", -5, {{"Book 1–6", true}}}, {"Second quarter", "Monthly", 85, {{"Book 7–12", false}}}}},
        {"Kitchen renovation", "Home", 2, "#2563EB", -15, 120, 0, "stalling", true, 12000, true,
         {{"Plan", "One Time", -60, {{"Get three quotes", true}}}}},
    };

    QList<Goal *> created;
    int goalIndex = 0;
    for (const GoalSpec &spec : goals) {
        auto *goal = context.insert<Goal>();
        const QString key = QStringLiteral("goal/%1").arg(goalIndex++);
        goal->setId(uuid(key));
        goal->setTitle(QString::fromUtf8(spec.title));
        goal->setCategory(QString::fromUtf8(spec.category));
        goal->setPriority(spec.priority);
        goal->setColorHex(QString::fromLatin1(spec.color));
        if (spec.deadlineInDays != 0)
            goal->setDeadline(daysFrom(spec.deadlineInDays));
        goal->setCreatedAt(daysFrom(-spec.createdDaysAgo));
        goal->setStreak(spec.streak);
        goal->setMomentumState(QString::fromLatin1(spec.momentum));
        goal->setNeedsMoney(spec.needsMoney);
        goal->setTargetAmount(spec.target);
        goal->setIsArchived(spec.archived);
        int order = 0;
        for (const MilestoneSpec &m : spec.milestones) {
            auto *milestone = context.insert<Milestone>();
            const QString mKey = key + QStringLiteral("/m%1").arg(order);
            milestone->setId(uuid(mKey));
            milestone->setTitle(QString::fromUtf8(m.title));
            milestone->setOrder(qint16(order++));
            milestone->setFrequency(QString::fromLatin1(m.frequency));
            milestone->setDueDate(daysFrom(m.dueInDays));
            milestone->setCreatedAt(daysFrom(-spec.createdDaysAgo));
            milestone->setGoal(goal);
            bool all = true;
            int stepIndex = 0;
            for (const StepSpec &s : m.steps) {
                auto *step = context.insert<Step>();
                step->setId(uuid(mKey + QStringLiteral("/s%1").arg(stepIndex++)));
                step->setTitle(QString::fromUtf8(s.title));
                step->setInputType(QStringLiteral("Complete"));
                step->setIsCompleted(s.done);
                if (s.done)
                    step->setCompletedAt(daysFrom(-stepIndex - 2));
                step->setCreatedAt(daysFrom(-spec.createdDaysAgo));
                step->setPriority(2);
                step->setMilestone(milestone);
                all = all && s.done;
            }
            milestone->setIsCompleted(all);
            if (all)
                milestone->setCompletedAt(daysFrom(-3));
        }
        created.append(goal);
    }

    // Two weeks of daily logs on the first two goals.
    for (int day = 1; day <= 14; ++day) {
        for (int g = 0; g < 2; ++g) {
            if ((day + g) % 3 == 0)
                continue;
            auto *log = context.insert<DailyLog>();
            log->setId(uuid(QStringLiteral("log/%1/%2").arg(g).arg(day)));
            log->setDate(daysFrom(-day));
            log->setCreatedAt(daysFrom(-day));
            log->setMoodScore(qint16(2 + (day + g) % 4));
            log->setEnergyScore(qint16(1 + (day * 3 + g) % 5));
            log->setProductivityScore(qint16(2 + day % 3));
            log->setNotes(day % 4 == 0 ? QStringLiteral("Felt strong today.") : QString());
            log->setGoal(created.at(g));
        }
    }

    const char *categoryNames[] = {"Health", "Career", "Learning", "Personal"};
    QList<AchievementCategory *> categories;
    for (const char *name : categoryNames) {
        auto *category = context.insert<AchievementCategory>();
        category->setId(uuid(QStringLiteral("achcat/") + QLatin1String(name)));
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
        auto *achievement = context.insert<Achievement>();
        achievement->setId(uuid(QStringLiteral("win/%1").arg(winIndex++)));
        achievement->setEmoji(QString::fromUtf8(w.emoji));
        achievement->setTitle(QString::fromUtf8(w.title));
        achievement->setDate(daysFrom(-w.daysAgo));
        achievement->setCreatedAt(daysFrom(-w.daysAgo));
        achievement->setCategory(categories.at(w.category));
    }

    // A small ledger: two accounts, a card, bills, a subscription, money in and out.
    auto *checking = context.insert<BankAccount>();
    checking->setId(uuid(QStringLiteral("bank/checking")));
    checking->setName(QStringLiteral("Everyday Checking"));
    checking->setBalance(3840.55);
    checking->setCreatedAt(daysFrom(-200));
    auto *savings = context.insert<BankAccount>();
    savings->setId(uuid(QStringLiteral("bank/savings")));
    savings->setName(QStringLiteral("Savings"));
    savings->setBalance(2150.00);
    savings->setCreatedAt(daysFrom(-200));
    auto *card = context.insert<CreditCard>();
    card->setId(uuid(QStringLiteral("card/travel")));
    card->setName(QStringLiteral("Travel Card"));
    card->setStatementCloseDay(25);
    card->setPaymentDueDay(10);
    card->setCreatedAt(daysFrom(-200));

    const struct { const char *name; double amount; qint16 day; const char *category; } bills[] = {
        {"Rent", 1250, 1, "Housing"}, {"Electricity", 64.5, 14, "Utilities"}, {"Internet", 39.99, 20, "Utilities"},
    };
    int billIndex = 0;
    for (const auto &b : bills) {
        auto *bill = context.insert<Bill>();
        bill->setId(uuid(QStringLiteral("bill/%1").arg(billIndex++)));
        bill->setName(QString::fromLatin1(b.name));
        bill->setAmount(b.amount);
        bill->setDueDay(b.day);
        bill->setCategory(QString::fromLatin1(b.category));
        bill->setPaymentMethod(QStringLiteral("debit"));
        bill->setCreatedAt(daysFrom(-150));
    }
    auto *subscription = context.insert<Subscription>();
    subscription->setId(uuid(QStringLiteral("sub/music")));
    subscription->setName(QStringLiteral("Music streaming"));
    subscription->setPrice(10.99);
    subscription->setBillingCycle(QStringLiteral("monthly"));
    subscription->setStatus(QStringLiteral("active"));
    subscription->setCategory(QStringLiteral("Entertainment"));
    subscription->setPaymentMethod(QStringLiteral("creditCard"));
    subscription->setCreditCardID(card->id());
    subscription->setRenewalDate(daysFrom(9));
    subscription->setCreatedAt(daysFrom(-100));

    for (int month = 0; month < 6; ++month) {
        const QDateTime payday(QDate(today.date().year(), today.date().month(), 1).addMonths(-month), QTime(9, 0));
        auto *income = context.insert<Income>();
        income->setId(uuid(QStringLiteral("income/%1").arg(month)));
        income->setTitle(QStringLiteral("Salary"));
        income->setAmount(4200);
        income->setDate(payday);
        income->setPaymentMethod(QStringLiteral("debit"));
        income->setBankAccountID(checking->id());
        const struct { const char *title; double amount; const char *category; const char *type; } spend[] = {
            {"Groceries", 310.4 + month * 12, "Food", "dynamic"},
            {"Rent", 1250, "Housing", "fixed"},
            {"Dinner out", 68 + month * 5, "Food", "dynamic"},
            {"Running shoes", month == 1 ? 139.0 : 0, "Health", "dynamic"},
        };
        int i = 0;
        for (const auto &s : spend) {
            if (s.amount <= 0)
                continue;
            auto *expense = context.insert<Expense>();
            expense->setId(uuid(QStringLiteral("expense/%1/%2").arg(month).arg(i++)));
            expense->setTitle(QString::fromLatin1(s.title));
            expense->setAmount(s.amount);
            expense->setCategory(QString::fromLatin1(s.category));
            expense->setExpenseType(QString::fromLatin1(s.type));
            expense->setPaymentMethod(QStringLiteral("debit"));
            expense->setBankAccountID(checking->id());
            expense->setDate(payday.addDays(3 + i * 4));
            if (QString::fromLatin1(s.type) == QLatin1String("fixed"))
                expense->setBilledMonth(payday);
        }
    }

    const struct { const char *title; const char *url; const char *category; } links[] = {
        {"Half marathon plan", "https://example.org/half-marathon-plan", "Health"},
        {"Spanish podcast", "https://example.org/spanish-podcast", "Learning"},
        {"Budget worksheet", "https://example.org/budget", "Finance"},
    };
    int linkIndex = 0;
    for (const auto &l : links) {
        auto *link = context.insert<LinkItem>();
        link->setId(uuid(QStringLiteral("link/%1").arg(linkIndex)));
        link->setTitle(QString::fromLatin1(l.title));
        link->setUrl(QString::fromLatin1(l.url));
        link->setCategory(QString::fromLatin1(l.category));
        link->setCreatedAt(daysFrom(-10 + linkIndex++));
    }

    const struct { const char *title; int inDays; bool done; } tasks[] = {
        {"Book physio appointment", 0, false}, {"Renew passport", 3, false}, {"Call the bank", -1, true},
    };
    int taskIndex = 0;
    for (const auto &t : tasks) {
        auto *task = context.insert<CalendarTask>();
        task->setId(uuid(QStringLiteral("task/%1").arg(taskIndex++)));
        task->setTitle(QString::fromLatin1(t.title));
        task->setDate(daysFrom(t.inDays));
        task->setIsCompleted(t.done);
        task->setCreatedAt(daysFrom(-2));
    }

    QString error;
    return context.save(&error);
}
