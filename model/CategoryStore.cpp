/*
 * Keeps an ordered list of category names in memory and mirrors it to the user defaults. Loading
 * starts from the built-in names and replaces them only after the whole stored list has been
 * checked; later changes update memory, notify listeners, then save.
 */
#include "model/CategoryStore.h"

#include "platform/SingleLine.h"

#include "model/Settings.h"

#include <memory>

namespace {

std::unique_ptr<CategoryStore> &sharedSlot()
{
    static std::unique_ptr<CategoryStore> slot;
    return slot;
}

// Tab needs its own test because Unicode classes it as a control character, not a space separator.
// A no-break space does count as blank; a line feed does not.
bool isHorizontalBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

CategoryStore::CategoryStore(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_categories(defaultCategories)
{
    const auto stored = m_defaults.listValue(SettingsKeys::expenseCategories);
    if (!stored)
        return;
    // Names collect in a local list so that a bad item halfway through leaves the defaults whole.
    QStringList names;
    names.reserve(stored->size());
    for (const QVariant &item : *stored) {
        if (item.typeId() != QMetaType::QString)
            return;
        names.append(item.toString());
    }
    m_categories = names;
}

CategoryStore &CategoryStore::shared()
{
    auto &slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<CategoryStore>(UserDefaults::standard());
    return *slot;
}

void CategoryStore::resetShared()
{
    // References obtained earlier from shared() dangle after this, so callers must fetch the
    // instance again.
    sharedSlot().reset();
}

QStringList CategoryStore::categories() const
{
    return m_categories;
}

void CategoryStore::setCategories(const QStringList &categories)
{
    m_categories = categories;
    // Directly connected listeners run before the save, so they see the new list here but still
    // the old one in the defaults.
    emit categoriesChanged();
    saveCategories();
}

void CategoryStore::addCategory(const QString &name)
{
    const QString trimmed = trimmedHorizontally(SingleLine::from(name));
    if (trimmed.isEmpty())
        return;
    // The normalised form serves only for comparing; the trimmed text itself is stored. Case still
    // counts, so "food" is added beside "Food".
    const QString key = trimmed.normalized(QString::NormalizationForm_C);
    for (const QString &existing : std::as_const(m_categories)) {
        if (existing.normalized(QString::NormalizationForm_C) == key)
            return;
    }
    m_categories.append(trimmed);
    emit categoriesChanged();
    saveCategories();
}

QString CategoryStore::trimmedHorizontally(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isHorizontalBlank(text[begin]))
        ++begin;
    while (end > begin && isHorizontalBlank(text[end - 1]))
        --end;
    // For a tab, "Tea" and a space, begin is 1 and end is 4, giving mid(1, 3). With blanks alone
    // begin meets end and the result is empty.
    return text.mid(begin, end - begin);
}

void CategoryStore::saveCategories()
{
    QVariantList list;
    list.reserve(m_categories.size());
    for (const QString &name : std::as_const(m_categories))
        list.append(name);
    m_defaults.setValue(SettingsKeys::expenseCategories, list);
}
