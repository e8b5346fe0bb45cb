#include "extension/sgb/loaders/SGParticleSystemQuadLoader.h"

#include <algorithm>

namespace engine2d::extension
{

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

void SGParticleSystemQuadLoader::applyLabeledIntegerProperty(SGNode* node, SGNode* parent,
                                                             const std::string& name, int value,
                                                             SGBReader* reader)
{
    if (name == "emitterMode")
    {
        static_cast<SGParticleSystemQuad*>(node)->setEmitterMode(value);
        return;
    }
    SGNodeLoader::applyLabeledIntegerProperty(node, parent, name, value, reader);
}

void SGParticleSystemQuadLoader::applyPointProperty(SGNode* node, SGNode* parent,
                                                    const std::string& name, const SGPoint& point,
                                                    SGBReader* reader)
{
    auto* particles = static_cast<SGParticleSystemQuad*>(node);
    if (name == "posVar")
    {
        particles->setPosVar(point);
    }
    else if (name == "gravity")
    {
        particles->setGravity(point);
    }
    else
    {
        SGNodeLoader::applyPointProperty(node, parent, name, point, reader);
    }
}

void SGParticleSystemQuadLoader::applyFloatProperty(SGNode* node, SGNode* parent,
                                                    const std::string& name, float value,
                                                    SGBReader* reader)
{
    auto* particles = static_cast<SGParticleSystemQuad*>(node);
    if (name == "emissionRate")
    {
        particles->setEmissionRate(value);
    }
    else if (name == "duration")
    {
        particles->setDuration(value);
    }
    else
    {
        SGNodeLoader::applyFloatProperty(node, parent, name, value, reader);
    }
}

void SGParticleSystemQuadLoader::applyIntegerProperty(SGNode* node, SGNode* parent,
                                                      const std::string& name, int value,
                                                      SGBReader* reader)
{
    if (name == "totalParticles")
    {
        // A negative count from the document would wrap to billions of particles.
        static_cast<SGParticleSystemQuad*>(node)->setTotalParticles(
            static_cast<unsigned int>(std::max(value, 0)));
        return;
    }
    SGNodeLoader::applyIntegerProperty(node, parent, name, value, reader);
}

void SGParticleSystemQuadLoader::applyFloatRangeProperty(SGNode* node, SGNode* parent,
                                                         const std::string& name,
                                                         const SGBFloatPair& range,
                                                         SGBReader* reader)
{
    using Setter = void (SGParticleSystem::*)(float);
    struct RangeSetters
    {
        const char* name;
        Setter value;
        Setter variance;
    };
    static const RangeSetters kRanges[] = {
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
    auto* particles = static_cast<SGParticleSystemQuad*>(node);
    for (const RangeSetters& setters : kRanges)
    {
        if (name == setters.name)
        {
            (particles->*setters.value)(range.first);
            (particles->*setters.variance)(range.second);
            return;
        }
    }
    SGNodeLoader::applyFloatRangeProperty(node, parent, name, range, reader);
}

void SGParticleSystemQuadLoader::applyColorRangeProperty(SGNode* node, SGNode* parent,
                                                         const std::string& name,
                                                         const SGBColorRange& range,
                                                         SGBReader* reader)
{
    auto* particles = static_cast<SGParticleSystemQuad*>(node);
    if (name == "startColor")
    {
        particles->setStartColor(range.color);
        particles->setStartColorVar(range.variance);
    }
    else if (name == "endColor")
    {
        particles->setEndColor(range.color);
        particles->setEndColorVar(range.variance);
    }
    else
    {
        SGNodeLoader::applyColorRangeProperty(node, parent, name, range, reader);
    }
}

void SGParticleSystemQuadLoader::applyBlendFuncProperty(SGNode* node, SGNode* parent,
                                                        const std::string& name,
                                                        const sgBlendFunc& blendFunc,
                                                        SGBReader* reader)
{
    if (name == "blendFunc")
    {
        static_cast<SGParticleSystemQuad*>(node)->setBlendFunc(blendFunc);
        return;
    }
    SGNodeLoader::applyBlendFuncProperty(node, parent, name, blendFunc, reader);
}

void SGParticleSystemQuadLoader::applyTextureProperty(SGNode* node, SGNode* parent,
                                                      const std::string& name, SGTexture2D* texture,
                                                      SGBReader* reader)
{
    if (name == "texture")
    {
        static_cast<SGParticleSystemQuad*>(node)->setTexture(texture);
        return;
    }
    SGNodeLoader::applyTextureProperty(node, parent, name, texture, reader);
}

} // namespace engine2d::extension
