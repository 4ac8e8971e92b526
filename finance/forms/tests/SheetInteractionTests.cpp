/*
 * Runs the real QML entry sheets in a window and works them with mouse and keyboard as a user
 * would. open() loads a small QML document around one sheet, waits until it has settled, and tests
 * then find items by object name, click, type and read the saved results from the window's
 * `calls`. Layout, focus and animations finish later than the event that starts them, so checks
 * wait for a condition or a frame. SetUp() must replace the settings before any sheet loads, and
 * TearDown() fails a test that left warnings behind.
 */
#include "tests/GuiTestSupport.h"

#include "finance/forms/ExpenseForm.h"
#include "model/CategoryStore.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Written as UUID text so that the ids survive the trip through the form, and compared as text
// with what comes back.
const QString kCard1 = QStringLiteral("00000000-0000-4000-8000-000000000001");
const QString kCard2 = QStringLiteral("00000000-0000-4000-8000-000000000002");
const QString kAccount = QStringLiteral("00000000-0000-4000-8000-000000000003");

// A JSON array is also a valid QML expression, so the text can be pasted after a property name in
// open().
QString cardsJson()
{
    const QJsonArray cards{QJsonObject{{"id", kCard1}, {"name", "Gold"}}, QJsonObject{{"id", kCard2}, {"name", "Travel"}}};
    return QString::fromUtf8(QJsonDocument(cards).toJson(QJsonDocument::Compact));
}

// One entry sheet in a window of its own, presented as a page presents it;
// every result it hands out is kept in the window's `calls`.
class SheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are replaced first, so that the shared category list, when next created,
        // starts from the empty store and not from an earlier test's.
        UserDefaults::setStandard(std::make_unique<MemoryUserDefaults>());
        CategoryStore::resetShared();
    }
    void TearDown() override
    {
        // The QML objects go before the shared list they use. Warnings are taken last, so those
        // raised while the engine is torn down count too.
        m_engine.reset();
        CategoryStore::resetShared();
        EXPECT_TRUE(m_warnings.take().isEmpty());
    }

    // Can be called repeatedly in one test: the new engine replaces the old one together with its
    // window, so `calls` starts empty and earlier item pointers are dead. The ASSERT macros need a
    // void function and leave only that function.
    void open(const QString &sheetType, const QString &properties = {})
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        prepareEngine(*m_engine);
        // Passing both texts to a single arg() call fills %1 and %2 in one pass, so a percent sign
        // inside the properties is not substituted again. The handler assigns a new array to
        // `calls` because changing one in place would not notify a `var` property.
        const QString source = QStringLiteral(R"(
import QtQuick
import Velmora
Window {
    id: window
    width: 1000
    height: 900
    visible: true
    color: "#101018"
    property var calls: []
    EntrySheetPopup {
        id: popup
        objectName: "popup"
        sheet: Component {
            %1 {
                %2
                onSaved: values => window.calls = window.calls.concat([values])
            }
        }
    }
    Component.onCompleted: popup.open()
}
)").arg(sheetType, properties);
        m_engine->loadData(source.toUtf8());
        ASSERT_EQ(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        ASSERT_TRUE(m_window);
        // Key events and focus depend on the window being active, so nothing is typed before that.
        m_window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window, kPatientMs));
        ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
        // The sheet's entrance is over.
        settleAnimations(400);
        ASSERT_TRUE(waitForFrame(m_window));
    }

    QObject *popup() const { return m_window->findChild<QObject *>(QStringLiteral("popup")); }
    QQuickItem *sheet() const { return popup() ? popup()->property("sheetItem").value<QQuickItem *>() : nullptr; }
    bool popupOpen() const { return popup() && popup()->property("visible").toBool(); }
    QVariantList calls() const { return m_window->property("calls").toList(); }

    // Looks under the content item first and then from its parent, which also covers items placed
    // beside it. Null means that the name was not found, and tests use that to state that
    // something is not shown.
    QQuickItem *find(const QString &name) const
    {
        QQuickItem *item = findVisible(m_window->contentItem(), name);
        if (!item && m_window->contentItem()->parentItem())
            item = findVisible(m_window->contentItem()->parentItem(), name);
        return item;
    }

    void click(const QString &name)
    {
        QQuickItem *item = find(name);
        ASSERT_TRUE(item) << qPrintable(name);
        // Scrolling moves the item, so a frame has to pass before centreOf() is asked for the
        // point to click.
        scrollIntoView(item);
        ASSERT_TRUE(waitForFrame(m_window));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
        ASSERT_TRUE(waitForFrame(m_window));
    }

    void type(const QString &text) { typeText(m_window, text); }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window, k, modifiers);
        ASSERT_TRUE(waitForFrame(m_window));
    }

    // The name of the focused item, or of the nearest named item around it.
    QString focusName() const
    {
        // Focus may sit on an unnamed part inside a control, so the walk goes up through the
        // parents until a name turns up. The result is empty when nothing has focus.
        for (QQuickItem *item = m_window->activeFocusItem(); item; item = item->parentItem()) {
            if (!item->objectName().isEmpty())
                return item->objectName();
        }
        return {};
    }

    // The list begins with the item focused now, so count names take count - 1 presses of Tab:
    // five stops need four.
    QStringList tabStops(int count)
    {
        QStringList names{focusName()};
        for (int i = 1; i < count; ++i) {
            key(Qt::Key_Tab);
            names << focusName();
        }
        return names;
    }

    // Declared before the engine, so it is constructed earlier and destroyed later, and covers the
    // engine's whole life.
    WarningCollector m_warnings;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Belongs to the engine and is valid only between open() and the next open() or TearDown().
    QQuickWindow *m_window = nullptr;
};

