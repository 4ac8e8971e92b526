#include "theme/ControlStyle.h"

#include "theme/AppFontOption.h"
#include "theme/LocalOnlyNetwork.h"
#include "theme/ThemeManager.h"

#include "platform/OwnEnvironment.h"

#include <QLocale>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

// The style is a static QML module of its own; importing its plugin here
// means whoever prepares an engine links it too.
Q_IMPORT_QML_PLUGIN(VelmoraStylePlugin)

ControlStyle::ControlStyle(QObject *parent)
    : QObject(parent)
{
    // An unset tint follows the theme's accent, also across a theme change.
    connect(&ThemeManager::shared(), &ThemeManager::colorsChanged, this, [this] {
        if (!m_tint.isValid())
            emit tintChanged();
    });
}

ControlStyle *ControlStyle::qmlAttachedProperties(QObject *object)
{
    return new ControlStyle(object);
}

QColor ControlStyle::tint() const
{
    return m_tint.isValid() ? m_tint : ThemeManager::shared().accentColor();
}

void ControlStyle::setTint(const QColor &tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    emit tintChanged();
}

void ControlStyle::resetTint()
{
    setTint(QColor());
}

void ControlStyle::setDestructive(bool destructive)
{
    if (m_destructive == destructive)
        return;
    m_destructive = destructive;
    emit destructiveChanged();
}

void ControlStyle::setProminent(bool prominent)
{
    if (m_prominent == prominent)
        return;
    m_prominent = prominent;
    emit prominentChanged();
}

void ControlStyle::setOwnLocale(bool own)
{
    if (m_ownLocale == own)
        return;
    m_ownLocale = own;
    // Only a control has a locale of its own; anything else is left alone
    // rather than given a dynamic property by that name.
    QObject *control = parent();
    if (own && control) {
        const QMetaObject *meta = control->metaObject();
        const int index = meta->indexOfProperty("locale");
        if (index >= 0 && meta->property(index).metaType() == QMetaType::fromType<QLocale>())
            meta->property(index).write(control, QLocale());
    }
    emit ownLocaleChanged();
}

void ControlStyle::setPointingCursor(bool pointing)
{
    if (m_pointingCursor == pointing)
        return;
    m_pointingCursor = pointing;
    if (auto *item = qobject_cast<QQuickItem *>(parent())) {
        const auto follow = [item] {
            item->setCursor(item->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        };
        QObject::disconnect(m_enabledConnection);
        if (pointing) {
            follow();
            m_enabledConnection = connect(item, &QQuickItem::enabledChanged, this, follow);
        } else {
            item->unsetCursor();
        }
    }
    emit pointingCursorChanged();
}

void selectControlStyle()
{
    static bool selected = false;
    if (selected)
        return;
    selected = true;
    QQuickStyle::setStyle(QString::fromLatin1(kControlStyleName));
}

void prepareQmlEngine(QQmlEngine &engine)
{
    registerApplicationFonts();
    selectControlStyle();
    // Qt 6.4 does not yet look for modules under the standard resource prefix.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Nothing a window shows may reach the network.
    engine.setNetworkAccessManagerFactory(&LocalOnlyNetworkFactory::shared());
    // The scene graph sizes its shared texture atlas to the window's first
    // size rounded up to powers of two: 2048x1024 (8 MiB) for a window of
    // 1600x1000, 2048x2048 (16 MiB) at 1920x1200, kept for the window's life
    // whatever it holds. The icons, glows and small pictures of every page
    // fit in 1024x1024; a picture that would not is drawn from a texture of
    // its own, alike. Read when the first window starts drawing, so any time
    // before that will do.
    for (const char *side : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"})
        OwnEnvironment::setDefault(side, "1024");
    // The 2D renderer uses a depth buffer only to skip the hidden pixels of
    // opaque items, and a stencil buffer only to clip an item that is
    // rotated; no clipped item here ever is (upright clips are scissored).
    // A software renderer pays for both on every frame: the depth test and
    // write on each pixel drawn, and clearing and loading both over the whole
    // window. An idle frame costs about 15 % less without them, and draws
    // the same picture, the opaque items then laid in their order with the
    // rest. Also read when the first window is made.
    OwnEnvironment::setDefault("QSG_NO_DEPTH_BUFFER", "1");
    OwnEnvironment::setDefault("QSG_NO_STENCIL_BUFFER", "1");
}
