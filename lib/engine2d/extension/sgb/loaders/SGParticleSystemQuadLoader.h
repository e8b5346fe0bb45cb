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
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
    void applyLabeledIntegerProperty(SGNode* node, SGNode* parent, const std::string& name,
                                     int value, SGBReader* reader) override;
    void applyPointProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const SGPoint& point, SGBReader* reader) override;
    void applyFloatProperty(SGNode* node, SGNode* parent, const std::string& name, float value,
                            SGBReader* reader) override;
    void applyIntegerProperty(SGNode* node, SGNode* parent, const std::string& name, int value,
                              SGBReader* reader) override;
    void applyFloatRangeProperty(SGNode* node, SGNode* parent, const std::string& name,
                                 const SGBFloatPair& range, SGBReader* reader) override;
    void applyColorRangeProperty(SGNode* node, SGNode* parent, const std::string& name,
                                 const SGBColorRange& range, SGBReader* reader) override;
    void applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                const sgBlendFunc& blendFunc, SGBReader* reader) override;
    void applyTextureProperty(SGNode* node, SGNode* parent, const std::string& name,
                              SGTexture2D* texture, SGBReader* reader) override;
};

} // namespace engine2d::extension
