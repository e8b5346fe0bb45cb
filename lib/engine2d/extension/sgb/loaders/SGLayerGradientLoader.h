#pragma once

#include "core/color_layers/SGLayerGradient.h"
#include "extension/sgb/loaders/SGLayerLoader.h"

namespace engine2d::extension
{

// Makes gradient layers: start and end colours and opacities, blend function and vector.
class SGLayerGradientLoader : public SGLayerLoader
{
public:
    // A new autoreleased loader.
    static SGLayerGradientLoader* loader();

protected:
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
    void applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const sgColor3B& color, SGBReader* reader) override;
    void applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                           unsigned char value, SGBReader* reader) override;
    void applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                const sgBlendFunc& blendFunc, SGBReader* reader) override;
    void applyPointProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const SGPoint& point, SGBReader* reader) override;
};

} // namespace engine2d::extension
