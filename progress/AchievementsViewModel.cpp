/*
 * Feeds achievement pages from an object context: it fetches wins and categories into sorted lists
 * and turns the wins into rows for two list models, one with the whole timeline and one with the
 * latest few. The models are created on first request and refilled by rebuildRows(). Adding a
 * category or deleting a win changes the context, then goes through save(), which fetches again,
 * rebuilds the rows and emits the change signals. Without a context the lists stay empty and edits
 * do nothing to the store.
 */
#include "progress/AchievementsViewModel.h"

#include "model/Achievement.h"
#include "model/AchievementCategory.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "platform/Formatting.h"
#include "platform/store/ObjectContext.h"
#include "progress/DailyRecordRules.h"

#include <QUuid>
#include <QVariantMap>

#include <memory>

// This order matters only for insertion; fetchAll() sorts by name, so Career comes ahead of Health
// in the fetched list.
const QStringList &AchievementsViewModel::defaultCategoryNames()
{
    static const QStringList names{
        QStringLiteral("Health"),    QStringLiteral("Career"),        QStringLiteral("Personal"),
        QStringLiteral("Education"), QStringLiteral("Finance"),       QStringLiteral("Relationships"),
        QStringLiteral("Other"),
    };
    return names;
}

AchievementsViewModel::AchievementsViewModel(QObject *parent)
    : AchievementsViewModel(PersistenceController::shared().viewContext(), parent)
{
}

AchievementsViewModel::AchievementsViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    // Seeding comes before the fetch so that the first lists already hold the default categories.
    seedDefaultCategoriesIfNeeded();
    fetchAll();
}

AchievementsViewModel::~AchievementsViewModel() = default;

void AchievementsViewModel::fetchAll()
{
    if (!m_context) {
        m_achievements.clear();
        m_categories.clear();
    } else {
        // Newest first; a win without a date sorts last, as a missing date
        // sorts first in ascending order. The stored instants are compared
        // as they are: turning each into a local date and time costs a time
        // zone lookup per comparison.
        m_achievements = m_context->fetch<Achievement>({}, [](const Achievement *a, const Achievement *b) {
            return a->dateStored().msecs > b->dateStored().msecs;
        });
        // Two nameless categories compare as equal, since the test then yields false both ways,
        // which keeps the ordering consistent for the sort.
        m_categories = m_context->fetch<AchievementCategory>(
            {}, [](const AchievementCategory *a, const AchievementCategory *b) {
                // A category without a name sorts before every name.
                if (!a->name() || !b->name())
                    return !a->name() && b->name();
                return QString::compare(*a->name(), *b->name(), Qt::CaseSensitive) < 0;
            });
    }
    // Rows are replaced before the signals go out, so a slot that reads the models already sees
    // the new state.
    rebuildRows();
    emit achievementsChanged();
    emit categoriesChanged();
}

KeyedRowsModel *AchievementsViewModel::timeline()
{
    if (!m_timeline) {
        m_timeline = new KeyedRowsModel({"key", "year", "firstOfYear", "emoji", "title", "categoryText",
                                         "hasCategory", "dateMsecs", "desc"},
                                        this);
        // rebuildRows() skips models that do not exist yet, so m_timeline has to be assigned
        // first. The role names above must match the keys put into each row by winRow() and
        // keptTimelineRows().
        rebuildRows();
    }
    return m_timeline;
}

KeyedRowsModel *AchievementsViewModel::recent()
{
    if (!m_recent) {
        m_recent = new KeyedRowsModel(
            {"key", "emoji", "title", "categoryText", "hasCategory", "relativeText", "isLast"}, this);
        rebuildRows();
    }
    return m_recent;
}

