/*
 * Checks the bill and subscription forms, which look alike but follow different rules for amounts
 * and cards. A bill accepts zero and negative amounts, while a subscription needs a price above
 * zero. A bill ties its card to the payment method, while a subscription passes the chosen card on
 * regardless. Both groups of tests use the same fixture template, whose makeForm argument decides
 * whether the form has cards, and read saved records from m_calls.
 */
#include "finance/forms/tests/FormsFixture.h"

#include "finance/forms/BillForm.h"
#include "finance/forms/SubscriptionForm.h"

namespace {

using BillFormTest = CardPaymentFormTest<BillForm, BillValues>;

// For a bill the button and save agree in each case: a disabled button goes with a refused save,
// and an enabled one with a recorded bill.
TEST_F(BillFormTest, AmountTextsBecomeTheBillAmountOrKeepTheButtonOff)
{
    struct Case {
        const char *name;
        const char *amount;
        bool disabled;
        // The amount the bill must carry, or empty when save must refuse. An expected 0.0 is a
        // present value and so counts as a save.
        std::optional<double> saved;
    };
    const Case cases[] = {
        {" Rent ", "1500", false, 1500.0},
        {"Rent", "", false, 0.0},
        {"Rent", "-20", false, -20.0},
        {"Rent", "0", false, 0.0},
        {"Rent", "2.5e3", false, 2500.0},
        {"   ", "10", true, std::nullopt},
        // Typed but unreadable: never a bill of 0.
        {"Rent", "abc", true, std::nullopt},
        {"Rent", "1,000", true, std::nullopt},
        {"Rent", "12,50", true, std::nullopt},
        {"Rent", " 12", true, std::nullopt},
        {"Rent", "inf", true, std::nullopt},
        {"Rent", "nan", true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.amount);
        // Earlier cases leave their bills here, and the size check below expects at most one.
        m_calls.clear();
        auto form = makeForm(false);
        form->setName(QString::fromUtf8(c.name));
        form->setAmountText(QString::fromUtf8(c.amount));
        EXPECT_EQ(form->saveDisabled(), c.disabled);
        EXPECT_EQ(form->save(), c.saved.has_value());
        // An assertion that ends the test, since the lines below index the first record.
        ASSERT_EQ(m_calls.size(), c.saved ? 1u : 0u);
        if (c.saved) {
            const BillValues &v = m_calls[0];
            // The name goes on as typed, spaces and all.
            EXPECT_EQ(v.name, QString::fromUtf8(c.name));
            EXPECT_EQ(v.amount, *c.saved);
            // From here on the checks pin the defaults of fields the case did not set.
            EXPECT_EQ(v.dueDay, 1);
            EXPECT_EQ(v.category, "Other");
            EXPECT_EQ(v.notes, "");
            EXPECT_EQ(v.paymentMethod, "cash");
            EXPECT_EQ(v.cardId, std::nullopt);
        }
    }
}

// Follows one form through several changes of method, so the order of the steps matters: later
// checks depend on the card left by earlier ones.
TEST_F(BillFormTest, TheCardFollowsThePaymentMethod)
{
    auto noCards = makeForm(false);
    // Without cards the credit card choice is missing from the list, leaving two methods; with
    // cards there are three.
    EXPECT_EQ(noCards->paymentMethodItems().size(), 2);
    // The bill form spells this code with a space, while the subscription form uses creditCard.
    // Setting it by hand without cards must neither show the picker nor choose a card.
    noCards->setPaymentMethod("credit card");
    EXPECT_FALSE(noCards->showsCardPicker());
    EXPECT_EQ(noCards->selectedCardId(), "");

    auto form = makeForm(true);
    const QVariantList methods = form->paymentMethodItems();
    ASSERT_EQ(methods.size(), 3);
    EXPECT_EQ(methods[2].toMap().value("value").toString(), "credit card");
    EXPECT_EQ(form->cardItems()[0].toMap().value("label").toString(), "Select card");
    // Row 0 is the "Select card" row, so row 2 is the second card, which is labelled with the
    // plain word Card.
    EXPECT_EQ(form->cardItems()[2].toMap().value("label").toString(), "Card");
    form->setName("Phone");

    // Showing the card group chooses the first card.
    form->setPaymentMethod("credit card");
    EXPECT_TRUE(form->showsCardPicker());
    EXPECT_EQ(form->selectedCardId(), id(1));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().paymentMethod, "credit card");
    EXPECT_EQ(m_calls.back().cardId, uuid(1));

    // "Select card" keeps no card while the group stays shown.
    form->setSelectedCardId("");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().cardId, std::nullopt);

    form->setSelectedCardId(id(2));
    // Leaving the credit card method drops the second card, so the saved debit bill carries none.
    form->setPaymentMethod("debit");
    EXPECT_EQ(form->selectedCardId(), "");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().paymentMethod, "debit");
    EXPECT_EQ(m_calls.back().cardId, std::nullopt);

    // Coming back chooses the first card again; the second card picked earlier is not remembered.
    form->setPaymentMethod("credit card");
    EXPECT_EQ(form->selectedCardId(), id(1));
}

