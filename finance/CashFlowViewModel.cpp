/*
 * Drives a page that shows one month of incomes, fixed allocations and dynamic spending.
 * loadMonth() reads the selected month through CashFlowLedger into m_month, from which the donut's
 * layers, the totals and the rows of CashFlowRowsModel are made. An edit takes a record's key and
 * a sheet's map, changes the record through the ledger, saves, and calls loadMonth() again.
 * CashFlowRowsModel holds pointers to records and makes texts when they are read; its setRows()
 * turns the old list into the new one by removals, moves and insertions, so views keep the rows
 * that stay.
 */
#include "finance/CashFlowViewModel.h"

#include "finance/ChartGeometry.h"
#include "finance/FinanceRules.h"
#include "finance/forms/FormChoices.h"
#include "model/Goal.h"
#include "model/StoreQueries.h"
#include "model/BankAccount.h"
#include "model/CreditCard.h"
#include "model/Expense.h"
#include "model/Income.h"
#include "model/PersistenceController.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/ObjectContext.h"

#include <QHash>
#include <QSet>

#include <array>

namespace {

// Four palette colours, then four fixed shades in place of the system's
// named teal, orange, pink and cyan.
constexpr std::array<const char *, 8> kAllocationPalette{
    "#E11D48", "#D97706", "#4F46E5", "#7C3AED", "#30B0C7", "#FF9500", "#FF2D55", "#32ADE6",
};
// donut() lays out its sectors at this size, and both slices() and the merged layers take their
// paths from there.
constexpr double kDonutSize = 120;

// The keys of the maps that incomes(), fixedExpenses() and dynamicExpenses() return. The raw
// amount and date are there between rowsOf() and shownRows(), which swaps them for their texts.
const QString kKey = QStringLiteral("key");
const QString kTitle = QStringLiteral("title");
const QString kDate = QStringLiteral("date");
const QString kAmount = QStringLiteral("amount");
const QString kCategory = QStringLiteral("category");
const QString kColor = QStringLiteral("color");
const QString kAmountText = QStringLiteral("amountText");
const QString kDateText = QStringLiteral("dateText");
const QString kIsLast = QStringLiteral("isLast");

// A record's row as it stands, without texts: they follow from the amount
// and the date the row carries, and are made when a delegate reads them.
template<class T>
QVariantMap recordRow(const T *record)
{
    // The key is the bare object id in decimal, the form expenseForKey() and incomeForKey() read
    // back. The page model's own keys put the kind's name before it.
    return {{kKey, QString::number(record->objectId())},
            {kTitle, record->title().value_or(QStringLiteral("Untitled"))},
            {kAmount, record->amount()}};
}

// The stored instant; turning it into a local day is left to the text,
// which only shown rows need.
QVariant dateOf(StoredDate date)
{
    // A missing date becomes an invalid variant, which the view model's dayText() turns into empty
    // text.
    return date.hasValue() ? QVariant(date.msecs) : QVariant();
}

// The place goes unused, but the parameter has to be there to fit the function pointer rowsOf()
// takes.
QVariantMap incomeRow(const Income *income, qsizetype)
{
    QVariantMap row = recordRow(income);
    row[kDate] = dateOf(income->dateStored());
    return row;
}

// An allocation takes its colour from its place in the month.
QVariantMap allocationRow(const Expense *expense, qsizetype index)
{
    QVariantMap row = recordRow(expense);
    row[kColor] = CashFlowViewModel::allocationColor(index);
    return row;
}

QVariantMap dynamicRow(const Expense *expense, qsizetype)
{
    QVariantMap row = recordRow(expense);
    row[kDate] = dateOf(expense->dateStored());
    row[kCategory] = expense->category().value_or(QString());
    return row;
}

// Makes one map per record, in list order, and hands each its place in the month, from which
// allocationRow() takes the colour.
template<class T>
QList<QVariantMap> rowsOf(const QList<T *> &records, QVariantMap (*rowOf)(const T *, qsizetype))
{
    QList<QVariantMap> rows;
    rows.reserve(records.size());
    for (qsizetype n = 0; n < records.size(); ++n)
        rows.append(rowOf(records[n], n));
    return rows;
}


// Text without braces, or empty for no id; QUuid::fromString() reads both back, the empty one as
// the null id.
QString uuidText(const std::optional<QUuid> &id)
{
    return id ? id->toString(QUuid::WithoutBraces) : QString();
}

} // namespace

