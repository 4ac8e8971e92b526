#pragma once

#include "platform/store/ObjectContext.h"

#include <QByteArray>

#include <sqlite3.h>

#include <vector>

// Runs a statement over an unread table's rows in row order, handing each
// row to the visitor. False when the store could not be asked.
template<class Visit>
bool eachStoredRow(sqlite3 *db, const QByteArray &sql, const std::vector<qint64> &binds, const Visit &visit)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < binds.size(); ++i)
        rc = sqlite3_bind_int64(st, int(i + 1), binds[i]);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        visit(st);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

template<class Visit>
bool eachStoredRow(const ObjectContext &ctx, const QByteArray &sql, const std::vector<qint64> &binds, const Visit &visit)
{
    return eachStoredRow(ctx.store().handle(), sql, binds, visit);
}
