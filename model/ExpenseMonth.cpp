/*
 * Ties the month record's members to their stored names and gives typed views of its links. The
 * description is built once, on the first call, and the same object is returned from then on.
 * Expenses and incomes are held as Record pointers and cast when read.
 */
#include "model/ExpenseMonth.h"

#include "model/Expense.h"
#include "model/Income.h"
#include "platform/store/ObjectContext.h"

EntityDescription &ExpenseMonth::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "ExpenseMonth";
        d.create = []() -> Record * { return new ExpenseMonth; };
        d.attributes = {
            makeAttribute<ExpenseMonth, &ExpenseMonth::m_id>("id"),
            makeAttribute<ExpenseMonth, &ExpenseMonth::m_month>("month"),
            makeAttribute<ExpenseMonth, &ExpenseMonth::m_year>("year"),
            makeAttribute<ExpenseMonth, &ExpenseMonth::m_createdAt>("createdAt"),
        };
        // Nullify leaves the expenses and incomes in place when their month is deleted. Income
        // names "incomes" as its inverse, so both sides must change together.
        d.relationships = {
            makeToMany<ExpenseMonth, &ExpenseMonth::m_expenses>("expenses", "Expense", "month", DeleteRule::Nullify),
            makeToMany<ExpenseMonth, &ExpenseMonth::m_incomes>("incomes", "Income", "month", DeleteRule::Nullify),
        };
        return d;
    }();
    return e;
}

ExpenseMonth *ExpenseMonth::create(ObjectContext &context)
{
    return context.insert<ExpenseMonth>();
}

QList<Expense *> ExpenseMonth::expenses() const
{
    return castList<Expense>(m_expenses);
}

QList<Income *> ExpenseMonth::incomes() const
{
    return castList<Income>(m_incomes);
}
