#include "model/Expense.h"

#include "model/ExpenseMonth.h"
#include "platform/store/ObjectContext.h"

EntityDescription &Expense::entityDescription()
{
    static EntityDescription e = [] {
        EntityDescription d;
        d.name = "Expense";
        d.create = []() -> Record * { return new Expense; };
        d.attributes = {
            makeAttribute<Expense, &Expense::m_id>("id"),
            makeAttribute<Expense, &Expense::m_amount>("amount"),
            makeAttribute<Expense, &Expense::m_category>("category", true),
            makeAttribute<Expense, &Expense::m_date>("date"),
            makeAttribute<Expense, &Expense::m_notes>("notes", true),
            makeAttribute<Expense, &Expense::m_title>("title", true),
            makeAttribute<Expense, &Expense::m_expenseType>("expenseType", true),
            makeAttribute<Expense, &Expense::m_paymentMethod>("paymentMethod", true),
            makeAttribute<Expense, &Expense::m_creditCardID>("creditCardID", true),
            makeAttribute<Expense, &Expense::m_billedMonth>("billedMonth"),
            makeAttribute<Expense, &Expense::m_bankAccountID>("bankAccountID", true),
            makeAttribute<Expense, &Expense::m_goalID>("goalID", true),
        };
        d.relationships = {
            makeToOne<Expense, &Expense::m_month>("month", "ExpenseMonth", "expenses"),
        };
        // A long-time user's largest table, and no page that opens the
        // window lists it; what those pages need of it they ask the store.
        d.loadOnFirstUse = true;
        d.indexes = {{kLatestDateIndex, latestDateSql() + R"(,"date","billedMonth","amount","expenseType",)"
                                            + storedCardSql()},
                     {kGoalIndex, R"(_pk,"goalID","amount")", R"("goalID" IS NOT NULL)"}};
        return d;
    }();
    return e;
}

const QByteArray &Expense::latestDateSql()
{
    // max() of a NULL is NULL, so each side falls back on the other.
    static const QByteArray sql = R"(max(ifnull("date","billedMonth"),ifnull("billedMonth","date")))";
    return sql;
}

const QByteArray &Expense::storedCardSql()
{
    // Only what reading the column makes an id counts as a card, so the
    // index holds no more of the column than that test needs.
    static const QByteArray sql =
        R"(CASE typeof("creditCardID") WHEN 'blob' THEN length("creditCardID")=16 WHEN 'text' THEN "creditCardID" ELSE 0 END)";
    return sql;
}

Expense *Expense::create(ObjectContext &context)
{
    return context.insert<Expense>();
}

ExpenseMonth *Expense::month() const
{
    return static_cast<ExpenseMonth *>(m_month);
}

void Expense::setMonth(ExpenseMonth *value)
{
    writeRelationship(0, value);
}
