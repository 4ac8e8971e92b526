#include "theme/LightButton.h"

#include "theme/FocusRing.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>

namespace {

bool isPressKey(int key)
{
    return key == Qt::Key_Space;
}

bool isActivateKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

LightButton::LightButton(QQuickItem *parent) : QQuickItem(parent)
{
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    followEnabled();
}

bool LightButton::isKeyFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool LightButton::hasVisualFocus() const
{
    return hasActiveFocus() && isKeyFocusReason(m_focusReason);
}

void LightButton::setCorner(qreal corner)
{
    if (qFuzzyCompare(corner, m_corner))
        return;
    m_corner = corner;
    fitRing();
    emit cornerChanged();
}

void LightButton::setBackground(QQuickItem *background)
{
    if (background == m_background)
        return;
    // The one it replaces may belong to the page: it is put aside, not
    // deleted.
    if (m_background) {
        m_background->setParentItem(nullptr);
        m_background->setVisible(false);
    }
    m_background = background;
    if (background) {
        background->setParentItem(this);
        if (qFuzzyIsNull(background->z()))
            background->setZ(-1);
        placeBackground();
    }
    fitRing();
    emit backgroundChanged();
}

void LightButton::placeBackground()
{
    if (m_background) {
        m_background->setPosition({0, 0});
        m_background->setSize(size());
    }
}

qreal LightButton::ringCorner() const
{
    if (m_background) {
        const QVariant radius = m_background->property("radius");
        if (radius.isValid())
            return std::min(radius.toReal(), height() / 2);
    }
    return m_corner;
}

void LightButton::fitRing()
{
    if (m_ring)
        m_ring->setCorner(ringCorner());
}

void LightButton::followEnabled()
{
#if QT_CONFIG(cursor)
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
#endif
}

void LightButton::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    emit hoveredChanged();
    hoverChange();
}

void LightButton::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    if (!pressed)
        m_pressedByKey = false;
    emit pressedChanged();
}

// Called after every focus change, whichever of the focus event and the
// active-focus change comes first: both must agree before the ring moves.
void LightButton::setFocusReason(Qt::FocusReason reason)
{
    keepFocusReason(reason);
    const bool visual = hasVisualFocus();
    if (visual == m_lastVisualFocus)
        return;
    m_lastVisualFocus = visual;
    // Made the first time the keyboard brings focus: most buttons of a page
    // never take it. Once made, the ring follows visualFocus itself.
    if (visual && !m_ring) {
        m_ring = new FocusRing;
        QQmlEngine::setContextForObject(m_ring, qmlContext(this));
        m_ring->setParent(this);
        m_ring->setFallback(true);
        m_ring->setCorner(ringCorner());
        m_ring->setParentItem(this);
    }
    emit visualFocusChanged();
}

void LightButton::mousePressEvent(QMouseEvent *event)
{
    // A click focuses the button as it does a standard one, so that Space
    // presses it next; the ring stays for the keyboard. The reason is known
    // before the focus moves, for whoever watches the window's focus.
    keepFocusReason(Qt::MouseFocusReason);
    forceActiveFocus(Qt::MouseFocusReason);
    // A button that already had the keyboard's focus gets no new focus
    // event: the click still takes its ring away.
    if (hasActiveFocus())
        setFocusReason(Qt::MouseFocusReason);
    m_pressedByKey = false;
    setPressed(true);
    event->accept();
}

void LightButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressedByKey)
        setPressed(contains(event->position()));
    event->accept();
}

void LightButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Still pressed means the pointer was last seen on the button: a page
    // that moved under a still pointer does not undo the press, as it does
    // not for a standard button.
    const bool wasPressed = m_pressed && !m_pressedByKey;
    setPressed(false);
    event->accept();
    if (wasPressed)
        emit clicked();
}

void LightButton::mouseUngrabEvent()
{
    if (!m_pressedByKey)
        setPressed(false);
}

// Hover events go on to the items beneath, as a standard control lets them.
void LightButton::hoverEnterEvent(QHoverEvent *event)
{
    setHovered(true);
    event->ignore();
}

void LightButton::hoverMoveEvent(QHoverEvent *event)
{
    setHovered(contains(event->position()));
    event->ignore();
}

void LightButton::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    event->ignore();
}

void LightButton::keyPressEvent(QKeyEvent *event)
{
    if (isPressKey(event->key())) {
        m_pressedByKey = true;
        setPressed(true);
        event->accept();
    } else if (isActivateKey(event->key())) {
        event->accept();
        if (!event->isAutoRepeat())
            emit clicked();
    } else {
        QQuickItem::keyPressEvent(event);
    }
}

void LightButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!isPressKey(event->key())) {
        QQuickItem::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || !m_pressed || !m_pressedByKey)
        return;
    setPressed(false);
    emit clicked();
}

void LightButton::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    setFocusReason(event->reason());
}

void LightButton::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    // A key press held when focus leaves is let go without a click.
    if (m_pressedByKey)
        setPressed(false);
    // The ring and visualFocus move with the active-focus change that follows.
    // Focus out comes while the window has no focused item yet: a row that
    // shows its actions while one of its buttons holds the keyboard's focus
    // would drop them, and with them the button the focus is going to.
    keepFocusReason(event->reason());
}

void LightButton::keepFocusReason(Qt::FocusReason reason)
{
    if (reason == m_focusReason)
        return;
    m_focusReason = reason;
    emit focusReasonChanged();
}

void LightButton::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    switch (change) {
    case ItemActiveFocusHasChanged:
        setFocusReason(m_focusReason);
        break;
    // A button that cannot be pressed or is not shown is not hovered either,
    // as a standard control tells it: a tooltip bound to hovered goes.
    case ItemEnabledHasChanged:
        followEnabled();
        if (!isEnabled())
            setHovered(false);
        break;
    case ItemVisibleHasChanged:
        if (!value.boolValue)
            setHovered(false);
        break;
    default:
        break;
    }
}

void LightButton::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    // The background first: a round one's radius follows its size.
    placeBackground();
    fitRing();
}
