#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// A page the window leaves is torn down (its items, bindings and view model)
// after the next page's first frame is on screen rather than inside that
// frame: a switch then waits for the page it builds, not also for the one
// it drops. The owner still deletes the page as it always did (deleteLater);
// that deletion only waits for the frame.
class LeftPages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Call once `page` is off the screen and before its owner lets it go. A
    // window that shows no frames (hidden, minimised) does not hold it.
    Q_INVOKABLE static void releaseAfterNextFrame(QObject *page, QQuickWindow *window);
};
