#include "goals/RowPairsModel.h"

#include "calendar/KeyedRowsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {
QList<QVariantMap> keyed(const QStringList &keys)
{
    QList<QVariantMap> rows;
    for (const QString &key : keys)
        rows.append({{QStringLiteral("key"), key}, {QStringLiteral("title"), QStringLiteral("Goal ") + key}});
    return rows;
}

QString firstKey(const RowPairsModel &lines, int line)
{
    return lines.data(lines.index(line), RowPairsModel::FirstRole).toMap().value(QStringLiteral("key")).toString();
}
} // namespace

// The grid's lines follow the list they pair up: rows coming and going at
// either end, and a list that goes away (its page being torn down before
// the grid) leaves no lines behind that still claim rows.
TEST(RowPairsModel, LinesFollowTheSourceAndEndWithIt)
{
    RowPairsModel lines;
    QAbstractItemModelTester tester(&lines, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto source = std::make_unique<KeyedRowsModel>(QByteArrayList{"key", "title"});
    source->setRows(keyed({"a", "b", "c"}));
    lines.setSource(source.get());
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_FALSE(lines.data(lines.index(1), RowPairsModel::HasSecondRole).toBool());

    source->setRows(keyed({"z", "a", "b", "c"}));
    EXPECT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(firstKey(lines, 0), QStringLiteral("z"));
    EXPECT_TRUE(lines.data(lines.index(1), RowPairsModel::HasSecondRole).toBool());
    source->setRows(keyed({"z"}));
    EXPECT_EQ(lines.rowCount(), 1);

    QSignalSpy reset(&lines, &QAbstractItemModel::modelReset);
    QSignalSpy sourceChanged(&lines, &RowPairsModel::sourceChanged);
    source.reset();
    EXPECT_EQ(lines.source(), nullptr);
    EXPECT_EQ(lines.rowCount(), 0);
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(sourceChanged.size(), 1);

    // A new list after the old one is gone is taken up as the first was.
    KeyedRowsModel next(QByteArrayList{"key", "title"});
    next.setRows(keyed({"x", "y"}));
    lines.setSource(&next);
    EXPECT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(firstKey(lines, 0), QStringLiteral("x"));
}
