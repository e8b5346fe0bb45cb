/*
 * Builds ready-made particle effects from constant tables, one table per effect class. Each create
 * function and init leads to the class's initWithTotalParticles, which hands its table to
 * initPreset. That sets up the quad system, copies the table into it through the setters, derives
 * the emission rate and applies the default texture and blending. The steps around the texture
 * must keep their order, because setTexture and setBlendAdditive both affect the blend state.
 */
#include "core/particle_nodes/particle_presets.h"

#include "core/layers/create_initialised.h"
#include "core/director_services/DirectorServices.h"
#include "core/particle_nodes/default_particle_texture.h"

namespace engine2d
{

namespace
{

// Chooses how initPreset gets the emission rate. The first two rules divide by a table value, so
// that value must not be 0, and kPerDuration also needs a positive duration.
enum class EmissionRule
{
    kPerLife,     // total particles / life
    kPerDuration, // total particles / duration
    kFixed,
};

// Says whether blending is additive and when that is set relative to the texture; the moment
// decides which blend pair the texture's rule sees.
enum class Additive
{
    kNo,
    kYes,
    // Set before anything else, so the texture's blend rule leaves opacity-modifies-RGB off.
    kFirst,
};

// Everything a preset sets; positions are a fraction of the window size plus an offset.
struct PresetSettings
{
    // Used by create() and init(). The tables fill this struct by position, so adding or moving a
    // field here means changing every table.
    unsigned int defaultCount;
    float duration;
    SGPoint gravity;
    float speed, speedVar;
    float angle, angleVar;
    float radialAccel, radialAccelVar;
    float tangentialAccel, tangentialAccelVar;
    // The first point is multiplied by the window size and the second is added in window units;
    // the next pair does the same for the position variance.
    SGPoint positionOfWindow, positionOffset;
    SGPoint posVarOfWindow, posVarOffset;
    float life, lifeVar;
    float startSize, startSizeVar;
    EmissionRule emissionRule;
    // Read only under kFixed; the other tables put 0 here.
    float fixedEmissionRate;
    sgColor4F startColor, startColorVar, endColor, endColorVar;
    Additive additive;
};

constexpr sgColor4F kNoVariance = {0, 0, 0, 0};
constexpr SGPoint kCentre = {0.5f, 0.5f};

// clang-format off
constexpr PresetSettings kFire = {
    250, -1, {0, 0}, 60, 20, 90, 10, 0, 0, 0, 0, {0.5f, 0}, {0, 60}, {0, 0}, {40, 20},
    3, 0.25f, 54, 10, EmissionRule::kPerLife, 0,
    {0.76f, 0.25f, 0.12f, 1}, kNoVariance, {0, 0, 0, 1}, kNoVariance, Additive::kYes};
// Variances of 0.5 around a start colour of 0.5 let each channel range over 0 to 1, which gives
// the mixed colours.
constexpr PresetSettings kFireworks = {
    1500, -1, {0, -90}, 180, 50, 90, 20, 0, 0, 0, 0, kCentre, {0, 0}, {0, 0}, {0, 0},
    3.5f, 1, 8, 2, EmissionRule::kPerLife, 0,
    {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.1f, 0.2f},
    {0.1f, 0.1f, 0.1f, 0.2f}, Additive::kNo};
// The only table with kFirst. An angle variance of 360 covers the whole circle, so the base angle
// of 90 does not favour a direction.
constexpr PresetSettings kSun = {
    350, -1, {0, 0}, 20, 5, 90, 360, 0, 0, 0, 0, kCentre, {0, 0}, {0, 0}, {0, 0},
    1, 0.5f, 30, 10, EmissionRule::kPerLife, 0,
    {0.76f, 0.25f, 0.12f, 1}, kNoVariance, {0, 0, 0, 1}, kNoVariance, Additive::kFirst};
// The negative radial and positive tangential acceleration together bend the paths around the
// centre.
constexpr PresetSettings kGalaxy = {
    200, -1, {0, 0}, 60, 10, 90, 360, -80, 0, 80, 0, kCentre, {0, 0}, {0, 0}, {0, 0},
    4, 1, 37, 10, EmissionRule::kPerLife, 0,
    {0.12f, 0.25f, 0.76f, 1}, kNoVariance, {0, 0, 0, 1}, kNoVariance, Additive::kYes};
constexpr PresetSettings kFlower = {
    250, -1, {0, 0}, 80, 10, 90, 360, -60, 0, 15, 0, kCentre, {0, 0}, {0, 0}, {0, 0},
    4, 1, 30, 10, EmissionRule::kPerLife, 0,
    {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 1}, kNoVariance,
    Additive::kYes};
constexpr PresetSettings kMeteor = {
    150, -1, {-200, 200}, 15, 5, 90, 360, 0, 0, 0, 0, kCentre, {0, 0}, {0, 0}, {0, 0},
    2, 1, 60, 10, EmissionRule::kPerLife, 0,
    {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, {0, 0, 0, 1}, kNoVariance, Additive::kYes};
// Speed, angle, life and size have no variance, so the particles follow one another along the same
// path and differ only in colour.
constexpr PresetSettings kSpiral = {
    500, -1, {0, 0}, 150, 0, 90, 0, -380, 0, 45, 0, kCentre, {0, 0}, {0, 0}, {0, 0},
    12, 0, 20, 0, EmissionRule::kPerLife, 0,
    {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1},
    {0.5f, 0.5f, 0.5f, 0}, Additive::kNo};
// The only table with a limited duration: all 700 particles are meant to leave within 0.1, hence
// kPerDuration.
constexpr PresetSettings kExplosion = {
    700, 0.1f, {0, 0}, 70, 40, 90, 360, 0, 0, 0, 0, kCentre, {0, 0}, {0, 0}, {0, 0},
    5, 2, 15, 10, EmissionRule::kPerDuration, 0,
    {0.7f, 0.1f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0},
    {0.5f, 0.5f, 0.5f, 0}, Additive::kNo};
constexpr PresetSettings kSmoke = {
    200, -1, {0, 0}, 25, 10, 90, 5, 0, 0, 0, 0, {0.5f, 0}, {0, 0}, {0, 0}, {20, 0},
    4, 1, 60, 10, EmissionRule::kPerLife, 0,
    {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, {0, 0, 0, 1}, kNoVariance,
    Additive::kNo};
// Starts 10 beyond the window height, with a position variance of half the width, so the flakes
// spread over the full width. The fixed rate of 10 with life 45 comes to about 450 particles,
// below the default 700.
constexpr PresetSettings kSnow = {
    700, -1, {0, -1}, 5, 1, -90, 5, 0, 1, 0, 1, {0.5f, 1}, {0, 10}, {0.5f, 0}, {0, 0},
    45, 15, 10, 5, EmissionRule::kFixed, 10,
    {1, 1, 1, 1}, kNoVariance, {1, 1, 1, 0}, kNoVariance, Additive::kNo};
// The fixed rate of 20 with life 4.5 comes to about 90 particles, far below the default total of
// 1000.
constexpr PresetSettings kRain = {
    1000, -1, {10, -10}, 130, 30, -90, 5, 0, 1, 0, 1, {0.5f, 1}, {0, 0}, {0.5f, 0}, {0, 0},
    4.5f, 0, 4, 2, EmissionRule::kFixed, 20,
    {0.7f, 0.8f, 1, 1}, kNoVariance, {0.7f, 0.8f, 1, 0.5f}, kNoVariance, Additive::kNo};
// clang-format on

SGPoint ofWindow(const SGPoint& fraction, const SGPoint& offset, const SGSize& window)
{
    // For the fire in a 480 × 320 window, fraction (0.5, 0) and offset (0, 60) give (240, 60).
    return SGPoint(window.width * fraction.x + offset.x, window.height * fraction.y + offset.y);
}

// Applies one table to a system and returns false only if the base initialisation fails. The
// window size is read once, so a later resize does not move the effect.
bool initPreset(SGParticleSystemQuad* system, unsigned int count, const PresetSettings& preset)
{
    // The qualified name selects the quad class's own version. A virtual call would reach the
    // preset's override, which calls initPreset again without end.
    if (!system->SGParticleSystemQuad::initWithTotalParticles(count))
    {
        return false;
    }
    if (preset.additive == Additive::kFirst)
    {
        // With the additive pair already stored, the updateBlendFunc run by setTexture takes the
        // branch that leaves m_opacityModifyRGB false.
        system->setBlendAdditive(true);
    }
    // With no current director services a default SGSize stands in, so a preset can still be
    // built.
    const SGSize window = DirectorServices::current() != nullptr
                              ? DirectorServices::current()->getWinSize()
                              : SGSize();
    system->setDuration(preset.duration);
    system->setEmitterMode(kSGParticleModeGravity);
    system->setGravity(preset.gravity);
    system->setSpeed(preset.speed);
    system->setSpeedVar(preset.speedVar);
    system->setRadialAccel(preset.radialAccel);
    system->setRadialAccelVar(preset.radialAccelVar);
    system->setTangentialAccel(preset.tangentialAccel);
    system->setTangentialAccelVar(preset.tangentialAccelVar);
    system->setAngle(preset.angle);
    system->setAngleVar(preset.angleVar);
    system->setPosition(ofWindow(preset.positionOfWindow, preset.positionOffset, window));
    system->setPosVar(ofWindow(preset.posVarOfWindow, preset.posVarOffset, window));
    system->setLife(preset.life);
    system->setLifeVar(preset.lifeVar);
    system->setStartSize(preset.startSize);
    system->setStartSizeVar(preset.startSizeVar);
    // A marker, not a size: it asks for particles that end at the size they started with.
    system->setEndSize(kSGParticleStartSizeEqualToEndSize);
    system->setStartColor(preset.startColor);
    system->setStartColorVar(preset.startColorVar);
    system->setEndColor(preset.endColor);
    system->setEndColorVar(preset.endColorVar);
    // Read back from the system rather than taken from count, so the rate matches the total really
    // in force.
    const float total = static_cast<float>(system->getTotalParticles());
    switch (preset.emissionRule)
    {
    case EmissionRule::kPerLife:
        // Emits one full set of particles per average life: a fire of 250 with life 3 gets 83.3,
        // and one of 500 gets 166.7.
        system->setEmissionRate(total / preset.life);
        break;
    case EmissionRule::kPerDuration:
        // Spends the whole total within the duration: the explosion's 700 / 0.1 gives 7000.
        system->setEmissionRate(total / preset.duration);
        break;
    case EmissionRule::kFixed:
        // Does not scale with the count: a larger snow or rain system only gets a higher limit,
        // not a denser fall.
        system->setEmissionRate(preset.fixedEmissionRate);
        break;
    }
    // A missing texture is not an error: the system is left without one and initialisation still
    // succeeds.
    if (SGTexture2D* texture = defaultParticleTexture())
    {
        system->setTexture(texture);
    }
    if (preset.additive != Additive::kFirst)
    {
        // Comes after setTexture because the non-additive case picks its factors from the
        // texture's alpha format. It leaves the opacity flag as setTexture set it.
        system->setBlendAdditive(preset.additive == Additive::kYes);
    }
    return true;
}

// Creates through the class's own initWithTotalParticles, so the type T alone decides which table
// is used.
template <typename T> T* createPreset(unsigned int count)
{
    return createInitialised<T>([count](T* system)
                                { return system->initWithTotalParticles(count); });
}

} // namespace

SGParticleFire* SGParticleFire::create()
{
    return createPreset<SGParticleFire>(kFire.defaultCount);
}

SGParticleFire* SGParticleFire::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleFire>(count);
}

// Gives an object made without create() the same default total that create() uses.
bool SGParticleFire::init()
{
    return initWithTotalParticles(kFire.defaultCount);
}

bool SGParticleFire::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kFire);
}
SGParticleFireworks* SGParticleFireworks::create()
{
    return createPreset<SGParticleFireworks>(kFireworks.defaultCount);
}

