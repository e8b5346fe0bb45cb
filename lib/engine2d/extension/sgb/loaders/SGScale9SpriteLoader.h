#pragma once

#include "extension/scale9/SGScale9Sprite.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes nine-slice sprites: frame, colour, opacity, preferred size and insets. Their size comes
// from "preferedSize" (spelled so in documents), so "contentSize" and the blend function are
// accepted and ignored.
class SGScale9SpriteLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGScale9SpriteLoader* loader();

protected:
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
    void applySpriteFrameProperty(SGNode* node, SGNode* parent, const std::string& name,
                                  SGSpriteFrame* frame, SGBReader* reader) override;
    void applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const sgColor3B& color, SGBReader* reader) override;
    void applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                           unsigned char value, SGBReader* reader) override;
    void applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                const sgBlendFunc& blendFunc, SGBReader* reader) override;
    void applySizeProperty(SGNode* node, SGNode* parent, const std::string& name,
                           const SGSize& size, SGBReader* reader) override;
    void applyFloatProperty(SGNode* node, SGNode* parent, const std::string& name, float value,
                            SGBReader* reader) override;
};

} // namespace engine2d::extension
