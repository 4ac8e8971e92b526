/*
 * Checks the bank account and credit card forms through their public setters, the way a sheet
 * drives them. A test fills the fields, compares the button state with what save returns, then
 * reads the values that reached m_calls. Keeping button and save apart matters here, because a
 * negative balance leaves the button on while save refuses it.
 */
#include "finance/forms/tests/FormsFixture.h"

#include "finance/forms/BankAccountForm.h"
#include "finance/forms/CreditCardForm.h"

#include <limits>

namespace {

using BankAccountFormTest = EditingFormTest<BankAccountForm, BankAccountValues>;

// Covers names that are trimmed or blank, and balances that are zero, tiny, negative or
// unreadable. Zero is a valid balance, unlike a blank name.
TEST_F(BankAccountFormTest, NameAndBalanceDecideTheButtonAndTheValuesPassed)
{
    struct Case {
        const char *name;
        const char *balance;
        bool disabled;
        // Empty means save must refuse. The checks below test whether a value is present, so an
        // expected 0.0 still counts as a save.
        std::optional<double> saved;
        const char *savedName;
    };
    const Case cases[] = {
        {"  HDFC Savings ", "1200", false, 1200.0, "HDFC Savings"},
        {"Wallet", "0", false, 0.0, "Wallet"},
        {"Wallet", "1e-05", false, 1e-05, "Wallet"},
        {"   ", "10", true, std::nullopt, nullptr},
        // A negative balance leaves the button on, and pressing does nothing.
        {"Wallet", "-50", false, std::nullopt, nullptr},
        {"Wallet", " 10", true, std::nullopt, nullptr},
        {"Wallet", "1,000", true, std::nullopt, nullptr},
        {"Wallet", "", true, std::nullopt, nullptr},
        // Neither can become a balance: net worth would turn infinite or NaN.
        {"Wallet", "inf", true, std::nullopt, nullptr},
        {"Wallet", "nan", true, std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.balance);
        // The recorded calls outlive a single case, so without this the size check would count
        // earlier saves.
        m_calls.clear();
        auto form = makeForm();
        form->setName(QString::fromUtf8(c.name));
        form->setBalanceText(QString::fromUtf8(c.balance));
        EXPECT_EQ(form->saveDisabled(), c.disabled);
        EXPECT_EQ(form->save(), c.saved.has_value());
        // Stops the test on a mismatch, before m_calls[0] is read from an empty list.
        ASSERT_EQ(m_calls.size(), c.saved ? 1u : 0u);
        if (c.saved) {
            EXPECT_EQ(m_calls[0].name, QString::fromUtf8(c.savedName));
            EXPECT_EQ(m_calls[0].balance, *c.saved);
        }
    }
}

TEST_F(BankAccountFormTest, EditingShowsTheStoredAccountAndItsTexts)
{
    auto adding = makeForm();
    EXPECT_EQ(adding->headerTitle(), "Add Bank Account");
    EXPECT_EQ(adding->headerSubtitle(), "Enter account name and current balance");
    EXPECT_EQ(adding->primaryLabel(), "Add Account");
    EXPECT_EQ(adding->balanceCaption(), "Current Balance (INR)");

    // An entry stored without a name shows a fallback, and that fallback is what gets saved if the
    // user leaves it.
    auto unnamed = makeForm({{"balance", 2500.0}});
    EXPECT_EQ(unnamed->headerTitle(), "Edit Account");
    EXPECT_EQ(unnamed->headerSubtitle(), "Update account details");
    EXPECT_EQ(unnamed->primaryLabel(), "Save Changes");
    EXPECT_EQ(unnamed->name(), "Unnamed Account");
    EXPECT_EQ(unnamed->balanceText(), "2500.0");
    ASSERT_TRUE(unnamed->save());
    EXPECT_EQ(m_calls.back().name, "Unnamed Account");
    EXPECT_EQ(m_calls.back().balance, 2500.0);

    // A small balance must survive the trip from number to text and back: 0.00001 shows as 1e-05
    // and saves as the same number.
    auto tiny = makeForm({{"name", "Coins"}, {"balance", 0.00001}});
    EXPECT_EQ(tiny->balanceText(), "1e-05");
    ASSERT_TRUE(tiny->save());
    EXPECT_EQ(m_calls.back().balance, 0.00001);

    // The form already exists when the currency changes, so this proves that the caption reads the
    // setting when asked instead of keeping the one from construction.
    m_defaults->setValue("financeCurrencyCode", "AED");
    EXPECT_EQ(tiny->balanceCaption(), "Current Balance (AED)");
}

using CreditCardFormTest = RecordingFormTest<CreditCardValues>;

// Both days are held between 1 and 28, a day found in each month of the year. The setters adjust a
// number outside that range instead of refusing it.
TEST_F(CreditCardFormTest, DaysStayWithinTheMonthAndTheNameIsTrimmed)
{
    CreditCardForm form;
    form.setOnSave(recorder());
    EXPECT_EQ(form.statementCloseText(), "Day 25 of each month");
    EXPECT_EQ(form.paymentDueText(), "Day 15 of the following month");
    EXPECT_TRUE(form.saveDisabled());

    // For example, 29 is held as 28, and both 0 and -5 as 1.
    struct Step { int asked; int held; };
    for (const Step &s : {Step{0, 1}, Step{1, 1}, Step{28, 28}, Step{29, 28}, Step{-5, 1}}) {
        form.setStatementCloseDay(s.asked);
        EXPECT_EQ(form.statementCloseDay(), s.held) << s.asked;
        form.setPaymentDueDay(s.asked);
        EXPECT_EQ(form.paymentDueDay(), s.held) << s.asked;
    }

    form.setCardName("   ");
    EXPECT_TRUE(form.saveDisabled());
    // Calling save directly must be refused too, not just blocked by the button.
    EXPECT_FALSE(form.save());
    EXPECT_TRUE(m_calls.empty());

    form.setCardName("  Mashreq Cashback ");
    form.setStatementCloseDay(20);
    form.setPaymentDueDay(5);
    EXPECT_FALSE(form.saveDisabled());
    ASSERT_TRUE(form.save());
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].name, "Mashreq Cashback");
    EXPECT_EQ(m_calls[0].statementCloseDay, 20);
    EXPECT_EQ(m_calls[0].paymentDueDay, 5);
}

} // namespace
