#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "links/LinksViewModel.h"

// The state of the link form, for adding (no link) or editing one link: the
// three fields and whether the category is picked from the existing ones or
// typed. Only save() writes: a new link through the page's view model, an
// edited one into its record followed by a save.
class LinkFormModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LinksViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // Store object identifier of the link to edit; empty to add one.
    Q_PROPERTY(QString linkId READ linkId WRITE setLinkId NOTIFY linkIdChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY linkIdChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY fieldsChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY fieldsChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY fieldsChanged)
    Q_PROPERTY(bool showNewCategory READ showNewCategory NOTIFY fieldsChanged)
    // The effective categories of every saved link; follows the store.
    Q_PROPERTY(QStringList existingCategories READ existingCategories NOTIFY existingCategoriesChanged)
    // The list of categories shows, rather than the field for a new one.
    Q_PROPERTY(bool showsList READ showsList NOTIFY layoutChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY fieldsChanged)
public:
    explicit LinkFormModel(QObject *parent = nullptr);

    [[nodiscard]] LinksViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(LinksViewModel *viewModel);
    [[nodiscard]] QString linkId() const { return m_linkId; }
    void setLinkId(const QString &id);
    [[nodiscard]] bool isEditing() const { return !m_linkId.isEmpty(); }

    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString url() const { return m_url; }
    void setUrl(const QString &url);
    [[nodiscard]] QString category() const { return m_category; }
    void setCategory(const QString &category);
    [[nodiscard]] bool showNewCategory() const { return m_showNewCategory; }
    [[nodiscard]] QStringList existingCategories() const;
    [[nodiscard]] bool showsList() const { return !m_showNewCategory && !existingCategories().isEmpty(); }
    [[nodiscard]] bool canSave() const;

    // Fills the fields from the edited link, or picks the first existing
    // category for a new one. Runs each time the form is shown.
    Q_INVOKABLE void prefill();
    Q_INVOKABLE void chooseCategory(const QString &category);
    Q_INVOKABLE void startNewCategory();
    Q_INVOKABLE void pickExistingCategory();
    // Stores the link (nothing while canSave is false) and reports finished.
    Q_INVOKABLE void save();

signals:
    void viewModelChanged();
    void linkIdChanged();
    void fieldsChanged();
    void existingCategoriesChanged();
    void layoutChanged();
    void finished();

private:
    void setCategoryState(const QString &category, bool showNew);

    QPointer<LinksViewModel> m_viewModel;
    QString m_linkId;
    QString m_title;
    QString m_url;
    QString m_category;
    bool m_showNewCategory = false;
};
