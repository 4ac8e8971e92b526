#include "calendar/CalendarButton.h"

#include "theme/FocusRing.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace {

bool isPressKey(int key)
{
    return key == Qt::Key_Space;
}

bool isActivateKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The focus ring stands this far outside the corner: its gap and its line.
qreal ringRadius(qreal corner)
{
    return corner + 2 + FocusRingBorder::lineWidth();
}

} // namespace

CalendarButton::CalendarButton(QQuickItem *parent) : QQuickItem(parent)
{
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
#if QT_CONFIG(cursor)
    setCursor(Qt::PointingHandCursor);
#endif
}

bool CalendarButton::isKeyFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool CalendarButton::hasVisualFocus() const
{
    return hasActiveFocus() && isKeyFocusReason(m_focusReason);
}

void CalendarButton::setCorner(qreal corner)
{
    if (qFuzzyCompare(corner, m_corner))
        return;
    m_corner = corner;
    if (m_ring)
        m_ring->setRadius(ringRadius(corner));
    emit cornerChanged();
}

void CalendarButton::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    emit hoveredChanged();
    hoverChange();
}

void CalendarButton::setPressed(bool pressed)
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
void CalendarButton::setFocusReason(Qt::FocusReason reason)
{
    m_focusReason = reason;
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
        m_ring->setRadius(ringRadius(m_corner));
        m_ring->setParentItem(this);
    }
    emit visualFocusChanged();
}

void CalendarButton::mousePressEvent(QMouseEvent *event)
{
    // A click focuses the button as it does a standard one, so that Space
    // presses it next; the ring stays for the keyboard.
    forceActiveFocus(Qt::MouseFocusReason);
    // A button that already had the keyboard's focus gets no new focus
    // event: the click still takes its ring away.
    if (hasActiveFocus())
        setFocusReason(Qt::MouseFocusReason);
    m_pressedByKey = false;
    setPressed(true);
    event->accept();
}

void CalendarButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressedByKey)
        setPressed(contains(event->position()));
    event->accept();
}

void CalendarButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed && !m_pressedByKey;
    setPressed(false);
    event->accept();
    if (wasPressed && contains(event->position()))
        emit clicked();
}

void CalendarButton::mouseUngrabEvent()
{
    if (!m_pressedByKey)
        setPressed(false);
}

// Hover events go on to the items beneath, as a standard control lets them.
void CalendarButton::hoverEnterEvent(QHoverEvent *event)
{
    setHovered(true);
    event->ignore();
}

void CalendarButton::hoverMoveEvent(QHoverEvent *event)
{
    setHovered(contains(event->position()));
    event->ignore();
}

void CalendarButton::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    event->ignore();
}

void CalendarButton::keyPressEvent(QKeyEvent *event)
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

void CalendarButton::keyReleaseEvent(QKeyEvent *event)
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

void CalendarButton::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    setFocusReason(event->reason());
}

void CalendarButton::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    // A key press held when focus leaves is let go without a click.
    if (m_pressedByKey)
        setPressed(false);
    // The ring and visualFocus move with the active-focus change that follows.
    // Focus out comes while the window has no focused item yet: a row that
    // shows its actions while one of its buttons holds the keyboard's focus
    // would drop them, and with them the button the focus is going to.
    m_focusReason = event->reason();
}

void CalendarButton::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemActiveFocusHasChanged)
        setFocusReason(m_focusReason);
}
