/*
 * Tests an object graph kept in a SQLite store: records are inserted, linked, deleted and fetched
 * through an ObjectContext. Changes stay in the context, visible to its own fetches, until save
 * writes them together; a second context on the same path, or a reset, shows what was really
 * stored. Change announcements are separate from saving and go out when processPendingChanges runs
 * or the event loop next turns.
 */
#include "StoreTestModel.h"
#include "tests/Patience.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// No path means an in-memory store. With a path the file outlives the returned context, so a
// second call with the same path reads what an earlier context saved.
std::unique_ptr<ObjectContext> openContext(const QString &path = {})
{
    SqliteStore::Options options;
    options.inMemory = path.isEmpty();
    options.path = path;
    OpenedObjectStore opened = openObjectStore(testModel(), options);
    EXPECT_EQ(opened.status, SqliteStore::Status::Opened) << opened.error.toStdString();
    return std::move(opened.context);
}

class StoreEngine : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's file.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("store.sqlite")); }
};

TEST_F(StoreEngine, NeverWrittenScalarsReadAsZeroAndAbsentValuesSurviveARoundTrip)
{
    {
        // This context ends before the next one opens, so the values checked below come from the
        // file and not from objects still in memory.
        auto ctx = openContext(path());
        Owner *o = ctx->insert<Owner>();
        o->setName(QStringLiteral("plain"));
        Item *i = ctx->insert<Item>();
        i->setTitle(QStringLiteral("with \"quotes\" and 'apostrophes'; DROP TABLE Item"));
        i->setOrder(-3);
        i->setWhen(QDateTime(QDate(2026, 3, 1), QTime(12, 30)));
        i->setOwner(o);
        Owner *full = ctx->insert<Owner>();
        full->setId(QUuid::createUuid());
        full->setName(QStringLiteral(""));
        full->setAmount(12.5);
        full->setCount(70000);
        full->setIsArchived(true);
        ASSERT_TRUE(ctx->save());
    }
    auto ctx = openContext(path());
    // A count that was never set reads as 0, so the sort puts the plain owner first and the one
    // with 70000 second; the indexes below rely on this.
    const auto owners = ctx->fetch<Owner>({}, [](const Owner *a, const Owner *b) { return a->count() < b->count(); });
    ASSERT_EQ(owners.size(), 2);
    EXPECT_FALSE(owners[0]->id().has_value());
    EXPECT_EQ(owners[0]->amount(), 0.0);
    EXPECT_FALSE(owners[0]->isArchived());
    EXPECT_TRUE(owners[1]->id().has_value());
    // An empty name was written, so it must come back as a present value, unlike the id that was
    // never set on the other owner.
    EXPECT_EQ(owners[1]->name(), std::optional<QString>(QString()));
    EXPECT_TRUE(owners[1]->name()->isEmpty());
    EXPECT_EQ(owners[1]->amount(), 12.5);
    EXPECT_EQ(owners[1]->count(), 70000);
    EXPECT_EQ(ctx->count<Owner>([](const Owner *o) { return !o->isArchived(); }), 1);

    const auto items = ctx->fetch<Item>();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(*items[0]->title(), QStringLiteral("with \"quotes\" and 'apostrophes'; DROP TABLE Item"));
    EXPECT_EQ(items[0]->order(), -3);
    EXPECT_EQ(items[0]->when(), QDateTime(QDate(2026, 3, 1), QTime(12, 30)));
    // Compares pointers: within a context a row has one object, so the item's owner is the very
    // object the fetch returned.
    EXPECT_EQ(items[0]->owner(), owners[0]);
    EXPECT_EQ(owners[0]->items(), QList<Item *>{items[0]});
    EXPECT_FALSE(items[0]->label());
}

TEST_F(StoreEngine, AssigningToOneKeepsTheInverseInStepBeforeSaving)
{
    auto ctx = openContext();
    Owner *a = ctx->insert<Owner>();
    Owner *b = ctx->insert<Owner>();
    Item *i = ctx->insert<Item>();
    i->setOwner(a);
    EXPECT_EQ(a->items(), QList<Item *>{i});
    i->setOwner(b);
    EXPECT_TRUE(a->items().isEmpty());
    EXPECT_EQ(b->items(), QList<Item *>{i});
    i->setOwner(nullptr);
    EXPECT_TRUE(b->items().isEmpty());
}

