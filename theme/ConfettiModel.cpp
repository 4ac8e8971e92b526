/*
 * Draws the random pieces of a confetti burst and hands them to QML as a list of maps. The
 * generator is passed in down to each single draw, and burst() supplies the global one. Each burst
 * replaces the particles of the one before.
 */
#include "theme/ConfettiModel.h"

#include "theme/ColorConversion.h"

#include <array>

namespace {

const std::array<const char *, 8> kConfettiColours{
    "#4F46E5", "#7C3AED", "#0891B2", "#F43F5E", "#059669", "#D97706", "#2563EB", "#9333EA"};

// Maps a draw from 0 up to 1 onto the range: 0.5 between 6 and 12 gives 9.
double uniform(QRandomGenerator &random, double low, double high)
{
    return low + random.generateDouble() * (high - low);
}

} // namespace

ConfettiParticle makeConfettiParticle(QRandomGenerator &random)
{
    // The order of the draws matters to a seeded generator: moving one changes the values that
    // follow. The id comes from QUuid, so it differs even under the same seed.
    ConfettiParticle p;
    p.color = colorFromHex(QString::fromLatin1(kConfettiColours[random.bounded(int(kConfettiColours.size()))]));
    p.size = uniform(random, 6, 12);
    p.startX = uniform(random, -200, 200);
    p.startY = uniform(random, -50, 50);
    p.velocityX = uniform(random, -1, 1);
    p.velocityY = uniform(random, 0.5, 1.5);
    p.rotation = uniform(random, 0, 720);
    p.duration = uniform(random, 1.5, 2.5);
    p.shape = random.bounded(2);
    p.id = QUuid::createUuid();
    return p;
}

QList<ConfettiParticle> makeConfettiBurst(QRandomGenerator &random, int count)
{
    QList<ConfettiParticle> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(makeConfettiParticle(random));
    return list;
}

void ConfettiModel::burst(int count)
{
    m_particles.clear();
    for (const ConfettiParticle &p : makeConfettiBurst(*QRandomGenerator::global(), count)) {
        m_particles.append(QVariantMap{
            {QStringLiteral("id"), p.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("color"), p.color},
            {QStringLiteral("size"), p.size},
            {QStringLiteral("startX"), p.startX},
            {QStringLiteral("startY"), p.startY},
            {QStringLiteral("velocityX"), p.velocityX},
            {QStringLiteral("velocityY"), p.velocityY},
            {QStringLiteral("rotation"), p.rotation},
            {QStringLiteral("duration"), p.duration},
            {QStringLiteral("shape"), p.shape},
        });
    }
    // Emitted once, after the whole list is built, so readers don't see a partial burst.
    emit particlesChanged();
}
