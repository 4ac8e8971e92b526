#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QUuid>

#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

struct sqlite3_stmt;
class Record;
class StringInterner;

// An instant kept as milliseconds since the Unix epoch. Loading a large store
// must not convert every date to local time up front, so the conversion
// happens only when a caller asks for a QDateTime.
struct StoredDate
{
    static constexpr qint64 kAbsent = std::numeric_limits<qint64>::min();
    qint64 msecs = kAbsent;

    [[nodiscard]] bool hasValue() const { return msecs != kAbsent; }
    [[nodiscard]] std::optional<QDateTime> toDateTime() const
    {
        if (!hasValue())
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(msecs);
    }
    [[nodiscard]] static StoredDate from(const std::optional<QDateTime> &value)
    {
        if (!value || !value->isValid())
            return {};
        return {value->toMSecsSinceEpoch()};
    }
    [[nodiscard]] static StoredDate from(const QDateTime &value)
    {
        return from(std::optional<QDateTime>(value));
    }
    friend bool operator==(StoredDate a, StoredDate b) { return a.msecs == b.msecs; }
};

// A value that many records hold alike: a category, a payment method, a
// title repeated on every month's rent, the card or goal an expense belongs
// to. A record keeps one pointer, to a copy the store's interner shares
// between the rows it reads, and an absent value is no pointer at all; the
// largest tables hold several such values per row.
template<class T>
class SharedValue
{
public:
    SharedValue() = default;
    explicit SharedValue(const std::optional<T> &value)
        : d(value ? new Node(*value) : nullptr)
    {
    }
    explicit SharedValue(const T &value)
        : d(new Node(value))
    {
    }

    [[nodiscard]] bool hasValue() const { return bool(d); }
    // The value, or null when absent; valid while this SharedValue holds it.
    [[nodiscard]] const T *get() const { return d ? &d->value : nullptr; }
    [[nodiscard]] std::optional<T> toOptional() const { return d ? std::optional<T>(d->value) : std::nullopt; }
    friend bool operator==(const SharedValue &a, const SharedValue &b)
    {
        return a.d == b.d || (a.d && b.d && a.d->value == b.d->value);
    }

private:
    struct Node : QSharedData
    {
        explicit Node(const T &v)
            : value(v)
        {
        }
        const T value;
    };
    QExplicitlySharedDataPointer<Node> d;
};
using SharedText = SharedValue<QString>;
using SharedUuid = SharedValue<QUuid>;

enum class AttributeType { Uuid, Text, Date, Double, Boolean, Int16, Int32 };
enum class DeleteRule { Nullify, Cascade };

// Column codecs, one overload per stored member type.
namespace StoreColumn {
void read(sqlite3_stmt *stmt, int column, std::optional<QUuid> &out, StringInterner *);
void read(sqlite3_stmt *stmt, int column, std::optional<QString> &out, StringInterner *interner);
void read(sqlite3_stmt *stmt, int column, SharedText &out, StringInterner *interner);
void read(sqlite3_stmt *stmt, int column, SharedUuid &out, StringInterner *interner);
void read(sqlite3_stmt *stmt, int column, StoredDate &out, StringInterner *);
void read(sqlite3_stmt *stmt, int column, double &out, StringInterner *);
void read(sqlite3_stmt *stmt, int column, bool &out, StringInterner *);
void read(sqlite3_stmt *stmt, int column, qint16 &out, StringInterner *);
void read(sqlite3_stmt *stmt, int column, qint32 &out, StringInterner *);
void bind(sqlite3_stmt *stmt, int index, const std::optional<QUuid> &value);
void bind(sqlite3_stmt *stmt, int index, const std::optional<QString> &value);
void bind(sqlite3_stmt *stmt, int index, const SharedText &value);
void bind(sqlite3_stmt *stmt, int index, const SharedUuid &value);
void bind(sqlite3_stmt *stmt, int index, StoredDate value);
void bind(sqlite3_stmt *stmt, int index, double value);
void bind(sqlite3_stmt *stmt, int index, bool value);
void bind(sqlite3_stmt *stmt, int index, qint16 value);
void bind(sqlite3_stmt *stmt, int index, qint32 value);

template<class M>
constexpr AttributeType typeOf()
{
    if constexpr (std::is_same_v<M, std::optional<QUuid>> || std::is_same_v<M, SharedUuid>)
        return AttributeType::Uuid;
    else if constexpr (std::is_same_v<M, std::optional<QString>> || std::is_same_v<M, SharedText>)
        return AttributeType::Text;
    else if constexpr (std::is_same_v<M, StoredDate>)
        return AttributeType::Date;
    else if constexpr (std::is_same_v<M, double>)
        return AttributeType::Double;
    else if constexpr (std::is_same_v<M, bool>)
        return AttributeType::Boolean;
    else if constexpr (std::is_same_v<M, qint16>)
        return AttributeType::Int16;
    else {
        static_assert(std::is_same_v<M, qint32>, "unsupported attribute member type");
        return AttributeType::Int32;
    }
}
} // namespace StoreColumn