namespace {

// Builds the part of a row that both models share. The key is the object id in decimal, which
// deleteAchievement() parses back. A win whose category has no name shows "Other" with hasCategory
// true; a win with no category gets an empty text and false.
QVariantMap winRow(const Achievement &a)
{
    const AchievementCategory *category = a.category();
    return {
        {QStringLiteral("key"), QString::number(a.objectId())},
        {QStringLiteral("emoji"), a.emoji().value_or(QStringLiteral("\U0001F3C6"))},
        {QStringLiteral("title"), a.title().value_or(QStringLiteral("Untitled"))},
        {QStringLiteral("hasCategory"), category != nullptr},
        {QStringLiteral("categoryText"),
         category ? category->name().value_or(QStringLiteral("Other")) : QString()},
    };
}

} // namespace

// Returns the timeline rows, reusing those kept in the context while nothing they depend on has
// changed. The list itself is not part of that check, so callers must pass the full, newest-first
// fetch of this same context. Shared ownership keeps rows already handed out valid after the kept
// ones are replaced.
std::shared_ptr<const QList<QVariantMap>> AchievementsViewModel::keptTimelineRows(const ObjectContext &context,
                                                                                 const QList<Achievement *> &newestFirst)
{
    // A heavy store holds thousands of wins: their rows are worked out again
    // only when a win or a category changed, or the day or the zone's offset
    // did (a win without any date is listed under today, and the year a win
    // falls in is a local one), not on every visit to the page.
    struct Kept
    {
        quint64 achievements = 0;
        quint64 categories = 0;
        QDate today;
        int offset = 0;
        std::shared_ptr<const QList<QVariantMap>> rows;
    };
    auto &kept = context.cache<Kept>(QByteArrayLiteral("AchievementsViewModel.timeline"));
    // Read once, so that the day and the offset describe the same instant. The offset can change
    // within a day, for example from 3600 to 7200 seconds when summer time starts.
    const QDateTime now = Clock::now();
    const quint64 achievements = context.generation<Achievement>();
    const quint64 categories = context.generation<AchievementCategory>();
    // The null test on rows marks the first call, when zeroed counters alone could look like a
    // match. An empty store still gets a non-null, empty list, so that result is reused too.
    if (kept.rows && kept.achievements == achievements && kept.categories == categories
        && kept.today == now.date() && kept.offset == now.offsetFromUtc())
        return kept.rows;

    auto rows = std::make_shared<QList<QVariantMap>>();
    rows->reserve(newestFirst.size());
    for (const DailyRecordRules::YearSection &section : DailyRecordRules::groupByYear(newestFirst)) {
        for (qsizetype i = 0; i < section.achievements.size(); ++i) {
            const Achievement &a = *section.achievements.at(i);
            QVariantMap row = winRow(a);
            row.insert(QStringLiteral("year"), QString::number(section.year));
            // Wins from 2024, 2024 and 2023 give true, false, true.
            row.insert(QStringLiteral("firstOfYear"), i == 0);
            // Formatted by the row as it comes into view: a long list
            // would format every date up front.
            row.insert(QStringLiteral("dateMsecs"), double(DailyRecordRules::displayMsecs(a)));
            row.insert(QStringLiteral("desc"), a.desc().value_or(QString()));
            rows->append(row);
        }
    }
    kept = {achievements, categories, now.date(), now.offsetFromUtc(), std::move(rows)};
    // The local rows pointer was moved from just above and is null now, so the kept one is
    // returned.
    return kept.rows;
}

void AchievementsViewModel::rebuildRows()
{
    if (m_timeline) {
        if (m_context)
            m_timeline->setRows(*keptTimelineRows(*m_context, m_achievements));
        else
            m_timeline->setRows({});
    }
    if (m_recent) {
        // These rows are made anew each time because their relative texts depend on the current
        // time. With five wins isLast is true at index 4, with one win at index 0.
        const QList<Achievement *> recent = recentAchievements();
        QList<QVariantMap> rows;
        for (qsizetype i = 0; i < recent.size(); ++i) {
            QVariantMap row = winRow(*recent.at(i));
            row.insert(QStringLiteral("relativeText"), relativeDateText(*recent.at(i)));
            row.insert(QStringLiteral("isLast"), i == recent.size() - 1);
            rows.append(row);
        }
        m_recent->setRows(rows);
    }
}

