#include "calendar/CalendarDayButton.h"

#include "theme/Motion.h"

#include <QVariantAnimation>

CalendarDayButton::CalendarDayButton(QQuickItem *parent) : LightButton(parent) {}

void CalendarDayButton::hoverChange()
{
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
    const QColor target = m_selected ? m_selectedFill : isHovered() ? m_hoverFill : QColor(Qt::transparent);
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

