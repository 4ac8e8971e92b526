#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QUuid>
#include <QVariantList>

// One piece of a confetti burst, drawn at random when the burst starts.
struct ConfettiParticle
{
    QUuid id;
    QColor color;
    double size = 0;       // 6...12
    double startX = 0;     // -200...200
    double startY = 0;     // -50...50
    double velocityX = 0;  // -1...1
    double velocityY = 0;  // 0.5...1.5
    double rotation = 0;   // 0...720 degrees
    double duration = 0;   // 1.5...2.5 s
    int shape = 0;         // 0 strip, 1 round piece
};

[[nodiscard]] ConfettiParticle makeConfettiParticle(QRandomGenerator &random);
[[nodiscard]] QList<ConfettiParticle> makeConfettiBurst(QRandomGenerator &random, int count = 60);

// The particles of one burst for ConfettiView; made once, when burst() runs.
class ConfettiModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList particles READ particles NOTIFY particlesChanged)

public:
    using QObject::QObject;
    [[nodiscard]] QVariantList particles() const { return m_particles; }
    Q_INVOKABLE void burst(int count = 60);

signals:
    void particlesChanged();

private:
    QVariantList m_particles;
};
