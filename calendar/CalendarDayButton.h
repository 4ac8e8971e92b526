#pragma once

#include "theme/LightButton.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// A day of the month grid: a light button whose circle shows the day's
// state. `fill` is the colour of the circle behind the day's number:
// `selectedFill` while selected, `hoverFill` under the pointer, else
// transparent. It moves on the snappy spring, except that a day that stops
// being selected clears at once; one animation, made on the first change,
// serves the day, where a behaviour on the circle made one for every day of
// every month shown.
class CalendarDayButton : public LightButton
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(QColor selectedFill READ selectedFill WRITE setSelectedFill NOTIFY selectedFillChanged)
    Q_PROPERTY(QColor hoverFill READ hoverFill WRITE setHoverFill NOTIFY hoverFillChanged)
    Q_PROPERTY(QColor fill READ fill NOTIFY fillChanged)

public:
    explicit CalendarDayButton(QQuickItem *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    [[nodiscard]] QColor selectedFill() const { return m_selectedFill; }
    void setSelectedFill(const QColor &color);
    [[nodiscard]] QColor hoverFill() const { return m_hoverFill; }
    void setHoverFill(const QColor &color);
    [[nodiscard]] QColor fill() const { return m_fill; }

signals:
    void selectedChanged();
    void selectedFillChanged();
    void hoverFillChanged();
    void fillChanged();

protected:
    void hoverChange() override;

private:
    void moveFill(bool animated);
    void setFill(const QColor &color);

    bool m_selected = false;
    QColor m_selectedFill;
    QColor m_hoverFill;
    QColor m_fill = Qt::transparent;
    QVariantAnimation *m_fade = nullptr;
};
