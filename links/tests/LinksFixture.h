#pragma once

#include "model/LinkItem.h"
#include "tests/StoreFixture.h"

#include <QUuid>

#include <optional>

// "Now" is Tuesday 10 March 2026, 10:00.
class LinksFixture : public StoreFixture
{
protected:
    LinksFixture()
        : StoreFixture(at(2026, 3, 10, 10))
    {
    }

    // A link created `minutesAgo` before now; later ones are newer.
    LinkItem *addLink(const QString &title, const std::optional<QString> &category, int minutesAgo = 0)
    {
        LinkItem *l = LinkItem::create(context());
        l->setId(QUuid::createUuid());
        l->setTitle(title);
        l->setUrl(QStringLiteral("https://example.org/") + title);
        l->setCategory(category);
        l->setCreatedAt(Clock::now().addSecs(-60 * minutesAgo));
        return l;
    }
};
