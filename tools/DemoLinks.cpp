/*
 * Inserts a fixed table of links into the shared store. The row number gives each link both its
 * identifier and its age, so moving a row changes the two together.
 */
#include "tools/DemoSet.h"

#include "model/LinkItem.h"
#include "platform/store/ObjectContext.h"

void fillDemoLinks(DemoSet &set)
{
    const struct { const char *title; const char *url; const char *category; } links[] = {
        {"Half marathon plan", "https://example.org/half-marathon-plan", "Health"},
        {"Spanish podcast", "https://example.org/spanish-podcast", "Learning"},
        {"Budget worksheet", "https://example.org/budget", "Finance"},
        {"Interval timer", "https://example.org/interval-timer", "Health"},
        {"Verb conjugation drills", "https://example.org/verbs", "Learning"},
        {"Index fund comparison", "https://example.org/index-funds", "Finance"},
        {"Reading list", "https://example.org/reading-list", nullptr},
        {"Team wiki", "https://wiki.example.org/start", "Work"},
        {"Quarterly goals board", "https://example.org/boards/q2", "Work"},
    };
    int linkIndex = 0;
    for (const auto &l : links) {
        auto *link = set.context.insert<LinkItem>();
        // The index is only read here; it moves on at the creation date below, so both uses see
        // the same number.
        link->setId(set.uuid(QStringLiteral("link/%1").arg(linkIndex)));
        link->setTitle(QString::fromLatin1(l.title));
        link->setUrl(QString::fromLatin1(l.url));
        if (l.category) // one link keeps no category, as older links may
            link->setCategory(QString::fromLatin1(l.category));
        // Rows are dated one day apart: the first is 10 days old and the ninth, with index 8, is 2
        // days old, which makes the last row the newest.
        link->setCreatedAt(set.daysFrom(-10 + linkIndex++));
    }
}
