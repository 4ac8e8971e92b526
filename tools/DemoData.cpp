/*
 * Builds the whole demo set by running the fill steps over one shared DemoSet and saving once at
 * the end.
 */
#include "tools/DemoData.h"

#include "platform/store/ObjectContext.h"
#include "tools/DemoSet.h"

namespace {

// A different value here would change every identifier in the set.
const QUuid kNamespace(QStringLiteral("{6b1f3c52-1e0a-4d39-9a57-0c7d9f1e2a44}"));

} // namespace

QUuid DemoSet::uuid(const QString &name)
{
    return QUuid::createUuidV5(kNamespace, name);
}

bool DemoData::fill(ObjectContext &context, const QDateTime &now)
{
    DemoSet set{context, QDateTime(now.date(), QTime(9, 0)), {}};
    // Goals go first: the daily records index into set.goals.
    fillDemoGoals(set);
    fillDemoDailyRecord(set);
    fillDemoFinance(set);
    fillDemoLinks(set);
    fillDemoCalendar(set);
    fillDemoLedgers(set);
    QString error;
    return context.save(&error);
}
