/*
 * Keeps the links page's two row models in step with the store and carries out the page's actions.
 * Adding and deleting change the context and save it; the lists then follow through the context's
 * change signal, not through a direct call. Picking a category, a store reset and refresh() lead
 * straight to rebuild(), which takes the rows kept in the context's cache, chooses those of the
 * selection and hands them to the models. Without a context the page stays empty and the actions
 * on links do nothing.
 */
#include "links/LinksViewModel.h"

#include "model/LinkItem.h"
#include "model/PersistenceController.h"
#include "platform/Clock.h"
#include "platform/TextOrder.h"
#include "platform/UrlOpener.h"

#include <QPointer>

#include <QUuid>

namespace {
// Decimal text, such as "42", which link() parses back into the number.
QString idOf(const LinkItem &link)
{
    return QString::number(link.objectId());
}

// The links in the page's order with their categories and a row for each,
// kept with the store while its links stay as they are: a visit, and a pick
// of a category, then only choose among rows already made, where making them
// afresh would cost time in proportion to every link saved.
struct KeptLinks
{
    // Means nothing until categories is set; the 0 is only a start value.
    quint64 generation = 0;
    std::optional<LinkRules::LinkCategories> categories;
    QList<QVariantMap> linkRows; // one per link, in the categories' order
};

const KeptLinks &keptLinks(const ObjectContext &context)
{
    KeptLinks &kept = context.cache<KeptLinks>(QByteArrayLiteral("links/rows"));
    const quint64 generation = context.generation<LinkItem>();
    // A new cache entry has no categories yet, so that test comes first: its start value of 0 must
    // not pass for a matching generation.
    if (kept.categories && kept.generation == generation)
        return kept;
    const QList<LinkItem *> links = LinkRules::fetchLinks(context);
    kept.categories.emplace(links);
    kept.linkRows.clear();
    kept.linkRows.reserve(links.size());
    for (const LinkItem *l : links) {
        const QString id = idOf(*l);
        // The "link:" prefix keeps these keys apart from the "group:" keys of the headers that
        // share the model.
        kept.linkRows.append({{QStringLiteral("key"), QStringLiteral("link:") + id},
                              {QStringLiteral("kind"), QStringLiteral("link")},
                              {QStringLiteral("text"), l->title().value_or(QString())},
                              {QStringLiteral("url"), l->url().value_or(QString())},
                              {QStringLiteral("objectId"), id},
                              {QStringLiteral("isFirstGroup"), false}});
    }
    // Marks the entry as current only once the categories and rows are filled, with the number
    // read before the fetch.
    kept.generation = generation;
    return kept;
}
} // namespace

LinksViewModel::LinksViewModel(QObject *parent)
    : LinksViewModel(PersistenceController::shared().viewContext(), parent)
{
}

