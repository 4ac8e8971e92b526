/*
 * Maps the record to the store by pairing attribute names with the members that hold them,
 * supplies a factory for blank objects, and inserts new records through the context.
 */
#include "model/Subscription.h"

#include "platform/store/ObjectContext.h"

EntityDescription &Subscription::entityDescription()
{
    // Built once, on the first call; later calls return the same object, so a change made through
    // the reference reaches every user of it.
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Subscription";
        d.create = []() -> Record * { return new Subscription; };
        // Members are bound by pointer, not by position, so this order may differ from the field
        // order in the class.
        d.attributes = {
            makeAttribute<Subscription, &Subscription::m_id>("id"),
            makeAttribute<Subscription, &Subscription::m_name>("name"),
            makeAttribute<Subscription, &Subscription::m_price>("price"),
            makeAttribute<Subscription, &Subscription::m_renewalDate>("renewalDate"),
            makeAttribute<Subscription, &Subscription::m_billingCycle>("billingCycle", true),
            makeAttribute<Subscription, &Subscription::m_category>("category", true),
            makeAttribute<Subscription, &Subscription::m_status>("status", true),
            makeAttribute<Subscription, &Subscription::m_createdAt>("createdAt"),
            makeAttribute<Subscription, &Subscription::m_paymentMethod>("paymentMethod", true),
            makeAttribute<Subscription, &Subscription::m_creditCardID>("creditCardID"),
        };
        return d;
    }();
    return e;
}

Subscription *Subscription::create(ObjectContext &context)
{
    return context.insert<Subscription>();
}
