/*
 * Checks InvestmentForm from C++: how the chosen type decides which inputs count, and what reaches
 * the add callback. For stock, crypto and mutualFund the invested amount is units times buy price;
 * for the others it is the amount typed. makeForm() attaches the recorder and needs no prefill,
 * and results collect in m_calls.
 */
#include "finance/forms/tests/FormsFixture.h"

#include "finance/forms/InvestmentForm.h"

namespace {

class InvestmentFormTest : public RecordingFormTest<InvestmentValues>
{
protected:
    // The form is usable as constructed: type, buy date and maturity date already have starting
    // values, which the first test checks.
    std::unique_ptr<InvestmentForm> makeForm()
    {
        auto form = std::make_unique<InvestmentForm>();
        form->setOnAdd(recorder());
        return form;
    }
};

TEST_F(InvestmentFormTest, ANewSheetStartsOnStocksWithTheButtonOff)
{
    auto form = makeForm();
    EXPECT_EQ(form->selectedType(), "stock");
    EXPECT_TRUE(form->isMarketType());
    EXPECT_EQ(form->namePlaceholder(), "e.g. Reliance Industries");
    EXPECT_FALSE(form->canSave());
    EXPECT_EQ(form->buyDate(), now());
    // 31,536,000 seconds are 365 days of 86,400 seconds, counted from the pinned now.
    EXPECT_EQ(form->maturityDate(), now().addSecs(31'536'000));

    // One form is switched through the types, so this also shows that the placeholder follows each
    // change. Stock, the starting type, was checked above.
    struct Placeholder { const char *type; const char *text; };
    for (const Placeholder &p : {Placeholder{"mutualFund", "e.g. SBI Bluechip Fund"},
                                 Placeholder{"crypto", "e.g. Bitcoin"},
                                 Placeholder{"fixedDeposit", "e.g. SBI FD 2026"},
                                 Placeholder{"realEstate", "e.g. Flat in Mumbai"},
                                 Placeholder{"other", "Investment name"}}) {
        form->setSelectedType(QString::fromUtf8(p.type));
        EXPECT_EQ(form->namePlaceholder(), QString::fromUtf8(p.text));
    }
    EXPECT_EQ(InvestmentForm::typeItems().size(), 6);
}

// canSave() and save() must agree in every row, and a refused save must not reach the callback.
TEST_F(InvestmentFormTest, TheTypeDecidesWhichNumbersMustBeReadable)
{
    struct Case {
        const char *type;
        const char *units;
        const char *buyPrice;
        const char *invested;
        bool canSave;
        double investedPassed;
    };
    // In the first row 10 x 2.5 gives 25, and the typed 999 is ignored. A negative count is
    // accepted, so -3 x 2 gives -6. 1e300 x 1e300 would be 1e600, beyond the largest double, so
    // the product has to be checked as well as its factors. In the last row the readable 7 and 7
    // do not help, because a fixed deposit looks at the typed amount.
    const Case cases[] = {
        {"stock", "10", "2.5", "999", true, 25.0},
        {"crypto", "-3", "2", "", true, -6.0},
        {"mutualFund", " 10", "2", "", false, 0},
        {"stock", "10 ", "2", "", false, 0},
        {"stock", "1,000", "2", "", false, 0},
        {"stock", "10", "", "", false, 0},
        {"stock", "inf", "2", "", false, 0},
        // Readable factors whose product overflows give no holding.
        {"stock", "1e300", "1e300", "", false, 0},
        {"other", "", "", "5000", true, 5000.0},
        {"realEstate", "", "", "", false, 0},
        {"fixedDeposit", "7", "7", "nan", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.units + " x " + c.buyPrice + " / " + c.invested);
        m_calls.clear();
        auto form = makeForm();
        form->setName(" Holding ");
        form->setSelectedType(QString::fromUtf8(c.type));
        form->setUnits(QString::fromUtf8(c.units));
        form->setBuyPrice(QString::fromUtf8(c.buyPrice));
        form->setInvestedAmount(QString::fromUtf8(c.invested));
        EXPECT_EQ(form->canSave(), c.canSave);
        EXPECT_EQ(form->save(), c.canSave);
        ASSERT_EQ(m_calls.size(), c.canSave ? 1u : 0u);
        if (c.canSave) {
            EXPECT_EQ(m_calls[0].name, "Holding");
            EXPECT_EQ(m_calls[0].investmentType, QString::fromUtf8(c.type));
            EXPECT_EQ(m_calls[0].investedAmount, c.investedPassed);
        }
    }

    // The numbers are fine for a stock, 1 x 1, so the blank name alone is what blocks saving.
    auto blank = makeForm();
    blank->setName("   ");
    blank->setUnits("1");
    blank->setBuyPrice("1");
    EXPECT_FALSE(blank->canSave());
}

// Walks through three types, typing into each one's inputs, and saves as realEstate. Units,
// current price and interest rate belong to inputs of the earlier types, yet are passed on as
// typed.
TEST_F(InvestmentFormTest, HiddenInputsKeepWhatWasTypedAndPassZeroWhenEmpty)
{
    auto form = makeForm();
    form->setName("Flat");
    form->setUnits("4");
    form->setCurrentPrice("9000");
    form->setSelectedType("fixedDeposit");
    form->setInterestRate("7.1");
    form->setShowMaturityDate(true);
    form->setSelectedType("realEstate");
    form->setInvestedAmount("5000000");
    form->setNotes("  2BHK ");
    ASSERT_TRUE(form->save());
    const InvestmentValues &v = m_calls.back();
    EXPECT_EQ(v.units, 4.0);
    // Never typed, so it is passed as 0. The invested amount is still 5000000, as this type does
    // not use the product, which would be 4 x 0.
    EXPECT_EQ(v.buyPrice, 0.0);
    EXPECT_EQ(v.currentPrice, 9000.0);
    EXPECT_EQ(v.investedAmount, 5000000.0);
    EXPECT_EQ(v.interestRate, 7.1);
    // The switch only counts for a fixed deposit.
    EXPECT_EQ(v.maturityDate, std::nullopt);
    EXPECT_EQ(v.notes, "  2BHK ");
    EXPECT_EQ(v.buyDate, now());
}

// The same form is saved three times with changes in between, so save() must leave it usable, and
// back() is the newest result.
TEST_F(InvestmentFormTest, AFixedDepositPassesItsMaturityDateOnlyWithTheSwitchOn)
{
    auto form = makeForm();
    form->setName("SBI FD");
    form->setSelectedType("fixedDeposit");
    form->setInvestedAmount("100000");
    // An unreadable interest rate does not block the save. It is passed as 0, unlike an unreadable
    // invested amount, which does block it.
    form->setInterestRate("abc");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().maturityDate, std::nullopt);
    EXPECT_EQ(m_calls.back().interestRate, 0.0);

    form->setShowMaturityDate(true);
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().maturityDate, now().addSecs(31'536'000));

    // Both day setters keep the time of day and replace only the date, so the expected values
    // carry the pinned 15:09:26.
    form->setMaturityDay(2030, 1, 15);
    form->setBuyDay(2025, 12, 1);
    ASSERT_TRUE(form->save());
    EXPECT_EQ(m_calls.back().maturityDate, QDateTime(QDate(2030, 1, 15), now().time()));
    EXPECT_EQ(m_calls.back().buyDate, QDateTime(QDate(2025, 12, 1), now().time()));
    EXPECT_FALSE(m_calls.back().toMap().value("maturityDate").isNull());
}

} // namespace