// ---- The page's rows --------------------------------------------------------

namespace {

using Kind = CashFlowRowsModel::Kind;

// Three bits hold eight kinds, values 0 to 7. A ninth would need another bit here and another name
// in kindName().
constexpr int kKindBits = 3;

bool isIncome(Kind kind)
{
    return kind == Kind::Income;
}

// With isIncome() this guards the casts in value(): a row's record is a pointer to a common base,
// and the kind alone tells its real type.
bool isExpense(Kind kind)
{
    return kind == Kind::Allocation || kind == Kind::Dynamic;
}

const QString kUntitled = QStringLiteral("Untitled");

template<class T>
QString titleOf(const T *record)
{
    return record->title().value_or(kUntitled);
}

} // namespace

quint64 CashFlowRowsModel::Row::id() const
{
    // Unique within a page: a record's id is shifted to leave room for the kind, so object 42 with
    // kind value 1 gives 42 * 8 + 1 = 337. Rows without a record are told apart by kind alone, so
    // each such kind may occur once in a list. An expense that turns from dynamic to fixed gets a
    // new id, and so counts as a new row.
    return (record ? quint64(record->objectId()) << kKindBits : 0) | quint64(kind);
}

CashFlowRowsModel::CashFlowRowsModel(const QString &currencyCode, QObject *parent)
    : QAbstractListModel(parent)
    , m_currencyCode(currencyCode)
{
}

QList<CashFlowRowsModel::Row> CashFlowRowsModel::pageRows(const CashFlowMonth &month, bool entryOpen)
{
    QList<Row> rows;
    // At most five rows have no record: three tops, the entry and the empty note. Six is room
    // enough.
    rows.reserve(month.incomes.size() + month.fixedExpenses.size() + month.dynamicExpenses.size() + 6);
    auto open = [&rows](Kind kind) { rows.append({nullptr, 0, kind, true, false}); };
    // Marks whatever row came last, so it must follow all the rows of its card. Without
    // allocations the card's top is both first and last.
    auto close = [&rows] { rows.last().last = true; };
    // Only an allocation's place shows (its colour): the place of another
    // row changing is no change of the row.
    auto add = [&rows](Kind kind, const auto &records) {
        for (qsizetype n = 0; n < records.size(); ++n)
            rows.append({records[n], kind == Kind::Allocation ? n : 0, kind, false, false});
    };

    open(Kind::IncomeTop);
    add(Kind::Income, month.incomes);
    // A month without incomes shows the entry even when it was not opened, and the page ends after
    // that card. Two incomes, the entry closed, one allocation and no spending give incomeTop,
    // income, income, allocationTop, allocation, dynamicTop, dynamicEmpty.
    if (month.incomes.isEmpty() || entryOpen)
        rows.append({nullptr, 0, Kind::IncomeEntry, false, false});
    close();
    if (month.incomes.isEmpty())
        return rows;

    open(Kind::AllocationTop);
    add(Kind::Allocation, month.fixedExpenses);
    close();

    open(Kind::DynamicTop);
    add(Kind::Dynamic, month.dynamicExpenses);
    if (month.dynamicExpenses.isEmpty())
        rows.append({nullptr, 0, Kind::DynamicEmpty, false, false});
    close();
    return rows;
}

QString CashFlowRowsModel::kindName(Kind kind)
{
    // Indexed by the value of the kind, so the order must be that of the enum. The names are also
    // the front part of each row's key.
    static const std::array<QString, 8> names{
        QStringLiteral("incomeTop"),  QStringLiteral("income"),  QStringLiteral("incomeEntry"),
        QStringLiteral("allocationTop"), QStringLiteral("allocation"), QStringLiteral("dynamicTop"),
        QStringLiteral("dynamic"), QStringLiteral("dynamicEmpty"),
    };
    return names[size_t(kind)];
}

int CashFlowRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row has no children, so a valid parent reports none.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> CashFlowRowsModel::roleNames() const
{
    return {{KeyRole, "key"},           {KindRole, "kind"},         {FirstRole, "first"},
            {LastRole, "last"},         {TitleRole, "title"},       {DateTextRole, "dateText"},
            {CategoryRole, "category"}, {AmountTextRole, "amountText"}, {ColorRole, "color"}};
}

QString CashFlowRowsModel::key(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const Row &r = m_rows.at(row);
    return r.record ? kindName(r.kind) + QString::number(r.record->objectId()) : kindName(r.kind);
}

int CashFlowRowsModel::indexOf(const QString &key) const
{
    // Builds a key per row until one matches, so the cost grows with the month.
    for (int i = 0; i < count(); ++i)
        if (this->key(i) == key)
            return i;
    return -1;
}

QString CashFlowRowsModel::dayText(qint64 msecs) const
{
    // Checked first, as the marker for a missing date is no instant to convert.
    if (msecs == StoredDate::kAbsent)
        return {};
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(msecs);
    // The cache goes by local day, so all instants between two local midnights share one text and
    // shortDay() runs once for them.
    const qint64 day = when.date().toJulianDay();
    auto it = m_dayTexts.constFind(day);
    if (it == m_dayTexts.cend())
        it = m_dayTexts.insert(day, FinanceAmounts::shortDay(when));
    return *it;
}

// What a row without a field reads is undefined, as a map without the
// field gave; a record's date without a value reads as empty text.
QVariant CashFlowRowsModel::value(const Row &row, int role) const
{
    // At most one of the two is set; for tops, the entry and the empty note both stay null, and
    // the record's fields read as undefined.
    const auto *income = isIncome(row.kind) ? static_cast<const Income *>(row.record) : nullptr;
    const auto *expense = isExpense(row.kind) ? static_cast<const Expense *>(row.record) : nullptr;
    switch (role) {
    case KeyRole:
        return row.record ? kindName(row.kind) + QString::number(row.record->objectId()) : kindName(row.kind);
    case KindRole:
        return kindName(row.kind);
    case FirstRole:
        return row.first;
    case LastRole:
        return row.last;
    case TitleRole:
        if (income)
            return titleOf(income);
        return expense ? QVariant(titleOf(expense)) : QVariant();
    case DateTextRole:
        if (income)
            return dayText(income->dateStored().msecs);
        // An allocation has a date too, but its row does not offer it: this role and the category
        // belong to dynamic rows.
        return expense && row.kind == Kind::Dynamic ? QVariant(dayText(expense->dateStored().msecs)) : QVariant();
    case CategoryRole:
        return expense && row.kind == Kind::Dynamic ? QVariant(expense->category().value_or(QString())) : QVariant();
    case AmountTextRole:
        if (income)
            return FinanceAmounts::cents(income->amount(), m_currencyCode);
        return expense ? QVariant(FinanceAmounts::cents(expense->amount(), m_currencyCode)) : QVariant();
    case ColorRole:
        return row.kind == Kind::Allocation ? QVariant(CashFlowViewModel::allocationColor(row.position)) : QVariant();
    default:
        return {};
    }
}

QVariant CashFlowRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    return value(m_rows.at(index.row()), role);
}

QVariantMap CashFlowRowsModel::get(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= count())
        return map;
    const QHash<int, QByteArray> names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QVariant v = value(m_rows.at(row), it.key());
        // Roles that do not apply are left out, so a script reading them gets undefined. A missing
        // date is valid empty text and stays in.
        if (v.isValid())
            map.insert(QString::fromLatin1(it.value()), v);
    }
    return map;
}

