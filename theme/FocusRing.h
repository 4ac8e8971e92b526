#pragma once

#include <QPointer>
#include <QQuickItem>

// The ring's line, for callers that fit their radius around a corner of
// their own (`radius: 12 + gap + border.width`, or `corner: 12`).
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
    // The corner of what the ring surrounds, when it is given rather than
    // the radius: the ring keeps its gap and its line outside that corner.
    Q_PROPERTY(qreal corner READ corner WRITE setCorner NOTIFY cornerChanged)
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
    [[nodiscard]] qreal corner() const { return m_corner; }
    void setCorner(qreal corner);
    [[nodiscard]] FocusRingBorder *border();
    [[nodiscard]] bool isFallback() const { return m_fallback; }
    void setFallback(bool fallback);

signals:
    void targetChanged();
    void shownChanged();
    void gapChanged();
    void radiusChanged();
    void cornerChanged();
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
    void fitCorner();
    void draw();
    [[nodiscard]] bool targetHasOwnRing() const;

    QPointer<QQuickItem> m_target;
    bool m_targetSet = false;
    bool m_shown = false;
    bool m_shownSet = false;
    bool m_fallback = false;
    qreal m_gap = 2;
    qreal m_radius = 8;
    qreal m_corner = 0;
    bool m_cornerSet = false;
    FocusRingBorder *m_border = nullptr;
    QQuickItem *m_drawn = nullptr;
    QPointer<QQuickItem> m_followed;
    QList<QMetaObject::Connection> m_targetConnections;
};
