/*
 * Each effect is a subclass that adds functions but no data, so whatever sets it apart is held in
 * the state inherited from SGParticleSystemQuad. Construction takes two steps: the classes declare
 * no constructor, so a system made directly with new lacks its effect's settings until an init
 * function has run. The create functions are static and picked by the class named in the call,
 * while the init functions are virtual, so a call through a base pointer still reaches the
 * preset's own.
 */
#pragma once

#include "core/particle_nodes/SGParticleSystemQuad.h"

namespace engine2d
{

// Ready-made effects: quad systems in gravity mode with fixed settings and the built-in
// particle texture, placed by the window size at initialisation. create uses the preset's own
// particle count; both create functions give an autoreleased system or null.

class SGParticleFire : public SGParticleSystemQuad
{
public:
    static SGParticleFire* create();
    // count is unsigned, so a negative int passed here converts to a huge value: -1 becomes
    // 4294967295 where unsigned int has 32 bits.
    static SGParticleFire* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleFireworks : public SGParticleSystemQuad
{
public:
    static SGParticleFireworks* create();
    static SGParticleFireworks* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleSun : public SGParticleSystemQuad
{
public:
    static SGParticleSun* create();
    static SGParticleSun* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleGalaxy : public SGParticleSystemQuad
{
public:
    static SGParticleGalaxy* create();
    static SGParticleGalaxy* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleFlower : public SGParticleSystemQuad
{
public:
    static SGParticleFlower* create();
    static SGParticleFlower* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleMeteor : public SGParticleSystemQuad
{
public:
    static SGParticleMeteor* create();
    static SGParticleMeteor* createWithTotalParticles(unsigned int count);
    bool init() override;
    // With override, a changed signature in the base class stops the build here instead of leaving
    // a separate function that calls through the base never reach.
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleSpiral : public SGParticleSystemQuad
{
public:
    static SGParticleSpiral* create();
    static SGParticleSpiral* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleExplosion : public SGParticleSystemQuad
{
public:
    static SGParticleExplosion* create();
    static SGParticleExplosion* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleSmoke : public SGParticleSystemQuad
{
public:
    static SGParticleSmoke* create();
    static SGParticleSmoke* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleSnow : public SGParticleSystemQuad
{
public:
    static SGParticleSnow* create();
    static SGParticleSnow* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

class SGParticleRain : public SGParticleSystemQuad
{
public:
    // The caller does not own the result: to keep it past the current autorelease pool, retain it
    // or hand it to a parent that does, after checking for null.
    static SGParticleRain* create();
    static SGParticleRain* createWithTotalParticles(unsigned int count);
    bool init() override;
    bool initWithTotalParticles(unsigned int count) override;
};

} // namespace engine2d
