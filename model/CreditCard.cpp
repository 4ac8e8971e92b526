/*
 * Describes a card's attributes to the object store once, on first use, and creates new cards
 * through the context. The close and due days are stored as plain day numbers, and the description
 * declares no relationships.
 */
#include "model/CreditCard.h"

#include "platform/store/ObjectContext.h"

EntityDescription &CreditCard::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "CreditCard";
        d.create = []() -> Record * { return new CreditCard; };
        d.attributes = {
            makeAttribute<CreditCard, &CreditCard::m_id>("id"),
            makeAttribute<CreditCard, &CreditCard::m_name>("name"),
            makeAttribute<CreditCard, &CreditCard::m_statementCloseDay>("statementCloseDay"),
            makeAttribute<CreditCard, &CreditCard::m_paymentDueDay>("paymentDueDay"),
            makeAttribute<CreditCard, &CreditCard::m_createdAt>("createdAt"),
        };
        return d;
    }();
    return e;
}

CreditCard *CreditCard::create(ObjectContext &context)
{
    return context.insert<CreditCard>();
}
