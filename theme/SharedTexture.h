#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>
#include <memory>

class QQuickWindow;
class QSGTexture;

// One texture per picture and window, shared by every item of the window
// that shows that picture. A page of equal cards or rows would otherwise
// upload the same glow or fill once per item, and the software renderer
// keeps each upload in the process's own memory. A texture goes with the
// last node that holds it.
//
// Called from updatePaintNode (the window's render thread, or its only
// thread); windows that render on threads of their own may call at once.
class SharedTexture
{
public:
    using Handle = std::shared_ptr<QSGTexture>;

    // The window's texture for the key (which must name everything the
    // picture depends on), made from make() when no node holds one now.
    [[nodiscard]] static Handle get(QQuickWindow *window, const QByteArray &key, const std::function<QImage()> &make);

    // How many of the window's textures some node still holds.
    [[nodiscard]] static int liveCount(QQuickWindow *window);
};
