/*
 * Describes the PriceHistory record to the object store and implements its link to the Investment
 * it belongs to, using the same pattern as InvestmentTranche.
 */
#include "model/PriceHistory.h"

#include "model/Investment.h"
#include "platform/store/ObjectContext.h"

EntityDescription &PriceHistory::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "PriceHistory";
        d.create = []() -> Record * { return new PriceHistory; };
        d.attributes = {
            makeAttribute<PriceHistory, &PriceHistory::m_id>("id"),
            makeAttribute<PriceHistory, &PriceHistory::m_price>("price"),
            makeAttribute<PriceHistory, &PriceHistory::m_recordedAt>("recordedAt"),
        };
        // "priceHistory" must match the list name in Investment's own description, which in turn
        // names "investment" as its inverse.
        d.relationships = {
            makeToOne<PriceHistory, &PriceHistory::m_investment>("investment", "Investment", "priceHistory"),
        };
        return d;
    }();
    return e;
}

PriceHistory *PriceHistory::create(ObjectContext &context)
{
    return context.insert<PriceHistory>();
}

Investment *PriceHistory::investment() const
{
    return static_cast<Investment *>(m_investment);
}

void PriceHistory::setInvestment(Investment *value)
{
    // 0 selects "investment", the first entry in d.relationships.
    writeRelationship(0, value);
}
