#pragma once

#include "finance/CashFlowLedger.h"
#include "finance/ChartGeometry.h"
#include "platform/store/ObjectContext.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>


class Record;

// The Monthly Allocations page below its month bar as one list: the income
// card, the allocation card and the spending card, each a top row and a
// row per record. A row holds its record, not a copy of it: a month of
// thousands of expenses costs a small entry per row, and titles, amounts
// and days are read or formatted only for the rows a delegate shows.
// Rows are named by their key ("income42", "allocation7", "dynamicTop"),
// and setRows keeps every row whose key stays, so a delegate keeps its
// hover and focus across an edit, as KeyedRowsModel does.
class CashFlowRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows belong to a view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum class Kind : quint8 { IncomeTop, Income, IncomeEntry, AllocationTop, Allocation, DynamicTop, Dynamic, DynamicEmpty };
    enum Role {
        KeyRole = Qt::UserRole + 1,
        KindRole,
        FirstRole,
        LastRole,
        TitleRole,
        DateTextRole,
        CategoryRole,
        AmountTextRole,
        ColorRole,
    };
    struct Row
    {
        const Record *record = nullptr; // an Income or an Expense, by kind; none for the other rows
        qsizetype position = 0;         // an allocation's place in its card, which picks its colour
        Kind kind = Kind::IncomeTop;
        bool first = false;
        bool last = false;

        // Unique within a page: the kind and the record's object id.
        [[nodiscard]] quint64 id() const;
        friend bool operator==(const Row &, const Row &) = default;
    };

    explicit CashFlowRowsModel(const QString &currencyCode, QObject *parent = nullptr);

    // The page's rows for a month: the income card (with the entry when
    // there is no income or it is open), then, once there is income, the
    // allocation card and the spending card ("No dynamic expenses yet" when
    // empty). Each card's first row opens it and its last closes it.
    [[nodiscard]] static QList<Row> pageRows(const CashFlowMonth &month, bool entryOpen);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }

    // Brings the list to rows with the fewest row changes. recordsChanged
    // says the records themselves may have been edited, so the rows that
    // stay are read again.
    void setRows(const QList<Row> &rows, bool recordsChanged);
    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    [[nodiscard]] QString key(int row) const;
    [[nodiscard]] int indexOf(const QString &key) const;
    // The row as the delegate sees it, for tests and tools.
    Q_INVOKABLE QVariantMap get(int row) const;

    [[nodiscard]] static QString kindName(Kind kind);
    // The day a stored date falls on, as a row shows it; empty for none.
    [[nodiscard]] QString dayText(qint64 msecs) const;

signals:
    void countChanged();

private:
    [[nodiscard]] QVariant value(const Row &row, int role) const;

    QList<Row> m_rows;
    QString m_currencyCode;
    // A month has at most 31 day texts, and most months share them.
    mutable QHash<qint64, QString> m_dayTexts;
};

// The Monthly Allocations page: one month's incomes, its fixed allocations
// (by billed month) and its dynamic spending (by date), with bank balances
// kept in step by every write made here. The cards and accounts are those
// that existed when the page was built.
class CashFlowViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime selectedMonth READ selectedMonth NOTIFY monthChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    // The page below the month bar as one list, so only the rows in view
    // are built however long a month is: each row names its kind and
    // whether it opens or closes its card.
    Q_PROPERTY(CashFlowRowsModel *pageRows READ pageRows CONSTANT)
    Q_PROPERTY(bool hasIncomes READ hasIncomes NOTIFY monthChanged)
    Q_PROPERTY(bool hasAllocations READ hasAllocations NOTIFY monthChanged)
    Q_PROPERTY(double totalIncome READ totalIncome NOTIFY monthChanged)
    Q_PROPERTY(double totalFixed READ totalFixed NOTIFY monthChanged)
    Q_PROPERTY(double totalDynamic READ totalDynamic NOTIFY monthChanged)
    Q_PROPERTY(double unallocated READ unallocated NOTIFY monthChanged)
    Q_PROPERTY(bool fullyAllocated READ fullyAllocated NOTIFY monthChanged)
    Q_PROPERTY(QString totalIncomeText READ totalIncomeText NOTIFY monthChanged)
    Q_PROPERTY(QString allocationStatusText READ allocationStatusText NOTIFY monthChanged)
    Q_PROPERTY(QString spendingLineText READ spendingLineText NOTIFY monthChanged)
    // [{label, value, color, path}] for a donut of 120 × 120.
    Q_PROPERTY(QVariantList slices READ slices NOTIFY monthChanged)
    // The same donut as one [{color, path}] per colour, the sectors of a
    // colour drawn as one shape: a month of hundreds of allocations draws
    // as a handful of shapes and looks the same.
    Q_PROPERTY(QVariantList donutLayers READ donutLayers NOTIFY monthChanged)
    // [{value, label}]: "None" first, then the accounts, oldest first.
    Q_PROPERTY(QVariantList bankAccountOptions READ bankAccountOptions CONSTANT)
    Q_PROPERTY(bool inlineEntryOpen READ inlineEntryOpen NOTIFY inlineEntryChanged)
    Q_PROPERTY(QString inlineAmountText READ inlineAmountText WRITE setInlineAmountText NOTIFY inlineEntryChanged)
    Q_PROPERTY(QString inlineBankID READ inlineBankID WRITE setInlineBankID NOTIFY inlineEntryChanged)
    Q_PROPERTY(bool inlineAmountParses READ inlineAmountParses NOTIFY inlineEntryChanged)