// Brings m_rows to the given list in three steps: remove what is not wanted, walk the target order
// moving and inserting, then signal the rows whose contents changed. The ids in the new list must
// be unique, or the lookup below would keep just the last place of a repeated one. Old rows are
// asked for their ids too, so a record deleted just before must still be readable here. Pass
// recordsChanged when values inside the same records may differ, as comparing rows cannot tell
// that.
void CashFlowRowsModel::setRows(const QList<Row> &rows, bool recordsChanged)
{
    const int oldCount = count();
    QHash<quint64, int> wanted; // where each row goes
    wanted.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        wanted.insert(rows.at(i).id(), i);

    // Rows that leave, from the bottom so indexes stay valid, a run at a
    // time: a month's records leave as one run per card.
    for (int i = count() - 1; i >= 0; --i) {
        if (wanted.contains(m_rows.at(i).id()))
            continue;
        // Extends the run upwards. With rows 3 to 5 leaving, i is 5 and first ends at 3; the three
        // go in one signal, i becomes 3, and the loop goes on at 2.
        int first = i;
        while (first > 0 && !wanted.contains(m_rows.at(first - 1).id()))
            --first;
        beginRemoveRows({}, first, i);
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first;
    }

    // Walk the target order: rows above i are final, so a row already present
    // lies further down and moves up; new rows go in a run at a time. The
    // rows that stayed and show a record are read again at the end, at once.
    QSet<quint64> staying;
    // Filled after the removals, so it holds exactly the old rows that are still wanted. An id
    // missing from it is a new row, known without a search.
    staying.reserve(m_rows.size());
    for (const Row &r : std::as_const(m_rows))
        staying.insert(r.id());
    // Spans, not single rows: a deletion moves the colour of every
    // allocation below it, and one signal then covers them all.
    struct Span
    {
        int first = -1;
        int last = -1;
        void add(int i)
        {
            // The walk calls this with rising rows, so the first call fixes the start and each
            // later one moves the end. Rows in between may be signalled without having changed,
            // which costs no more than reading them again.
            first = first < 0 ? i : first;
            last = i;
        }
    } changed, reread;
    auto keep = [&](int i) {
        // The same id can come with another place or other first and last marks, as when a
        // neighbour was deleted. Such a row is signalled for all roles and needs no reread
        // besides.
        if (m_rows.at(i) != rows.at(i)) {
            m_rows[i] = rows.at(i);
            changed.add(i);
        } else if (recordsChanged && m_rows.at(i).record) {
            reread.add(i);
        }
    };
    for (int i = 0; i < rows.size(); ++i) {
        const quint64 id = rows.at(i).id();
        if (i < m_rows.size() && m_rows.at(i).id() == id) {
            keep(i);
            continue;
        }
        // The row here went further down (an edit moved its date on) and
        // the rest rise by one: it moves down alone, where it belongs or as
        // near as the list allows, and is not passed over row by row.
        if (i + 1 < m_rows.size() && m_rows.at(i + 1).id() == id) {
            // Rows still to be inserted are not in the list yet, so the wanted place can lie past
            // its end. From a, b, c to b, c, n, a: a is wanted at 3 but moves to 2, and inserting
            // n before it later pushes it to 3.
            const int to = std::min(wanted.value(m_rows.at(i).id()), int(m_rows.size()) - 1);
            if (to > i) {
                // Qt names the row to move in front of, counted before the move, hence one more
                // than the final index when moving down. QList::move() takes the final index
                // itself.
                beginMoveRows({}, i, i, {}, to + 1);
                m_rows.move(i, to);
                endMoveRows();
                keep(i);
                continue;
            }
        }
        int from = -1;
        if (staying.contains(id)) {
            // Everything above i is final, so the search starts below it.
            for (int j = i + 1; j < m_rows.size() && from < 0; ++j)
                if (m_rows.at(j).id() == id)
                    from = j;
        }
        if (from < 0) {
            // Takes in the new rows that follow directly, up to the next one that stays, so they
            // arrive in one signal.
            int last = i;
            while (last + 1 < rows.size() && !staying.contains(rows.at(last + 1).id()))
                ++last;
            beginInsertRows({}, i, last);
            // Makes room with blank rows and fills them before endInsertRows(), as views read the
            // new rows when that signal arrives.
            m_rows.insert(i, last - i + 1, Row{});
            std::copy(rows.cbegin() + i, rows.cbegin() + last + 1, m_rows.begin() + i);
            endInsertRows();
            // The rest of the run is in place; the loop's own step goes to the row after it.
            i = last;
            continue;
        }
        // Moving up, the row to go in front of and the final index are the same.
        beginMoveRows({}, from, from, {}, i);
        m_rows.move(from, i);
        endMoveRows();
        keep(i);
    }
    // Sent after the walk, when the model has its final shape and the recorded rows still hold,
    // since what lies above i no longer shifts. No roles are named, which means all of them.
    if (changed.first >= 0)
        emit dataChanged(index(changed.first), index(changed.last));
    // The same rows with edited records: just the roles that read from the record are named.
    if (reread.first >= 0)
        emit dataChanged(index(reread.first), index(reread.last), {TitleRole, DateTextRole, CategoryRole, AmountTextRole});
    if (count() != oldCount)
        emit countChanged();
}