// A due day is held between 1 and 31, so 0 becomes 1 and 32 becomes 31. Category and notes reach
// the record unchanged, including the spaces around the notes.
TEST_F(BillFormTest, DueDayStaysWithinTheMonthAndChoicesPassThrough)
{
    auto form = makeForm(false);
    EXPECT_EQ(form->dueDayText(), "Day 1");
    form->setDueDay(0);
    EXPECT_EQ(form->dueDay(), 1);
    form->setDueDay(32);
    EXPECT_EQ(form->dueDay(), 31);
    EXPECT_EQ(form->dueDayText(), "Day 31");
    EXPECT_EQ(form->categories().size(), 10);
    EXPECT_EQ(form->categories().at(8), "Loan EMI");
    form->setName("Loan");
    form->setCategory("Loan EMI");
    form->setNotes(" car ");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().dueDay, 31);
    EXPECT_EQ(m_calls.back().category, "Loan EMI");
    EXPECT_EQ(m_calls.back().notes, " car ");
}

using SubscriptionFormTest = CardPaymentFormTest<SubscriptionForm, SubscriptionValues>;

// Button and save disagree on purpose in two cases: prices of 0 and -3 can be read, so the button
// stays on, yet save returns false and records nothing.
TEST_F(SubscriptionFormTest, NameAsTypedAndAPriceAboveZero)
{
    struct Case {
        const char *name;
        const char *price;
        bool disabled;
        // Tells a refused save from an accepted one, independently of the disabled flag.
        std::optional<double> saved;
    };
    const Case cases[] = {
        {"Netflix", "649", false, 649.0},
        // Only spaces count as a name, and spaces go on unchanged.
        {"  ", "5", false, 5.0},
        {" Spotify ", "1e2", false, 100.0},
        {"", "5", true, std::nullopt},
        {"Netflix", "0", false, std::nullopt},
        {"Netflix", "-3", false, std::nullopt},
        {"Netflix", " 5", true, std::nullopt},
        {"Netflix", "5 ", true, std::nullopt},
        {"Netflix", "4,99", true, std::nullopt},
        {"Netflix", "1,000", true, std::nullopt},
        {"Netflix", "inf", true, std::nullopt},
        {"Netflix", "nan", true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.price);
        // Clears the previous case's record so that the count below belongs to this case.
        m_calls.clear();
        auto form = makeForm(false);
        form->setName(QString::fromUtf8(c.name));
        form->setPriceText(QString::fromUtf8(c.price));
        EXPECT_EQ(form->saveDisabled(), c.disabled);
        EXPECT_EQ(form->save(), c.saved.has_value());
        ASSERT_EQ(m_calls.size(), c.saved ? 1u : 0u);
        if (c.saved) {
            const SubscriptionValues &v = m_calls[0];
            EXPECT_EQ(v.name, QString::fromUtf8(c.name));
            EXPECT_EQ(v.price, *c.saved);
            EXPECT_EQ(v.billingCycle, "monthly");
            // The form took its date from the clock when it was made, so exact equality needs the
            // fixture's time to stand still.
            EXPECT_EQ(v.renewalDate, now());
            EXPECT_EQ(v.paymentMethod, "debit");
            EXPECT_EQ(v.cardId, std::nullopt);
        }
    }
}

// The counterpart of the bill test: here neither choosing nor leaving the credit card method
// changes the selected card.
TEST_F(SubscriptionFormTest, TheChosenCardGoesOnWhateverThePaymentMethod)
{
    auto noCards = makeForm(false);
    noCards->setName("Gym");
    noCards->setPriceText("30");
    noCards->setPaymentMethod("creditCard");
    // With no cards the picker stays hidden, but save still accepts the credit card method and
    // records it without a card.
    EXPECT_FALSE(noCards->showsCardPicker());
    ASSERT_TRUE(noCards->save());
    EXPECT_EQ(m_calls.back().paymentMethod, "creditCard");
    EXPECT_EQ(m_calls.back().cardId, std::nullopt);

    auto form = makeForm(true);
    form->setName("Gym");
    form->setPriceText("30");
    form->setPaymentMethod("creditCard");
    EXPECT_TRUE(form->showsCardPicker());
    // Showing the picker does not preselect the first card, unlike the bill form, so saving now
    // gives no card.
    EXPECT_EQ(form->selectedCardId(), "");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().cardId, std::nullopt);

    form->setSelectedCardId(id(2));
    // Hides the picker but keeps the second card, which the save below must still carry along with
    // debit.
    form->setPaymentMethod("debit");
    EXPECT_FALSE(form->showsCardPicker());
    form->setBillingCycle("annual");
    form->setRenewalDay(2026, 4, 1);
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().paymentMethod, "debit");
    EXPECT_EQ(m_calls.back().cardId, uuid(2));
    EXPECT_EQ(m_calls.back().billingCycle, "annual");
    // Picking a day replaces the date part; the time of day from the form's creation stays.
    EXPECT_EQ(m_calls.back().renewalDate, QDateTime(QDate(2026, 4, 1), now().time()));

    QStringList labels;
    for (const QVariant &item : SubscriptionForm::cycleItems())
        labels << item.toMap().value("label").toString();
    // Guards the order as well as the wording, since labels are matched to cycle codes by
    // position.
    EXPECT_EQ(labels, QStringList({"Monthly", "Quarterly", "Annual"}));
    EXPECT_EQ(form->cardItems()[2].toMap().value("label").toString(), "Card");
}

} // namespace
