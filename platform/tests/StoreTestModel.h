/*
 * Defines three linked record types and the model that joins them, giving store tests something to
 * insert, link and delete. Each type keeps its values in private members and hands out one static
 * description that ties names to those members, creates instances and lists relationships. Setters
 * pass through the write helpers inherited from Record instead of assigning the member directly.
 * Links are set from the Item side; Owner and Label offer only a getter for their lists.
 * testModel() collects the three descriptions into one shared model.
 */
#pragma once

#include "platform/store/ObjectContext.h"

// A small model exercising every attribute type and both delete rules:
// Owner -> items (cascade), Item -> owner; Label -> items (nullify), Item -> label.
class Owner;
class Label;

class Item : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }

    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    void setTitle(const std::optional<QString> &v) { writeAttribute(m_title, v); }
    [[nodiscard]] qint16 order() const { return m_order; }
    void setOrder(qint16 v) { writeAttribute(m_order, v); }
    [[nodiscard]] bool isDone() const { return m_isDone; }
    void setIsDone(bool v) { writeAttribute(m_isDone, v); }
    [[nodiscard]] std::optional<QDateTime> when() const { return m_when.toDateTime(); }
    void setWhen(const std::optional<QDateTime> &v) { writeDate(m_when, v); }
    // Owner is only declared at this point, so a static_cast from Record would not compile. The
    // reinterpret_cast yields the right address as long as Record stays the sole, non-virtual base
    // of Owner; the same holds for label().
    [[nodiscard]] Owner *owner() const { return reinterpret_cast<Owner *>(m_owner); }
    void setOwner(Owner *o);
    [[nodiscard]] Label *label() const { return reinterpret_cast<Label *>(m_label); }
    void setLabel(Label *l);

private:
    // The optional tells a missing title from an empty one. order and isDone have no missing
    // state: a new item reads 0 and false.
    std::optional<QString> m_title;
    qint16 m_order = 0;
    bool m_isDone = false;
    StoredDate m_when;
    Record *m_owner = nullptr;
    Record *m_label = nullptr;
};

class Owner : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(const std::optional<QUuid> &v) { writeAttribute(m_id, v); }
    [[nodiscard]] const std::optional<QString> &name() const { return m_name; }
    void setName(const std::optional<QString> &v) { writeAttribute(m_name, v); }
    [[nodiscard]] double amount() const { return m_amount; }
    void setAmount(double v) { writeAttribute(m_amount, v); }
    [[nodiscard]] qint32 count() const { return m_count; }
    void setCount(qint32 v) { writeAttribute(m_count, v); }
    [[nodiscard]] bool isArchived() const { return m_isArchived; }
    void setIsArchived(bool v) { writeAttribute(m_isArchived, v); }
    [[nodiscard]] QList<Item *> items() const { return castList<Item>(m_items); }

private:
    std::optional<QUuid> m_id;
    std::optional<QString> m_name;
    double m_amount = 0;
    qint32 m_count = 0;
    bool m_isArchived = false;
    QList<Record *> m_items;
};

class Label : public Record
{
public:
    [[nodiscard]] static EntityDescription &entityDescription();
    [[nodiscard]] const EntityDescription &entity() const override { return entityDescription(); }
    [[nodiscard]] const std::optional<QString> &name() const { return m_name; }
    void setName(const std::optional<QString> &v) { writeAttribute(m_name, v); }
    [[nodiscard]] QList<Item *> items() const { return castList<Item>(m_items); }

private:
    std::optional<QString> m_name;
    QList<Record *> m_items;
};

inline void Item::setOwner(Owner *o)
{
    // 0 is the position of owner in the relationships list of Item's description, as 1 in setLabel
    // is that of label. Reordering that list means changing these indices with it.
    writeRelationship(0, o);
}
inline void Item::setLabel(Label *l)
{
    writeRelationship(1, l);
}

inline EntityDescription &Item::entityDescription()
{
    // Built on the first call and shared from then on. The lambda sits inside a member function,
    // which is what lets it name the private members.
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Item";
        d.create = []() -> Record * { return new Item; };
        d.attributes = {makeAttribute<Item, &Item::m_title>("title"),
                        makeAttribute<Item, &Item::m_order>("order"),
                        makeAttribute<Item, &Item::m_isDone>("isDone"),
                        makeAttribute<Item, &Item::m_when>("when")};
        // The last string names the relationship at the other end: owner here points to Owner's
        // items, whose own entry names owner in return. Rename both sides together.
        d.relationships = {makeToOne<Item, &Item::m_owner>("owner", "Owner", "items"),
                           makeToOne<Item, &Item::m_label>("label", "Label", "items")};
        return d;
    }();
    return e;
}

inline EntityDescription &Owner::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Owner";
        d.create = []() -> Record * { return new Owner; };
        d.attributes = {makeAttribute<Owner, &Owner::m_id>("id"),
                        makeAttribute<Owner, &Owner::m_name>("name", true),
                        makeAttribute<Owner, &Owner::m_amount>("amount"),
                        makeAttribute<Owner, &Owner::m_count>("count"),
                        makeAttribute<Owner, &Owner::m_isArchived>("isArchived")};
        // Cascade takes the items along when their owner is deleted; Label's Nullify leaves them
        // in place without a label.
        d.relationships = {makeToMany<Owner, &Owner::m_items>("items", "Item", "owner", DeleteRule::Cascade)};
        return d;
    }();
    return e;
}

inline EntityDescription &Label::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Label";
        d.create = []() -> Record * { return new Label; };
        d.attributes = {makeAttribute<Label, &Label::m_name>("name")};
        d.relationships = {makeToMany<Label, &Label::m_items>("items", "Item", "label", DeleteRule::Nullify)};
        return d;
    }();
    return e;
}

inline const ObjectModel &testModel()
{
    // The model receives pointers to function-local statics. Those are complete before m is, so at
    // exit they are destroyed after it.
    static ObjectModel m(1, {&Owner::entityDescription(), &Item::entityDescription(), &Label::entityDescription()});
    return m;
}
