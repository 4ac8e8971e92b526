#pragma once

#include <QString>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstring>

// Runs SQL on a store file past the store's own code, so that a test can
// hold rows as an older or damaged file holds them.
inline void execSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The same figure to the last bit: sums taken in another order can differ in
// the last place, which an equality of doubles within a tolerance would hide.
inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
