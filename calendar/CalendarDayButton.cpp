#include "calendar/CalendarDayButton.h"

#include "theme/Motion.h"

#include <QMetaProperty>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// The circle and the marks are plain rectangles: their colour is written
// through the property found once, not looked up by name on every change.
void setRectangleColor(QQuickItem *rectangle, const QColor &color)
{
    static const QMetaProperty colorProperty =
        rectangle->metaObject()->property(rectangle->metaObject()->indexOfProperty("color"));
    colorProperty.write(rectangle, color);
}
} // namespace

CalendarDayButton::CalendarDayButton(QQuickItem *parent) : LightButton(parent) {}

void CalendarDayButton::componentComplete()
{
    LightButton::componentComplete();
    placeHost();
    placeMarks();
}

void CalendarDayButton::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    LightButton::geometryChange(newGeometry, oldGeometry);
    placeHost();
}

void CalendarDayButton::placeHost()
{
    if (!m_markHost)
        return;
    // Where a centred column of the circle over the marks (2 below it, 5
    // tall) put it, rounded as that column did.
    m_markHost->setPosition(QPointF(std::round((width() - m_markHost->width()) / 2),
                                    std::floor((height() - m_markHost->height() - 2 - 5) / 2)));
}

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
    if (m_markHost)
        setRectangleColor(m_markHost, m_fill);
    emit fillChanged();
}

template<typename T>
void CalendarDayButton::changeMark(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit marksChanged();
    placeMarks();
}

void CalendarDayButton::setIntensity(qreal intensity)
{
    if (!qFuzzyCompare(intensity, m_intensity))
        changeMark(m_intensity, intensity);
}

void CalendarDayButton::setHasTasks(bool hasTasks)
{
    changeMark(m_hasTasks, hasTasks);
}

void CalendarDayButton::setHasBill(bool hasBill)
{
    changeMark(m_hasBill, hasBill);
}

void CalendarDayButton::setMilestoneMarkColor(const QColor &color)
{
    setMarkColor(Milestone, color);
}

void CalendarDayButton::setTaskMarkColor(const QColor &color)
{
    setMarkColor(Task, color);
}

void CalendarDayButton::setBillMarkColor(const QColor &color)
{
    setMarkColor(Bill, color);
}

void CalendarDayButton::setMarkColor(Mark mark, const QColor &color)
{
    changeMark(m_markColors[mark], color);
}

void CalendarDayButton::setMarkHost(QQuickItem *host)
{
    if (host == m_markHost)
        return;
    m_markHost = host;
    // The marks are found again in the new host.
    std::fill(std::begin(m_marks), std::end(m_marks), nullptr);
    emit marksChanged();
    if (m_markHost)
        setRectangleColor(m_markHost, m_fill);
    placeHost();
    placeMarks();
}

void CalendarDayButton::placeMarks()
{
    if (!isComponentComplete() || !m_markHost)
        return;
    if (!m_marks[Milestone]) {
        static const QString names[MarkCount] = {QStringLiteral("milestoneDot"), QStringLiteral("taskDot"),
                                                  QStringLiteral("billDot")};
        for (QQuickItem *child : m_markHost->childItems()) {
            for (int m = 0; m < MarkCount; ++m) {
                if (child->objectName() == names[m])
                    m_marks[m] = child;
            }
        }
        if (!m_marks[Milestone] || !m_marks[Task] || !m_marks[Bill]) {
            qWarning("CalendarDayButton: the mark host holds no milestoneDot, taskDot and billDot");
            m_marks[Milestone] = nullptr;
            return;
        }
    }
    const bool shown[MarkCount] = {m_intensity > 0, m_hasTasks, m_hasBill};
    // The shown marks, 3 apart, on a line centred under the circle: it
    // starts where centring put it, rounded as centring did.
    qreal x = 16 - 4 * (int(shown[Milestone]) + int(shown[Task]) + int(shown[Bill]));
    for (int m = 0; m < MarkCount; ++m) {
        QQuickItem *mark = m_marks[m];
        mark->setVisible(shown[m]);
        if (!shown[m])
            continue;
        setRectangleColor(mark, m_markColors[m]);
        // Stronger the more milestones: the same as the colour's own alpha
        // for a lone dot, without a colour made per day.
        if (m == Milestone)
            mark->setOpacity(0.3 + 0.7 * m_intensity);
        mark->setX(x);
        x += 8;
    }
}
