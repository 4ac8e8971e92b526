#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class LinkItem;
class ObjectContext;

// The rules of the saved-links page and its form, in plain C++: which
// category a link belongs to, the order of categories, their counts, the
// links of a selection grouped by category, and the texts built from them.
namespace LinkRules {

inline const QString generalCategory = QStringLiteral("General");

// The category a link is listed under: its own, or "General" when it has none.
// An empty text counts as none, since a nameless category could be neither
// read nor picked.
[[nodiscard]] QString effectiveCategory(const std::optional<QString> &category);

// Whitespace and line breaks off both ends, as every field is stored.
[[nodiscard]] QString trimmed(const QString &text);
// A link can be saved once title, address and category each hold more than
// whitespace.
[[nodiscard]] bool canSave(const QString &title, const QString &url, const QString &category);

// "0 saved links", "1 saved link", "2 saved links".
[[nodiscard]] QString savedLinksText(qsizetype count);

// The page's order: category ascending, then newest first.
[[nodiscard]] bool fetchOrderLess(const LinkItem *a, const LinkItem *b);
[[nodiscard]] QList<LinkItem *> fetchLinks(const ObjectContext &context);

// One category's links, as positions in the list the categories were made
// from, so that a caller can pick what it made for each link.
struct LinkGroup
{
    QString category;
    QList<qsizetype> indexes; // ascending (fetch order), never empty
};

// The categories of one list of links (in fetch order). Categories that are
// canonically equivalent are one, named by their NFC form; letter case
// matters; they sort by code point, not by locale.
class LinkCategories
{
public:
    explicit LinkCategories(const QList<LinkItem *> &links);

    [[nodiscard]] const QStringList &sortedCategories() const { return m_sorted; }
    // Always counts every link, whatever is selected.
    [[nodiscard]] qsizetype count(const QString &category) const;
    [[nodiscard]] qsizetype totalCount() const { return m_links.size(); }
    // The links of the selected category, or every link when none is.
    [[nodiscard]] QList<LinkItem *> filtered(const std::optional<QString> &selected) const;
    // One group per category shown, in category order; a selected category
    // without links gives no group.
    [[nodiscard]] QList<LinkGroup> grouped(const std::optional<QString> &selected) const;
    // The NFC name of the link's category.
    [[nodiscard]] const QString &categoryOf(qsizetype index) const { return m_categoryOf.at(index); }

private:
    QList<LinkItem *> m_links;
    QStringList m_categoryOf; // per link, NFC
    QStringList m_sorted;
    QHash<QString, qsizetype> m_counts;
};

} // namespace LinkRules
