/*
 * Describes the LinkItem record to the object store and creates new ones through a context. It
 * declares attributes only, since a link has no relationships to other records.
 */
#include "model/LinkItem.h"

#include "platform/store/ObjectContext.h"

EntityDescription &LinkItem::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "LinkItem";
        d.create = []() -> Record * { return new LinkItem; };
        // Each entry ties a member to the name it is declared under.
        d.attributes = {
            makeAttribute<LinkItem, &LinkItem::m_id>("id"),
            makeAttribute<LinkItem, &LinkItem::m_title>("title"),
            makeAttribute<LinkItem, &LinkItem::m_url>("url"),
            makeAttribute<LinkItem, &LinkItem::m_category>("category", true),
            makeAttribute<LinkItem, &LinkItem::m_createdAt>("createdAt"),
        };
        return d;
    }();
    return e;
}

LinkItem *LinkItem::create(ObjectContext &context)
{
    return context.insert<LinkItem>();
}
