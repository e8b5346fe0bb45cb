// The plain accessors of SGParticleSystem, and those of its texture, blending and batching.
#include "core/particle_nodes/SGParticleSystem.h"

#include "core/log/SGLog.h"
#include "core/textures/SGTexture2D.h"

#include <GLES2/gl2.h>

namespace engine2d
{

float SGParticleSystem::getDuration() const
{
    return m_duration;
}

// Takes any value as it is. The presets pass -1 in every table but the explosion's, which passes
// 0.1, so a lower limit of 0 here would change them.
void SGParticleSystem::setDuration(float duration)
{
    m_duration = duration;
}

// Returns a reference to the member, so a caller that keeps it sees later calls of
// setSourcePosition; copy the point to hold on to an old value.
const SGPoint& SGParticleSystem::getSourcePosition() const
{
    return m_sourcePosition;
}

void SGParticleSystem::setSourcePosition(const SGPoint& sourcePosition)
{
    m_sourcePosition = sourcePosition;
}

const SGPoint& SGParticleSystem::getPosVar() const
{
    return m_posVar;
}

void SGParticleSystem::setPosVar(const SGPoint& posVar)
{
    m_posVar = posVar;
}

float SGParticleSystem::getLife() const
{
    return m_life;
}

// Changes the life alone. A preset works out its emission rate from the life once, at init: 250
// particles with life 3 give 83.3, and a later setLife(6) leaves that rate in place until
// setEmissionRate is called.
void SGParticleSystem::setLife(float life)
{
    m_life = life;
}

float SGParticleSystem::getLifeVar() const
{
    return m_lifeVar;
}

void SGParticleSystem::setLifeVar(float lifeVar)
{
    m_lifeVar = lifeVar;
}

float SGParticleSystem::getAngle() const
{
    return m_angle;
}

void SGParticleSystem::setAngle(float angle)
{
    m_angle = angle;
}

float SGParticleSystem::getAngleVar() const
{
    return m_angleVar;
}

void SGParticleSystem::setAngleVar(float angleVar)
{
    m_angleVar = angleVar;
}

const SGPoint& SGParticleSystem::getGravity() const
{
    return m_gravity;
}

// Stored whatever the emitter mode is, so gravity and mode can be set in either order.
void SGParticleSystem::setGravity(const SGPoint& gravity)
{
    m_gravity = gravity;
}

float SGParticleSystem::getSpeed() const
{
    return m_speed;
}

void SGParticleSystem::setSpeed(float speed)
{
    m_speed = speed;
}

float SGParticleSystem::getSpeedVar() const
{
    return m_speedVar;
}

void SGParticleSystem::setSpeedVar(float speedVar)
{
    m_speedVar = speedVar;
}

float SGParticleSystem::getTangentialAccel() const
{
    return m_tangentialAccel;
}

void SGParticleSystem::setTangentialAccel(float tangentialAccel)
{
    m_tangentialAccel = tangentialAccel;
}

float SGParticleSystem::getTangentialAccelVar() const
{
    return m_tangentialAccelVar;
}

void SGParticleSystem::setTangentialAccelVar(float tangentialAccelVar)
{
    m_tangentialAccelVar = tangentialAccelVar;
}

float SGParticleSystem::getRadialAccel() const
{
    return m_radialAccel;
}

void SGParticleSystem::setRadialAccel(float radialAccel)
{
    m_radialAccel = radialAccel;
}

float SGParticleSystem::getRadialAccelVar() const
{
    return m_radialAccelVar;
}

void SGParticleSystem::setRadialAccelVar(float radialAccelVar)
{
    m_radialAccelVar = radialAccelVar;
}

bool SGParticleSystem::getRotationIsDir() const
{
    return m_rotationIsDir;
}

void SGParticleSystem::setRotationIsDir(bool rotationIsDir)
{
    m_rotationIsDir = rotationIsDir;
}

float SGParticleSystem::getStartRadius() const
{
    return m_startRadius;
}

// The radius and rotate-per-second values are kept whatever m_emitterMode holds. The presets
// select gravity mode and leave these fields as initialisation set them.
void SGParticleSystem::setStartRadius(float startRadius)
{
    m_startRadius = startRadius;
}

float SGParticleSystem::getStartRadiusVar() const
{
    return m_startRadiusVar;
}

void SGParticleSystem::setStartRadiusVar(float startRadiusVar)
{
    m_startRadiusVar = startRadiusVar;
}

float SGParticleSystem::getEndRadius() const
{
    return m_endRadius;
}

void SGParticleSystem::setEndRadius(float endRadius)
{
    m_endRadius = endRadius;
}

float SGParticleSystem::getEndRadiusVar() const
{
    return m_endRadiusVar;
}

void SGParticleSystem::setEndRadiusVar(float endRadiusVar)
{
    m_endRadiusVar = endRadiusVar;
}

float SGParticleSystem::getRotatePerSecond() const
{
    return m_rotatePerSecond;
}

void SGParticleSystem::setRotatePerSecond(float rotatePerSecond)
{
    m_rotatePerSecond = rotatePerSecond;
}

float SGParticleSystem::getRotatePerSecondVar() const
{
    return m_rotatePerSecondVar;
}

void SGParticleSystem::setRotatePerSecondVar(float rotatePerSecondVar)
{
    m_rotatePerSecondVar = rotatePerSecondVar;
}

float SGParticleSystem::getStartSize() const
{
    return m_startSize;
}

void SGParticleSystem::setStartSize(float startSize)
{
    m_startSize = startSize;
}

float SGParticleSystem::getStartSizeVar() const
{
    return m_startSizeVar;
}

void SGParticleSystem::setStartSizeVar(float startSizeVar)
{
    m_startSizeVar = startSizeVar;
}

float SGParticleSystem::getEndSize() const
{
    return m_endSize;
}

// Must store the value unaltered: the presets pass the marker kSGParticleStartSizeEqualToEndSize
// instead of a real size, and clamping would lose it.
void SGParticleSystem::setEndSize(float endSize)
{
    m_endSize = endSize;
}

float SGParticleSystem::getEndSizeVar() const
{
    return m_endSizeVar;
}

void SGParticleSystem::setEndSizeVar(float endSizeVar)
{
    m_endSizeVar = endSizeVar;
}

const sgColor4F& SGParticleSystem::getStartColor() const
{
    return m_startColor;
}

// Copies all four components with no clamping to 0..1; the same holds for the other colour
// setters.
void SGParticleSystem::setStartColor(const sgColor4F& startColor)
{
    m_startColor = startColor;
}

const sgColor4F& SGParticleSystem::getStartColorVar() const
{
    return m_startColorVar;
}

void SGParticleSystem::setStartColorVar(const sgColor4F& startColorVar)
{
    m_startColorVar = startColorVar;
}

const sgColor4F& SGParticleSystem::getEndColor() const
{
    return m_endColor;
}

void SGParticleSystem::setEndColor(const sgColor4F& endColor)
{
    m_endColor = endColor;
}

const sgColor4F& SGParticleSystem::getEndColorVar() const
{
    return m_endColorVar;
}

void SGParticleSystem::setEndColorVar(const sgColor4F& endColorVar)
{
    m_endColorVar = endColorVar;
}

float SGParticleSystem::getStartSpin() const
{
    return m_startSpin;
}

void SGParticleSystem::setStartSpin(float startSpin)
{
    m_startSpin = startSpin;
}

float SGParticleSystem::getStartSpinVar() const
{
    return m_startSpinVar;
}

void SGParticleSystem::setStartSpinVar(float startSpinVar)
{
    m_startSpinVar = startSpinVar;
}

float SGParticleSystem::getEndSpin() const
{
    return m_endSpin;
}

void SGParticleSystem::setEndSpin(float endSpin)
{
    m_endSpin = endSpin;
}

float SGParticleSystem::getEndSpinVar() const
{
    return m_endSpinVar;
}

void SGParticleSystem::setEndSpinVar(float endSpinVar)
{
    m_endSpinVar = endSpinVar;
}

float SGParticleSystem::getEmissionRate() const
{
    return m_emissionRate;
}

// Independent of total, life and duration: changing any of those later does not bring the rate up
// to date.
void SGParticleSystem::setEmissionRate(float emissionRate)
{
    m_emissionRate = emissionRate;
}

float SGParticleSystem::getTimeScale() const
{
    return m_timeScale;
}

void SGParticleSystem::setTimeScale(float timeScale)
{
    m_timeScale = timeScale;
}

int SGParticleSystem::getPositionType() const
{
    return m_positionType;
}

void SGParticleSystem::setPositionType(int positionType)
{
    m_positionType = positionType;
}

int SGParticleSystem::getEmitterMode() const
{
    return m_emitterMode;
}

// Only records the mode as a plain int. No range check is made and no other field is reset, so
// values set for another mode remain stored.
void SGParticleSystem::setEmitterMode(int emitterMode)
{
    m_emitterMode = emitterMode;
}

unsigned int SGParticleSystem::getParticleCount() const
{
    return m_particleCount;
}

bool SGParticleSystem::isActive() const
{
    return m_isActive;
}

// The presets divide this figure, not the count they were asked for, by life or duration to get
// their emission rate.
unsigned int SGParticleSystem::getTotalParticles() const
{
    return m_totalParticles;
}

// Sets the limit within the storage already held. With 250 records allocated, a count of 300
// becomes 250 and a count of 100 stays 100. m_particleCount and the emission rate are not touched.
void SGParticleSystem::setTotalParticles(unsigned int count)
{
    // The records are not reallocated here: a larger total would emit past them.
    if (count > m_allocatedParticles)
    {
        // Logged before count is overwritten, so the message shows both the requested total and
        // the limit.
        SGLogWarning("SGParticleSystem: total of %u particles lowered to the %u allocated", count,
                    m_allocatedParticles);
        count = m_allocatedParticles;
    }
    m_totalParticles = count;
}

bool SGParticleSystem::isAutoRemoveOnFinish() const
{
    return m_isAutoRemoveOnFinish;
}

void SGParticleSystem::setAutoRemoveOnFinish(bool autoRemove)
{
    m_isAutoRemoveOnFinish = autoRemove;
}

const std::string& SGParticleSystem::getSourceFile() const
{
    return m_plistFile;
}

float SGParticleSystem::getElapsed() const
{
    return m_elapsed;
}

float SGParticleSystem::getEmitCounter() const
{
    return m_emitCounter;
}

unsigned int SGParticleSystem::getParticleIndex() const
{
    return m_particleIdx;
}

unsigned int SGParticleSystem::getAllocatedParticles() const
{
    return m_allocatedParticles;
}

// The records stay owned by m_particles. The pointer is for reading only, must not be freed by the
// caller, and is of use only while m_particles holds the same array.
const sSGParticle* SGParticleSystem::getParticles() const
{
    return m_particles.get();
}

// ----- Batching

SGParticleBatchNode* SGParticleSystem::getBatchNode() const
{
    return m_batchNode;
}

// Stores the node first, so that numberRecordsForBatch runs with the new value in place. The
// renumbering runs on every call, also when the node is null or unchanged.
void SGParticleSystem::setBatchNode(SGParticleBatchNode* batchNode)
{
    m_batchNode = batchNode;
    numberRecordsForBatch();
}

unsigned int SGParticleSystem::getAtlasIndex() const
{
    return m_atlasIndex;
}

// Records the index only; unlike setBatchNode, it does not call numberRecordsForBatch.
void SGParticleSystem::setAtlasIndex(unsigned int index)
{
    m_atlasIndex = index;
}

// ----- Texture and blending

SGTexture2D* SGParticleSystem::getTexture()
{
    return m_texture.get();
}

// Swaps the texture and then fits the blending to it, since the right factors depend on whether
// its colours are premultiplied. A null texture clears the member, and updateBlendFunc then leaves
// blending and flag as they were.
void SGParticleSystem::setTexture(SGTexture2D* texture)
{
    // Setting the same texture again changes nothing, so a blend pair or opacity flag chosen by
    // hand since then survives.
    if (texture == m_texture.get())
    {
        return;
    }
    m_texture.reset(texture);
    updateBlendFunc();
}

sgBlendFunc SGParticleSystem::getBlendFunc()
{
    return m_blendFunc;
}

// The stored pair may differ from the one passed: with a texture of straight alpha, GL_ONE,
// GL_ONE_MINUS_SRC_ALPHA ends up as GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA. Passing the pair already
// stored skips the rule and so keeps the opacity flag.
void SGParticleSystem::setBlendFunc(sgBlendFunc blendFunc)
{
    if (m_blendFunc.src != blendFunc.src || m_blendFunc.dst != blendFunc.dst)
    {
        m_blendFunc = blendFunc;
        updateBlendFunc();
    }
}

// Brings m_blendFunc and m_opacityModifyRGB into line with the texture's alpha format. Only the
// pair GL_ONE, GL_ONE_MINUS_SRC_ALPHA needs a decision; any other pair is kept and just clears the
// flag.
void SGParticleSystem::updateBlendFunc()
{
    // Without a texture the alpha format is unknown, so the decision waits until setTexture calls
    // again.
    if (!m_texture)
    {
        return;
    }
    m_opacityModifyRGB = false;
    if (m_blendFunc.src == GL_ONE && m_blendFunc.dst == GL_ONE_MINUS_SRC_ALPHA)
    {
        if (m_texture->hasPremultipliedAlpha())
        {
            // Premultiplied colours already contain their alpha, so fading has to scale red, green
            // and blue as well as alpha.
            m_opacityModifyRGB = true;
        }
        else
        {
            // With straight alpha, GL_ONE would add the full colour of even a fully transparent
            // texel; GL_SRC_ALPHA weights it by its alpha first.
            m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        }
    }
}

// Compares both factors exactly, so another adding pair such as GL_ONE, GL_ONE reports false.
bool SGParticleSystem::isBlendAdditive() const
{
    return m_blendFunc.src == GL_SRC_ALPHA && m_blendFunc.dst == GL_ONE;
}

// Writes the pair directly, without updateBlendFunc, so m_opacityModifyRGB keeps its earlier
// value. The order of this call and setTexture therefore matters, and the presets depend on it.
void SGParticleSystem::setBlendAdditive(bool additive)
{
    if (additive)
    {
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE};
    }
    else if (m_texture && !m_texture->hasPremultipliedAlpha())
    {
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
    else
    {
        // Used for a premultiplied texture and also when there is no texture yet; in the second
        // case setTexture later corrects the pair if the texture has straight alpha.
        m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    }
}

bool SGParticleSystem::getOpacityModifyRGB() const
{
    return m_opacityModifyRGB;
}

// Holds until updateBlendFunc next runs with a texture present, which sets the flag afresh.
void SGParticleSystem::setOpacityModifyRGB(bool modify)
{
    m_opacityModifyRGB = modify;
}

bool SGParticleSystem::isOpacityModifyRGB() const
{
    return m_opacityModifyRGB;
}

} // namespace engine2d
