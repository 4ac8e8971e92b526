#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include <optional>
#include <QtQml/qqmlregistration.h>

class AppViewModel;
class ObjectContext;

// The sidebar's "MY GOALS" rows: every active goal, oldest first, with its
// title masked while the goal is hidden. Rows are updated in place as goals
// change so hover state and animations survive.
class SidebarGoalsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCountProperty NOTIFY countChanged)
    Q_PROPERTY(int bestStreak READ bestStreak NOTIFY bestStreakChanged)
    Q_PROPERTY(AppViewModel *appViewModel READ appViewModel WRITE setAppViewModel NOTIFY appViewModelChanged)
public:
    struct Row
    {
        QString objectId;
        std::optional<QString> title; // none: "Untitled Goal"; an empty title shows empty
        std::optional<QString> colorHex; // none: the fallback colour
        double progress = 0.0;
        qint64 streak = 0;
        bool operator==(const Row &) const = default;
    };

    enum Roles {
        ObjectIdRole = Qt::UserRole + 1,
        TitleRole,
        DisplayTitleRole,
        ColorRole,
        PercentTextRole,
        HiddenRole,
    };

    // Over the store's view context.
    explicit SidebarGoalsModel(QObject *parent = nullptr);
    // Over the given context; none leaves the rows to setRows.
    explicit SidebarGoalsModel(ObjectContext *context, QObject *parent = nullptr);
    ~SidebarGoalsModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int bestStreak() const;
    [[nodiscard]] AppViewModel *appViewModel() const { return m_appViewModel; }
    void setAppViewModel(AppViewModel *viewModel);

    // Replaces the rows, keeping the rows of goals that stay.
    void setRows(const QList<Row> &rows);
    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }

    [[nodiscard]] static QString percentText(double progress);
    [[nodiscard]] static QString maskedTitle();

    // Fetches the active goals again from the store's view context.
    Q_INVOKABLE void reload();

signals:
    void countChanged();
    void bestStreakChanged();
    void appViewModelChanged();

private:
    [[nodiscard]] int rowCountProperty() const { return rowCount(); }
    void hiddenGoalsChanged();
    void connectStore(ObjectContext *context);

    QList<Row> m_rows;
    QPointer<AppViewModel> m_appViewModel;
    QPointer<ObjectContext> m_context;
    QMetaObject::Connection m_hiddenConnection;
    int m_bestStreak = 0;
};
