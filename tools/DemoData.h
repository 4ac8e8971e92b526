#pragma once

#include <QDateTime>
#include <QString>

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

    // The same set with every text a person types (names, titles, notes,
    // categories) carrying markup, entities, a line break and right-to-left
    // script, as a paste from a web page or a careless import leaves them.
    // Every page must show them exactly as stored. Its images and links point
    // at `origin` (e.g. "http://127.0.0.1:8080"), where a test can listen.
    static bool fillHostile(ObjectContext &context, const QDateTime &now, const QString &origin);
    static void fillHostileSettings(UserDefaults &defaults, const QDateTime &now, const QString &origin);
    // One title in its disguise; the variant picks the kind of markup.
    [[nodiscard]] static QString hostileTitle(const QString &plain, int variant, const QString &origin);
    [[nodiscard]] static QString hostileNote(const QString &plain, const QString &origin);
};
