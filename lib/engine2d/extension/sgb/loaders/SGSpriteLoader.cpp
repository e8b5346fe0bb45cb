#include "extension/sgb/loaders/SGSpriteLoader.h"

namespace engine2d::extension
{

SGSpriteLoader* SGSpriteLoader::loader()
{
    auto* loader = new SGSpriteLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGSpriteLoader::createNode(SGNode*, SGBReader*)
{
    return SGSprite::create();
}

void SGSpriteLoader::applySpriteFrameProperty(SGNode* node, SGNode* parent, const std::string& name,
                                              SGSpriteFrame* frame, SGBReader* reader)
{
    if (name == "displayFrame")
    {
        if (frame != nullptr)
        {
            static_cast<SGSprite*>(node)->setDisplayFrame(frame);
        }
        return;
    }
    SGNodeLoader::applySpriteFrameProperty(node, parent, name, frame, reader);
}

void SGSpriteLoader::applyFlipPairProperty(SGNode* node, SGNode* parent, const std::string& name,
                                           const SGBFlipPair& flip, SGBReader* reader)
{
    if (name == "flip")
    {
        static_cast<SGSprite*>(node)->setFlipX(flip.flipX);
        static_cast<SGSprite*>(node)->setFlipY(flip.flipY);
        return;
    }
    SGNodeLoader::applyFlipPairProperty(node, parent, name, flip, reader);
}

void SGSpriteLoader::applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                                        const sgColor3B& color, SGBReader* reader)
{
    if (name == "color")
    {
        static_cast<SGSprite*>(node)->setColor(color);
        return;
    }
    SGNodeLoader::applyColorProperty(node, parent, name, color, reader);
}

void SGSpriteLoader::applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                                       unsigned char value, SGBReader* reader)
{
    if (name == "opacity")
    {
        static_cast<SGSprite*>(node)->setOpacity(value);
        return;
    }
    SGNodeLoader::applyByteProperty(node, parent, name, value, reader);
}

void SGSpriteLoader::applyBlendFuncProperty(SGNode* node, SGNode* parent, const std::string& name,
                                            const sgBlendFunc& blendFunc, SGBReader* reader)
{
    if (name == "blendFunc")
    {
        static_cast<SGSprite*>(node)->setBlendFunc(blendFunc);
        return;
    }
    SGNodeLoader::applyBlendFuncProperty(node, parent, name, blendFunc, reader);
}

} // namespace engine2d::extension