// ---- The view model ---------------------------------------------------------

CashFlowViewModel::CashFlowViewModel(QObject *parent)
    : CashFlowViewModel(PersistenceController::shared().viewContext(), parent)
{
}

// The rows model is given m_currencyCode, so that member has to be initialised before it. The
// currency is read here once, and loading another month does not read it again.
CashFlowViewModel::CashFlowViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_selectedMonth(FinanceMonths::monthStart(Clock::now()))
    , m_currencyCode(Settings().financeCurrencyCode())
    , m_pageRows(new CashFlowRowsModel(m_currencyCode, this))
{
    // The entry opening or closing adds or drops its row, which follows the
    // month's incomes; what is typed into it is no row's business and costs
    // no pass over the month.
    connect(this, &CashFlowViewModel::inlineEntryChanged, this, [this] {
        const QList<CashFlowRowsModel::Row> &rows = m_pageRows->rows();
        // The entry comes after the card's top and the incomes: with two incomes, row 3 is either
        // the entry or the next card's top.
        const qsizetype entry = 1 + m_month.incomes.size();
        const bool shown = entry < rows.size() && rows.at(entry).kind == CashFlowRowsModel::Kind::IncomeEntry;
        // Typing also sends this signal, so rows are published just when the entry's presence
        // differs from what it should be.
        if (shown != (!hasIncomes() || m_inlineEntryOpen))
            publishPageRows(false);
    });
    // The ledger gets the same lists that the choices are made from, so an account offered on the
    // page is one it can find. loadMonth() does not read them again. Without a context there is no
    // ledger, and the writes below do nothing.
    if (m_context) {
        m_cards = CashFlowLedger::creditCards(*m_context);
        m_accounts = CashFlowLedger::bankAccounts(*m_context);
        m_ledger = std::make_unique<CashFlowLedger>(*m_context, m_accounts, m_cards);
    }
    loadMonth();
}

CashFlowViewModel::~CashFlowViewModel() = default;

QString CashFlowViewModel::monthTitle() const
{
    return FinanceMonths::monthTitle(m_selectedMonth);
}

double CashFlowViewModel::totalIncome() const
{
    return StoreQueries::sumOfAmounts(m_month.incomes);
}

double CashFlowViewModel::totalFixed() const
{
    return StoreQueries::sumOfAmounts(m_month.fixedExpenses);
}

double CashFlowViewModel::totalDynamic() const
{
    return StoreQueries::sumOfAmounts(m_month.dynamicExpenses);
}

QString CashFlowViewModel::totalIncomeText() const
{
    return FinanceAmounts::cents(totalIncome(), m_currencyCode);
}

// Uses the same unallocated() figure that spendingLineText() gives as available and that donut()
// draws as the remaining slice.
QString CashFlowViewModel::allocationStatusText() const
{
    if (fullyAllocated())
        return QStringLiteral("Fully allocated");
    return FinanceAmounts::cents(unallocated(), m_currencyCode) + QStringLiteral(" remaining to allocate");
}

QString CashFlowViewModel::spendingLineText() const
{
    return FinanceAmounts::cents(totalDynamic(), m_currencyCode) + QStringLiteral(" spent of ")
        + FinanceAmounts::cents(unallocated(), m_currencyCode) + QStringLiteral(" available");
}