TEST_F(StoreEngine, CascadeDeletesChildrenAndNullifyKeepsThem)
{
    auto ctx = openContext(path());
    Owner *o = ctx->insert<Owner>();
    Label *l = ctx->insert<Label>();
    Item *a = ctx->insert<Item>();
    Item *b = ctx->insert<Item>();
    Item *other = ctx->insert<Item>();
    for (Item *i : {a, b})
        i->setOwner(o);
    for (Item *i : {a, b, other})
        i->setLabel(l);
    ASSERT_TRUE(ctx->save());

    // Deleting a child leaves its parent with the rest.
    ctx->deleteObject(a);
    // Checked before any save: deleting updates the inverse lists in memory at once. The label had
    // three items and keeps b and other.
    EXPECT_EQ(o->items(), QList<Item *>{b});
    EXPECT_FALSE(o->isDeleted());
    EXPECT_EQ(l->items().size(), 2);

    // Deleting the owner takes its items; deleting the label only unlinks.
    ctx->deleteObject(o);
    EXPECT_TRUE(b->isDeleted());
    EXPECT_FALSE(other->isDeleted());
    ctx->deleteObject(l);
    EXPECT_EQ(other->label(), nullptr);
    EXPECT_EQ(ctx->count<Item>(), 1);
    ASSERT_TRUE(ctx->save());

    // Drops the graph in memory, so the counts below show what the save left in the file.
    ctx->reset();
    EXPECT_EQ(ctx->count<Owner>(), 0);
    EXPECT_EQ(ctx->count<Label>(), 0);
    const auto items = ctx->fetch<Item>();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->label(), nullptr);
    // Records held across the reset are still readable, never dangling.
    EXPECT_TRUE(other->isDeleted());
    EXPECT_TRUE(other->isDetached());
    // The row behind this object still exists, and items[0] is its new object. The old one reports
    // itself deleted because the reset detached it, and a setter called on it registers no change.
    other->setTitle(QStringLiteral("ignored"));
    EXPECT_FALSE(ctx->hasChanges());
}

TEST_F(StoreEngine, FetchAndCountSeePendingChanges)
{
    auto ctx = openContext(path());
    for (int n = 0; n < 4; ++n) {
        Owner *o = ctx->insert<Owner>();
        o->setCount(n);
        o->setIsArchived(n % 2);
    }
    ASSERT_TRUE(ctx->save());
    auto archived = [](const Owner *o) { return o->isArchived(); };
    EXPECT_EQ(ctx->count<Owner>(archived), 2);

    Owner *fresh = ctx->insert<Owner>();
    fresh->setIsArchived(true);
    fresh->setCount(10);
    EXPECT_EQ(ctx->count<Owner>(archived), 3);
    // Sorted by falling count and cut to two, this gives the unsaved owner with 10 and then the
    // saved one with 3, so pending inserts must be merged in before the limit applies.
    auto all = ctx->fetch<Owner>({}, [](const Owner *a, const Owner *b) { return a->count() > b->count(); }, 2);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0], fresh);
    EXPECT_EQ(all[1]->count(), 3);

    // Archived are the owners with counts 1, 3 and 10. Deleting the one with 3 leaves two, and
    // clearing the flag on the fresh one leaves one, all without a save.
    ctx->deleteObject(all[1]);
    EXPECT_EQ(ctx->count<Owner>(archived), 2);
    all[0]->setIsArchived(false);
    EXPECT_EQ(ctx->count<Owner>(archived), 1);

    // A pending insert that is deleted again leaves nothing to save.
    auto ctx2 = openContext();
    Owner *gone = ctx2->insert<Owner>();
    ctx2->deleteObject(gone);
    EXPECT_FALSE(ctx2->hasChanges());
    EXPECT_EQ(ctx2->count<Owner>(), 0);
}

TEST_F(StoreEngine, FailedSaveKeepsEverythingPendingAndTheNextSaveCarriesIt)
{
    auto ctx = openContext(path());
    Owner *kept = ctx->insert<Owner>();
    kept->setName(QStringLiteral("kept"));
    Owner *doomed = ctx->insert<Owner>();
    ASSERT_TRUE(ctx->save());

    QSignalSpy failed(ctx.get(), &ObjectContext::saveFailed);
    QSignalSpy succeeded(ctx.get(), &ObjectContext::saveSucceeded);
    Owner *added = ctx->insert<Owner>();
    Item *child = ctx->insert<Item>();
    child->setOwner(added);
    kept->setName(QStringLiteral("renamed"));
    ctx->deleteObject(doomed);
    // The failure applies to one save only; the retry below goes through without another call.
    ctx->failNextSaveForTesting(QStringLiteral("disk on fire"));
    QString error;
    EXPECT_FALSE(ctx->save(&error));
    EXPECT_EQ(error, QStringLiteral("disk on fire"));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(ctx->hasChanges());
    EXPECT_FALSE(added->isSaved());

    {
        // Nothing of the failed transaction reached the file.
        auto reader = openContext(path());
        // These two are the kept and the doomed owner as first saved, so the insert and the
        // deletion both stayed out of the file.
        EXPECT_EQ(reader->count<Owner>(), 2);
        EXPECT_EQ(reader->count<Owner>([](const Owner *o) { return o->name() == QStringLiteral("kept"); }), 1);
    }

    ASSERT_TRUE(ctx->save());
    EXPECT_EQ(succeeded.count(), 1);
    EXPECT_FALSE(ctx->hasChanges());
    auto reader = openContext(path());
    EXPECT_EQ(reader->count<Owner>(), 2);
    EXPECT_EQ(reader->count<Owner>([](const Owner *o) { return o->name() == QStringLiteral("renamed"); }), 1);
    const auto items = reader->fetch<Item>();
    ASSERT_EQ(items.size(), 1);
    ASSERT_NE(items[0]->owner(), nullptr);
    // The nameless owner is the added one, which shows that the retry wrote the child's link along
    // with both inserts.
    EXPECT_FALSE(items[0]->owner()->name().has_value());
}