// One pass through the expense sheet, mostly by keyboard, from the first field to the result. The
// padded title must arrive trimmed, and paying by card must drop the account that was offered.
TEST_F(SheetTest, AnExpenseTypedPaidByCardWithANewCategoryReachesThePageWithItsTenValues)
{
    open(QStringLiteral("AddExpenseSheet"),
         QStringLiteral("creditCards: %1\nbankAccounts: [{ id: \"%2\", name: \"Savings\" }]\npresetExpenseType: \"dynamic\"")
             .arg(cardsJson(), kAccount));
    // The title field has the keyboard when the sheet opens.
    EXPECT_EQ(focusName(), "titleField");
    type(QStringLiteral("  Groceries "));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "amountField");
    type(QStringLiteral("42.5"));

    click(QStringLiteral("segment_creditCard"));
    ASSERT_TRUE(find(QStringLiteral("cardPicker")));
    EXPECT_FALSE(find(QStringLiteral("bankAccountPicker")));
    // The second card, chosen from the menu with the keyboard.
    click(QStringLiteral("cardPickerCombo"));
    // The menu starts on the first card, so one step down reaches the second, which is what the
    // result must carry.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    // The menu has closed.
    settleAnimations(300);

    click(QStringLiteral("newCategoryChip"));
    // Opening the editor has to move the keyboard there by itself, since the text is typed without
    // a click.
    EXPECT_EQ(focusName(), "newCategoryField");
    type(QStringLiteral("Pets"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return find(QStringLiteral("categoryChip_Pets")) != nullptr; }));
    // The name must land in the shared list and not merely in a chip of this sheet.
    EXPECT_EQ(CategoryStore::shared().categories().last(), "Pets");

    click(QStringLiteral("notesField"));
    type(QStringLiteral("weekly shop"));
    click(QStringLiteral("primaryButton"));

    ASSERT_TRUE(waitUntil([&] { return !popupOpen(); }));
    const QVariantList got = calls();
    ASSERT_EQ(got.size(), 1);
    const QVariantMap v = got[0].toMap();
    EXPECT_EQ(v.value("title").toString(), "Groceries");
    EXPECT_EQ(v.value("amount").toDouble(), 42.5);
    // The clock is not pinned in this fixture, so only the day is compared.
    EXPECT_EQ(v.value("date").toDateTime().date(), Clock::now().date());
    EXPECT_EQ(v.value("expenseType").toString(), "dynamic");
    EXPECT_EQ(v.value("paymentMethod").toString(), "creditCard");
    EXPECT_EQ(v.value("cardID").toString(), kCard2);
    EXPECT_EQ(v.value("category").toString(), "Pets");
    EXPECT_EQ(v.value("notes").toString(), "weekly shop");
    EXPECT_EQ(v.value("bankAccountID").toString(), "");
    EXPECT_EQ(v.value("goalID").toString(), "");
}

