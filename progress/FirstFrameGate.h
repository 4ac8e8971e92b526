#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Opens once the page it belongs to has had its first frame on screen: the
// window's first frame for the page the window opens on, the frame that
// first shows the page for a page switched to. A page builds behind it what
// only shows after its entrance motion has begun, so the page comes up
// without waiting for it.
//   FirstFrameGate { id: gate }
//   Loader { active: gate.open; ... delay: Math.max(0, 0.2 - gate.waited) }
class FirstFrameGate : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    // Seconds from the gate's making to its opening: what waited behind it
    // takes it off its own entrance delay, so the motion keeps its place.
    Q_PROPERTY(double waited READ waited NOTIFY openChanged)

public:
    explicit FirstFrameGate(QQuickItem *parent = nullptr);

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] double waited() const { return m_waited; }

signals:
    void openChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void follow(QQuickWindow *window);
    void openNow();

    bool m_open = false;
    double m_waited = 0;
    QElapsedTimer m_since;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_swapped;
};