TEST_F(StoreEngine, BatchDeleteFailingForOneEntityLeavesTheOthersFree)
{
    auto ctx = openContext(path());
    Owner *o = ctx->insert<Owner>();
    ctx->insert<Label>();
    Item *i = ctx->insert<Item>();
    i->setOwner(o);
    ASSERT_TRUE(ctx->save());

    ctx->failBatchDeleteForTesting("Label");
    EXPECT_FALSE(ctx->batchDelete("Label"));
    // Unlike deleteObject, a batch delete does not cascade here: the owner's item stays and loses
    // its reference.
    EXPECT_TRUE(ctx->batchDelete("Owner"));
    EXPECT_FALSE(ctx->batchDelete("NoSuchEntity"));
    ctx->reset();
    EXPECT_EQ(ctx->count<Owner>(), 0);
    EXPECT_EQ(ctx->count<Label>(), 1);
    // The database nulls references to rows removed behind the graph's back.
    const auto items = ctx->fetch<Item>();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->owner(), nullptr);
}

TEST_F(StoreEngine, ChangesAreAnnouncedOncePerTurnByKind)
{
    auto ctx = openContext();
    Owner *o = ctx->insert<Owner>();
    Owner *saved = ctx->insert<Owner>();
    ASSERT_TRUE(ctx->save());
    // Announces what the set-up did, so the spy created next starts with nothing pending.
    ctx->processPendingChanges();

    QSignalSpy spy(ctx.get(), &ObjectContext::objectsDidChange);
    Item *i = ctx->insert<Item>();
    i->setTitle(QStringLiteral("a"));
    i->setOwner(o);
    o->setName(QStringLiteral("x"));
    o->setCount(2);
    // Inserted and deleted within one turn, so it appears in none of the lists. In the same way i,
    // inserted and then edited, counts as inserted only, and o is listed once however many of its
    // setters ran.
    Owner *transient = ctx->insert<Owner>();
    ctx->deleteObject(transient);
    ctx->deleteObject(saved);
    EXPECT_EQ(spy.count(), 0);
    ctx->processPendingChanges();
    ASSERT_EQ(spy.count(), 1);
    const auto changes = spy.at(0).at(0).value<ObjectChanges>();
    EXPECT_EQ(changes.inserted, QList<Record *>{i});
    EXPECT_EQ(changes.updated, QList<Record *>{o});
    EXPECT_EQ(changes.deleted, QList<Record *>{saved});
    EXPECT_TRUE(changes.touches<Item>());
    EXPECT_FALSE(changes.touches<Label>());

    // Without an explicit call, the next event-loop turn announces.
    o->setCount(3);
    EXPECT_TRUE(spy.wait(kPatientMs));
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(StoreEngine, ObjectIdsAreStableAndDistinct)
{
    auto ctx = openContext(path());
    Owner *a = ctx->insert<Owner>();
    Owner *b = ctx->insert<Owner>();
    // Taken before the first save; the id must stay the same once the row is written, so it can be
    // held across saves.
    const auto idA = a->objectId();
    EXPECT_NE(idA, b->objectId());
    ASSERT_TRUE(ctx->save());
    EXPECT_EQ(a->objectId(), idA);
    EXPECT_EQ(ctx->objectWithId<Owner>(idA), a);
    // The lookup checks the type as well: an owner's id asked for as an Item gives null, not a
    // wrongly typed object.
    EXPECT_EQ(ctx->objectWithId<Item>(idA), nullptr);
    ctx->deleteObject(a);
    // A deleted object can no longer be found by its id, even before the deletion is saved.
    EXPECT_EQ(ctx->objectWithId<Owner>(idA), nullptr);
}

} // namespace
