/*
 * Keeps a bare item fitted around a target and draws a ring in it while the target has focus.
 * followTarget() connects to the target's signals: geometry leads to place(), and focus goes
 * through refreshFocus() to showFocus(), which decides and calls draw() on showing. The drawing is
 * a QML rectangle that binds back to this item's shown and radius. Setting target or shown
 * switches off the automatic choice of it, through the m_targetSet and m_shownSet flags, which
 * nothing here clears again.
 */
#include "theme/FocusRing.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace {

// The drawn ring, made once per engine and shared by every ring.
const char *drawingQml = R"(import QtQuick
import Velmora
Rectangle {
    property bool ready: false
    anchors.fill: parent
    radius: parent.radius
    color: "transparent"
    border.width: 2
    border.color: ThemeManager.accentColor
    antialiasing: true
    opacity: ready && parent.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 120 } }
}
)";

QQmlComponent *drawingComponent(QQmlEngine *engine)
{
    static const QString name = QStringLiteral("velmoraFocusRingDrawing");
    // The component is a child of the engine and is found again by its object name, so it needs no
    // global and is freed with the engine.
    if (auto *found = engine->findChild<QQmlComponent *>(name, Qt::FindDirectChildrenOnly))
        return found;
    auto *component = new QQmlComponent(engine, engine);
    component->setObjectName(name);
    component->setData(drawingQml, QUrl(QStringLiteral("qrc:/velmora/FocusRingDrawing.qml")));
    if (component->isError())
        qWarning("FocusRing: %s", qPrintable(component->errorString()));
    return component;
}

} // namespace

FocusRing::FocusRing(QQuickItem *parent) : QQuickItem(parent)
{
    setZ(1000);
}

QQuickItem *FocusRing::target() const
{
    // The flag, not a null test, picks the branch: a target set to null means no target, not the
    // parent.
    return m_targetSet ? m_target.data() : parentItem();
}

void FocusRing::setTarget(QQuickItem *target)
{
    if (m_targetSet && m_target == target)
        return;
    m_targetSet = true;
    m_target = target;
    followTarget();
    emit targetChanged();
}

void FocusRing::setShown(bool shown)
{
    m_shownSet = true;
    showFocus(shown);
}

void FocusRing::showFocus(bool shown)
{
    // A fallback's request is turned into a hide rather than dropped, so a ring already showing
    // goes away too.
    if (shown && m_fallback && targetHasOwnRing())
        shown = false;
    if (shown == m_shown)
        return;
    // Set before draw() so that the new drawing's bindings read shown as true.
    m_shown = shown;
    if (shown)
        draw();
    emit shownChanged();
}

void FocusRing::setGap(qreal gap)
{
    if (qFuzzyCompare(gap, m_gap))
        return;
    m_gap = gap;
    place();
    fitCorner();
    emit gapChanged();
}

void FocusRing::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
}

void FocusRing::setCorner(qreal corner)
{
    if (m_cornerSet && qFuzzyCompare(corner, m_corner))
        return;
    m_cornerSet = true;
    m_corner = corner;
    fitCorner();
    emit cornerChanged();
}

// The one place that knows how far the ring stands out from a corner.
void FocusRing::fitCorner()
{
    if (m_cornerSet)
        setRadius(m_corner + m_gap + FocusRingBorder::lineWidth());
}

void FocusRing::setFallback(bool fallback)
{
    if (fallback == m_fallback)
        return;
    m_fallback = fallback;
    emit fallbackChanged();
    if (fallback && m_shown)
        showFocus(true);
}

// Looked for each time the ring would show, not once: a page may make its
// own ring late (in a loader, or when the control first takes focus).
bool FocusRing::targetHasOwnRing() const
{
    QQuickItem *t = target();
    if (!t)
        return false;
    QList<QQuickItem *> pending = t->childItems();
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (auto *ring = qobject_cast<FocusRing *>(item); ring && ring != this && !ring->m_fallback) {
            // Climbs from the other ring's target: reaching t means it rings t or something inside
            // it, while a ring aimed elsewhere does not count.
            for (QQuickItem *at = ring->target(); at; at = at->parentItem())
                if (at == t)
                    return true;
        }
        pending.append(item->childItems());
    }
    return false;
}

FocusRingBorder *FocusRing::border()
{
    if (!m_border)
        m_border = new FocusRingBorder(this);
    return m_border;
}

void FocusRing::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Before completion the QML properties may still be unset, so componentComplete() does the
    // first follow.
    if (change == ItemParentHasChanged && isComponentComplete()) {
        if (!m_targetSet)
            emit targetChanged();
        followTarget();
    }
}

void FocusRing::componentComplete()
{
    QQuickItem::componentComplete();
    followTarget();
}

// Follows the target's place and size, and its focus while shown is not
// set: connections made once, where QML bindings would be a dozen per ring.
void FocusRing::followTarget()
{
    QQuickItem *t = target();
    if (t != m_followed) {
        for (const QMetaObject::Connection &c : std::as_const(m_targetConnections))
            disconnect(c);
        m_targetConnections.clear();
        m_followed = t;
        if (t) {
            for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                                &QQuickItem::heightChanged})
                m_targetConnections.append(connect(t, signal, this, &FocusRing::place));
            // A control's visualFocus and an item's activeFocus both say
            // when to look again.
            const QMetaObject *meta = t->metaObject();
            // Looked up by name, so any type with a notifying visualFocus works. refreshFocus()
            // must stay a slot, since indexOfSlot() would not find a plain method.
            const int visualFocus = meta->indexOfProperty("visualFocus");
            if (visualFocus >= 0 && meta->property(visualFocus).hasNotifySignal())
                m_targetConnections.append(QObject::connect(
                    t, meta->property(visualFocus).notifySignal(), this,
                    metaObject()->method(metaObject()->indexOfSlot("refreshFocus()"))));
            m_targetConnections.append(connect(t, &QQuickItem::activeFocusChanged, this, &FocusRing::refreshFocus));
            // The target may already hold focus when it is first followed, and no signal would
            // tell.
            refreshFocus();
        } else if (!m_shownSet) {
            showFocus(false);
        }
    }
    place();
}

void FocusRing::refreshFocus()
{
    QQuickItem *t = target();
    if (m_shownSet || !t)
        return;
    const QVariant visual = t->property("visualFocus");
    showFocus(visual.isValid() ? visual.toBool() : t->hasActiveFocus());
}

void FocusRing::place()
{
    QQuickItem *t = target();
    const qreal out = m_gap + FocusRingBorder::lineWidth();
    if (!t) {
        setSize({0, 0});
        return;
    }
    if (t != parentItem())
        setPosition({t->x() - out, t->y() - out});
    else
        setPosition({-out, -out});
    setSize({t->width() + 2 * out, t->height() + 2 * out});
}

void FocusRing::draw()
{
    if (m_drawn)
        return;
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return;
    QQmlComponent *component = drawingComponent(engine);
    QQmlContext *context = qmlContext(this);
    // Creation is split so that the parent is in place before completeCreate() evaluates the
    // bindings, which read parent.radius and parent.shown.
    QObject *object = component->beginCreate(context ? context : engine->rootContext());
    m_drawn = qobject_cast<QQuickItem *>(object);
    if (!m_drawn) {
        delete object;
        return;
    }
    m_drawn->setParent(this);
    m_drawn->setParentItem(this);
    component->completeCreate();
    // Made transparent, then let in, so the first showing fades in as
    // every later one does.
    m_drawn->setProperty("ready", true);
}
