/*
 * Holds the state of an expense sheet from opening to saving. The page sets the cards, accounts,
 * goals and an optional edited record; prefill() turns them into starting choices, so it has to
 * run after they are set. While the sheet is open, setters and helper methods work on the same
 * fields and announce changes through changed(). save() gathers the fields into an ExpenseValues,
 * which goes to the callback first and to the saved() signal after it. Categories come from a
 * store with a notification of its own.
 */
#include "finance/forms/ExpenseForm.h"

#include "model/CategoryStore.h"
#include "platform/NumberText.h"

// Each key is present whatever was chosen; an absent id becomes "". The card goes out as "cardID",
// while prefill() reads an edited record's card from "creditCardID", so the two maps are not
// interchangeable.
QVariantMap ExpenseValues::toMap() const
{
    return {
        {QStringLiteral("title"), title},
        {QStringLiteral("amount"), amount},
        {QStringLiteral("date"), date},
        {QStringLiteral("expenseType"), expenseType},
        {QStringLiteral("paymentMethod"), paymentMethod},
        {QStringLiteral("cardID"), EntryForm::idText(cardId)},
        {QStringLiteral("category"), category},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("bankAccountID"), EntryForm::idText(bankAccountId)},
        {QStringLiteral("goalID"), EntryForm::idText(goalId)},
    };
}

ExpenseForm::ExpenseForm(QObject *parent)
    : MoneyEntryForm({QStringLiteral("Add Expense"), QStringLiteral("Edit Expense"),
                      QStringLiteral("Record an expense for this month"), QStringLiteral("Update this expense entry"),
                      QStringLiteral("Add Expense")},
                     parent)
{
    // Kept so that setCategoryStore() can drop it when the form changes to another store.
    m_categoryConnection = connect(&CategoryStore::shared(), &CategoryStore::categoriesChanged, this,
                                   &ExpenseForm::categoriesChanged);
}

ExpenseForm::~ExpenseForm() = default;

void ExpenseForm::setCategoryStore(CategoryStore *store)
{
    // Without this, a replaced store would go on triggering categoriesChanged() here.
    disconnect(m_categoryConnection);
    m_categoryStore = store;
    m_categoryConnection = connect(&categoryStore(), &CategoryStore::categoriesChanged, this,
                                   &ExpenseForm::categoriesChanged);
    // The list can differ although neither store changed, so bound views have to be told.
    emit categoriesChanged();
}

// Resolved on each call: the QPointer turns null once a handed-in store is destroyed, and the
// shared store takes over. Passing null to setCategoryStore() does the same.
CategoryStore &ExpenseForm::categoryStore() const
{
    return m_categoryStore ? *m_categoryStore : CategoryStore::shared();
}

QStringList ExpenseForm::categories() const
{
    return categoryStore().categories();
}

void ExpenseForm::setSelectedGoalId(const QString &v)
{
    // Writing the same id back must not apply the goal again, or a title edited since then would
    // be replaced.
    if (m_selectedGoalId == v)
        return;
    m_selectedGoalId = v;
    applyGoalSelection(v);
    emit changed();
}

// Writes m_title directly, leaving the caller to emit changed() once for link and title. Unlinking
// clears the title; an id that matches no offered goal leaves it as it is.
void ExpenseForm::applyGoalSelection(const QString &goalId)
{
    if (goalId.isEmpty()) {
        m_title.clear();
        return;
    }
    const QVariantMap goal = goalById(goalId);
    if (!goal.isEmpty())
        m_title = textOf(goal, QStringLiteral("title")).value_or(QStringLiteral("Untitled Goal"));
}

QVariantMap ExpenseForm::goalById(const QString &goalId) const
{
    const auto wanted = idFromText(goalId);
    // An unreadable id must stop here: as an empty optional it would compare equal to the id of a
    // goal that has none.
    if (!wanted)
        return {};
    for (const QVariant &g : m_moneyGoals) {
        const QVariantMap goal = g.toMap();
        if (idFromVariant(goal.value(QStringLiteral("id"))) == wanted)
            return goal;
    }
    return {};
}

bool ExpenseForm::showsCardPicker() const
{
    return m_paymentMethod == QLatin1String("creditCard") && !m_creditCards.isEmpty();
}

bool ExpenseForm::showsBankAccountPicker() const
{
    return (m_paymentMethod == QLatin1String("cash") || m_paymentMethod == QLatin1String("debit"))
           && !m_bankAccounts.isEmpty();
}

QVariantList ExpenseForm::cardItems() const
{
    return pickerItems(m_creditCards, QStringLiteral("name"), QStringLiteral("Card"));
}

QVariantList ExpenseForm::bankAccountItems() const
{
    return pickerItems(m_bankAccounts, QStringLiteral("name"), QStringLiteral("Unnamed Account"), QStringLiteral("None"));
}

QVariantList ExpenseForm::goalItems() const
{
    QVariantList items = pickerItems(m_moneyGoals, QStringLiteral("title"), QStringLiteral("Untitled Goal"),
                                     QStringLiteral("Custom / Enter manually"));
    // Every goal is marked with the goal symbol; "Custom" is not.
    for (qsizetype i = 1; i < items.size(); ++i) {
        // Index 0 is the "Custom" item, added because a none label was passed. toMap() returns a
        // copy, so the marked item is written back.
        QVariantMap item = items[i].toMap();
        item.insert(QStringLiteral("symbol"), QStringLiteral("target"));
        items[i] = item;
    }
    return items;
}