struct AttributeDescription
{
    QByteArray name;
    AttributeType type = AttributeType::Text;
    // Texts from a small vocabulary (types, methods, categories) and the ids
    // of a few related records share one copy per reader instead of one per
    // row.
    bool interned = false;
    void (*read)(Record &, sqlite3_stmt *, int, StringInterner *) = nullptr;
    void (*bind)(const Record &, sqlite3_stmt *, int) = nullptr;

    [[nodiscard]] bool isScalar() const
    {
        return type == AttributeType::Double || type == AttributeType::Boolean
            || type == AttributeType::Int16 || type == AttributeType::Int32;
    }
};

struct RelationshipDescription
{
    QByteArray name;
    QByteArray targetName;
    QByteArray inverseName;
    bool toMany = false;
    DeleteRule deleteRule = DeleteRule::Nullify;
    Record *(*one)(const Record &) = nullptr;
    void (*setOne)(Record &, Record *) = nullptr;
    QList<Record *> &(*many)(Record &) = nullptr;

    // Resolved by ObjectModel.
    int targetIndex = -1;
    int inverseIndex = -1;
};

template<class R, auto Member>
AttributeDescription makeAttribute(const char *name, bool interned = false)
{
    using M = std::remove_cvref_t<decltype(std::declval<R &>().*Member)>;
    AttributeDescription d;
    d.name = name;
    d.type = StoreColumn::typeOf<M>();
    d.interned = interned;
    d.read = [](Record &r, sqlite3_stmt *s, int c, StringInterner *i) {
        StoreColumn::read(s, c, static_cast<R &>(r).*Member, i);
    };
    d.bind = [](const Record &r, sqlite3_stmt *s, int c) {
        StoreColumn::bind(s, c, static_cast<const R &>(r).*Member);
    };
    return d;
}

template<class R, auto Member>
RelationshipDescription makeToOne(const char *name, const char *target, const char *inverse,
                                  DeleteRule rule = DeleteRule::Nullify)
{
    RelationshipDescription d;
    d.name = name;
    d.targetName = target;
    d.inverseName = inverse;
    d.toMany = false;
    d.deleteRule = rule;
    d.one = [](const Record &r) -> Record * { return static_cast<const R &>(r).*Member; };
    d.setOne = [](Record &r, Record *t) { static_cast<R &>(r).*Member = t; };
    return d;
}

template<class R, auto Member>
RelationshipDescription makeToMany(const char *name, const char *target, const char *inverse,
                                   DeleteRule rule)
{
    RelationshipDescription d;
    d.name = name;
    d.targetName = target;
    d.inverseName = inverse;
    d.toMany = true;
    d.deleteRule = rule;
    d.many = [](Record &r) -> QList<Record *> & { return static_cast<R &>(r).*Member; };
    return d;
}

// An index kept beside an entity's table so that a query can skip the rows
// it does not need. It changes nothing that is stored: a store without it
// reads the same, and it is made when a store that lacks it opens.
struct IndexDescription
{
    QByteArray name;
    QByteArray key; // the indexed columns and expressions, as SQL
    // The rows it holds, as an SQL condition; empty for every row. A query
    // reads such an index only when its own condition says as much.
    QByteArray where = {};
};

struct EntityDescription
{
    QByteArray name;
    std::vector<AttributeDescription> attributes;
    std::vector<RelationshipDescription> relationships;
    std::vector<IndexDescription> indexes;
    Record *(*create)() = nullptr;
    // Read from the store when first asked for rather than when the store
    // opens, with every entity it is related to: a large table that no first
    // page shows need not delay the window.
    bool loadOnFirstUse = false;

    // Set by ObjectModel: position in its model, and which relationships are
    // kept as columns (the to-one sides).
    int index = -1;
    std::vector<int> columnRelationships;

    [[nodiscard]] int relationshipIndex(QByteArrayView relName) const;
    [[nodiscard]] int attributeIndex(QByteArrayView attrName) const;
};

// The entities of one store, with a version: a store written under a higher
// version is refused rather than misread.
class ObjectModel
{
public:
    ObjectModel(int version, std::vector<EntityDescription *> entities);

    [[nodiscard]] int version() const { return m_version; }
    [[nodiscard]] const std::vector<EntityDescription *> &entities() const { return m_entities; }
    [[nodiscard]] const EntityDescription *entity(QByteArrayView name) const;
    // Whether the entity waits for its first use. Related entities always
    // load together, so a relationship never points into an unread table.
    [[nodiscard]] bool loadsOnFirstUse(int index) const { return m_onFirstUse[size_t(index)] >= 0; }
    // The entities read together with it on first use (itself included);
    // empty for an entity read when the store opens.
    [[nodiscard]] const std::vector<int> &firstUseGroup(int index) const;

private:
    int m_version;
    std::vector<EntityDescription *> m_entities;
    std::vector<int> m_onFirstUse; // per entity: its group, or -1
    std::vector<std::vector<int>> m_groups;
};
