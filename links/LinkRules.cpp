/*
 * Turns the stored links into sorted, counted and grouped categories. fetchLinks() hands over the
 * links in page order, and the LinkCategories constructor walks that list once to record each
 * link's category in NFC, the counts and the sorted names. Later queries read only those records,
 * so changed links need a new LinkCategories. Queries that take a category bring it to NFC first,
 * since the records are matched by exact text.
 */
#include "links/LinkRules.h"

#include "model/LinkItem.h"
#include "platform/TextOrder.h"
#include "platform/store/ObjectContext.h"

#include <algorithm>

namespace LinkRules {

QString effectiveCategory(const std::optional<QString> &category)
{
    return category && !category->isEmpty() ? *category : generalCategory;
}

QString trimmed(const QString &text)
{
    return text.trimmed();
}

bool canSave(const QString &title, const QString &url, const QString &category)
{
    return !trimmed(title).isEmpty() && !trimmed(url).isEmpty() && !trimmed(category).isEmpty();
}

QString savedLinksText(qsizetype count)
{
    return QStringLiteral("%1 saved link%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

bool fetchOrderLess(const LinkItem *a, const LinkItem *b)
{
    // Compares the stored texts, before "General" stands in for a missing one, so newest first
    // holds only among links with the same stored text: a link without a category from 3 minutes
    // ago precedes a "General" one from 1 minute ago.
    const auto &x = a->category();
    const auto &y = b->category();
    // A link without a category sorts first, as a missing value does in the store.
    if (x.has_value() != y.has_value())
        return !x.has_value();
    // Both sides have a value here or neither has, so testing x also covers y.
    if (x && *x != *y)
        return TextOrder::codePointLess(*x, *y);
    return a->createdAtStored().msecs > b->createdAtStored().msecs;
}

QList<LinkItem *> fetchLinks(const ObjectContext &context)
{
    return context.fetch<LinkItem>({}, fetchOrderLess);
}

LinkCategories::LinkCategories(const QList<LinkItem *> &links)
    : m_links(links)
{
    // Most links share a few category texts: normalise each text once.
    QHash<QString, QString> nfcOf;
    m_categoryOf.reserve(links.size());
    for (const LinkItem *link : links) {
        const QString raw = effectiveCategory(link->category());
        auto it = nfcOf.constFind(raw);
        if (it == nfcOf.constEnd())
            it = nfcOf.insert(raw, raw.normalized(QString::NormalizationForm_C));
        m_categoryOf.append(*it);
        ++m_counts[*it];
    }
    m_sorted = m_counts.keys();
    std::sort(m_sorted.begin(), m_sorted.end(), TextOrder::nfcCodePointLess);
}

qsizetype LinkCategories::count(const QString &category) const
{
    return m_counts.value(category.normalized(QString::NormalizationForm_C), 0);
}

QList<LinkItem *> LinkCategories::filtered(const std::optional<QString> &selected) const
{
    if (!selected)
        return m_links;
    const QString wanted = selected->normalized(QString::NormalizationForm_C);
    QList<LinkItem *> out;
    // m_categoryOf runs parallel to m_links, so one position serves both.
    for (qsizetype i = 0; i < m_links.size(); ++i)
        if (m_categoryOf.at(i) == wanted)
            out.append(m_links.at(i));
    return out;
}

QList<LinkGroup> LinkCategories::grouped(const std::optional<QString> &selected) const
{
    const QStringList shown = selected ? QStringList{selected->normalized(QString::NormalizationForm_C)} : m_sorted;
    QHash<QString, qsizetype> groupOf;
    QList<LinkGroup> groups;
    groups.reserve(shown.size());
    for (const QString &category : shown) {
        // The size before the append is the position the new group takes.
        groupOf.insert(category, groups.size());
        groups.append({category, {}});
    }
    for (qsizetype i = 0; i < m_links.size(); ++i) {
        const auto it = groupOf.constFind(m_categoryOf.at(i));
        if (it != groupOf.constEnd())
            groups[*it].indexes.append(i);
    }
    // Only a selected category without links can be empty here, as each name in m_sorted came from
    // at least one link.
    groups.removeIf([](const LinkGroup &g) { return g.indexes.isEmpty(); });
    return groups;
}

} // namespace LinkRules
