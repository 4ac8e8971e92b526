/*
 * Declares the values of a monthly bill and the form that edits them as text and picker choices.
 * Setters change the field state, the derived properties are worked out from it at each read, and
 * save() turns it into one BillValues. That value stays readable through result() and is also
 * passed to the callback and, as a map, to the saved signal.
 */
#pragma once

#include "finance/forms/EntryForm.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// What a successful save hands over. The amount is already a number here, while the form keeps it
// as typed.
struct BillValues
{
    QString name;
    double amount = 0;
    int dueDay = 1;
    QString category;
    QString notes;
    QString paymentMethod;
    // Set only for a credit card payment with a readable card id; toMap() writes an absent id as
    // empty text.
    std::optional<QUuid> cardId;

    [[nodiscard]] QVariantMap toMap() const;
};

// Field state and rules of the bill sheet: a monthly bill with its due day,
// category, payment method and the card that pays it. Bills store the card
// payment as "credit card", with a space.
class BillForm : public EntryForm
{
    Q_OBJECT
    // Given by the page: {id, name} cards, oldest first.
    Q_PROPERTY(QVariantList creditCards READ creditCards WRITE setCreditCards NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed)
    // Held within 1…31.
    Q_PROPERTY(int dueDay READ dueDay WRITE setDueDay NOTIFY changed)
    Q_PROPERTY(QString dueDayText READ dueDayText NOTIFY changed)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(QString paymentMethod READ paymentMethod WRITE setPaymentMethod NOTIFY changed)
    Q_PROPERTY(QString selectedCardId READ selectedCardId WRITE setSelectedCardId NOTIFY changed)
    Q_PROPERTY(bool showsCardPicker READ showsCardPicker NOTIFY changed)
    Q_PROPERTY(bool saveDisabled READ saveDisabled NOTIFY changed)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(QVariantList paymentMethodItems READ paymentMethodItems NOTIFY changed)
    Q_PROPERTY(QVariantList cardItems READ cardItems NOTIFY changed)

public:
    explicit BillForm(QObject *parent = nullptr);
    ~BillForm() override;

    // The list only feeds the picker: setCategory() takes any text without comparing it with these
    // entries. The form's starting category should stay one of them.
    static inline const QStringList billCategories{
        QStringLiteral("Rent"),      QStringLiteral("Electricity"), QStringLiteral("Water"),
        QStringLiteral("Internet"),  QStringLiteral("Gas"),         QStringLiteral("Insurance"),
        QStringLiteral("Phone"),     QStringLiteral("OTT"),         QStringLiteral("Loan EMI"),
        QStringLiteral("Other"),
    };
    // paymentMethodItems() spells out its own values and labels, so a new method has to be added
    // there as well. The exact text "credit card" is compared in several methods and must not
    // change in one place alone.
    static inline const QStringList paymentMethods{QStringLiteral("cash"), QStringLiteral("debit"),
                                                   QStringLiteral("credit card")};
    static constexpr int firstDay = 1;
    // Day 31 is allowed although shorter months lack it, so code that turns the day into a date
    // has to deal with those months.
    static constexpr int lastDay = 31;

    void setOnAdd(std::function<void(const BillValues &)> callback) { m_onAdd = std::move(callback); }

    [[nodiscard]] QVariantList creditCards() const { return m_creditCards; }
    // Replaces the offered cards without touching the chosen one; only setPaymentMethod() picks a
    // first card.
    void setCreditCards(const QVariantList &v) { assign(m_creditCards, v); }
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &v) { assign(m_name, v); }
    [[nodiscard]] QString amountText() const { return m_amountText; }
    void setAmountText(const QString &v) { assign(m_amountText, v); }
    [[nodiscard]] int dueDay() const { return m_dueDay; }
    void setDueDay(int day);
    [[nodiscard]] QString dueDayText() const;
    [[nodiscard]] QString category() const { return m_category; }
    void setCategory(const QString &v) { assign(m_category, v); }
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &v) { assign(m_notes, v); }
    [[nodiscard]] QString paymentMethod() const { return m_paymentMethod; }
    // Leaving "credit card" forgets the card; coming to it while cards are
    // offered and none is chosen chooses the first.
    void setPaymentMethod(const QString &v);
    [[nodiscard]] QString selectedCardId() const { return m_selectedCardId; }
    void setSelectedCardId(const QString &v) { assign(m_selectedCardId, v); }
    [[nodiscard]] bool showsCardPicker() const;
    // True for a blank name or an amount that was typed but cannot be read. An empty amount does
    // not block saving.
    [[nodiscard]] bool saveDisabled() const;
    [[nodiscard]] static QStringList categories() { return billCategories; }
    [[nodiscard]] QVariantList paymentMethodItems() const;
    [[nodiscard]] QVariantList cardItems() const;

    // Empty until a save succeeds; a refused save leaves the earlier value in place.
    [[nodiscard]] const std::optional<BillValues> &result() const { return m_result; }

    // Returns false without storing or signalling anything while saveDisabled() is true.
    Q_INVOKABLE bool save();

signals:
    void saved(const QVariantMap &values);

private:
    QVariantList m_creditCards;
    QString m_name;
    // Kept as typed, so that an empty field can be told from an unreadable one; a number would
    // lose that difference.
    QString m_amountText;
    int m_dueDay = 1;
    QString m_category = QStringLiteral("Other");
    QString m_notes;
    QString m_paymentMethod = QStringLiteral("cash");
    // The card's id as text, empty when no card is chosen.
    QString m_selectedCardId;
    std::function<void(const BillValues &)> m_onAdd;
    std::optional<BillValues> m_result;
};
