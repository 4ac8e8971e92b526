#pragma once

#include "finance/forms/MoneyEntryForm.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class CategoryStore;

// The ten values an expense sheet hands to its page.
struct ExpenseValues
{
    QString title;
    double amount = 0;
    QDateTime date;
    QString expenseType;
    QString paymentMethod;
    std::optional<QUuid> cardId;
    QString category;
    QString notes;
    std::optional<QUuid> bankAccountId;
    std::optional<QUuid> goalId;

    [[nodiscard]] QVariantMap toMap() const;
};

// Field state and rules of the expense sheet: a new expense of a preset type,
// or an edited one; an optional link to a goal that needs money, whose title
// becomes the expense's; categories from the shared list, with new ones added
// on the spot.
class ExpenseForm : public MoneyEntryForm
{
    Q_OBJECT
    // Given by the page: {id, name} cards, {id, name} accounts, goals as
    // FormChoices::moneyGoals gives them, the type of a new expense, the
    // edited expense (FormChoices::expense; empty to add).
    Q_PROPERTY(QVariantList creditCards READ creditCards WRITE setCreditCards NOTIFY changed)
    Q_PROPERTY(QVariantList bankAccounts READ bankAccounts WRITE setBankAccounts NOTIFY changed)
    Q_PROPERTY(QVariantList moneyGoals READ moneyGoals WRITE setMoneyGoals NOTIFY changed)
    Q_PROPERTY(QString presetExpenseType READ presetExpenseType WRITE setPresetExpenseType NOTIFY changed)
    Q_PROPERTY(bool hideTypePicker READ hideTypePicker WRITE setHideTypePicker NOTIFY changed)


    Q_PROPERTY(QString expenseType READ expenseType WRITE setExpenseType NOTIFY changed)
    Q_PROPERTY(QString paymentMethod READ paymentMethod WRITE setPaymentMethod NOTIFY changed)
    Q_PROPERTY(QString selectedCardId READ selectedCardId WRITE setSelectedCardId NOTIFY changed)
    Q_PROPERTY(QString selectedBankAccountId READ selectedBankAccountId WRITE setSelectedBankAccountId NOTIFY changed)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool showNewCategoryField READ showNewCategoryField WRITE setShowNewCategoryField NOTIFY changed)
    Q_PROPERTY(QString newCategoryText READ newCategoryText WRITE setNewCategoryText NOTIFY changed)
    Q_PROPERTY(QString selectedGoalId READ selectedGoalId WRITE setSelectedGoalId NOTIFY changed)

    Q_PROPERTY(bool showsCardPicker READ showsCardPicker NOTIFY changed)
    Q_PROPERTY(bool showsBankAccountPicker READ showsBankAccountPicker NOTIFY changed)
    // Picker items as {value, label}; the value is an id text, "" for none.
    Q_PROPERTY(QVariantList cardItems READ cardItems NOTIFY changed)
    Q_PROPERTY(QVariantList bankAccountItems READ bankAccountItems NOTIFY changed)
    Q_PROPERTY(QVariantList goalItems READ goalItems NOTIFY changed)
    Q_PROPERTY(QVariantList expenseTypeItems READ expenseTypeItems CONSTANT)
    Q_PROPERTY(QVariantList paymentMethodItems READ paymentMethodItems CONSTANT)
    // "custom" (title field), "linked" (goal row) or "missing" (a goal that is
    // not offered: neither).
    Q_PROPERTY(QString goalState READ goalState NOTIFY changed)
    Q_PROPERTY(QString linkedGoalTitle READ linkedGoalTitle NOTIFY changed)
    Q_PROPERTY(QString linkedGoalColorHex READ linkedGoalColorHex NOTIFY changed)
    // "1501 / 5000", or "" when the goal has no target.
    Q_PROPERTY(QString linkedGoalFigures READ linkedGoalFigures NOTIFY changed)
    Q_PROPERTY(QStringList categories READ categories NOTIFY categoriesChanged)

