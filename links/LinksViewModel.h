#pragma once

#include "calendar/KeyedRowsModel.h"
#include "links/LinkRules.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class LinkItem;
#include "platform/store/ObjectContext.h"

// The saved-links page: it stores new links and saves changes, and keeps the
// sidebar of categories and the grouped list in step with the store. Both
// lists are live: a change of the store moves, inserts, removes and updates
// only the rows it touches, so a row under the pointer keeps its hover.
// Links are named by their store object identifier.
class LinksViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int totalCount READ totalCount NOTIFY linksChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY linksChanged)
    Q_PROPERTY(QStringList categories READ categories NOTIFY linksChanged)
    // Sidebar entries after "All Links": key, name, count, isSelected.
    Q_PROPERTY(KeyedRowsModel *sidebar READ sidebar CONSTANT)
    // The grouped list, flat: a "header" row opens each group, "link" rows
    // follow (key, kind, text, url, objectId, isFirstGroup).
    Q_PROPERTY(KeyedRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY selectionChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool showMessage READ showMessage NOTIFY messageChanged)
public:
    // How long a refusal to open a link stays on the page.
    static constexpr int messageShownMs = 2500;

    // Works on the store's view context unless given another one.
    explicit LinksViewModel(QObject *parent = nullptr);
    explicit LinksViewModel(ObjectContext *context, QObject *parent = nullptr);
    ~LinksViewModel() override;

    [[nodiscard]] ObjectContext *context() const { return m_context; }
    [[nodiscard]] int totalCount() const { return int(m_totalCount); }
    [[nodiscard]] QString countText() const { return LinkRules::savedLinksText(m_totalCount); }
    [[nodiscard]] const QStringList &categories() const { return m_categories; }
    [[nodiscard]] KeyedRowsModel *sidebar() const { return m_sidebar; }
    [[nodiscard]] KeyedRowsModel *rows() const { return m_rows; }
    [[nodiscard]] bool hasSelection() const { return m_selected.has_value(); }
    [[nodiscard]] QString selectedCategory() const { return m_selected.value_or(QString()); }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool showMessage() const { return m_showMessage; }

    // Stores a new link with its fields trimmed and the time of the call,
    // then saves. A category that trims to nothing is stored empty.
    Q_INVOKABLE void addLink(const QString &title, const QString &url, const QString &category);
    // Saves the context when it has changes; a failed save stays pending
    // and says nothing.
    Q_INVOKABLE void saveIfChanged();

    // The sidebar: one category, or every link.
    Q_INVOKABLE void selectCategory(const QString &category);
    Q_INVOKABLE void selectAll();

    // Deletes at once, without a question.
    Q_INVOKABLE void deleteLink(const QString &objectId);
    // Hands the link's address to the desktop's browser when it is a web
    // address; otherwise the page says why nothing opened.
    Q_INVOKABLE void openLink(const QString &objectId);

    [[nodiscard]] LinkItem *link(const QString &objectId) const;
    // Brings both lists to the store now rather than on the next change.
    Q_INVOKABLE void refresh();

signals:
    void linksChanged();
    void selectionChanged();
    void messageChanged();

private:
    void storeChanged(const ObjectChanges &changes);
    void rebuild();
    void say(const QString &message);

    QPointer<ObjectContext> m_context;
    KeyedRowsModel *m_sidebar = nullptr;
    KeyedRowsModel *m_rows = nullptr;
    std::optional<QString> m_selected;
    QStringList m_categories;
    qsizetype m_totalCount = 0;
    QString m_message;
    bool m_showMessage = false;
    QTimer m_messageHide;
};
