#pragma once

#include "model/StoreModel.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/store/ObjectContext.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

// An in-memory store, fresh settings and "now" pinned for each test (in
// Europe/Berlin, as every C++ test runs).
class StoreFixture : public ::testing::Test
{
protected:
    static QDateTime at(int y, int m, int d, int h = 12, int min = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min));
    }

    explicit StoreFixture(const QDateTime &now)
        : clock(now)
    {
        UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
        SqliteStore::Options options;
        options.inMemory = true;
        m_context = std::move(openObjectStore(storeModel(), options).context);
    }

    [[nodiscard]] ObjectContext &context() const { return *m_context; }

    // Creation times a second apart, so that "newest first" has one answer.
    [[nodiscard]] QDateTime nextCreatedAt(int secondsBefore) { return Clock::now().addSecs(-secondsBefore + ++m_created); }

    ScopedClock clock;

private:
    std::unique_ptr<ObjectContext> m_context;
    int m_created = 0;
};
