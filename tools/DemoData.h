#pragma once

#include <QDateTime>

class ObjectContext;
class UserDefaults;

// A realistic, fully deterministic data set for pictures and demos: the same
// "now" always gives the same records, identifiers included.
class DemoData
{
public:
    // Inserts the records into the context and saves it.
    static bool fill(ObjectContext &context, const QDateTime &now);
    // The settings page's share: a name and three deadline reminder times.
    static void fillSettings(UserDefaults &defaults, const QDateTime &now);
};
