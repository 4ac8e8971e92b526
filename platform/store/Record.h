#pragma once

#include "platform/store/EntityDescription.h"

#include <QList>

class ObjectContext;

// One row of one entity, owned by its ObjectContext. A record outlives its
// deletion and a reset of its context: it then reads isDeleted() true and its
// setters do nothing, so a page that still holds it never touches freed memory.
class Record
{
public:
    virtual ~Record();
    Record(const Record &) = delete;
    Record &operator=(const Record &) = delete;

    [[nodiscard]] virtual const EntityDescription &entity() const = 0;
    [[nodiscard]] const QByteArray &entityName() const { return entity().name; }

    // The context the record lives in; none once it is detached by a reset.
    [[nodiscard]] ObjectContext *context() const { return m_context; }
    // Unique for the life of the process; never reused.
    [[nodiscard]] quint64 objectId() const { return m_objectId; }

    [[nodiscard]] bool isInserted() const { return m_state & Inserted; }
    [[nodiscard]] bool isUpdated() const { return m_state & Updated; }
    // True once deleted (saved or not) and after the context was reset.
    [[nodiscard]] bool isDeleted() const { return m_state & (Deleted | Detached); }
    [[nodiscard]] bool isDetached() const { return m_state & Detached; }
    // Written to the store at least once.
    [[nodiscard]] bool isSaved() const { return m_rowId > 0; }

protected:
    Record();

    // Setters call this with the member and the new value; it records the
    // change with the context. Writes to a deleted or detached record are
    // ignored.
    template<class V, class A>
    void writeAttribute(V &member, const A &value)
    {
        V v(value);
        if (member == v || !canChange())
            return;
        member = std::move(v);
        attributeDidChange();
    }
    void writeDate(StoredDate &member, const std::optional<QDateTime> &value)
    {
        writeAttribute(member, StoredDate::from(value));
    }
    // Assigns the to-one side of a relationship and keeps the inverse in step.
    void writeRelationship(int relationshipIndex, Record *target);

    template<class T>
    [[nodiscard]] static QList<T *> castList(const QList<Record *> &list)
    {
        QList<T *> out;
        out.reserve(list.size());
        for (Record *r : list)
            out.append(static_cast<T *>(r));
        return out;
    }

private:
    friend class ObjectContext;
    enum State : quint8 { Inserted = 1, Updated = 2, Deleted = 4, Detached = 8, Announced = 16 };

    [[nodiscard]] bool canChange() const { return m_context && !(m_state & (Deleted | Detached)); }
    void attributeDidChange();

    ObjectContext *m_context = nullptr;
    qint64 m_rowId = 0;
    quint32 m_objectId = 0;
    quint8 m_state = 0;
    // Set while a new record's row id belongs to a transaction that may still
    // roll back.
    bool m_provisionalRowId = false;
};
