/*
 * Drives ExpenseForm straight from C++, without QML, and checks what it hands to its save
 * callback. makeForm() configures and prefills a form, the test changes fields through setters,
 * and save() passes an ExpenseValues to the recorder, which appends it to m_calls for the test to
 * read back. Tests with a table build a new form per row and clear m_calls first, because one
 * fixture serves all the rows. Settings, categories and the pinned clock come from the fixture, so
 * exact dates and list contents can be compared.
 */
#include "finance/forms/tests/FormsFixture.h"

#include "finance/forms/ExpenseForm.h"

#include <cmath>

namespace {

// The recorder captures this fixture, and the form is handed a plain pointer to m_categories. Both
// stay valid because the forms are locals of a test body and go before the fixture does.
class ExpenseFormTest : public RecordingFormTest<ExpenseValues>
{
protected:
    // Two cards and one account, as the allocations page offers them.
    std::unique_ptr<ExpenseForm> makeForm(const QString &preset = QStringLiteral("fixed"),
                                          const QVariantMap &editing = {})
    {
        // The setters come first and prefill() last: the starting card and account are picked from
        // the choices offered, and an edited expense is read from the map given to setEditing().
        auto form = std::make_unique<ExpenseForm>();
        form->setCategoryStore(m_categories.get());
        // A null name makes choice() leave the "name" key out altogether, so the second card
        // reaches the form with an id alone.
        form->setCreditCards({choice(1, "Cashback"), choice(2, nullptr)});
        form->setBankAccounts({choice(3, "Savings")});
        form->setPresetExpenseType(preset);
        form->setEditing(editing);
        form->setOnSave(recorder());
        form->prefill();
        return form;
    }
};

TEST_F(ExpenseFormTest, NewFixedAllocationStartsFromThePageChoicesAndPassesTenValuesInOrder)
{
    auto form = makeForm();
    EXPECT_EQ(form->expenseType(), "fixed");
    EXPECT_EQ(form->paymentMethod(), "debit");
    // The first card is selected although the method is debit. The selection is kept apart from
    // what is saved: the same form passes no cardId below.
    EXPECT_EQ(form->selectedCardId(), id(1));
    EXPECT_EQ(form->selectedBankAccountId(), id(3));
    EXPECT_EQ(form->headerTitle(), "Add Expense");
    EXPECT_EQ(form->primaryLabel(), "Add Expense");
    EXPECT_EQ(form->amountCaption(), "Amount (INR)");
    EXPECT_TRUE(form->saveDisabled());

    form->setTitle("Rent");
    form->setAmountText("1200");
    int finished = 0;
    QObject::connect(form.get(), &EntryForm::finished, [&] { ++finished; });
    ASSERT_TRUE(form->save());
    // ASSERT rather than EXPECT, since the next line indexes the vector and must not run when it
    // is empty.
    ASSERT_EQ(m_calls.size(), 1u);
    // A reference into m_calls: another save in this scope could reallocate the vector and leave
    // it dangling.
    const ExpenseValues &v = m_calls[0];
    EXPECT_EQ(v.title, "Rent");
    EXPECT_EQ(v.amount, 1200.0);
    // Exact equality works because the fixture's clock is pinned at now().
    EXPECT_EQ(v.date, now());
    EXPECT_EQ(v.expenseType, "fixed");
    EXPECT_EQ(v.paymentMethod, "debit");
    EXPECT_EQ(v.cardId, std::nullopt);
    EXPECT_EQ(v.category, "");
    EXPECT_EQ(v.notes, "");
    EXPECT_EQ(v.bankAccountId, uuid(3));
    EXPECT_EQ(v.goalId, std::nullopt);
    EXPECT_EQ(finished, 1);
    // The map QML receives carries the same values, ids as text.
    const QVariantMap m = v.toMap();
    EXPECT_EQ(m.value("bankAccountID").toString(), id(3));
    // An absent key would read as "" too, so this proves that no card id is passed, not that the
    // key exists.
    EXPECT_EQ(m.value("cardID").toString(), "");
}

// Both a card and an account can be selected at once, and the payment method decides which of them
// is passed on. With creditCard the first card, uuid(1), goes out and the account is dropped; with
// debit it is the other way round.
TEST_F(ExpenseFormTest, CardAndAccountFollowThePaymentMethodAtSaveTime)
{
    struct Case {
        const char *method;
        // Cash needs this switch: it passes the selected account on when there is one, as the
        // editing test shows with uuid(3), so an empty list is what makes its row expect no
        // account.
        bool offerAccounts;
        std::optional<QUuid> card;
        std::optional<QUuid> account;
        bool cardPicker;
        bool accountPicker;
    };
    const Case cases[] = {
        {"creditCard", true, uuid(1), std::nullopt, true, false},
        {"debit", true, std::nullopt, uuid(3), false, true},
        {"cash", false, std::nullopt, std::nullopt, false, false},
        // A stored value outside the vocabulary passes through with neither.
        {"credit card", true, std::nullopt, std::nullopt, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        // Earlier rows left their result here, and the checks below expect exactly one, at index
        // 0.
        m_calls.clear();
        auto form = makeForm();
        if (!c.offerAccounts) {
            form->setBankAccounts({});
            // makeForm() has already selected account 3, so the form is prefilled again from the
            // empty list.
            form->prefill();
        }
        form->setTitle("Lunch");
        form->setAmountText("12.5");
        // Set after the prefill, which leaves a new form on debit.
        form->setPaymentMethod(QString::fromUtf8(c.method));
        EXPECT_EQ(form->showsCardPicker(), c.cardPicker);
        EXPECT_EQ(form->showsBankAccountPicker(), c.accountPicker);
        ASSERT_TRUE(form->save());
        ASSERT_EQ(m_calls.size(), 1u);
        EXPECT_EQ(m_calls[0].paymentMethod, QString::fromUtf8(c.method));
        EXPECT_EQ(m_calls[0].cardId, c.card);
        EXPECT_EQ(m_calls[0].bankAccountId, c.account);
    }
}

// The button state and save() must agree: a row that disables the button also makes save() return
// false and hand out nothing. The title is judged after trimming, so blanks count as empty, while
// the amount is not trimmed, so " 12" is refused.
TEST_F(ExpenseFormTest, TitleAndAmountDecideTheButtonAndTheSave)
{
    struct Case {
        const char *title;
        const char *amount;
        bool disabled;
        // No value means that the save is refused. savedTitle is null in those rows and is read
        // only when this is set.
        std::optional<double> saved;
        const char *savedTitle;
    };
    // The accepted amounts pin the number syntax: "0x10" is read as hexadecimal and gives 16, and
    // "1e3" gives 1000. "1e400" is well formed but lies beyond the largest double, about 1.8e308,
    // so it counts as non-finite.
    const Case cases[] = {
        {"  Groceries\t", "12.5", false, 12.5, "Groceries"},
        {"Gift", "1e-05", false, 1e-05, "Gift"},
        {"Gift", "0x10", false, 16.0, "Gift"},
        {"Gift", "1e3", false, 1000.0, "Gift"},
        {"   ", "5", true, std::nullopt, nullptr},
        {"", "5", true, std::nullopt, nullptr},
        // The amount must be above 0, and the button says so.
        {"Gift", "0", true, std::nullopt, nullptr},
        {"Gift", "-5", true, std::nullopt, nullptr},
        // Not amounts as typed.
        {"Gift", "12,50", true, std::nullopt, nullptr},
        {"Gift", " 12", true, std::nullopt, nullptr},
        {"Gift", "12 ", true, std::nullopt, nullptr},
        {"Gift", "", true, std::nullopt, nullptr},
        // Never a non-finite amount.
        {"Gift", "inf", true, std::nullopt, nullptr},
        {"Gift", "nan", true, std::nullopt, nullptr},
        {"Gift", "1e400", true, std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.amount);
        m_calls.clear();
        auto form = makeForm();
        form->setTitle(QString::fromUtf8(c.title));
        form->setAmountText(QString::fromUtf8(c.amount));
        EXPECT_EQ(form->saveDisabled(), c.disabled);
        EXPECT_EQ(form->save(), c.saved.has_value());
        // Checked in refused rows too, where a callback that ran in spite of a false return would
        // show up as a size of 1.
        ASSERT_EQ(m_calls.size(), c.saved ? 1u : 0u);
        if (c.saved) {
            EXPECT_EQ(m_calls[0].amount, *c.saved);
            EXPECT_EQ(m_calls[0].title, QString::fromUtf8(c.savedTitle));
        } else {
            // A refused save changes no field.
            EXPECT_EQ(form->title(), QString::fromUtf8(c.title));
            EXPECT_EQ(form->amountText(), QString::fromUtf8(c.amount));
            EXPECT_FALSE(form->result().has_value());
        }
    }
}

// Three edits share m_calls, so each check reads back(), the newest result. The first two cover an
// expense with little stored, the third one with nearly everything stored.
TEST_F(ExpenseFormTest, EditingCopiesTheStoredExpenseWithItsFallbacks)
{
    // Stored without payment method, type, title or date.
    auto bare = makeForm(QStringLiteral("fixed"), QVariantMap{{"amount", 250.0}});
    EXPECT_EQ(bare->headerTitle(), "Edit Expense");
    EXPECT_EQ(bare->headerSubtitle(), "Update this expense entry");
    EXPECT_EQ(bare->primaryLabel(), "Save Changes");
    EXPECT_EQ(bare->title(), "Untitled");
    EXPECT_EQ(bare->amountText(), "250.0");
    // A stored expense without a method falls back to cash, whereas a new one starts on debit.
    EXPECT_EQ(bare->paymentMethod(), "cash");
    // The preset "fixed" counts for new expenses. An edit without a stored type becomes dynamic
    // instead.
    EXPECT_EQ(bare->expenseType(), "dynamic");
    EXPECT_EQ(bare->date(), now());
    // No card is stored, so none is chosen although cards exist.
    EXPECT_EQ(bare->selectedCardId(), "");
    EXPECT_EQ(bare->selectedBankAccountId(), id(3));
    ASSERT_TRUE(bare->save());
    EXPECT_EQ(m_calls.back().title, "Untitled");
    EXPECT_EQ(m_calls.back().amount, 250.0);
    EXPECT_EQ(m_calls.back().paymentMethod, "cash");
    EXPECT_EQ(m_calls.back().expenseType, "dynamic");
    EXPECT_EQ(m_calls.back().bankAccountId, uuid(3));

    // Switching to card payment must not slip in the first card: with none stored and none picked,
    // the expense is saved without a card.
    auto again = makeForm(QStringLiteral("fixed"), QVariantMap{{"amount", 250.0}});
    again->setPaymentMethod("creditCard");
    ASSERT_TRUE(again->save());
    EXPECT_EQ(m_calls.back().paymentMethod, "creditCard");
    EXPECT_EQ(m_calls.back().cardId, std::nullopt);

    const QDateTime stored(QDate(2026, 2, 3), QTime(9, 30));
    // The stored type wins over the preset, and account 9 stays selected although only account 3
    // is offered. It is still left out of the saved values, because the method is creditCard.
    auto full = makeForm(QStringLiteral("dynamic"),
                         QVariantMap{{"title", "Fuel"}, {"amount", 0.00001}, {"date", stored},
                                     {"expenseType", "fixed"}, {"paymentMethod", "creditCard"},
                                     {"creditCardID", id(2)}, {"bankAccountID", id(9)},
                                     {"category", "Transport"}, {"notes", " tank "}});
    // The text has to parse back to the same number. The save below relies on exponent notation
    // being accepted as an amount.
    EXPECT_EQ(full->amountText(), "1e-05");
    EXPECT_EQ(full->selectedCardId(), id(2));
    EXPECT_EQ(full->selectedBankAccountId(), id(9));
    ASSERT_TRUE(full->save());
    const ExpenseValues &v = m_calls.back();
    EXPECT_EQ(v.amount, 0.00001);
    EXPECT_EQ(v.date, stored);
    EXPECT_EQ(v.expenseType, "fixed");
    EXPECT_EQ(v.cardId, uuid(2));
    EXPECT_EQ(v.bankAccountId, std::nullopt);
    EXPECT_EQ(v.category, "Transport");
    EXPECT_EQ(v.notes, " tank ");
}

TEST_F(ExpenseFormTest, AGoalLinkGivesItsTitleAndShowsItsSavedAmount)
{
    // The saved sum is 1501.25, which the figures show as the whole number 1501.
    const QVariantMap holiday{{"id", id(7)}, {"title", "Holiday fund"}, {"colorHex", "#059669"},
                              {"targetAmount", 5000.0}, {"amountSaved", 1200.75 + 300.5}};
    // No title, no colour and a target of 0, so each fallback is used: "Untitled Goal", the
    // default colour, and no figures at all.
    const QVariantMap bike{{"id", id(8)}, {"targetAmount", 0.0}, {"amountSaved", 10.0}};
    auto form = makeForm();
    form->setMoneyGoals({holiday, bike});
    EXPECT_EQ(form->goalState(), "custom");
    // Two goals plus the "Custom" entry, which comes first.
    EXPECT_EQ(form->goalItems().size(), 3);
    EXPECT_EQ(form->goalItems()[0].toMap().value("label").toString(), "Custom / Enter manually");
    // Goals carry the goal symbol before their title; "Custom" carries none.
    EXPECT_FALSE(form->goalItems()[0].toMap().contains("symbol"));
    EXPECT_EQ(form->goalItems()[1].toMap().value("symbol").toString(), "target");
    EXPECT_EQ(form->goalItems()[2].toMap().value("label").toString(), "Untitled Goal");
    EXPECT_EQ(form->goalItems()[2].toMap().value("symbol").toString(), "target");

    // Linking a goal overwrites a typed title, and unlinking further down leaves the title empty
    // instead of bringing "typed" back.
    form->setTitle("typed");
    form->setSelectedGoalId(id(7));
    EXPECT_EQ(form->title(), "Holiday fund");
    EXPECT_EQ(form->goalState(), "linked");
    EXPECT_EQ(form->linkedGoalFigures(), "1501 / 5000");
    EXPECT_EQ(form->linkedGoalColorHex(), "#059669");

    form->setSelectedGoalId(id(8));
    EXPECT_EQ(form->title(), "Untitled Goal");
    EXPECT_EQ(form->linkedGoalFigures(), "");
    EXPECT_EQ(form->linkedGoalColorHex(), "#8B5CF6");

    form->setAmountText("40");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().title, "Untitled Goal");
    EXPECT_EQ(m_calls.back().goalId, uuid(8));

    form->setSelectedGoalId("");
    EXPECT_EQ(form->title(), "");
    EXPECT_EQ(form->goalState(), "custom");

    // A stored sum that is not finite still draws.
    form->setMoneyGoals({QVariantMap{{"id", id(7)}, {"targetAmount", 5000.0},
                                     {"amountSaved", std::numeric_limits<double>::infinity()}}});
    form->setSelectedGoalId(id(7));
    // Converting infinity straight to an integer is undefined in C++. The expected text is the
    // largest 64-bit signed value, so the figure must be clamped.
    EXPECT_EQ(form->linkedGoalFigures(), "9223372036854775807 / 5000");
}

// Prefilling an edit must not act like picking a goal by hand, which would replace "Flights" with
// "Holiday fund".
TEST_F(ExpenseFormTest, AnEditedExpenseKeepsItsTitleAndAGoalThatIsNoLongerOffered)
{
    const QVariantMap holiday{{"id", id(7)}, {"title", "Holiday fund"}, {"targetAmount", 5000.0}};
    // Built by hand because makeForm() prefills without any goals, and here the goal has to be on
    // offer before prefill() runs.
    auto linked = std::make_unique<ExpenseForm>();
    linked->setCategoryStore(m_categories.get());
    linked->setMoneyGoals({holiday});
    linked->setEditing({{"title", "Flights"}, {"amount", 300.0}, {"goalID", id(7)}});
    linked->setOnSave(recorder());
    linked->prefill();
    EXPECT_EQ(linked->title(), "Flights");
    EXPECT_EQ(linked->goalState(), "linked");

    // No goals are offered here, so id 42 matches none. The state becomes "missing", yet the id is
    // saved again, so editing such an expense does not cut its link.
    auto archived = makeForm(QStringLiteral("dynamic"), {{"title", "Deposit"}, {"amount", 90.0}, {"goalID", id(42)}});
    EXPECT_EQ(archived->goalState(), "missing");
    ASSERT_TRUE(archived->save());
    EXPECT_EQ(m_calls.back().title, "Deposit");
    EXPECT_EQ(m_calls.back().goalId, uuid(42));
}

TEST_F(ExpenseFormTest, CategoryChipsSelectOneAndTheEditorAddsToTheSharedList)
{
    auto form = makeForm();
    QStringList before = form->categories();
    EXPECT_EQ(before, CategoryStore::defaultCategories);

    // The second argument is whether the chip is selected at the moment of the click: false
    // selects the name in place of the earlier one, true clears the category.
    form->toggleCategoryChip("Food", false);
    EXPECT_EQ(form->category(), "Food");
    form->toggleCategoryChip("Health", false);
    EXPECT_EQ(form->category(), "Health");
    form->toggleCategoryChip("Health", true);
    EXPECT_EQ(form->category(), "");

    // A name already in the list is selected, not added twice.
    form->setShowNewCategoryField(true);
    // The padded name matches "Food" once trimmed, so the list stays as it was.
    form->setNewCategoryText("  Food ");
    form->commitNewCategory();
    EXPECT_EQ(form->categories(), before);
    EXPECT_EQ(form->category(), "Food");
    EXPECT_FALSE(form->showNewCategoryField());
    EXPECT_EQ(form->newCategoryText(), "");

    int announced = 0;
    // Connected after the duplicate was committed, so the count covers only the new name.
    QObject::connect(form.get(), &ExpenseForm::categoriesChanged, [&] { ++announced; });
    form->setShowNewCategoryField(true);
    form->setNewCategoryText("Pets");
    form->commitNewCategory();
    EXPECT_EQ(form->categories().last(), "Pets");
    EXPECT_EQ(form->category(), "Pets");
    EXPECT_EQ(announced, 1);
    // The new name must reach the settings store as well as the list in memory. m_defaults is the
    // very store that m_categories was built on.
    EXPECT_EQ(m_defaults->listValue("expenseCategories")->last().toString(), "Pets");

    // Blank text closes the editor without adding: the way to cancel.
    form->setShowNewCategoryField(true);
    form->setNewCategoryText("   ");
    form->commitNewCategory();
    EXPECT_FALSE(form->showNewCategoryField());
    EXPECT_EQ(form->categories().size(), before.size() + 1);
    // Cancelling leaves the earlier choice alone and does not clear it.
    EXPECT_EQ(form->category(), "Pets");
}

// The form has to follow a change made after its prefill, and to announce it exactly once so that
// bound captions update.
TEST_F(ExpenseFormTest, TheAmountCaptionFollowsTheFinanceCurrency)
{
    auto form = makeForm();
    int changes = 0;
    QObject::connect(form.get(), &EntryForm::currencyCodeChanged, [&] { ++changes; });
    m_defaults->setValue("financeCurrencyCode", "EUR");
    EXPECT_EQ(form->amountCaption(), "Amount (EUR)");
    EXPECT_EQ(changes, 1);
}

} // namespace