void AchievementsViewModel::deleteAchievement(const QString &key)
{
    bool ok = false;
    const quint64 id = key.toULongLong(&ok);
    if (!m_context || !ok)
        return;
    // An id that no longer matches a win deletes nothing, but the save below still refreshes the
    // lists. A key that is not a number has already returned above.
    if (auto *a = m_context->objectWithId<Achievement>(id))
        m_context->deleteObject(a);
    save();
}

QList<Achievement *> AchievementsViewModel::recentAchievements() const
{
    // Relies on the newest-first sort of fetchAll(); with fewer than five wins, mid() returns what
    // there is.
    return m_achievements.mid(0, 5);
}

QVariantList AchievementsViewModel::categoryOptions() const
{
    QVariantList out;
    for (const AchievementCategory *c : m_categories) {
        // Two options can both read "Other", a nameless category and the default one, so a choice
        // is identified by categoryId, which categoryById() takes.
        out.append(QVariantMap{
            {QStringLiteral("categoryId"), QString::number(c->objectId())},
            {QStringLiteral("name"), c->name().value_or(QStringLiteral("Other"))},
        });
    }
    return out;
}

AchievementCategory *AchievementsViewModel::addCategory(const QString &name)
{
    if (!m_context)
        return nullptr;
    auto *category = m_context->insert<AchievementCategory>();
    category->setId(QUuid::createUuid());
    category->setName(name);
    // Marks the category as one that seeding does not count as a default.
    category->setIsCustom(true);
    save();
    return category;
}

void AchievementsViewModel::save()
{
    if (m_context)
        m_context->save(); // a failure stays pending in the context
    // Runs whether or not the save succeeded, and with no context it empties the lists.
    fetchAll();
}

// Adds the seven defaults when no built-in category is left. If six of them were deleted nothing
// happens; if all seven were, the next view model built on this context adds them again.
void AchievementsViewModel::seedDefaultCategoriesIfNeeded()
{
    if (!m_context)
        return;
    // Only built-in categories count: custom ones do not stop the seeding,
    // and once any default exists none is added again.
    if (m_context->count<AchievementCategory>([](const AchievementCategory *c) { return !c->isCustom(); }) > 0)
        return;
    for (const QString &name : defaultCategoryNames()) {
        auto *category = m_context->insert<AchievementCategory>();
        category->setId(QUuid::createUuid());
        category->setName(name);
        category->setIsCustom(false);
    }
    // Saves the context directly, once for the whole batch; going through save() would fetch
    // everything here and again in the constructor.
    m_context->save();
}

AchievementCategory *AchievementsViewModel::categoryById(const QString &objectId) const
{
    bool ok = false;
    const quint64 id = objectId.toULongLong(&ok);
    if (!ok)
        return nullptr;
    for (AchievementCategory *c : m_categories) {
        // The list is only as fresh as the last fetch, so it may still hold a category deleted
        // since then.
        if (c->objectId() == id && !c->isDeleted())
            return c;
    }
    return nullptr;
}

// Takes the dateMsecs value of a timeline row. A double holds whole milliseconds exactly up to
// 2^53, far beyond ordinary dates, so the cast back loses nothing.
QString AchievementsViewModel::mediumDateText(double msecsSinceEpoch)
{
    return Formatting::mediumDate(QDateTime::fromMSecsSinceEpoch(qint64(msecsSinceEpoch)));
}

QDateTime AchievementsViewModel::displayDate(const Achievement &achievement)
{
    return DailyRecordRules::displayDate(achievement);
}

QString AchievementsViewModel::relativeDateText(const Achievement &achievement)
{
    return Formatting::relativeTo(displayDate(achievement), Clock::now());
}
