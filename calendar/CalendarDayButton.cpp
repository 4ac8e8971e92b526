#include "calendar/CalendarDayButton.h"

#include "theme/FocusRing.h"
#include "theme/Motion.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantAnimation>

namespace {

// The ring a plain button gets from the control style when its page draws no
// background: a corner of 8 outside the ring's gap and line.
constexpr qreal kRingRadius = 8 + 2 + FocusRingBorder::lineWidth();

bool isPressKey(int key)
{
    return key == Qt::Key_Space;
}

bool isActivateKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CalendarDayButton::CalendarDayButton(QQuickItem *parent) : QQuickItem(parent)
{
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
#if QT_CONFIG(cursor)
    setCursor(Qt::PointingHandCursor);
#endif
}

bool CalendarDayButton::isKeyFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool CalendarDayButton::hasVisualFocus() const
{
    return hasActiveFocus() && isKeyFocusReason(m_focusReason);
}

void CalendarDayButton::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    emit hoveredChanged();
    moveFill(true);
}

void CalendarDayButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit selectedChanged();
    moveFill(selected);
}

void CalendarDayButton::setSelectedFill(const QColor &color)
{
    if (color == m_selectedFill)
        return;
    m_selectedFill = color;
    emit selectedFillChanged();
    moveFill(true);
}

void CalendarDayButton::setHoverFill(const QColor &color)
{
    if (color == m_hoverFill)
        return;
    m_hoverFill = color;
    emit hoverFillChanged();
    moveFill(true);
}

void CalendarDayButton::moveFill(bool animated)
{
    const QColor target = m_selected ? m_selectedFill : m_hovered ? m_hoverFill : QColor(Qt::transparent);
    // Until the day is complete its colours arrive one by one: the circle
    // starts as it will be, not fading in from the first of them.
    if (!animated || !isComponentComplete()) {
        if (m_fade)
            m_fade->stop();
        setFill(target);
        return;
    }
    if (m_fade && m_fade->state() == QAbstractAnimation::Running && m_fade->endValue().value<QColor>() == target)
        return;
    if (target == m_fill && !(m_fade && m_fade->state() == QAbstractAnimation::Running))
        return;
    if (!m_fade) {
        static const int duration = Motion().springSnappyDuration();
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(duration);
        m_fade->setEasingCurve(springSnappyCurve());
        connect(m_fade, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { setFill(value.value<QColor>()); });
    }
    m_fade->stop();
    m_fade->setStartValue(m_fill);
    m_fade->setEndValue(target);
    m_fade->start();
}

void CalendarDayButton::setFill(const QColor &color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    emit fillChanged();
}

void CalendarDayButton::setPressed(bool pressed)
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
void CalendarDayButton::setFocusReason(Qt::FocusReason reason)
{
    m_focusReason = reason;
    const bool visual = hasVisualFocus();
    if (visual == m_lastVisualFocus)
        return;
    m_lastVisualFocus = visual;
    // Made the first time the keyboard brings focus: most days of a month
    // never take it. Once made, the ring follows visualFocus itself.
    if (visual && !m_ring) {
        m_ring = new FocusRing;
        QQmlEngine::setContextForObject(m_ring, qmlContext(this));
        m_ring->setParent(this);
        m_ring->setRadius(kRingRadius);
        m_ring->setParentItem(this);
    }
    emit visualFocusChanged();
}

void CalendarDayButton::mousePressEvent(QMouseEvent *event)
{
    // A click focuses the day as it does a standard button, so that Space
    // presses it next; the ring stays for the keyboard.
    forceActiveFocus(Qt::MouseFocusReason);
    m_pressedByKey = false;
    setPressed(true);
    event->accept();
}

void CalendarDayButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressedByKey)
        setPressed(contains(event->position()));
    event->accept();
}

void CalendarDayButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed && !m_pressedByKey;
    setPressed(false);
    event->accept();
    if (wasPressed && contains(event->position()))
        emit clicked();
}

void CalendarDayButton::mouseUngrabEvent()
{
    if (!m_pressedByKey)
        setPressed(false);
}

// Hover events go on to the items beneath, as a standard control lets them.
void CalendarDayButton::hoverEnterEvent(QHoverEvent *event)
{
    setHovered(true);
    event->ignore();
}

void CalendarDayButton::hoverMoveEvent(QHoverEvent *event)
{
    setHovered(contains(event->position()));
    event->ignore();
}

void CalendarDayButton::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    event->ignore();
}

void CalendarDayButton::keyPressEvent(QKeyEvent *event)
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

void CalendarDayButton::keyReleaseEvent(QKeyEvent *event)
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

void CalendarDayButton::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    setFocusReason(event->reason());
}

void CalendarDayButton::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    // A key press held when focus leaves is let go without a click.
    if (m_pressedByKey)
        setPressed(false);
    setFocusReason(event->reason());
}

void CalendarDayButton::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemActiveFocusHasChanged)
        setFocusReason(m_focusReason);
}