// A different count also changes the rate: 1500 particles with life 3.5 give 428.6, and 700 give
// 200.
SGParticleFireworks* SGParticleFireworks::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleFireworks>(count);
}

bool SGParticleFireworks::init()
{
    return initWithTotalParticles(kFireworks.defaultCount);
}

bool SGParticleFireworks::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kFireworks);
}
SGParticleSun* SGParticleSun::create()
{
    return createPreset<SGParticleSun>(kSun.defaultCount);
}

SGParticleSun* SGParticleSun::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleSun>(count);
}

bool SGParticleSun::init()
{
    return initWithTotalParticles(kSun.defaultCount);
}

// The path that uses kFirst, so additive blending is in place before the texture is set.
bool SGParticleSun::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kSun);
}
SGParticleGalaxy* SGParticleGalaxy::create()
{
    return createPreset<SGParticleGalaxy>(kGalaxy.defaultCount);
}

SGParticleGalaxy* SGParticleGalaxy::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleGalaxy>(count);
}

bool SGParticleGalaxy::init()
{
    return initWithTotalParticles(kGalaxy.defaultCount);
}

bool SGParticleGalaxy::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kGalaxy);
}
SGParticleFlower* SGParticleFlower::create()
{
    return createPreset<SGParticleFlower>(kFlower.defaultCount);
}

