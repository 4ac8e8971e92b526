/*
 * Checks IncomeForm from C++: which texts enable saving, and which values reach the save callback
 * when an income is added or edited. EditingFormTest::makeForm() builds a prefilled form, where an
 * empty map means adding, and save() lands in m_calls through the recorder. Dates compare exactly
 * against the fixture's pinned clock.
 */
#include "finance/forms/tests/FormsFixture.h"

#include "finance/forms/IncomeForm.h"

namespace {

using IncomeFormTest = EditingFormTest<IncomeForm, IncomeValues>;

// Title and amount decide whether saving is possible, and the notes have no say. The title is
// trimmed, so " Salary " is passed as "Salary", while padding around an amount makes it
// unreadable.
TEST_F(IncomeFormTest, FieldTextsDecideTheButtonAndTheValuesPassed)
{
    struct Case {
        const char *title;
        const char *amount;
        const char *notes;
        bool disabled;
        // No value marks a refused save. Its row then has a null savedTitle, which the loop does
        // not touch.
        std::optional<double> saved;
        const char *savedTitle;
    };
    // A comma is refused both as a thousands separator, "1,000", and as a decimal mark, "12,5", so
    // neither is silently read as another number.
    const Case cases[] = {
        {" Salary ", "52000", "  March  ", false, 52000.0, "Salary"},
        {"Bonus", "1e3", "", false, 1000.0, "Bonus"},
        {"\t", "10", "", true, std::nullopt, nullptr},
        {"Bonus", "0", "", true, std::nullopt, nullptr},
        {"Bonus", "-20", "", true, std::nullopt, nullptr},
        {"Bonus", " 10", "", true, std::nullopt, nullptr},
        {"Bonus", "10 ", "", true, std::nullopt, nullptr},
        {"Bonus", "1,000", "", true, std::nullopt, nullptr},
        {"Bonus", "12,5", "", true, std::nullopt, nullptr},
        {"Bonus", "inf", "", true, std::nullopt, nullptr},
        {"Bonus", "NaN", "", true, std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.amount);
        // The rows share one fixture, and the size check below counts the results of this row
        // alone.
        m_calls.clear();
        auto form = makeForm();
        form->setTitle(QString::fromUtf8(c.title));
        form->setAmountText(QString::fromUtf8(c.amount));
        form->setNotes(QString::fromUtf8(c.notes));
        EXPECT_EQ(form->saveDisabled(), c.disabled);
        EXPECT_EQ(form->save(), c.saved.has_value());
        ASSERT_EQ(m_calls.size(), c.saved ? 1u : 0u);
        if (c.saved) {
            const IncomeValues &v = m_calls[0];
            EXPECT_EQ(v.title, QString::fromUtf8(c.savedTitle));
            EXPECT_EQ(v.amount, *c.saved);
            EXPECT_EQ(v.date, now());
            EXPECT_EQ(v.paymentMethod, "debit");
            // Notes go on exactly as typed.
            EXPECT_EQ(v.notes, QString::fromUtf8(c.notes));
        }
    }
}

// Covers three starting points in turn: nothing stored, an amount alone, and a full record. The
// two saves go to the same m_calls, hence back().
TEST_F(IncomeFormTest, AddingAndEditingDifferInTextsAndStartingValues)
{
    auto adding = makeForm();
    EXPECT_EQ(adding->headerTitle(), "Add Income");
    EXPECT_EQ(adding->headerSubtitle(), "Record an income entry for this month");
    EXPECT_EQ(adding->primaryLabel(), "Add Income");
    EXPECT_EQ(adding->amountCaption(), "Amount (INR)");
    EXPECT_EQ(adding->title(), "");
    EXPECT_EQ(adding->paymentMethod(), "debit");

    // Stored without title, date or payment method.
    auto bare = makeForm({{"amount", 1200.0}});
    EXPECT_EQ(bare->headerTitle(), "Edit Income");
    EXPECT_EQ(bare->headerSubtitle(), "Update this income entry");
    EXPECT_EQ(bare->primaryLabel(), "Save Changes");
    EXPECT_EQ(bare->title(), "Untitled");
    EXPECT_EQ(bare->amountText(), "1200.0");
    // The fallback is debit here, for new and stored incomes alike, unlike an edited expense,
    // which falls back to cash.
    EXPECT_EQ(bare->paymentMethod(), "debit");
    ASSERT_TRUE(bare->save());
    EXPECT_EQ(m_calls.back().title, "Untitled");
    EXPECT_EQ(m_calls.back().amount, 1200.0);
    EXPECT_EQ(m_calls.back().date, now());
    EXPECT_EQ(m_calls.back().paymentMethod, "debit");
    EXPECT_EQ(m_calls.back().notes, "");

    const QDateTime stored(QDate(2026, 1, 31), QTime(18, 0));
    auto full = makeForm({{"title", "Rent in"}, {"amount", 99.5}, {"date", stored},
                          {"paymentMethod", "credit card"}, {"notes", "flat"}});
    EXPECT_EQ(full->amountText(), "99.5");
    // Picking a day replaces the date and keeps the stored time: 31 January 18:00 becomes 1
    // February 18:00. Month and day are given together, so the move from the 31st never passes
    // through a date February lacks.
    full->setDay(2026, 2, 1);
    ASSERT_TRUE(full->save());
    // A stored method outside the vocabulary goes back unchanged.
    EXPECT_EQ(m_calls.back().paymentMethod, "credit card");
    EXPECT_EQ(m_calls.back().date, QDateTime(QDate(2026, 2, 1), QTime(18, 0)));
    EXPECT_EQ(m_calls.back().notes, "flat");
}

} // namespace
