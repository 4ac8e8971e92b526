/*
 * Describes the bill record to the object store and inserts new ones. The credit card is described
 * as a plain id attribute, not a relationship, so the description itself ties a bill to no other
 * record.
 */
#include "model/Bill.h"

#include "platform/store/ObjectContext.h"

EntityDescription &Bill::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Bill";
        // A new bill starts with amount 0 and due day 0, which lies outside the 1...31 range of
        // real days.
        d.create = []() -> Record * { return new Bill; };
        d.attributes = {
            makeAttribute<Bill, &Bill::m_id>("id"),
            makeAttribute<Bill, &Bill::m_name>("name"),
            makeAttribute<Bill, &Bill::m_amount>("amount"),
            makeAttribute<Bill, &Bill::m_dueDay>("dueDay"),
            makeAttribute<Bill, &Bill::m_category>("category", true),
            makeAttribute<Bill, &Bill::m_notes>("notes"),
            makeAttribute<Bill, &Bill::m_createdAt>("createdAt"),
            makeAttribute<Bill, &Bill::m_paymentMethod>("paymentMethod", true),
            makeAttribute<Bill, &Bill::m_creditCardID>("creditCardID"),
        };
        return d;
    }();
    return e;
}

Bill *Bill::create(ObjectContext &context)
{
    return context.insert<Bill>();
}
