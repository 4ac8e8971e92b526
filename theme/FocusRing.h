#pragma once

#include <QPointer>
#include <QQuickItem>

// The ring's line, for callers that fit their radius around it
// (`radius: 12 + gap + border.width`).
class FocusRingBorder : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal width READ width CONSTANT)
public:
    using QObject::QObject;
    [[nodiscard]] static constexpr qreal lineWidth() { return 2; }
    [[nodiscard]] qreal width() const { return lineWidth(); }
};

// The keyboard-focus ring: the theme's accent drawn just outside an item's
// edge while it holds focus that the keyboard gave it (Tab, Shift+Tab), so a
// mouse click never leaves a ring behind. The control style puts one on every
// standard control; an item that takes focus itself adds one as a child:
//   FocusRing { radius: 12 }                 follows its parent
//   FocusRing { target: field; shown: field.activeFocus }
//
// A page holds one for every control it shows, and few are ever drawn: at
// rest the ring is a bare item that follows its target, and the drawn ring
// (a bordered rectangle that fades in and out) is made the first time it
// shows.
class FocusRing : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The item the ring surrounds; its parent unless set.
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    // Whether the ring shows; unless set, the target's visualFocus, or its
    // activeFocus for an item that has no visualFocus.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY gapChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(FocusRingBorder *border READ border CONSTANT)
    // The ring the control style gives every button: it stands aside while
    // another ring (not a fallback) rings its target or a part of it, so a
    // button that a page rings in its own shape shows that ring alone.
    Q_PROPERTY(bool fallback READ isFallback WRITE setFallback NOTIFY fallbackChanged)

public:
    explicit FocusRing(QQuickItem *parent = nullptr);

    [[nodiscard]] QQuickItem *target() const;
    void setTarget(QQuickItem *target);
    [[nodiscard]] bool shown() const { return m_shown; }
    void setShown(bool shown);
    [[nodiscard]] qreal gap() const { return m_gap; }
    void setGap(qreal gap);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] FocusRingBorder *border();
    [[nodiscard]] bool isFallback() const { return m_fallback; }
    void setFallback(bool fallback);

signals:
    void targetChanged();
    void shownChanged();
    void gapChanged();
    void radiusChanged();
    void fallbackChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void componentComplete() override;

private slots:
    void refreshFocus();

private:
    void followTarget();
    void place();
    void showFocus(bool shown);
    void draw();
    [[nodiscard]] bool targetHasOwnRing() const;

    QPointer<QQuickItem> m_target;
    bool m_targetSet = false;
    bool m_shown = false;
    bool m_shownSet = false;
    bool m_fallback = false;
    qreal m_gap = 2;
    qreal m_radius = 8;
    FocusRingBorder *m_border = nullptr;
    QQuickItem *m_drawn = nullptr;
    QPointer<QQuickItem> m_followed;
    QList<QMetaObject::Connection> m_targetConnections;
};
