#pragma once

#include "core/sprite_nodes/SGSprite.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes sprites: frame, flips, colour, opacity and blend function.
class SGSpriteLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGSpriteLoader* loader();

protected:
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
    void applySpriteFrameProperty(SGNode* node, SGNode* parent, const std::string& name,
                                  SGSpriteFrame* frame, SGBReader* reader) override;
    void applyFlipPairProperty(SGNode* node, SGNode* parent, const std::string& name,
                               const SGBFlipPair& flip, SGBReader* reader) override;
    void applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const sgColor3B& color, SGBReader* reader) override;
    void applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                           unsigned char value, SGBReader* reader) override;
    void applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                const sgBlendFunc& blendFunc, SGBReader* reader) override;
};

} // namespace engine2d::extension
