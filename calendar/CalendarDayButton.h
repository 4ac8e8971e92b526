#pragma once

#include "theme/LightButton.h"

#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// A day of the month grid: a light button whose circle shows the day's
// state. `fill` is the colour of the circle behind the day's number:
// `selectedFill` while selected, `hoverFill` under the pointer, else
// transparent. It moves on the snappy spring, except that a day that stops
// being selected clears at once; one animation, made on the first change,
// serves the day, where a behaviour on the circle made one for every day of
// every month shown.
//
// `markHost` is the circle: the button places it and gives it the fill.
// The day's marks (milestones due, tasks, bills) are the circle's children
// named "milestoneDot", "taskDot" and "billDot". The button shows, places
// and colours them itself rather than through bindings on each: a month
// holds a hundred of them, most never shown.
class CalendarDayButton : public LightButton
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(QColor selectedFill READ selectedFill WRITE setSelectedFill NOTIFY selectedFillChanged)
    Q_PROPERTY(QColor hoverFill READ hoverFill WRITE setHoverFill NOTIFY hoverFillChanged)
    Q_PROPERTY(QColor fill READ fill NOTIFY fillChanged)
    // How strongly the day's milestones show, 0 for none.
    Q_PROPERTY(qreal milestoneMark READ intensity WRITE setIntensity NOTIFY marksChanged)
    Q_PROPERTY(bool taskMark READ hasTasks WRITE setHasTasks NOTIFY marksChanged)
    Q_PROPERTY(bool billMark READ hasBill WRITE setHasBill NOTIFY marksChanged)
    Q_PROPERTY(QColor milestoneMarkColor READ milestoneMarkColor WRITE setMilestoneMarkColor NOTIFY marksChanged)
    Q_PROPERTY(QColor taskMarkColor READ taskMarkColor WRITE setTaskMarkColor NOTIFY marksChanged)
    Q_PROPERTY(QColor billMarkColor READ billMarkColor WRITE setBillMarkColor NOTIFY marksChanged)
    Q_PROPERTY(QQuickItem *markHost READ markHost WRITE setMarkHost NOTIFY marksChanged)

public:
    explicit CalendarDayButton(QQuickItem *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    [[nodiscard]] QColor selectedFill() const { return m_selectedFill; }
    void setSelectedFill(const QColor &color);
    [[nodiscard]] QColor hoverFill() const { return m_hoverFill; }
    void setHoverFill(const QColor &color);
    [[nodiscard]] QColor fill() const { return m_fill; }

    [[nodiscard]] qreal intensity() const { return m_intensity; }
    void setIntensity(qreal intensity);
    [[nodiscard]] bool hasTasks() const { return m_hasTasks; }
    void setHasTasks(bool hasTasks);
    [[nodiscard]] bool hasBill() const { return m_hasBill; }
    void setHasBill(bool hasBill);
    [[nodiscard]] QColor milestoneMarkColor() const { return m_markColors[Milestone]; }
    void setMilestoneMarkColor(const QColor &color);
    [[nodiscard]] QColor taskMarkColor() const { return m_markColors[Task]; }
    void setTaskMarkColor(const QColor &color);
    [[nodiscard]] QColor billMarkColor() const { return m_markColors[Bill]; }
    void setBillMarkColor(const QColor &color);
    [[nodiscard]] QQuickItem *markHost() const { return m_markHost; }
    void setMarkHost(QQuickItem *host);

signals:
    void selectedChanged();
    void selectedFillChanged();
    void hoverFillChanged();
    void fillChanged();
    void marksChanged();

protected:
    void hoverChange() override;
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    enum Mark { Milestone, Task, Bill, MarkCount };

    void moveFill(bool animated);
    // Sets one of what the marks show and shows them anew, when it changed.
    template<typename T>
    void changeMark(T &field, const T &value);
    void setMarkColor(Mark mark, const QColor &color);
    void placeHost();
    // Shows the marks as they now stand, finding them in the host first.
    void placeMarks();
    void setFill(const QColor &color);

    bool m_selected = false;
    QColor m_selectedFill;
    QColor m_hoverFill;
    QColor m_fill = Qt::transparent;
    QVariantAnimation *m_fade = nullptr;

    qreal m_intensity = 0;
    bool m_hasTasks = false;
    bool m_hasBill = false;
    QColor m_markColors[MarkCount];
    QPointer<QQuickItem> m_markHost;
    QQuickItem *m_marks[MarkCount] = {};
};
