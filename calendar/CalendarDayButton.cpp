#include "calendar/CalendarDayButton.h"

#include "theme/Motion.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantAnimation>

#include <cmath>

namespace {

// The engine's own rectangle, so that the circle is drawn exactly as any
// other round shape of the page. The component is made once per engine and
// lives as its child, so it goes with the engine.
QQmlComponent *circleComponent(QQmlEngine *engine)
{
    static const QString name = QStringLiteral("calendarDayCircle");
    if (auto *component = engine->findChild<QQmlComponent *>(name, Qt::FindDirectChildrenOnly))
        return component;
    auto *component = new QQmlComponent(engine, engine);
    component->setObjectName(name);
    component->setData(QByteArrayLiteral("import QtQuick\nRectangle { width: 30; height: 30; radius: 15 }\n"), QUrl());
    return component;
}

} // namespace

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
    paintCircle();
}

void CalendarDayButton::componentComplete()
{
    LightButton::componentComplete();
    paintCircle();
}

void CalendarDayButton::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    LightButton::geometryChange(newGeometry, oldGeometry);
    if (m_circle && newGeometry.size() != oldGeometry.size())
        paintCircle();
}

void CalendarDayButton::paintCircle()
{
    // Until the day is complete its colours arrive one by one.
    if (!isComponentComplete() || (!m_circle && m_fill.alpha() == 0))
        return;
    if (!m_circle) {
        QQmlEngine *engine = qmlEngine(this);
        if (!engine)
            return;
        QQmlComponent *component = circleComponent(engine);
        QObject *made = component->beginCreate(engine->rootContext());
        m_circle = qobject_cast<QQuickItem *>(made);
        if (!m_circle) {
            if (component->isError())
                qWarning() << component->errors();
            delete made;
            return;
        }
        m_circle->setParent(this);
        m_circle->setParentItem(this);
        // Behind the day's number and everything else the day holds.
        const QList<QQuickItem *> children = childItems();
        if (children.size() > 1 && children.first() != m_circle)
            m_circle->stackBefore(children.first());
        component->completeCreate();
    }
    // Centred over the marks, rounded as a centred column of the two was
    // (halves upwards across, downwards from the top).
    m_circle->setPosition(QPointF(std::floor((width() - circleSize) / 2 + 0.5),
                                  std::floor((height() - circleSize - marksHeight) / 2)));
    m_circle->setProperty("color", m_fill);
}