// Linking a goal: its menu items carry the goal symbol, the title field goes
// and the goal's row comes (each on the sheet's spring, waited for, not
// timed), and "Custom" brings the field back empty.
TEST_F(SheetTest, AGoalLinkSwapsTheTitleFieldForTheGoalRowAndBack)
{
    // The goal is the only one offered, so the menu has two rows and one arrow key moves between
    // them.
    const QString goal = QStringLiteral("00000000-0000-4000-8000-000000000009");
    open(QStringLiteral("AddExpenseSheet"),
         QStringLiteral("moneyGoals: [{ id: \"%1\", title: \"Holiday fund\", colorHex: \"#059669\", "
                        "targetAmount: 5000, amountSaved: 1500 }]")
             .arg(goal));
    ASSERT_TRUE(find(QStringLiteral("titleField")));
    EXPECT_FALSE(find(QStringLiteral("goalRow")));

    click(QStringLiteral("goalPickerCombo"));
    QQuickItem *combo = find(QStringLiteral("goalPickerCombo"));
    ASSERT_TRUE(combo);
    // The menu is a separate object reached through the combo's property. It is kept for the
    // second opening further down.
    auto *popupObject = combo->property("popup").value<QObject *>();
    ASSERT_TRUE(waitUntil([&] { return popupObject->property("visible").toBool(); }));
    // The menu's rows: "Custom" bare, the goal behind its symbol.
    std::function<QList<QQuickItem *>(QQuickItem *)> below = [&](QQuickItem *item) {
        // Collects all descendants, parents before their children. The lambda calls itself, which
        // is why it is held in a std::function and not in auto.
        QList<QQuickItem *> all;
        for (QQuickItem *child : item->childItems())
            all << child << below(child);
        return all;
    };
    QStringList rows;
    for (QQuickItem *item : below(popupObject->property("contentItem").value<QQuickItem *>())) {
        // The content holds other items besides the rows, and only real menu items are counted.
        if (!item->inherits("QQuickMenuItem"))
            continue;
        QString symbol; // the one symbol drawn before the text, if any
        for (QQuickItem *part : below(item)) {
            // An item without such a property yields an empty name and is passed over. The
            // checkmark is skipped because it marks the current row and is not the row's own
            // symbol.
            const QString name = part->property("symbol").toString();
            if (part->isVisible() && !name.isEmpty() && name != QStringLiteral("checkmark"))
                symbol = name;
        }
        rows << item->property("text").toString() + QLatin1Char('|') + symbol;
    }
    // Sorted so that the comparison does not depend on the order of the child items. "Custom"
    // comes before "Holiday".
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"Custom / Enter manually|", "Holiday fund|target"}));
    key(Qt::Key_Down);
    key(Qt::Key_Return);

    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("titleField")); }));
    QQuickItem *row = find(QStringLiteral("goalRow"));
    ASSERT_TRUE(row);
    // Full opacity and full height together mean that the row has finished appearing.
    EXPECT_TRUE(waitUntil([&] { return row->opacity() == 1 && row->height() == row->implicitHeight(); }));
    EXPECT_EQ(find(QStringLiteral("goalRowFigures"))->property("text").toString(), "1500 / 5000");

    click(QStringLiteral("goalPickerCombo"));
    ASSERT_TRUE(waitUntil([&] { return popupObject->property("visible").toBool(); }));
    // The goal is current when the menu reopens, so one step up is "Custom".
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !find(QStringLiteral("goalRow")); }));
    QQuickItem *field = find(QStringLiteral("titleField"));
    ASSERT_TRUE(field);
    QQuickItem *reveal = find(QStringLiteral("titleReveal"));
    ASSERT_TRUE(reveal);
    EXPECT_TRUE(waitUntil([&] {
        // The field is found as soon as it is visible, which is before its surroundings have grown
        // to full height and opacity.
        return reveal->height() == field->implicitHeight() && field->parentItem()->opacity() == 1;
    }));
    EXPECT_EQ(field->property("text").toString(), QString());
}