public:
    explicit ExpenseForm(QObject *parent = nullptr);
    ~ExpenseForm() override;

    static inline const QStringList expenseTypes{QStringLiteral("fixed"), QStringLiteral("dynamic")};
    static inline const QStringList expenseTypeLabels{QStringLiteral("Fixed"), QStringLiteral("Dynamic")};
    static inline const QStringList paymentMethods{QStringLiteral("cash"), QStringLiteral("debit"),
                                                   QStringLiteral("creditCard")};
    static inline const QStringList paymentMethodLabels{QStringLiteral("Cash"), QStringLiteral("Debit"),
                                                        QStringLiteral("Credit Card")};

    // The category list the chips show and new categories go to; the shared
    // one unless a test hands in its own.
    void setCategoryStore(CategoryStore *store);
    void setOnSave(std::function<void(const ExpenseValues &)> callback) { m_result.setCallback(std::move(callback)); }

    [[nodiscard]] QVariantList creditCards() const { return m_creditCards; }
    void setCreditCards(const QVariantList &v) { assign(m_creditCards, v); }
    [[nodiscard]] QVariantList bankAccounts() const { return m_bankAccounts; }
    void setBankAccounts(const QVariantList &v) { assign(m_bankAccounts, v); }
    [[nodiscard]] QVariantList moneyGoals() const { return m_moneyGoals; }
    void setMoneyGoals(const QVariantList &v) { assign(m_moneyGoals, v); }
    [[nodiscard]] QString presetExpenseType() const { return m_presetExpenseType; }
    void setPresetExpenseType(const QString &v) { assign(m_presetExpenseType, v); }
    [[nodiscard]] bool hideTypePicker() const { return m_hideTypePicker; }
    void setHideTypePicker(bool v) { assign(m_hideTypePicker, v); }


    [[nodiscard]] QString expenseType() const { return m_expenseType; }
    void setExpenseType(const QString &v) { assign(m_expenseType, v); }
    [[nodiscard]] QString paymentMethod() const { return m_paymentMethod; }
    void setPaymentMethod(const QString &v) { assign(m_paymentMethod, v); }
    [[nodiscard]] QString selectedCardId() const { return m_selectedCardId; }
    void setSelectedCardId(const QString &v) { assign(m_selectedCardId, v); }
    [[nodiscard]] QString selectedBankAccountId() const { return m_selectedBankAccountId; }
    void setSelectedBankAccountId(const QString &v) { assign(m_selectedBankAccountId, v); }
    [[nodiscard]] QString category() const { return m_category; }
    void setCategory(const QString &v) { assign(m_category, v); }
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &v) { assign(m_notes, v); }
    [[nodiscard]] bool showNewCategoryField() const { return m_showNewCategoryField; }
    void setShowNewCategoryField(bool v) { assign(m_showNewCategoryField, v); }
    [[nodiscard]] QString newCategoryText() const { return m_newCategoryText; }
    void setNewCategoryText(const QString &v) { assign(m_newCategoryText, v); }
    [[nodiscard]] QString selectedGoalId() const { return m_selectedGoalId; }
    // A change made while the sheet is open links the goal (applyGoalSelection).
    void setSelectedGoalId(const QString &v);

    [[nodiscard]] bool showsCardPicker() const;
    [[nodiscard]] bool showsBankAccountPicker() const;
    [[nodiscard]] QVariantList cardItems() const;
    [[nodiscard]] QVariantList bankAccountItems() const;
    [[nodiscard]] QVariantList goalItems() const;
    [[nodiscard]] static QVariantList expenseTypeItems();
    [[nodiscard]] static QVariantList paymentMethodItems();
    [[nodiscard]] QString goalState() const;
    [[nodiscard]] QString linkedGoalTitle() const;
    [[nodiscard]] QString linkedGoalColorHex() const;
    [[nodiscard]] QString linkedGoalFigures() const;
    [[nodiscard]] QStringList categories() const;

    [[nodiscard]] const std::optional<ExpenseValues> &result() const { return m_result.value(); }

    // Sets the starting choices from what the page gave (type, first card and
    // account, the edited expense's links), then copies the edited expense
    // into the fields. The sheet calls it once it is shown.
    Q_INVOKABLE void prefill();
    // Picks a calendar day, keeping the time of day.
    Q_INVOKABLE void toggleCategoryChip(const QString &name, bool wasSelected);
    Q_INVOKABLE void commitNewCategory();
    // Validates and hands the values on; false (and nothing else) when the
    // title is blank or the amount is unreadable or not above 0.
    Q_INVOKABLE bool save();

signals:
    void categoriesChanged();

private:
    void applyGoalSelection(const QString &goalId);
    [[nodiscard]] QVariantMap goalById(const QString &goalId) const;
    [[nodiscard]] CategoryStore &categoryStore() const;

    QVariantList m_creditCards;
    QVariantList m_bankAccounts;
    QVariantList m_moneyGoals;
    QString m_presetExpenseType = QStringLiteral("dynamic");
    bool m_hideTypePicker = false;

    QString m_expenseType;
    QString m_paymentMethod = QStringLiteral("debit");
    QString m_selectedCardId;
    QString m_selectedBankAccountId;
    QString m_category;
    QString m_notes;
    bool m_showNewCategoryField = false;
    QString m_newCategoryText;
    QString m_selectedGoalId;

    QPointer<CategoryStore> m_categoryStore;
    QMetaObject::Connection m_categoryConnection;
    FormResult<ExpenseValues> m_result;
};
