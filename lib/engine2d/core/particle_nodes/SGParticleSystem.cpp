/*
 * Simulates a particle emitter on the CPU. Each update first emits new particles, then ages and
 * moves the live ones and passes their positions to updateQuadWithParticle, which is empty here
 * along with postStep, so this class alone writes no quads. Live records fill the first
 * m_particleCount slots of a fixed array: addParticle fills the next slot, and a death moves the
 * last live record into the hole. initParticle turns start and end values into changes per second,
 * which update multiplies by the time step. An initialiser must have allocated the array before
 * particles are emitted.
 */
#include "core/particle_nodes/SGParticleSystem.h"

#include "core/log/SGLog.h"
#include "core/math/point_math.h"
#include "core/math/scalar_math.h"
#include "core/particle_nodes/SGParticleBatchNode.h"
#include "core/particle_nodes/particle_random.h"
#include "core/textures/SGTexture2D.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <new>

namespace engine2d
{

namespace
{

constexpr unsigned int kDefaultTotalParticles = 150;
constexpr int kUpdatePriority = 1;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;

// base + variance × R, one draw.
float vary(float base, float variance)
{
    return base + variance * randomMinus1To1();
}

float positive(float value)
{
    // A NaN also becomes 0, because the comparison is false for it.
    return value > 0.0f ? value : 0.0f;
}

sgColor4F clampedColor(const sgColor4F& base, const sgColor4F& variance)
{
    // Makes four random draws, in the order red, green, blue, alpha. The limit applies after the
    // variance, so a base of 0.9 with a draw of +0.3 ends at 1.
    sgColor4F color;
    color.r = clampf(vary(base.r, variance.r), 0.0f, 1.0f);
    color.g = clampf(vary(base.g, variance.g), 0.0f, 1.0f);
    color.b = clampf(vary(base.b, variance.b), 0.0f, 1.0f);
    color.a = clampf(vary(base.a, variance.a), 0.0f, 1.0f);
    return color;
}

} // namespace

SGParticleSystem::SGParticleSystem()
{
    m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}

SGParticleSystem::~SGParticleSystem() = default;

bool SGParticleSystem::init()
{
    return initWithTotalParticles(kDefaultTotalParticles);
}

bool SGParticleSystem::initWithTotalParticles(unsigned int count)
{
    if (count > kSGParticleMaxCount)
    {
        SGLogWarning("SGParticleSystem: %u particles lowered to the most a system holds, %u", count,
                    kSGParticleMaxCount);
        count = kSGParticleMaxCount;
    }
    m_totalParticles = count;
    // The nothrow form reports failure as a null pointer, and the trailing parentheses
    // value-initialise the records.
    m_particles.reset(new (std::nothrow) sSGParticle[count]());
    if (!m_particles)
    {
        SGLogError("SGParticleSystem: no memory for %u particles", count);
        // With both totals at 0 there is no slot that emission could use.
        m_totalParticles = 0;
        m_allocatedParticles = 0;
        return false;
    }
    m_allocatedParticles = count;
    numberRecordsForBatch();
    m_isActive = true;
    m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_positionType = kSGPositionTypeFree;
    m_emitterMode = kSGParticleModeGravity;
    m_isAutoRemoveOnFinish = false;
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

void SGParticleSystem::numberRecordsForBatch()
{
    if (m_batchNode == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < m_totalParticles; ++i)
    {
        // Numbers are relative to the system's own range; update adds m_atlasIndex to reach the
        // quad in the shared atlas.
        m_particles[i].atlasIndex = i;
    }
}

// ----- Emission

bool SGParticleSystem::addParticle()
{
    if (isFull())
    {
        return false;
    }
    initParticle(m_particles[m_particleCount]);
    ++m_particleCount;
    return true;
}

bool SGParticleSystem::isFull() const
{
    return m_particleCount == m_totalParticles;
}

// The statements follow the order of the random draws, which is part of the behaviour.
void SGParticleSystem::initParticle(sSGParticle& particle)
{
    // A life of 0 makes the divisions below yield infinities or NaN. They go unused: with a time
    // step of 0 or more, update finds no time left and drops the record before applying its
    // changes.
    particle.timeToLive = positive(vary(m_life, m_lifeVar));
    const float ttl = particle.timeToLive;

    particle.pos.x = vary(m_sourcePosition.x, m_posVar.x);
    particle.pos.y = vary(m_sourcePosition.y, m_posVar.y);

    const sgColor4F start = clampedColor(m_startColor, m_startColorVar);
    const sgColor4F end = clampedColor(m_endColor, m_endColorVar);
    particle.color = start;
    // Change per second: red going from 1.0 to 0.2 in 4 seconds gives -0.2.
    particle.deltaColor.r = (end.r - start.r) / ttl;
    particle.deltaColor.g = (end.g - start.g) / ttl;
    particle.deltaColor.b = (end.b - start.b) / ttl;
    particle.deltaColor.a = (end.a - start.a) / ttl;

    const float startSize = positive(vary(m_startSize, m_startSizeVar));
    particle.size = startSize;
    // With this marker the size stays constant and no draw is made for the end size, so later
    // draws come one earlier in the sequence.
    if (m_endSize == kSGParticleStartSizeEqualToEndSize)
    {
        particle.deltaSize = 0.0f;
    }
    else
    {
        const float endSize = positive(vary(m_endSize, m_endSizeVar));
        particle.deltaSize = (endSize - startSize) / ttl;
    }

    const float startSpin = vary(m_startSpin, m_startSpinVar);
    const float endSpin = vary(m_endSpin, m_endSpinVar);
    particle.rotation = startSpin;
    particle.deltaRotation = (endSpin - startSpin) / ttl;

    // Records where the emitter was at birth, in world coordinates or in its parent's; update uses
    // the same measure to work out how far it has moved since. Other position types need no such
    // point.
    if (m_positionType == kSGPositionTypeFree)
    {
        particle.startPos = convertToWorldSpace(SGPoint());
    }
    else if (m_positionType == kSGPositionTypeRelative)
    {
        particle.startPos = getPosition();
    }

    const float angle = vary(m_angle, m_angleVar) * kRadiansPerDegree;
    if (m_emitterMode == kSGParticleModeGravity)
    {
        const float speed = vary(m_speed, m_speedVar);
        particle.dir = SGPoint(cosf(angle) * speed, sinf(angle) * speed);
        particle.radialAccel = vary(m_radialAccel, m_radialAccelVar);
        particle.tangentialAccel = vary(m_tangentialAccel, m_tangentialAccelVar);
        if (m_rotationIsDir)
        {
            // Replaces the start spin by the flight direction, in degrees with the sign turned: a
            // direction of (0, 1) gives -90. The spin change per second computed above still
            // applies.
            particle.rotation = atan2f(particle.dir.y, particle.dir.x) * -kDegreesPerRadian;
        }
        return;
    }
    particle.radius = vary(m_startRadius, m_startRadiusVar);
    // Drawn even when the end radius is not varied, so both cases use up the same number of random
    // values.
    const float endRadiusDraw = randomMinus1To1();
    if (m_endRadius == kSGParticleStartRadiusEqualToEndRadius)
    {
        particle.deltaRadius = 0.0f;
    }
    else
    {
        particle.deltaRadius =
            (m_endRadius + m_endRadiusVar * endRadiusDraw - particle.radius) / ttl;
    }
    particle.angle = angle;
    // Despite the field's name the stored value is in radians per second, matching particle.angle.
    particle.degreesPerSecond = vary(m_rotatePerSecond, m_rotatePerSecondVar) * kRadiansPerDegree;
}

// Ends emission only. Particles already alive go on moving in update until their time runs out.
// Clearing the counter keeps leftover time from producing particles after a restart.
void SGParticleSystem::stopSystem()
{
    m_isActive = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.0f;
}

void SGParticleSystem::resetSystem()
{
    m_isActive = true;
    m_elapsed = 0.0f;
    for (m_particleIdx = 0; m_particleIdx < m_particleCount; ++m_particleIdx)
    {
        // Expires the records instead of dropping the count, so that the next update that
        // processes particles removes them in the usual way, which also hides their quads in a
        // batch node.
        m_particles[m_particleIdx].timeToLive = 0.0f;
    }
}

// ----- Per frame

void SGParticleSystem::updateWithNoTime()
{
    update(0.0f);
}

void SGParticleSystem::update(float dt)
{
    dt *= m_timeScale;
    if (m_isActive && m_emissionRate != 0.0f)
    {
        // Seconds per particle, so 20 particles per second give 0.05.
        const float rate = 1.0f / m_emissionRate;
        if (m_particleCount < m_totalParticles)
        {
            // Time is not saved up while the system is full; otherwise freed slots would be
            // refilled in a burst.
            m_emitCounter += dt;
        }
        // With 0.02 seconds saved and a step of 0.1, the counter of 0.12 emits two particles at
        // 0.05 each and carries 0.02 over. New particles are also aged by this whole step below.
        while (m_particleCount < m_totalParticles && m_emitCounter > rate)
        {
            addParticle();
            m_emitCounter -= rate;
        }
        m_elapsed += dt;
        if (m_duration != kSGParticleDurationInfinity && m_duration < m_elapsed)
        {
            stopSystem();
        }
    }

    m_particleIdx = 0;
    SGPoint currentPosition;
    if (m_positionType == kSGPositionTypeFree)
    {
        currentPosition = convertToWorldSpace(SGPoint());
    }
    else if (m_positionType == kSGPositionTypeRelative)
    {
        currentPosition = getPosition();
    }

    // While the node is hidden its particles neither age nor move, though the emission above
    // carries on.
    if (isVisible())
    {
        while (m_particleIdx < m_particleCount)
        {
            sSGParticle& particle = m_particles[m_particleIdx];
            particle.timeToLive -= dt;
            if (particle.timeToLive > 0.0f)
            {
                if (m_emitterMode == kSGParticleModeGravity)
                {
                    SGPoint radial;
                    // The zero vector has no direction, so a particle exactly at the origin gets
                    // no radial or tangential pull.
                    if (particle.pos.x != 0.0f || particle.pos.y != 0.0f)
                    {
                        radial = sgpNormalize(particle.pos);
                    }
                    SGPoint tangential = radial;
                    radial = radial * particle.radialAccel;
                    // The tangent is the radial direction turned by a quarter: (x, y) becomes (-y,
                    // x). The old x is saved because the next line overwrites it.
                    const float tangentialY = tangential.x;
                    tangential.x = -tangential.y * particle.tangentialAccel;
                    tangential.y = tangentialY * particle.tangentialAccel;
                    const SGPoint acceleration = radial + tangential + m_gravity;
                    particle.dir = particle.dir + acceleration * dt;
                    // Uses the velocity just updated, so acceleration affects the position within
                    // the same step.
                    particle.pos = particle.pos + particle.dir * dt;
                }
                else
                {
                    particle.angle += particle.degreesPerSecond * dt;
                    particle.radius += particle.deltaRadius * dt;
                    // The position is rebuilt from angle and radius in each step, replacing the
                    // one drawn at birth. Angle 0 with radius 10 gives (-10, 0).
                    particle.pos.x = -cosf(particle.angle) * particle.radius;
                    particle.pos.y = -sinf(particle.angle) * particle.radius;
                }
                particle.color.r += particle.deltaColor.r * dt;
                particle.color.g += particle.deltaColor.g * dt;
                particle.color.b += particle.deltaColor.b * dt;
                particle.color.a += particle.deltaColor.a * dt;
                particle.size = positive(particle.size + particle.deltaSize * dt);
                particle.rotation += particle.deltaRotation * dt;

                SGPoint newPosition = particle.pos;
                if (m_positionType == kSGPositionTypeFree ||
                    m_positionType == kSGPositionTypeRelative)
                {
                    // Cancels the emitter's own movement since the particle was born. Born with
                    // the emitter at x 100 and now at offset 5, it gets 5 - 30 = -25 once the
                    // emitter stands at 130, and so stays at 105.
                    newPosition = particle.pos - (currentPosition - particle.startPos);
                }
                if (m_batchNode != nullptr)
                {
                    // A batch node does not visit its children, so the system's position is added
                    // here instead of through its transform.
                    newPosition = newPosition + getPosition();
                }
                updateQuadWithParticle(&particle, newPosition);
                ++m_particleIdx;
                continue;
            }

            // Dead: the last live record moves into its slot, so the live ones stay packed;
            // the index stays, and the moved record is processed next.
            const uint32_t deadAtlasIndex = particle.atlasIndex;
            if (m_particleIdx != m_particleCount - 1)
            {
                particle = m_particles[m_particleCount - 1];
            }
            if (m_batchNode != nullptr)
            {
                m_batchNode->disableParticle(m_atlasIndex + deadAtlasIndex);
                // The freed slot takes over the hidden quad, so no two records share one. If slot
                // 0 of records numbered 0, 1, 2 dies, slot 0 gets quad 2 and slot 2 gets quad 0,
                // which the next particle emitted there will use.
                m_particles[m_particleCount - 1].atlasIndex = deadAtlasIndex;
            }
            --m_particleCount;
            // Tested only when a particle dies, so a system that has not emitted yet is not
            // removed.
            if (m_particleCount == 0 && m_isAutoRemoveOnFinish)
            {
                unscheduleUpdate();
                // The parent may free this node: nothing of it is touched afterwards.
                if (SGNode* parent = getParent())
                {
                    parent->removeChild(this, true);
                }
                return;
            }
        }
    }

    // In a batch node the quads belong to the shared atlas, which that node draws, so the system's
    // own finishing step is skipped.
    if (m_batchNode == nullptr)
    {
        postStep();
    }
}

void SGParticleSystem::updateQuadWithParticle(sSGParticle* /*particle*/,
                                              const SGPoint& /*newPosition*/)
{
}

void SGParticleSystem::postStep()
{
}

} // namespace engine2d
