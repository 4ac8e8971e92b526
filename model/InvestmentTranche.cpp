/*
 * Describes the InvestmentTranche record to the object store and implements its link to the owning
 * Investment. The link is held as a plain Record pointer, cast back when read and changed through
 * writeRelationship.
 */
#include "model/InvestmentTranche.h"

#include "model/Investment.h"
#include "platform/store/ObjectContext.h"

EntityDescription &InvestmentTranche::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "InvestmentTranche";
        d.create = []() -> Record * { return new InvestmentTranche; };
        d.attributes = {
            makeAttribute<InvestmentTranche, &InvestmentTranche::m_id>("id"),
            makeAttribute<InvestmentTranche, &InvestmentTranche::m_units>("units"),
            makeAttribute<InvestmentTranche, &InvestmentTranche::m_buyPrice>("buyPrice"),
            makeAttribute<InvestmentTranche, &InvestmentTranche::m_buyDate>("buyDate"),
            makeAttribute<InvestmentTranche, &InvestmentTranche::m_createdAt>("createdAt"),
        };
        // "tranches" names the list on Investment that mirrors this link; both descriptions must
        // keep matching names.
        d.relationships = {
            makeToOne<InvestmentTranche, &InvestmentTranche::m_investment>("investment", "Investment", "tranches"),
        };
        return d;
    }();
    return e;
}

InvestmentTranche *InvestmentTranche::create(ObjectContext &context)
{
    return context.insert<InvestmentTranche>();
}

Investment *InvestmentTranche::investment() const
{
    return static_cast<Investment *>(m_investment);
}

void InvestmentTranche::setInvestment(Investment *value)
{
    // The 0 is the position of "investment" in d.relationships above. Putting another relationship
    // before it means changing this number too.
    writeRelationship(0, value);
}
