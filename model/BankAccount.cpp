/*
 * Describes the bank account record to the object store and inserts new ones; the description
 * lists attributes only, with no relationships.
 */
#include "model/BankAccount.h"

#include "platform/store/ObjectContext.h"

EntityDescription &BankAccount::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "BankAccount";
        // A record made here starts with a balance of 0 and with no id or name.
        d.create = []() -> Record * { return new BankAccount; };
        d.attributes = {
            makeAttribute<BankAccount, &BankAccount::m_id>("id"),
            makeAttribute<BankAccount, &BankAccount::m_name>("name"),
            makeAttribute<BankAccount, &BankAccount::m_balance>("balance"),
            makeAttribute<BankAccount, &BankAccount::m_createdAt>("createdAt"),
        };
        return d;
    }();
    return e;
}

BankAccount *BankAccount::create(ObjectContext &context)
{
    return context.insert<BankAccount>();
}