LinksViewModel::LinksViewModel(ObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_sidebar(new KeyedRowsModel({"key", "name", "count", "isSelected"}, this))
    , m_rows(new KeyedRowsModel({"key", "kind", "text", "url", "objectId", "isFirstGroup"}, this))
{
    if (m_context) {
        connect(m_context, &ObjectContext::objectsDidChange, this, &LinksViewModel::storeChanged);
        connect(m_context, &ObjectContext::didReset, this, &LinksViewModel::rebuild);
    }
    m_messageHide.setSingleShot(true);
    m_messageHide.setInterval(messageShownMs);
    connect(&m_messageHide, &QTimer::timeout, this, [this] {
        // Only the flag falls; the text stays in m_message until the next say().
        m_showMessage = false;
        emit messageChanged();
    });
    // Fills both lists from what the store already holds, since the signals connected above report
    // only later changes.
    rebuild();
}

LinksViewModel::~LinksViewModel() = default;

void LinksViewModel::addLink(const QString &title, const QString &url, const QString &category)
{
    // The QPointer is also null once the context has been destroyed.
    if (!m_context)
        return;
    LinkItem *link = LinkItem::create(*m_context);
    link->setId(QUuid::createUuid());
    link->setTitle(LinkRules::trimmed(title));
    link->setUrl(LinkRules::trimmed(url));
    link->setCategory(LinkRules::trimmed(category));
    link->setCreatedAt(Clock::now());
    saveIfChanged();
}

void LinksViewModel::saveIfChanged()
{
    if (m_context && m_context->hasChanges())
        (void)m_context->save();
}

void LinksViewModel::selectCategory(const QString &category)
{
    // No selection differs from every text, even an empty one. The match is exact, so another
    // spelling of the same category passes on to rebuild(), which treats both as one.
    if (m_selected == category)
        return;
    // Set before the signal and rebuild(), which both lead to reads of it. A directly connected
    // slot still finds the old rows, as they change afterwards.
    m_selected = category;
    emit selectionChanged();
    rebuild();
}

void LinksViewModel::selectAll()
{
    if (!m_selected)
        return;
    m_selected.reset();
    emit selectionChanged();
    rebuild();
}

LinkItem *LinksViewModel::link(const QString &objectId) const
{
    bool ok = false;
    const quint64 id = objectId.toULongLong(&ok);
    // Text that isn't a decimal number, the empty text included, gives nullptr, so callers must
    // check the result.
    return ok && m_context ? m_context->objectWithId<LinkItem>(id) : nullptr;
}

void LinksViewModel::deleteLink(const QString &objectId)
{
    if (LinkItem *l = link(objectId)) {
        // The selection stays even when its last link goes; the list is then empty until another
        // category or all links are picked.
        m_context->deleteObject(l);
        saveIfChanged();
    }
}

void LinksViewModel::openLink(const QString &objectId)
{
    const LinkItem *l = link(objectId);
    if (!l)
        return;
    bool started = false;
    // The callback may outlive this object, so it holds a guarded pointer and does nothing once
    // the view model is gone.
    QPointer<LinksViewModel> self(this);
    // Nothing to run it, or nothing that takes it: either way the user
    // pressed "Open link" and must hear that nothing opened.
    const auto failed = [self] {
        if (self)
            self->say(QStringLiteral("Couldn't open the link"));
    };
    switch (UrlOpener::shared().open(l->url().value_or(QString()), &started, failed)) {
    // This verdict judges the address only; whether something was started to open it is told by
    // the flag.
    case UrlOpener::Verdict::Web:
        if (!started)
            failed();
        return;
    case UrlOpener::Verdict::NotAnAddress:
        say(QStringLiteral("This link has no valid web address"));
        return;
    case UrlOpener::Verdict::NotWeb:
        say(QStringLiteral("Only http and https links open in the browser"));
        return;
    }
}

void LinksViewModel::say(const QString &message)
{
    m_message = message;
    m_showMessage = true;
    emit messageChanged();
    // Starting a running timer begins its interval again: a second message 2000 ms after the first
    // hides 4500 ms after the first, not 2500.
    m_messageHide.start();
}

void LinksViewModel::refresh()
{
    rebuild();
}

void LinksViewModel::storeChanged(const ObjectChanges &changes)
{
    if (changes.touches<LinkItem>())
        rebuild();
}

void LinksViewModel::rebuild()
{
    // Stands in when there is no context. Its categories are set, as they are in whatever
    // keptLinks() returns, so the dereference below holds either way.
    static const KeptLinks none{0, LinkRules::LinkCategories({}), {}};
    const KeptLinks &kept = m_context ? keptLinks(*m_context) : none;
    const LinkRules::LinkCategories &categories = *kept.categories;

    QList<QVariantMap> sidebar;
    sidebar.reserve(categories.sortedCategories().size());
    // The names here are NFC while m_selected keeps the caller's spelling, so the selected mark
    // needs a canonical comparison.
    for (const QString &c : categories.sortedCategories())
        sidebar.append({{QStringLiteral("key"), c},
                        {QStringLiteral("name"), c},
                        {QStringLiteral("count"), int(categories.count(c))},
                        {QStringLiteral("isSelected"), m_selected && TextOrder::canonicallyEqual(*m_selected, c)}});

    QList<QVariantMap> rows;
    // Room for the largest case, every link plus one header per category: 3 links in 2 categories
    // make 5 rows.
    rows.reserve(kept.linkRows.size() + sidebar.size());
    bool first = true;
    for (const LinkRules::LinkGroup &group : categories.grouped(m_selected)) {
        rows.append({{QStringLiteral("key"), QStringLiteral("group:") + group.category},
                     {QStringLiteral("kind"), QStringLiteral("header")},
                     {QStringLiteral("text"), group.category},
                     {QStringLiteral("url"), QString()},
                     {QStringLiteral("objectId"), QString()},
                     {QStringLiteral("isFirstGroup"), first}});
        first = false;
        // The group's indexes are positions in the list linkRows was built from, so they fit only
        // rows and categories of the same KeptLinks.
        for (qsizetype i : group.indexes)
            rows.append(kept.linkRows.at(i));
    }

    m_sidebar->setRows(sidebar);
    m_rows->setRows(rows);
    // Moving a link from Home, which keeps others, to an existing Work changes neither the total
    // nor the names, so linksChanged stays silent; the new counts reach the sidebar through its
    // model.
    if (m_totalCount != categories.totalCount() || m_categories != categories.sortedCategories()) {
        m_totalCount = categories.totalCount();
        m_categories = categories.sortedCategories();
        emit linksChanged();
    }
}
