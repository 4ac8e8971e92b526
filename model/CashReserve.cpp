/*
 * Describes the cash reserve's three attributes to the object store once, on first use, and
 * creates new reserves through the context; it has no relationships to other records.
 */
#include "model/CashReserve.h"

#include "platform/store/ObjectContext.h"

EntityDescription &CashReserve::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "CashReserve";
        d.create = []() -> Record * { return new CashReserve; };
        d.attributes = {
            makeAttribute<CashReserve, &CashReserve::m_id>("id"),
            makeAttribute<CashReserve, &CashReserve::m_amount>("amount"),
            makeAttribute<CashReserve, &CashReserve::m_updatedAt>("updatedAt"),
        };
        return d;
    }();
    return e;
}

CashReserve *CashReserve::create(ObjectContext &context)
{
    return context.insert<CashReserve>();
}
