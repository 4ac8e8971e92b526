#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class FocusRing;
class QVariantAnimation;

// What a day of the month grid needs of a button, in one item: a press by
// the left button or by Space, Return or Enter; the pointer's hover with the
// pointing-hand cursor; a Tab stop with the keyboard's focus ring. A month
// makes some forty of these on each visit, and a styled control with a hover
// handler cost several times as many objects and bindings as the day draws.
//
// `visualFocus` is the focus the keyboard gave (Tab, Shift+Tab, a shortcut),
// as a standard control tells it: a click also focuses the day, so that
// Space then presses it, but shows no ring.
//
// `fill` is the colour of the circle behind the day's number: `selectedFill`
// while selected, `hoverFill` under the pointer, else transparent. It moves
// on the snappy spring, except that a day that stops being selected clears
// at once; one animation, made on the first change, serves the day, where
// a behaviour on the circle made one for every day of every month shown.
class CalendarDayButton : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool visualFocus READ hasVisualFocus NOTIFY visualFocusChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(QColor selectedFill READ selectedFill WRITE setSelectedFill NOTIFY selectedFillChanged)
    Q_PROPERTY(QColor hoverFill READ hoverFill WRITE setHoverFill NOTIFY hoverFillChanged)
    Q_PROPERTY(QColor fill READ fill NOTIFY fillChanged)

public:
    explicit CalendarDayButton(QQuickItem *parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool isPressed() const { return m_pressed; }
    [[nodiscard]] bool hasVisualFocus() const;
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    [[nodiscard]] QColor selectedFill() const { return m_selectedFill; }
    void setSelectedFill(const QColor &color);
    [[nodiscard]] QColor hoverFill() const { return m_hoverFill; }
    void setHoverFill(const QColor &color);
    [[nodiscard]] QColor fill() const { return m_fill; }

    // The reasons a standard control rings: focus that a key brought.
    [[nodiscard]] static bool isKeyFocusReason(Qt::FocusReason reason);

signals:
    void hoveredChanged();
    void pressedChanged();
    void visualFocusChanged();
    void selectedChanged();
    void selectedFillChanged();
    void hoverFillChanged();
    void fillChanged();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void setHovered(bool hovered);
    void setPressed(bool pressed);
    void setFocusReason(Qt::FocusReason reason);
    void moveFill(bool animated);
    void setFill(const QColor &color);

    bool m_hovered = false;
    bool m_pressed = false;
    bool m_pressedByKey = false;
    bool m_lastVisualFocus = false;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    FocusRing *m_ring = nullptr;
    bool m_selected = false;
    QColor m_selectedFill;
    QColor m_hoverFill;
    QColor m_fill = Qt::transparent;
    QVariantAnimation *m_fade = nullptr;
};
