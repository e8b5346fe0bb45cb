#pragma once

#include "core/base/Retained.h"
#include "core/base/sg_color.h"
#include "core/node/SGNode.h"
#include "core/sprite_nodes/SGTextureProtocol.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine2d
{

class SGDictionary;
class SGParticleBatchNode;
class SGTexture2D;

// Emitter modes.
constexpr int kSGParticleModeGravity = 0;
constexpr int kSGParticleModeRadius = 1;

// Position types: where living particles stay when the emitter moves.
constexpr int kSGPositionTypeFree = 0;     // where they were emitted, in world space
constexpr int kSGPositionTypeRelative = 1; // with the emitter's position, not its parents'
constexpr int kSGPositionTypeGrouped = 2;  // with the emitter node entirely

// Sentinels of the duration, the end size and the end radius.
constexpr float kSGParticleDurationInfinity = -1.0f;
constexpr float kSGParticleStartSizeEqualToEndSize = -1.0f;
constexpr float kSGParticleStartRadiusEqualToEndRadius = -1.0f;

// Most particles a system holds: its quads are drawn with 16-bit indices, four vertices each.
constexpr unsigned int kSGParticleMaxCount = 16384;

// One particle. The gravity and the radius blocks are separate fields.
struct sSGParticle
{
    SGPoint pos;
    SGPoint startPos;
    sgColor4F color;
    sgColor4F deltaColor;
    float size = 0.0f;
    float deltaSize = 0.0f;
    float rotation = 0.0f;
    float deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    // Quad index in the batch atlas, relative to the system's first quad.
    uint32_t atlasIndex = 0;
    // Gravity mode.
    SGPoint dir;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    // Radius mode.
    float angle = 0.0f;
    float degreesPerSecond = 0.0f; // radians per second, despite the name
    float radius = 0.0f;
    float deltaRadius = 0.0f;
};

// The emitter of a particle effect: a node owning a fixed array of particle records that
// emits at a rate, moves the live particles each frame in gravity or radius mode, fades their
// colour, size and spin over their lives and hands each one to updateQuadWithParticle with
// its drawing position. It draws nothing itself (SGParticleSystemQuad does). Variances draw
// from the C library's rand(), one call per variance in a fixed order, so a seeded rand gives
// the same particles every run. Retains its texture; the batch node is a weak reference.
// Main (GL) thread only.
class SGParticleSystem : public SGNode, public SGTextureProtocol
{
public:
    SGParticleSystem();
    ~SGParticleSystem() override;

    // Room for 150 particles.
    bool init() override;
    // Allocates count zero-filled records (at most kSGParticleMaxCount, a larger count is
    // lowered with a log line) and schedules the update with priority 1. False when the
    // records cannot be allocated.
    virtual bool initWithTotalParticles(unsigned int count);
    // Loads a particle property list. False when the file cannot be read or its content is
    // refused (see initWithDictionary).
    bool initWithFile(const char* plistFile);
    // Configures the system from a particle dictionary; directory is put before texture file
    // names. False, after logging, for a refused particle count, an unknown emitter type or an
    // embedded image that does not decode.
    bool initWithDictionary(SGDictionary* dictionary, const char* directory = "");

    // False when full; else births the particle at the end of the live ones.
    bool addParticle();
    bool isFull() const;
    // Stops emitting; the living particles finish their lives.
    void stopSystem();
    // Emits again from elapsed time 0; every living particle dies at the next update.
    void resetSystem();

    void update(float dt) override;
    virtual void updateWithNoTime();
    // The drawing hook, given each living particle and where to draw it; nothing here.
    virtual void updateQuadWithParticle(sSGParticle* particle, const SGPoint& newPosition);
    // Runs after each update of an unbatched system; nothing here.
    virtual void postStep();
    virtual void updateBlendFunc();

    // ----- Batching
    virtual SGParticleBatchNode* getBatchNode() const;
    virtual void setBatchNode(SGParticleBatchNode* batchNode);
    virtual unsigned int getAtlasIndex() const;
    virtual void setAtlasIndex(unsigned int index);

    // ----- State
    virtual unsigned int getParticleCount() const;
    virtual bool isActive() const;
    virtual float getDuration() const;
    virtual void setDuration(float duration);
    virtual const SGPoint& getSourcePosition() const;
    virtual void setSourcePosition(const SGPoint& position);
    virtual const SGPoint& getPosVar() const;
    virtual void setPosVar(const SGPoint& posVar);
    virtual float getLife() const;
    virtual void setLife(float life);
    virtual float getLifeVar() const;
    virtual void setLifeVar(float lifeVar);
    virtual float getAngle() const;
    virtual void setAngle(float angle);
    virtual float getAngleVar() const;
    virtual void setAngleVar(float angleVar);

    // ----- Gravity mode
    virtual const SGPoint& getGravity() const;
    virtual void setGravity(const SGPoint& gravity);
    virtual float getSpeed() const;
    virtual void setSpeed(float speed);
    virtual float getSpeedVar() const;
    virtual void setSpeedVar(float speedVar);
    virtual float getTangentialAccel() const;
    virtual void setTangentialAccel(float accel);
    virtual float getTangentialAccelVar() const;
    virtual void setTangentialAccelVar(float accelVar);
    virtual float getRadialAccel() const;
    virtual void setRadialAccel(float accel);
    virtual float getRadialAccelVar() const;
    virtual void setRadialAccelVar(float accelVar);
    virtual bool getRotationIsDir() const;
    virtual void setRotationIsDir(bool rotationIsDir);

    // ----- Radius mode
    virtual float getStartRadius() const;
    virtual void setStartRadius(float radius);
    virtual float getStartRadiusVar() const;
    virtual void setStartRadiusVar(float radiusVar);
    virtual float getEndRadius() const;
    virtual void setEndRadius(float radius);
    virtual float getEndRadiusVar() const;
    virtual void setEndRadiusVar(float radiusVar);
    virtual float getRotatePerSecond() const;
    virtual void setRotatePerSecond(float degrees);
    virtual float getRotatePerSecondVar() const;
    virtual void setRotatePerSecondVar(float degrees);

    // ----- Appearance
    // Additive is exactly (GL_SRC_ALPHA, GL_ONE).
    virtual bool isBlendAdditive() const;
    virtual void setBlendAdditive(bool additive);
    virtual float getStartSize() const;
    virtual void setStartSize(float size);
    virtual float getStartSizeVar() const;
    virtual void setStartSizeVar(float sizeVar);
    virtual float getEndSize() const;
    virtual void setEndSize(float size);
    virtual float getEndSizeVar() const;
    virtual void setEndSizeVar(float sizeVar);
    virtual const sgColor4F& getStartColor() const;
    virtual void setStartColor(const sgColor4F& color);
    virtual const sgColor4F& getStartColorVar() const;
    virtual void setStartColorVar(const sgColor4F& color);
    virtual const sgColor4F& getEndColor() const;
    virtual void setEndColor(const sgColor4F& color);
    virtual const sgColor4F& getEndColorVar() const;
    virtual void setEndColorVar(const sgColor4F& color);
    virtual float getStartSpin() const;
    virtual void setStartSpin(float spin);
    virtual float getStartSpinVar() const;
    virtual void setStartSpinVar(float spinVar);
    virtual float getEndSpin() const;
    virtual void setEndSpin(float spin);
    virtual float getEndSpinVar() const;
    virtual void setEndSpinVar(float spinVar);
    virtual float getEmissionRate() const;
    virtual void setEmissionRate(float rate);
    virtual unsigned int getTotalParticles() const;
    // At most the particles allocated; the quad system reallocates to grow.
    virtual void setTotalParticles(unsigned int count);

    // Keeps the current texture when it is the same one; else retains the new one and
    // updates the blend function.
    SGTexture2D* getTexture() override;
    void setTexture(SGTexture2D* texture) override;
    sgBlendFunc getBlendFunc() override;
    void setBlendFunc(sgBlendFunc blendFunc) override;
    virtual bool getOpacityModifyRGB() const;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;
    // Factor applied to every update's elapsed time.
    virtual float getTimeScale() const;
    virtual void setTimeScale(float scale);
    virtual int getPositionType() const;
    virtual void setPositionType(int type);
    // When set, the system removes itself from its parent once stopped and empty.
    virtual bool isAutoRemoveOnFinish() const;
    virtual void setAutoRemoveOnFinish(bool autoRemove);
    virtual int getEmitterMode() const;
    virtual void setEmitterMode(int mode);

    // The full path of the property list the system was loaded from; empty otherwise.
    const std::string& getSourceFile() const;
    float getElapsed() const;
    float getEmitCounter() const;
    // The loop index of the last update (the quads to draw) or reset.
    unsigned int getParticleIndex() const;
    unsigned int getAllocatedParticles() const;
    // The records, live ones first; null before initialisation.
    const sSGParticle* getParticles() const;

protected:
    // Gives each record its atlas index, 0 upwards, when batched.
    void numberRecordsForBatch();
    // Reads the texture of a property list; false when an embedded image does not decode.
    bool loadPlistTexture(SGDictionary* dictionary, const std::string& directory);
    void initParticle(sSGParticle& particle);

    std::string m_plistFile;
    float m_elapsed = 0.0f;

    SGPoint m_gravity;
    float m_speed = 0.0f;
    float m_speedVar = 0.0f;
    float m_tangentialAccel = 0.0f;
    float m_tangentialAccelVar = 0.0f;
    float m_radialAccel = 0.0f;
    float m_radialAccelVar = 0.0f;
    bool m_rotationIsDir = false;

    float m_startRadius = 0.0f;
    float m_startRadiusVar = 0.0f;
    float m_endRadius = 0.0f;
    float m_endRadiusVar = 0.0f;
    float m_rotatePerSecond = 0.0f;
    float m_rotatePerSecondVar = 0.0f;

    std::unique_ptr<sSGParticle[]> m_particles;
    float m_emitCounter = 0.0f;
    unsigned int m_particleIdx = 0;
    SGParticleBatchNode* m_batchNode = nullptr;
    unsigned int m_atlasIndex = 0;
    unsigned int m_allocatedParticles = 0;

    bool m_isActive = true;
    unsigned int m_particleCount = 0;
    float m_duration = 0.0f;
    SGPoint m_sourcePosition;
    SGPoint m_posVar;
    float m_life = 0.0f;
    float m_lifeVar = 0.0f;
    float m_angle = 0.0f;
    float m_angleVar = 0.0f;
    float m_startSize = 0.0f;
    float m_startSizeVar = 0.0f;
    float m_endSize = 0.0f;
    float m_endSizeVar = 0.0f;
    sgColor4F m_startColor;
    sgColor4F m_startColorVar;
    sgColor4F m_endColor;
    sgColor4F m_endColorVar;
    float m_startSpin = 0.0f;
    float m_startSpinVar = 0.0f;
    float m_endSpin = 0.0f;
    float m_endSpinVar = 0.0f;
    float m_emissionRate = 0.0f;
    unsigned int m_totalParticles = 0;

    Retained<SGTexture2D> m_texture;
    sgBlendFunc m_blendFunc;
    bool m_opacityModifyRGB = false;
    float m_timeScale = 1.0f;
    int m_positionType = kSGPositionTypeFree;
    bool m_isAutoRemoveOnFinish = false;
    int m_emitterMode = kSGParticleModeGravity;
};

} // namespace engine2d