QString CashFlowViewModel::allocationColor(qsizetype index)
{
    // The palette repeats after eight: index 8 gets the colour of index 0, index 9 that of index
    // 1. The index must not be negative.
    return QString::fromLatin1(kAllocationPalette[size_t(index % qsizetype(kAllocationPalette.size()))]);
}

// The donut's slices: each allocation in its colour, then what is left.
CashFlowViewModel::Donut CashFlowViewModel::donut() const
{
    Donut d;
    // Values, labels and colours run in parallel, and the sectors are read by the same index, so
    // each slice must add to all three lists.
    for (qsizetype i = 0; i < m_month.fixedExpenses.size(); ++i) {
        const Expense *e = m_month.fixedExpenses[i];
        d.values.append(e->amount());
        d.labels.append(e->title().value_or(QStringLiteral("Untitled")));
        d.colors.append(allocationColor(i));
    }
    // With nothing left, or with more allocated than came in, there is no remaining slice.
    if (unallocated() > 0) {
        d.values.append(unallocated());
        d.labels.append(QStringLiteral("Remaining"));
        d.colors.append(QStringLiteral("#059669"));
    }
    d.sectors = ChartGeometry::donut(d.values, kDonutSize);
    return d;
}

QVariantList CashFlowViewModel::slices() const
{
    // One entry per slice with its own label and value, where publishDonut() merges slices by
    // colour.
    const Donut d = donut();
    QVariantList list;
    // A sliver too thin to draw is left out rather than built for nothing.
    for (qsizetype i = 0; i < d.sectors.size(); ++i)
        if (!d.sectors[i].path.isEmpty())
            list.append(QVariantMap{{QStringLiteral("label"), d.labels[i]},
                                    {QStringLiteral("value"), d.values[i]},
                                    {QStringLiteral("color"), d.colors[i]},
                                    {QStringLiteral("path"), d.sectors[i].path}});
    return list;
}

// Must run after m_month is replaced, and sends no signal itself; loadMonth() does. Nine
// allocations with money left make ten slices but nine layers, as the first and the ninth share a
// colour.
void CashFlowViewModel::publishDonut()
{
    const Donut d = donut();
    // Sectors never overlap, so the sectors of one colour fill the same
    // pixels as one path as they would one by one. Colours keep the order
    // in which they first appear.
    QStringList colors;
    QList<QString> paths;
    for (qsizetype i = 0; i < d.sectors.size(); ++i) {
        if (d.sectors[i].path.isEmpty())
            continue;
        qsizetype at = colors.indexOf(d.colors[i]);
        if (at < 0) {
            at = colors.size();
            colors.append(d.colors[i]);
            paths.append(QString());
        } else {
            // Keeps the two path texts apart where they are joined.
            paths[at] += QLatin1Char(' ');
        }
        paths[at] += d.sectors[i].path;
    }
    m_donutLayers.clear();
    for (qsizetype i = 0; i < colors.size(); ++i)
        m_donutLayers.append(QVariantMap{{QStringLiteral("color"), colors[i]}, {QStringLiteral("path"), paths[i]}});
}

QVariantList CashFlowViewModel::bankAccountOptions() const
{
    // The first choice has an empty value, which insertInlineIncome() reads as no account.
    QVariantList options{
        QVariantMap{{QStringLiteral("value"), QString()}, {QStringLiteral("label"), QStringLiteral("None")}}};
    for (const BankAccount *a : m_accounts)
        options.append(QVariantMap{{QStringLiteral("value"), uuidText(a->id())},
                                   {QStringLiteral("label"), a->name().value_or(QStringLiteral("Unnamed Account"))}});
    return options;
}

void CashFlowViewModel::setInlineAmountText(const QString &text)
{
    // Setting the same text again sends nothing, so a two-way binding cannot go round in circles.
    if (text == m_inlineAmountText)
        return;
    m_inlineAmountText = text;
    emit inlineEntryChanged();
}

void CashFlowViewModel::setInlineBankID(const QString &id)
{
    if (id == m_inlineBankID)
        return;
    m_inlineBankID = id;
    emit inlineEntryChanged();
}

