/*
 * Turns a nested table of goals, milestones and steps into linked records. Each child is inserted
 * after its parent, points to it and extends its key, while a milestone's completion is worked out
 * from its steps. The goals are also appended to set.goals in table order. The daily records pick
 * goals from that list by position, so this must run before them, and reordering the first three
 * rows would move their logs.
 */
#include "tools/DemoSet.h"

#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "platform/store/ObjectContext.h"

namespace {

struct StepSpec
{
    const char *title;
    bool done;
};

struct MilestoneSpec
{
    const char *title;
    const char *frequency;
    // Negative means already past. Unlike the goal's deadline, 0 is no marker here: it means due
    // today.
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

// Six goals across the categories, one of them achieved, with milestones and
// steps in every state.
void fillDemoGoals(DemoSet &set)
{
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
        auto *goal = set.context.insert<Goal>();
        // Keys grow level by level: "Intervals every Tuesday" is goal/0/m1/s0. A row inserted in
        // the middle changes the identifiers of the rows after it, so new ones are best added at
        // the end.
        const QString key = QStringLiteral("goal/%1").arg(goalIndex++);
        goal->setId(set.uuid(key));
        // Texts that hold characters outside Latin-1, such as the dash in "Units 1–6", need
        // fromUtf8; the plain ASCII values can use fromLatin1.
        goal->setTitle(QString::fromUtf8(spec.title));
        goal->setCategory(QString::fromUtf8(spec.category));
        goal->setPriority(spec.priority);
        goal->setColorHex(QString::fromLatin1(spec.color));
        // Without a deadline the field is left unset, so 0 cannot stand for a deadline today.
        if (spec.deadlineInDays != 0)
            goal->setDeadline(set.daysFrom(spec.deadlineInDays));
        goal->setCreatedAt(set.daysFrom(-spec.createdDaysAgo));
        goal->setStreak(spec.streak);
        goal->setMomentumState(QString::fromLatin1(spec.momentum));
        goal->setNeedsMoney(spec.needsMoney);
        goal->setTargetAmount(spec.target);
        goal->setIsArchived(spec.archived);
        int order = 0;
        for (const MilestoneSpec &m : spec.milestones) {
            auto *milestone = set.context.insert<Milestone>();
            // Uses order before setOrder advances it, so the key and the stored position agree,
            // both starting at 0 for each goal.
            const QString mKey = key + QStringLiteral("/m%1").arg(order);
            milestone->setId(set.uuid(mKey));
            milestone->setTitle(QString::fromUtf8(m.title));
            milestone->setOrder(qint16(order++));
            milestone->setFrequency(QString::fromLatin1(m.frequency));
            milestone->setDueDate(set.daysFrom(m.dueInDays));
            milestone->setCreatedAt(set.daysFrom(-spec.createdDaysAgo));
            milestone->setGoal(goal);
            // One open step turns this false: "Speed work" has one of three steps done and stays
            // open, "Build a base" has both done. A milestone without steps would count as
            // completed.
            bool all = true;
            int stepIndex = 0;
            for (const StepSpec &s : m.steps) {
                auto *step = set.context.insert<Step>();
                step->setId(set.uuid(mKey + QStringLiteral("/s%1").arg(stepIndex++)));
                step->setTitle(QString::fromUtf8(s.title));
                step->setInputType(QStringLiteral("Complete"));
                step->setIsCompleted(s.done);
                // The index has already advanced, so the first step was completed 3 days ago, the
                // second 4 days ago and so on. An open step gets no completion time.
                if (s.done)
                    step->setCompletedAt(set.daysFrom(-stepIndex - 2));
                step->setCreatedAt(set.daysFrom(-spec.createdDaysAgo));
                step->setPriority(2);
                step->setMilestone(milestone);
                all = all && s.done;
            }
            // Can only be set after the loop has seen all the steps. The 3 days below match the
            // first step's completion, the latest one in a finished milestone.
            milestone->setIsCompleted(all);
            if (all)
                milestone->setCompletedAt(set.daysFrom(-3));
        }
        set.goals.append(goal);
    }

}