SGParticleFlower* SGParticleFlower::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleFlower>(count);
}

bool SGParticleFlower::init()
{
    return initWithTotalParticles(kFlower.defaultCount);
}

bool SGParticleFlower::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kFlower);
}
SGParticleMeteor* SGParticleMeteor::create()
{
    return createPreset<SGParticleMeteor>(kMeteor.defaultCount);
}

SGParticleMeteor* SGParticleMeteor::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleMeteor>(count);
}

bool SGParticleMeteor::init()
{
    return initWithTotalParticles(kMeteor.defaultCount);
}

bool SGParticleMeteor::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kMeteor);
}
SGParticleSpiral* SGParticleSpiral::create()
{
    return createPreset<SGParticleSpiral>(kSpiral.defaultCount);
}

SGParticleSpiral* SGParticleSpiral::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleSpiral>(count);
}

bool SGParticleSpiral::init()
{
    return initWithTotalParticles(kSpiral.defaultCount);
}

bool SGParticleSpiral::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kSpiral);
}
SGParticleExplosion* SGParticleExplosion::create()
{
    return createPreset<SGParticleExplosion>(kExplosion.defaultCount);
}

SGParticleExplosion* SGParticleExplosion::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleExplosion>(count);
}

bool SGParticleExplosion::init()
{
    return initWithTotalParticles(kExplosion.defaultCount);
}