// Says whether the text reads as an amount, not whether it will be accepted: insertInlineIncome()
// also wants it above zero.
bool CashFlowViewModel::inlineAmountParses() const
{
    return FinanceAmounts::parseTyped(m_inlineAmountText).has_value();
}

void CashFlowViewModel::loadMonth()
{
    // The month comes first, as the donut and the rows are made from it, and the signal last, so
    // listeners find all of it renewed. After a deletion this is also what drops the pointers to
    // the deleted record from m_month and the rows.
    m_month = m_context ? CashFlowLedger::loadMonth(*m_context, m_selectedMonth) : CashFlowMonth{};
    publishDonut();
    publishPageRows(true);
    emit monthChanged();
}

QString CashFlowViewModel::dayText(const QVariant &date) const
{
    return date.isNull() ? QString() : m_pageRows->dayText(date.toLongLong());
}

// The rows a test or tool reads, with their texts.
QList<QVariantMap> CashFlowViewModel::shownRows(QList<QVariantMap> rows, bool markLast) const
{
    for (qsizetype n = 0; n < rows.size(); ++n) {
        QVariantMap &row = rows[n];
        // A row without an amount or a date gets no text for it. The raw values go once the texts
        // are made.
        if (const auto amount = row.constFind(kAmount); amount != row.cend())
            row[kAmountText] = FinanceAmounts::cents(amount->toDouble(), m_currencyCode);
        if (const auto date = row.constFind(kDate); date != row.cend())
            row[kDateText] = dayText(*date);
        row.remove(kAmount);
        row.remove(kDate);
        if (markLast)
            row[kIsLast] = n == rows.size() - 1;
    }
    return rows;
}

QList<QVariantMap> CashFlowViewModel::incomes() const
{
    return shownRows(rowsOf(m_month.incomes, &incomeRow), false);
}

QList<QVariantMap> CashFlowViewModel::fixedExpenses() const
{
    return shownRows(rowsOf(m_month.fixedExpenses, &allocationRow), true);
}

QList<QVariantMap> CashFlowViewModel::dynamicExpenses() const
{
    return shownRows(rowsOf(m_month.dynamicExpenses, &dynamicRow), true);
}

void CashFlowViewModel::publishPageRows(bool recordsChanged)
{
    m_pageRows->setRows(CashFlowRowsModel::pageRows(m_month, m_inlineEntryOpen), recordsChanged);
}

// The selected month remains the start of a month, which insertInlineIncome() relies on as the
// date of a new income.
void CashFlowViewModel::moveMonth(int offset)
{
    m_selectedMonth = FinanceMonths::monthStart(m_selectedMonth, offset);
    loadMonth();
}

void CashFlowViewModel::previousMonth()
{
    moveMonth(-1);
}

void CashFlowViewModel::nextMonth()
{
    moveMonth(1);
}

// Starts afresh each time: the amount is emptied and the account goes back to the oldest, whatever
// was chosen before.
void CashFlowViewModel::openInlineIncomeEntry()
{
    m_inlineBankID = m_accounts.isEmpty() ? QString() : uuidText(m_accounts.front()->id());
    m_inlineAmountText.clear();
    m_inlineEntryOpen = true;
    emit inlineEntryChanged();
}

// In a month without incomes the entry shows without openInlineIncomeEntry() having run, so no
// account may be set yet. A chosen one is left alone, but "None" is also an empty id and is
// replaced.
void CashFlowViewModel::preselectIncomeAccount()
{
    if (!m_inlineBankID.isEmpty() || m_accounts.isEmpty())
        return;
    m_inlineBankID = uuidText(m_accounts.front()->id());
    emit inlineEntryChanged();
}

