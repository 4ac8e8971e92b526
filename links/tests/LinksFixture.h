#pragma once

#include "model/LinkItem.h"
#include "model/StoreModel.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// An in-memory store and "now" pinned to Tuesday 10 March 2026, 10:00.
class LinksFixture : public ::testing::Test
{
protected:
    LinksFixture()
        : clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)))
    {
        UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
        SqliteStore::Options options;
        options.inMemory = true;
        m_context = std::move(openObjectStore(storeModel(), options).context);
    }

    ObjectContext &context() { return *m_context; }

    // A link created `minutesAgo` before now; later ones are newer.
    LinkItem *addLink(const QString &title, const std::optional<QString> &category, int minutesAgo = 0)
    {
        LinkItem *l = LinkItem::create(*m_context);
        l->setId(QUuid::createUuid());
        l->setTitle(title);
        l->setUrl(QStringLiteral("https://example.org/") + title);
        l->setCategory(category);
        l->setCreatedAt(Clock::now().addSecs(-60 * minutesAgo));
        return l;
    }

    ScopedClock clock;

private:
    std::unique_ptr<ObjectContext> m_context;
};
