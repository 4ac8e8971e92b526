/*
 * Describes the Investment record to the object store: which members are attributes, under what
 * names, and how the record links to its tranches and price history. The store-facing description
 * is built on first use and the same object is handed out afterwards. New records are made through
 * the context, and the list getters turn generic Record pointers into their real types.
 */
#include "model/Investment.h"

#include "model/InvestmentTranche.h"
#include "model/PriceHistory.h"
#include "platform/store/ObjectContext.h"

EntityDescription &Investment::entityDescription()
{
    // C++ guards the initialisation of a static local, so two threads making the first call
    // together still get one description.
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Investment";
        d.create = []() -> Record * { return new Investment; };
        d.attributes = {
            makeAttribute<Investment, &Investment::m_id>("id"),
            makeAttribute<Investment, &Investment::m_name>("name"),
            makeAttribute<Investment, &Investment::m_symbol>("symbol"),
            makeAttribute<Investment, &Investment::m_type>("type", true),
            makeAttribute<Investment, &Investment::m_units>("units"),
            makeAttribute<Investment, &Investment::m_buyPrice>("buyPrice"),
            makeAttribute<Investment, &Investment::m_currentPrice>("currentPrice"),
            makeAttribute<Investment, &Investment::m_buyDate>("buyDate"),
            makeAttribute<Investment, &Investment::m_notes>("notes"),
            makeAttribute<Investment, &Investment::m_createdAt>("createdAt"),
            makeAttribute<Investment, &Investment::m_status>("status", true),
            makeAttribute<Investment, &Investment::m_sellPrice>("sellPrice"),
            makeAttribute<Investment, &Investment::m_sellDate>("sellDate"),
            makeAttribute<Investment, &Investment::m_interestRate>("interestRate"),
            makeAttribute<Investment, &Investment::m_maturityDate>("maturityDate"),
            makeAttribute<Investment, &Investment::m_investedAmount>("investedAmount"),
            makeAttribute<Investment, &Investment::m_investmentType>("investmentType", true),
        };
        // These strings have to agree with the other side: "InvestmentTranche" is that entity's
        // name and "investment" is the to-one relationship it declares back to "tranches". Cascade
        // makes both sets of children go when their investment is deleted.
        d.relationships = {
            makeToMany<Investment, &Investment::m_tranches>("tranches", "InvestmentTranche", "investment", DeleteRule::Cascade),
            makeToMany<Investment, &Investment::m_priceHistory>("priceHistory", "PriceHistory", "investment", DeleteRule::Cascade),
        };
        return d;
    }();
    return e;
}

Investment *Investment::create(ObjectContext &context)
{
    return context.insert<Investment>();
}

QList<InvestmentTranche *> Investment::tranches() const
{
    // The cast needs the full InvestmentTranche type, which the header only forward-declares, so
    // this getter is defined here.
    return castList<InvestmentTranche>(m_tranches);
}

QList<PriceHistory *> Investment::priceHistory() const
{
    return castList<PriceHistory>(m_priceHistory);
}
