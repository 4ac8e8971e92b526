#include "theme/SharedTexture.h"

#include <QHash>
#include <QMutex>
#include <QQuickWindow>
#include <QSGTexture>

#include <algorithm>

namespace {

struct WindowTextures
{
    QHash<QByteArray, std::weak_ptr<QSGTexture>> byKey;
    // Keys whose textures have gone are dropped once the table has grown to
    // this, so the sweep costs each insertion a constant on average.
    qsizetype sweepAt = 64;
};

QMutex mutex;

QHash<const QQuickWindow *, WindowTextures> &tables()
{
    static QHash<const QQuickWindow *, WindowTextures> windows;
    return windows;
}

} // namespace

SharedTexture::Handle SharedTexture::get(QQuickWindow *window, const QByteArray &key,
                                         const std::function<QImage()> &make)
{
    {
        QMutexLocker lock(&mutex);
        if (Handle texture = tables()[window].byKey.value(key).lock())
            return texture;
    }
    // Painted outside the lock: a picture can take a while, and another
    // window's thread may want a texture of its own meanwhile.
    Handle made(window->createTextureFromImage(make()));
    QMutexLocker lock(&mutex);
    WindowTextures &table = tables()[window];
    std::weak_ptr<QSGTexture> &slot = table.byKey[key];
    if (Handle texture = slot.lock())
        return texture;
    slot = made;
    if (table.byKey.size() >= table.sweepAt) {
        table.byKey.removeIf([](const auto &entry) { return entry.value().expired(); });
        table.sweepAt = std::max<qsizetype>(64, 2 * table.byKey.size());
    }
    return made;
}

int SharedTexture::liveCount(QQuickWindow *window)
{
    QMutexLocker lock(&mutex);
    const auto table = tables().constFind(window);
    if (table == tables().cend())
        return 0;
    return int(std::count_if(table->byKey.cbegin(), table->byKey.cend(),
                             [](const std::weak_ptr<QSGTexture> &texture) { return !texture.expired(); }));
}