// A smaller count still empties within the same 0.1, since the rate shrinks with it: 350 gives
// 3500.
bool SGParticleExplosion::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kExplosion);
}
SGParticleSmoke* SGParticleSmoke::create()
{
    return createPreset<SGParticleSmoke>(kSmoke.defaultCount);
}

SGParticleSmoke* SGParticleSmoke::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleSmoke>(count);
}

bool SGParticleSmoke::init()
{
    return initWithTotalParticles(kSmoke.defaultCount);
}

bool SGParticleSmoke::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kSmoke);
}
SGParticleSnow* SGParticleSnow::create()
{
    return createPreset<SGParticleSnow>(kSnow.defaultCount);
}

SGParticleSnow* SGParticleSnow::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleSnow>(count);
}

bool SGParticleSnow::init()
{
    return initWithTotalParticles(kSnow.defaultCount);
}

// The count only sets the limit here; the rate stays 10, and a total below about 450 would be
// reached and hold back new flakes.
bool SGParticleSnow::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kSnow);
}
SGParticleRain* SGParticleRain::create()
{
    return createPreset<SGParticleRain>(kRain.defaultCount);
}

SGParticleRain* SGParticleRain::createWithTotalParticles(unsigned int count)
{
    return createPreset<SGParticleRain>(count);
}

bool SGParticleRain::init()
{
    return initWithTotalParticles(kRain.defaultCount);
}

bool SGParticleRain::initWithTotalParticles(unsigned int count)
{
    return initPreset(this, count, kRain);
}

} // namespace engine2d
