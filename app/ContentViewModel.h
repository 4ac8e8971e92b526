#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppViewModel;

// The root view's own logic: it reports which screen is shown, once when the
// window first appears and on every change of destination after that.
class ContentViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppViewModel *appViewModel READ appViewModel WRITE setAppViewModel NOTIFY appViewModelChanged)
public:
    using QObject::QObject;

    [[nodiscard]] AppViewModel *appViewModel() const { return m_appViewModel; }
    void setAppViewModel(AppViewModel *viewModel);

    // The window's root was first shown.
    Q_INVOKABLE void rootShown();

signals:
    void appViewModelChanged();

private:
    void logScreenView();

    QPointer<AppViewModel> m_appViewModel;
    QMetaObject::Connection m_connection;
    bool m_shown = false;
};
