#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class FocusRing;

// What a plain button needs of a button, in one item: a press by the left
// button or by Space, Return or Enter; the pointer's hover with the
// pointing-hand cursor (an arrow while disabled); a Tab stop with the
// keyboard's focus ring. Pages repeat these by the dozen (a row's actions, a
// month's days), and a styled control cost several times as many objects
// and bindings as these buttons draw.
//
// `visualFocus` is the focus the keyboard gave (Tab, Shift+Tab, a shortcut),
// as a standard control tells it: a click also focuses the button, so that
// Space then presses it, but shows no ring. The ring follows the corner of
// what the button draws: its `background`'s radius (at most half its
// height) if it has one, else `corner`, as the control style's ring does;
// it stands aside for a ring the page puts on the button itself.
class LightButton : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    // The standard controls' name for the same state, which looks read.
    Q_PROPERTY(bool down READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool visualFocus READ hasVisualFocus NOTIFY visualFocusChanged)
    // How the focus came last, as a standard control tells it: what keeps
    // the focused item in view leaves a button that was clicked where it is.
    Q_PROPERTY(Qt::FocusReason focusReason READ focusReason NOTIFY focusReasonChanged)
    Q_PROPERTY(qreal corner READ corner WRITE setCorner NOTIFY cornerChanged)
    // Drawn behind the button's children and sized to it, as a control's.
    Q_PROPERTY(QQuickItem *background READ background WRITE setBackground NOTIFY backgroundChanged)

public:
    explicit LightButton(QQuickItem *parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool isPressed() const { return m_pressed; }
    [[nodiscard]] bool hasVisualFocus() const;
    [[nodiscard]] Qt::FocusReason focusReason() const { return m_focusReason; }
    [[nodiscard]] qreal corner() const { return m_corner; }
    void setCorner(qreal corner);
    [[nodiscard]] QQuickItem *background() const { return m_background; }
    void setBackground(QQuickItem *background);

    // The reasons a standard control rings: focus that a key brought.
    [[nodiscard]] static bool isKeyFocusReason(Qt::FocusReason reason);

signals:
    void hoveredChanged();
    void pressedChanged();
    void visualFocusChanged();
    void focusReasonChanged();
    void cornerChanged();
    void backgroundChanged();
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
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

    // After the pointer came or went; the day's circle follows it.
    virtual void hoverChange() {}

private:
    void setHovered(bool hovered);
    void setPressed(bool pressed);
    void setFocusReason(Qt::FocusReason reason);
    void keepFocusReason(Qt::FocusReason reason);
    void followEnabled();
    void placeBackground();
    [[nodiscard]] qreal ringCorner() const;
    void fitRing();

    bool m_hovered = false;
    bool m_pressed = false;
    bool m_pressedByKey = false;
    bool m_lastVisualFocus = false;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    // The corner the style gives a plain button that draws no background.
    qreal m_corner = 8;
    QPointer<QQuickItem> m_background;
    FocusRing *m_ring = nullptr;
};