public:
    explicit CashFlowViewModel(QObject *parent = nullptr);
    explicit CashFlowViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~CashFlowViewModel() override;

    [[nodiscard]] QDateTime selectedMonth() const { return m_selectedMonth; }
    [[nodiscard]] QString monthTitle() const;
    // The month's rows as the page shows them, texts included: {key, title,
    // dateText, category, amountText, color, isLast}.
    [[nodiscard]] QList<QVariantMap> incomes() const;
    [[nodiscard]] QList<QVariantMap> fixedExpenses() const;
    [[nodiscard]] QList<QVariantMap> dynamicExpenses() const;
    [[nodiscard]] CashFlowRowsModel *pageRows() const { return m_pageRows; }
    [[nodiscard]] bool hasIncomes() const { return !m_month.incomes.isEmpty(); }
    [[nodiscard]] bool hasAllocations() const { return !m_month.fixedExpenses.isEmpty(); }
    [[nodiscard]] double totalIncome() const;
    [[nodiscard]] double totalFixed() const;
    [[nodiscard]] double totalDynamic() const;
    // Income less fixed expenses; zero or negative once fully allocated.
    [[nodiscard]] double unallocated() const { return totalIncome() - totalFixed(); }
    [[nodiscard]] bool fullyAllocated() const { return !(unallocated() > 0); }
    [[nodiscard]] QString totalIncomeText() const;
    [[nodiscard]] QString allocationStatusText() const;
    [[nodiscard]] QString spendingLineText() const;
    [[nodiscard]] QVariantList slices() const;
    [[nodiscard]] QVariantList donutLayers() const { return m_donutLayers; }
    [[nodiscard]] QVariantList bankAccountOptions() const;
    [[nodiscard]] bool inlineEntryOpen() const { return m_inlineEntryOpen; }
    [[nodiscard]] QString inlineAmountText() const { return m_inlineAmountText; }
    void setInlineAmountText(const QString &text);
    [[nodiscard]] QString inlineBankID() const { return m_inlineBankID; }
    void setInlineBankID(const QString &id);
    [[nodiscard]] bool inlineAmountParses() const;
    [[nodiscard]] const CashFlowMonth &month() const { return m_month; }
    [[nodiscard]] const QList<CreditCard *> &creditCards() const { return m_cards; }
    [[nodiscard]] const QList<BankAccount *> &bankAccountList() const { return m_accounts; }
    [[nodiscard]] ObjectContext *context() const { return m_context; }

    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();
    Q_INVOKABLE void loadMonth();

    // The inline income entry: opening it empties the amount and chooses
    // the first account; "Set" stores an amount above 0 only.
    Q_INVOKABLE void openInlineIncomeEntry();
    Q_INVOKABLE void preselectIncomeAccount();
    Q_INVOKABLE bool insertInlineIncome();

    // Writers of the sheets; rows are named by their key.
    Q_INVOKABLE void insertExpense(const QVariantMap &values);
    Q_INVOKABLE void updateExpense(const QString &key, const QVariantMap &values);
    Q_INVOKABLE void updateIncome(const QString &key, const QVariantMap &values);
    Q_INVOKABLE void deleteIncome(const QString &key);
    Q_INVOKABLE void deleteExpense(const QString &key);

    // What the expense sheet offers: the page's cards and accounts, and the
    // goals that need money as they stand now.
    Q_INVOKABLE QVariantList creditCardChoices() const;
    Q_INVOKABLE QVariantList bankAccountChoices() const;
    Q_INVOKABLE QVariantList moneyGoalChoices() const;
    // What an edit sheet starts from.
    Q_INVOKABLE QVariantMap expenseValues(const QString &key) const;
    Q_INVOKABLE QVariantMap incomeValues(const QString &key) const;

    // The colour of the allocation at a position (eight, then again).
    [[nodiscard]] static QString allocationColor(qsizetype index);

signals:
    void monthChanged();
    void inlineEntryChanged();

private:
    [[nodiscard]] Expense *expenseForKey(const QString &key) const;
    [[nodiscard]] Income *incomeForKey(const QString &key) const;
    struct Donut
    {
        QList<double> values;
        QStringList labels;
        QStringList colors;
        QList<ChartGeometry::Sector> sectors;
    };
    [[nodiscard]] Donut donut() const;
    [[nodiscard]] QList<QVariantMap> shownRows(QList<QVariantMap> rows, bool markLast) const;
    [[nodiscard]] QString dayText(const QVariant &date) const;
    void publishDonut();
    void publishPageRows(bool recordsChanged);
    void moveMonth(int offset);

    QPointer<ObjectContext> m_context;
    QList<CreditCard *> m_cards;
    QList<BankAccount *> m_accounts;
    std::unique_ptr<CashFlowLedger> m_ledger;
    QDateTime m_selectedMonth;
    CashFlowMonth m_month;
    QString m_currencyCode;
    QVariantList m_donutLayers;
    CashFlowRowsModel *m_pageRows = nullptr;
    bool m_inlineEntryOpen = false;
    QString m_inlineAmountText;
    QString m_inlineBankID;
};
