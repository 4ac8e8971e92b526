#pragma once

#include <QDateTime>
#include <QList>
#include <QUuid>

class Goal;
class ObjectContext;

// What the parts of the demo data set share while they fill one store. Each
// part lives in a file of its own (goals, daily record, finance, calendar,
// links) so pages can grow their share of the set independently.
struct DemoSet
{
    ObjectContext &context;
    QDateTime today; // the pinned "now" at 09:00
    QList<Goal *> goals; // in the order the goals part inserted them

    // A stable identifier for a record named by its place in the set.
    [[nodiscard]] static QUuid uuid(const QString &name);
    [[nodiscard]] QDateTime daysFrom(int days) const { return today.addDays(days); }
};

void fillDemoGoals(DemoSet &set);
void fillDemoDailyRecord(DemoSet &set);
void fillDemoFinance(DemoSet &set);
void fillDemoCalendar(DemoSet &set);
void fillDemoLinks(DemoSet &set);
void fillDemoLedgers(DemoSet &set);
