#pragma once

#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes particle systems: emitter mode, the ranges (value and variance) of every particle
// quantity, colours, rates, blend function and texture.
class SGParticleSystemQuadLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGParticleSystemQuadLoader* loader();

protected:
    SGParticleSystemQuadLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