bool CashFlowViewModel::insertInlineIncome()
{
    const auto amount = FinanceAmounts::parseTyped(m_inlineAmountText);
    // Written as not above zero so that a NaN is refused as well. A ledger exists only with a
    // context, so checking it covers the use of m_context below.
    if (!amount || !(*amount > 0) || !m_ledger)
        return false;
    const QUuid bank = QUuid::fromString(m_inlineBankID);
    m_ledger->insertInlineIncome(*amount, m_selectedMonth, bank.isNull() ? std::nullopt : std::optional<QUuid>(bank));
    saveFinanceChanges(*m_context);
    AnalyticsService::shared().logEvent(QStringLiteral("income_added"));
    // Comes before the entry closes, so the handler of inlineEntryChanged compares with the new
    // incomes. An entry that was opened is still in the rows here and leaves with the signal.
    loadMonth();
    m_inlineAmountText.clear();
    m_inlineEntryOpen = false;
    emit inlineEntryChanged();
    return true;
}

Expense *CashFlowViewModel::expenseForKey(const QString &key) const
{
    if (!m_context)
        return nullptr;
    // Text that is not a number reads as 0. A record that was deleted counts as not found, so an
    // action on an outdated key does nothing.
    Expense *e = m_context->objectWithId<Expense>(key.toULongLong());
    return e && !e->isDeleted() ? e : nullptr;
}

Income *CashFlowViewModel::incomeForKey(const QString &key) const
{
    if (!m_context)
        return nullptr;
    Income *i = m_context->objectWithId<Income>(key.toULongLong());
    return i && !i->isDeleted() ? i : nullptr;
}

void CashFlowViewModel::insertExpense(const QVariantMap &values)
{
    if (!m_ledger)
        return;
    const ExpenseEntry v = ExpenseEntry::fromMap(values);
    m_ledger->insertExpense(v);
    saveFinanceChanges(*m_context);
    // Sends a range made from the amount, not the amount itself.
    AnalyticsService::shared().logEvent(QStringLiteral("expense_added"),
                                        {{QStringLiteral("amount_range"), AnalyticsService::amountRange(v.amount)}});
    loadMonth();
}

void CashFlowViewModel::updateExpense(const QString &key, const QVariantMap &values)
{
    Expense *expense = expenseForKey(key);
    if (!expense || !m_ledger)
        return;
    // The record is changed in place and keeps its id, so its row is moved or read again, not
    // rebuilt, unless the edit takes it to another card or month.
    m_ledger->updateExpense(expense, ExpenseEntry::fromMap(values));
    saveFinanceChanges(*m_context);
    loadMonth();
}

void CashFlowViewModel::updateIncome(const QString &key, const QVariantMap &values)
{
    Income *income = incomeForKey(key);
    if (!income || !m_ledger)
        return;
    m_ledger->updateIncome(income, IncomeEntry::fromMap(values));
    saveFinanceChanges(*m_context);
    loadMonth();
}

void CashFlowViewModel::deleteIncome(const QString &key)
{
    Income *income = incomeForKey(key);
    if (!income || !m_ledger)
        return;
    // The ledger takes the amount out of the account again before the record goes; the reload then
    // removes its row.
    m_ledger->deleteIncome(income);
    saveFinanceChanges(*m_context);
    loadMonth();
}

void CashFlowViewModel::deleteExpense(const QString &key)
{
    Expense *expense = expenseForKey(key);
    if (!expense || !m_ledger)
        return;
    m_ledger->deleteExpense(expense);
    saveFinanceChanges(*m_context);
    loadMonth();
}

QVariantList CashFlowViewModel::creditCardChoices() const
{
    // Made from the list read at construction, while moneyGoalChoices() asks the store on each
    // call.
    return FormChoices::cards(m_cards);
}

QVariantList CashFlowViewModel::bankAccountChoices() const
{
    return FormChoices::bankAccounts(m_accounts);
}

QVariantList CashFlowViewModel::moneyGoalChoices() const
{
    if (!m_context)
        return {};
    return FormChoices::moneyGoals(StoreQueries::activeMoneyGoals(*m_context, StoreQueries::ascending(&Goal::title)));
}

QVariantMap CashFlowViewModel::expenseValues(const QString &key) const
{
    const Expense *e = expenseForKey(key);
    // An unknown or deleted key gives an empty map.
    return e ? FormChoices::expense(*e) : QVariantMap();
}

QVariantMap CashFlowViewModel::incomeValues(const QString &key) const
{
    const Income *i = incomeForKey(key);
    return i ? FormChoices::income(*i) : QVariantMap();
}
