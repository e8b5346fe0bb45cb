#pragma once

#include "core/color_layers/SGLayerColor.h"
#include "extension/sgb/loaders/SGLayerLoader.h"

namespace engine2d::extension
{

// Makes colour layers: colour, opacity and blend function.
class SGLayerColorLoader : public SGLayerLoader
{
public:
    // A new autoreleased loader.
    static SGLayerColorLoader* loader();

protected:
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
    void applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const sgColor3B& color, SGBReader* reader) override;
    void applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                           unsigned char value, SGBReader* reader) override;
    void applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                const sgBlendFunc& blendFunc, SGBReader* reader) override;
};

} // namespace engine2d::extension
