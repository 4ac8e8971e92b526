#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class FocusRing;

// What the calendar's plain buttons need of a button, in one item: a press by
// the left button or by Space, Return or Enter; the pointer's hover with the
// pointing-hand cursor; a Tab stop with the keyboard's focus ring. A month
// and a day's rows make dozens of these on each visit, and a styled control
// cost several times as many objects and bindings as these buttons draw.
//
// `visualFocus` is the focus the keyboard gave (Tab, Shift+Tab, a shortcut),
// as a standard control tells it: a click also focuses the button, so that
// Space then presses it, but shows no ring. The ring follows `corner`, the
// corner of what the button draws, as the control style's ring does.
class CalendarButton : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool visualFocus READ hasVisualFocus NOTIFY visualFocusChanged)
    Q_PROPERTY(qreal corner READ corner WRITE setCorner NOTIFY cornerChanged)

public:
    explicit CalendarButton(QQuickItem *parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool isPressed() const { return m_pressed; }
    [[nodiscard]] bool hasVisualFocus() const;
    [[nodiscard]] qreal corner() const { return m_corner; }
    void setCorner(qreal corner);

    // The reasons a standard control rings: focus that a key brought.
    [[nodiscard]] static bool isKeyFocusReason(Qt::FocusReason reason);

signals:
    void hoveredChanged();
    void pressedChanged();
    void visualFocusChanged();
    void cornerChanged();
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

    // After the pointer came or went; the day's circle follows it.
    virtual void hoverChange() {}

private:
    void setHovered(bool hovered);
    void setPressed(bool pressed);
    void setFocusReason(Qt::FocusReason reason);

    bool m_hovered = false;
    bool m_pressed = false;
    bool m_pressedByKey = false;
    bool m_lastVisualFocus = false;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    // The corner the style gives a plain button that draws no background.
    qreal m_corner = 8;
    FocusRing *m_ring = nullptr;
};
