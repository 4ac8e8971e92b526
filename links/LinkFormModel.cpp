/*
 * Holds the state of a form that adds or edits a link: title, address, and a category that is
 * either picked from the existing ones or typed as new. The setters report changes through signals
 * and stay silent when nothing changed. The view model supplies the categories and the stored
 * links. prefill() loads the fields once the view model and link id are set, and save() writes
 * them back through the view model.
 */
#include "links/LinkFormModel.h"

#include "links/LinkRules.h"
#include "links/LinksViewModel.h"
#include "model/LinkItem.h"
#include "platform/TextOrder.h"

#include <algorithm>

LinkFormModel::LinkFormModel(QObject *parent)
    : QObject(parent)
{
    // Any change of fields or categories may also change the layout, so layoutChanged follows both
    // signals and needs no separate emit.
    connect(this, &LinkFormModel::fieldsChanged, this, &LinkFormModel::layoutChanged);
    connect(this, &LinkFormModel::existingCategoriesChanged, this, &LinkFormModel::layoutChanged);
}

void LinkFormModel::setViewModel(LinksViewModel *viewModel)
{
    if (m_viewModel == viewModel)
        return;
    // Without this, changes in the former view model would go on refreshing this form.
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = viewModel;
    if (m_viewModel)
        connect(m_viewModel, &LinksViewModel::linksChanged, this, &LinkFormModel::existingCategoriesChanged);
    emit viewModelChanged();
    emit existingCategoriesChanged();
}

// Only stores the id; the fields keep their contents until prefill() runs.
void LinkFormModel::setLinkId(const QString &id)
{
    if (m_linkId == id)
        return;
    m_linkId = id;
    emit linkIdChanged();
}

void LinkFormModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit fieldsChanged();
}

void LinkFormModel::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit fieldsChanged();
}

void LinkFormModel::setCategory(const QString &category)
{
    if (m_category == category)
        return;
    m_category = category;
    emit fieldsChanged();
}

// Sets both values before the one signal, so listeners never see a new category paired with the
// old mode.
void LinkFormModel::setCategoryState(const QString &category, bool showNew)
{
    if (m_category == category && m_showNewCategory == showNew)
        return;
    m_category = category;
    m_showNewCategory = showNew;
    emit fieldsChanged();
}

QStringList LinkFormModel::existingCategories() const
{
    return m_viewModel ? m_viewModel->categories() : QStringList();
}

bool LinkFormModel::canSave() const
{
    return LinkRules::canSave(m_title, m_url, m_category);
}

void LinkFormModel::prefill()
{
    const QStringList existing = existingCategories();
    if (isEditing()) {
        const LinkItem *link = m_viewModel ? m_viewModel->link(m_linkId) : nullptr;
        // If the link cannot be found, the fields stay as they are.
        if (!link)
            return;
        m_title = link->title().value_or(QString());
        m_url = link->url().value_or(QString());
        const QString category = LinkRules::effectiveCategory(link->category());
        // Compares canonically, so a stored "e" plus combining accent matches the composed letter
        // in the list. An unmatched category opens the new-category field with its text.
        const bool known = std::any_of(existing.cbegin(), existing.cend(), [&](const QString &c) {
            return TextOrder::canonicallyEqual(c, category);
        });
        // The list names categories in their composed form; tick that one.
        m_category = known ? category.normalized(QString::NormalizationForm_C) : category;
        m_showNewCategory = !known;
        emit fieldsChanged();
        return;
    }
    m_title.clear();
    m_url.clear();
    if (existing.isEmpty())
        setCategoryState(QString(), true);
    else
        setCategoryState(existing.first(), false);
    // setCategoryState() is silent when the category state is unchanged, so the cleared title and
    // address need their own signal.
    emit fieldsChanged();
}

void LinkFormModel::chooseCategory(const QString &category)
{
    setCategoryState(category, false);
}

void LinkFormModel::startNewCategory()
{
    setCategoryState(QString(), true);
}

void LinkFormModel::pickExistingCategory()
{
    const QStringList existing = existingCategories();
    setCategoryState(existing.isEmpty() ? QString() : existing.first(), false);
}

// A refused save emits nothing. An edit trims the texts here, while a new link passes them to
// addLink() as typed.
void LinkFormModel::save()
{
    if (!canSave() || !m_viewModel)
        return;
    if (isEditing()) {
        if (LinkItem *link = m_viewModel->link(m_linkId)) {
            link->setTitle(LinkRules::trimmed(m_title));
            link->setUrl(LinkRules::trimmed(m_url));
            link->setCategory(LinkRules::trimmed(m_category));
            m_viewModel->saveIfChanged();
        }
    } else {
        m_viewModel->addLink(m_title, m_url, m_category);
    }
    emit finished();
}
