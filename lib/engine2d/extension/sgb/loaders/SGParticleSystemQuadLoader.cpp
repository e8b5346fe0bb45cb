/*
 * Ties the property names of a particle system to the setters of SGParticleSystemQuad. All of it
 * happens in the constructor: single values and colours are listed there, while quantities made of
 * a value and a variance come from a table that a loop turns into setters. The loader itself keeps
 * no particle settings, so one instance can serve many nodes, each passed to the setter as it is
 * read.
 */
#include "extension/sgb/loaders/SGParticleSystemQuadLoader.h"

#include <algorithm>

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;
using Particles = SGParticleSystemQuad;

namespace
{

// The setters of a quantity stored as a value and its variance.
struct FloatRangeSetters
{
    // Points at a string literal, so it stays valid for the whole run. It is matched against the
    // name in the document and must be spelled exactly as there.
    const char* name;
    // Both pointers are to members of the base SGParticleSystem; they can be called on an
    // SGParticleSystemQuad because it derives from that class.
    void (SGParticleSystem::*value)(float);
    void (SGParticleSystem::*variance)(float);
};

// A further value-and-variance quantity needs only a row here, in the order name, value setter,
// variance setter; swapping the last two would still compile, as their types are the same.
const FloatRangeSetters kFloatRanges[] = {
    {"life", &SGParticleSystem::setLife, &SGParticleSystem::setLifeVar},
    {"startSize", &SGParticleSystem::setStartSize, &SGParticleSystem::setStartSizeVar},
    {"endSize", &SGParticleSystem::setEndSize, &SGParticleSystem::setEndSizeVar},
    {"startSpin", &SGParticleSystem::setStartSpin, &SGParticleSystem::setStartSpinVar},
    {"endSpin", &SGParticleSystem::setEndSpin, &SGParticleSystem::setEndSpinVar},
    {"angle", &SGParticleSystem::setAngle, &SGParticleSystem::setAngleVar},
    {"speed", &SGParticleSystem::setSpeed, &SGParticleSystem::setSpeedVar},
    {"tangentialAccel", &SGParticleSystem::setTangentialAccel,
     &SGParticleSystem::setTangentialAccelVar},
    {"radialAccel", &SGParticleSystem::setRadialAccel, &SGParticleSystem::setRadialAccelVar},
    {"startRadius", &SGParticleSystem::setStartRadius, &SGParticleSystem::setStartRadiusVar},
    {"endRadius", &SGParticleSystem::setEndRadius, &SGParticleSystem::setEndRadiusVar},
    {"rotatePerSecond", &SGParticleSystem::setRotatePerSecond,
     &SGParticleSystem::setRotatePerSecondVar},
};

} // namespace

SGParticleSystemQuadLoader* SGParticleSystemQuadLoader::loader()
{
    auto* loader = new SGParticleSystemQuadLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGParticleSystemQuadLoader::createNode(SGNode*, SGBReader*)
{
    return SGParticleSystemQuad::create();
}

SGParticleSystemQuadLoader::SGParticleSystemQuadLoader()
{
    // The base constructor has already run, so an entry here replaces a base setter of the same
    // kind and name. Member pointers serve where a record's value maps to one call; lambdas serve
    // where it has to be converted or split over two calls.
    addSetters({
        setter<Kind::kLabeledInteger, Particles>("emitterMode", &Particles::setEmitterMode),
        setter<Kind::kPoint, Particles>("posVar", &Particles::setPosVar),
        setter<Kind::kPoint, Particles>("gravity", &Particles::setGravity),
        setter<Kind::kFloat, Particles>("emissionRate", &Particles::setEmissionRate),
        setter<Kind::kFloat, Particles>("duration", &Particles::setDuration),
        // A negative count from the document would wrap to billions of particles.
        setter<Kind::kInteger, Particles>(
            "totalParticles", [](Particles* particles, int count)
            { particles->setTotalParticles(static_cast<unsigned int>(std::max(count, 0))); }),
        setter<Kind::kColorRange, Particles>("startColor",
                                             [](Particles* particles, const SGBColorRange& range)
                                             {
                                                 // One record carries both the colour and its
                                                 // variance, so both are set together and neither
                                                 // keeps a value from before.
                                                 particles->setStartColor(range.color);
                                                 particles->setStartColorVar(range.variance);
                                             }),
        setter<Kind::kColorRange, Particles>("endColor",
                                             [](Particles* particles, const SGBColorRange& range)
                                             {
                                                 particles->setEndColor(range.color);
                                                 particles->setEndColorVar(range.variance);
                                             }),
        setter<Kind::kBlendFunc, Particles>("blendFunc", &Particles::setBlendFunc),
        setter<Kind::kTexture, Particles>("texture", &Particles::setTexture),
    });
    for (const FloatRangeSetters& range : kFloatRanges)
    {
        // The row is captured by value, so the stored setter carries its own copy of the pointers.
        // A "life" record of (3, 0.5) ends up as setLife(3) followed by setLifeVar(0.5).
        addSetters({setter<Kind::kFloatRange, Particles>(
            range.name,
            [range](Particles* particles, const SGBFloatPair& value)
            {
                (particles->*range.value)(value.first);
                (particles->*range.variance)(value.second);
            })});
    }
}

} // namespace engine2d::extension
