/*
 * Describes the income record to the object store, with an index for sums by date, and links each
 * income to at most one month. The month is held as a Record pointer and cast when read.
 */
#include "model/Income.h"

#include "model/ExpenseMonth.h"
#include "platform/store/ObjectContext.h"

EntityDescription &Income::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Income";
        d.create = []() -> Record * { return new Income; };
        d.attributes = {
            makeAttribute<Income, &Income::m_id>("id"),
            makeAttribute<Income, &Income::m_amount>("amount"),
            makeAttribute<Income, &Income::m_date>("date"),
            makeAttribute<Income, &Income::m_notes>("notes"),
            makeAttribute<Income, &Income::m_title>("title", true),
            makeAttribute<Income, &Income::m_paymentMethod>("paymentMethod", true),
            makeAttribute<Income, &Income::m_bankAccountID>("bankAccountID"),
        };
        d.relationships = {
            makeToOne<Income, &Income::m_month>("month", "ExpenseMonth", "incomes"),
        };
        // The raw string keeps the double quotes SQL puts around identifiers. Both names repeat
        // attributes listed above, so renaming one there means renaming it here.
        d.indexes = {{kDateIndex, R"("date","amount")"}};
        return d;
    }();
    return e;
}

Income *Income::create(ObjectContext &context)
{
    return context.insert<Income>();
}

ExpenseMonth *Income::month() const
{
    return static_cast<ExpenseMonth *>(m_month);
}

void Income::setMonth(ExpenseMonth *value)
{
    writeRelationship(0, value);
}