// Every sheet: Escape and its own ways out close it without a result, and
// Tab walks its fields in reading order.
TEST_F(SheetTest, EverySheetClosesWithoutAResultAndTabsInReadingOrder)
{
    // stops are the names that Tab reaches, starting with the field focused on opening; exits are
    // the buttons that close the sheet without saving.
    struct Case {
        const char *type;
        const char *properties;
        QStringList stops;
        QStringList exits;
    };
    // A list that ends with its first name shows that Tab wraps around, as nameField does for the
    // bank account. The expense and investment lists end earlier and check just the beginning of
    // the walk.
    const Case cases[] = {
        {"AddExpenseSheet", "hideTypePicker: true",
         {"titleField", "amountField", "datePicker", "segment_cash", "segment_debit", "segment_creditCard"},
         {"closeButton", "cancelButton"}},
        {"AddIncomeSheet", "",
         {"titleField", "amountField", "datePicker", "segment_cash", "segment_debit", "segment_creditCard",
          "notesField", "cancelButton", "closeButton", "titleField"},
         {"closeButton", "cancelButton"}},
        {"AddBankAccountSheet", "",
         {"nameField", "balanceField", "cancelButton", "closeButton", "nameField"},
         {"closeButton", "cancelButton"}},
        {"AddCreditCardSheet", "",
         {"nameField", "statementStepperSpin", "dueStepperSpin", "closeButton", "nameField"},
         {"closeButton"}},
        {"AddBillSheet", "",
         {"nameField", "amountField", "dueDaySpin", "categoryPickerCombo", "segment_cash", "segment_debit",
          "notesField", "cancelButton", "nameField"},
         {"cancelButton"}},
        {"AddSubscriptionSheet", "",
         {"nameField", "priceField", "segment_monthly", "segment_quarterly", "segment_annual", "renewalPicker",
          "segment_cash", "segment_debit", "segment_creditCard", "cancelButton", "nameField"},
         {"cancelButton"}},
        {"AddInvestmentSheet", "",
         {"nameFieldInput", "unitsFieldInput", "buyPriceFieldInput", "currentPriceFieldInput", "buyDatePicker",
          "notesFieldInput", "closeButton", "type_stock", "type_mutualFund"},
         {"closeButton"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const QString properties = QString::fromUtf8(c.properties);
        // Escape, like every sheet's close.
        open(QString::fromUtf8(c.type), properties);
        // Something is typed first, so that closing is tested on a sheet with input and not on an
        // untouched one.
        type(QStringLiteral("7"));
        key(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !popupOpen(); }));
        EXPECT_TRUE(calls().isEmpty());

        open(QString::fromUtf8(c.type), properties);
        // Joined into one string, so a failure prints both orders in full.
        EXPECT_EQ(tabStops(int(c.stops.size())).join(u' ').toStdString(), c.stops.join(u' ').toStdString());

        for (const QString &exit : c.exits) {
            // The previous exit closed the sheet, so each one gets a sheet of its own.
            open(QString::fromUtf8(c.type), properties);
            type(QStringLiteral("5"));
            click(exit);
            EXPECT_TRUE(waitUntil([&] { return !popupOpen(); })) << qPrintable(exit);
            EXPECT_TRUE(calls().isEmpty()) << qPrintable(exit);
        }
    }
}

// Checks that the card picker appears with the payment method, and that an unreadable amount
// disables the button until it is corrected.
TEST_F(SheetTest, TheBillSheetShowsItsCardGroupOnlyForCardPaymentsAndPassesTheFirstCard)
{
    open(QStringLiteral("AddBillSheet"), QStringLiteral("creditCards: %1").arg(cardsJson()));
    type(QStringLiteral("Phone"));
    EXPECT_FALSE(find(QStringLiteral("cardPicker")));
    // The name carries this sheet's value for card payment, "credit card" with a space, where the
    // expense sheet has "creditCard".
    click(QStringLiteral("segment_credit card"));
    EXPECT_TRUE(find(QStringLiteral("cardPicker")));
    click(QStringLiteral("amountField"));
    type(QStringLiteral("1,000"));
    // The comma makes the amount unreadable, so the button must be off. Taking the last four
    // characters from "1,000" leaves "1", which turns it on again.
    EXPECT_FALSE(find(QStringLiteral("primaryButton"))->isEnabled());
    // "1" is left.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Backspace);
    EXPECT_TRUE(find(QStringLiteral("primaryButton"))->isEnabled());
    click(QStringLiteral("primaryButton"));
    ASSERT_TRUE(waitUntil([&] { return !popupOpen(); }));
    // value(0) gives an empty map if nothing was saved, so the checks below fail instead of
    // indexing past the end.
    const QVariantMap v = calls().value(0).toMap();
    EXPECT_EQ(v.value("name").toString(), "Phone");
    EXPECT_EQ(v.value("amount").toDouble(), 1.0);
    EXPECT_EQ(v.value("paymentMethod").toString(), "credit card");
    // No card was picked, so the first one offered is passed.
    EXPECT_EQ(v.value("cardID").toString(), kCard1);
}

// The card sheet's day texts are its figures: at the latest days, where they
// are longest, each shows whole beside its stepper.
TEST_F(SheetTest, TheCardSheetShowsItsLongestDayTextsWhole)
{
    // The properties share one line here, so QML needs the semicolon between them.
    open(QStringLiteral("AddCreditCardSheet"), QStringLiteral("statementCloseDay: 28; paymentDueDay: 28"));
    for (const char *name : {"statementStepperLabel", "dueStepperLabel"}) {
        SCOPED_TRACE(name);
        QQuickItem *label = find(QString::fromLatin1(name));
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->property("truncated").toBool()) << label->property("text").toString().toStdString();
        QQuickItem *row = label->parentItem();
        // The label's bottom right corner is mapped into its row and must not fall below the row's
        // lower edge, with half a pixel allowed for rounding. Together with the truncation check
        // this covers both elided and overflowing text.
        EXPECT_LE(label->mapToItem(row, QPointF(label->width(), label->height())).y(), row->height() + 0.5);
    }
    EXPECT_EQ(find(QStringLiteral("dueStepperLabel"))->property("text").toString(),
              QStringLiteral("Day 28 of the following month"));
}

} // namespace