QVariantList ExpenseForm::expenseTypeItems()
{
    return vocabularyItems(expenseTypes, expenseTypeLabels);
}

QVariantList ExpenseForm::paymentMethodItems()
{
    return vocabularyItems(paymentMethods, paymentMethodLabels);
}

QString ExpenseForm::goalState() const
{
    if (m_selectedGoalId.isEmpty())
        return QStringLiteral("custom");
    return goalById(m_selectedGoalId).isEmpty() ? QStringLiteral("missing") : QStringLiteral("linked");
}

QString ExpenseForm::linkedGoalTitle() const
{
    const QVariantMap goal = goalById(m_selectedGoalId);
    return goal.isEmpty() ? QString() : textOf(goal, QStringLiteral("title")).value_or(QStringLiteral("Untitled Goal"));
}

QString ExpenseForm::linkedGoalColorHex() const
{
    const QVariantMap goal = goalById(m_selectedGoalId);
    // An empty goal map has no "colorHex" either, so no goal and a goal without a colour both get
    // the fallback.
    return textOf(goal, QStringLiteral("colorHex")).value_or(QStringLiteral("#8B5CF6"));
}

// With 1501.75 saved and a target of 5000.5 the text is "1501 / 5000".
QString ExpenseForm::linkedGoalFigures() const
{
    const QVariantMap goal = goalById(m_selectedGoalId);
    const double target = numberOf(goal, QStringLiteral("targetAmount"));
    // Written as a negated comparison so that NaN is refused along with zero and negative targets.
    if (goal.isEmpty() || !(target > 0))
        return {};
    // Whole numbers by truncation; a strange stored sum (infinite, huge)
    // saturates instead of failing.
    return QStringLiteral("%1 / %2")
        .arg(truncateToInt64(numberOf(goal, QStringLiteral("amountSaved"))))
        .arg(truncateToInt64(target));
}

void ExpenseForm::prefill()
{
    const bool editing = isEditing();
    const auto storedId = [this](const QString &key) { return idText(idFromVariant(m_editing.value(key))); };

    // Starting choices, as the sheet is built.
    m_expenseType = editing ? textOf(m_editing, QStringLiteral("expenseType")).value_or(QStringLiteral("dynamic"))
                            : m_presetExpenseType;
    const QString storedCard = editing ? storedId(QStringLiteral("creditCardID")) : QString();
    // A new expense starts on the first offered card even though its method starts as debit;
    // save() leaves the card out unless the method is "creditCard".
    m_selectedCardId = !storedCard.isEmpty() ? storedCard : firstId(m_creditCards);
    const QString storedAccount = editing ? storedId(QStringLiteral("bankAccountID")) : QString();
    m_selectedBankAccountId = !storedAccount.isEmpty() ? storedAccount : firstId(m_bankAccounts);
    // Assigned past setSelectedGoalId(), so restoring a link does not run applyGoalSelection() and
    // put the goal's title over the expense's own.
    m_selectedGoalId = editing ? storedId(QStringLiteral("goalID")) : QString();

    // The edited expense as stored. The card has no fallback here, so an
    // expense paid without a card stays without one.
    if (editing) {
        prefillTitleAmountAndDate();
        // A stored expense without a method counts as cash, whereas a new one keeps the field's
        // initial "debit".
        m_paymentMethod = textOf(m_editing, QStringLiteral("paymentMethod")).value_or(QStringLiteral("cash"));
        m_selectedCardId = storedCard;
        m_category = textOf(m_editing, QStringLiteral("category")).value_or(QString());
        m_notes = textOf(m_editing, QStringLiteral("notes")).value_or(QString());
    }
    emit changed();
}

// wasSelected is the chip's state before the tap: ("Food", true) clears the category, ("Food",
// false) sets it to "Food".
void ExpenseForm::toggleCategoryChip(const QString &name, bool wasSelected)
{
    setCategory(wasSelected ? QString() : name);
}

// Blank text adds nothing and keeps the current category; the input is emptied and hidden either
// way.
void ExpenseForm::commitNewCategory()
{
    const QString name = trimmed(m_newCategoryText);
    if (!name.isEmpty()) {
        categoryStore().addCategory(name);
        m_category = name;
    }
    m_newCategoryText.clear();
    m_showNewCategoryField = false;
    emit changed();
}

bool ExpenseForm::save()
{
    const auto entry = titledAmount();
    if (!entry)
        return false;
    ExpenseValues values;
    values.title = entry->title;
    values.amount = entry->amount;
    values.date = m_date;
    values.expenseType = m_expenseType;
    values.paymentMethod = m_paymentMethod;
    // The selected ids stay in their fields when the payment method changes, so the method decides
    // here what goes out: a card for credit, an account for cash or debit, never both.
    if (m_paymentMethod == QLatin1String("creditCard"))
        values.cardId = idFromText(m_selectedCardId);
    values.category = m_category;
    values.notes = m_notes;
    if (m_paymentMethod == QLatin1String("cash") || m_paymentMethod == QLatin1String("debit"))
        values.bankAccountId = idFromText(m_selectedBankAccountId);
    // Passed on even when goalState() is "missing", so saving an edit keeps a link to a goal that
    // is not offered.
    values.goalId = idFromText(m_selectedGoalId);
    m_result.deliver(*this, values);
    return true;
}
