#include "extension/sgb/loaders/SGScale9SpriteLoader.h"

namespace engine2d::extension
{

SGScale9SpriteLoader* SGScale9SpriteLoader::loader()
{
    auto* loader = new SGScale9SpriteLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGScale9SpriteLoader::createNode(SGNode*, SGBReader*)
{
    return SGScale9Sprite::create();
}

void SGScale9SpriteLoader::applySpriteFrameProperty(SGNode* node, SGNode* parent,
                                                    const std::string& name, SGSpriteFrame* frame,
                                                    SGBReader* reader)
{
    if (name == "spriteFrame")
    {
        // A frame that could not be found keeps the sprite as it is.
        if (frame != nullptr)
        {
            static_cast<SGScale9Sprite*>(node)->setSpriteFrame(frame);
        }
        return;
    }
    SGNodeLoader::applySpriteFrameProperty(node, parent, name, frame, reader);
}

void SGScale9SpriteLoader::applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                                              const sgColor3B& color, SGBReader* reader)
{
    if (name == "color")
    {
        static_cast<SGScale9Sprite*>(node)->setColor(color);
        return;
    }
    SGNodeLoader::applyColorProperty(node, parent, name, color, reader);
}

void SGScale9SpriteLoader::applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                                             unsigned char value, SGBReader* reader)
{
    if (name == "opacity")
    {
        static_cast<SGScale9Sprite*>(node)->setOpacity(value);
        return;
    }
    SGNodeLoader::applyByteProperty(node, parent, name, value, reader);
}

void SGScale9SpriteLoader::applyBlendFuncProperty(SGNode* node, SGNode* parent,
                                                  const std::string& name,
                                                  const sgBlendFunc& blendFunc, SGBReader* reader)
{
    if (name != "blendFunc")
    {
        SGNodeLoader::applyBlendFuncProperty(node, parent, name, blendFunc, reader);
    }
}

void SGScale9SpriteLoader::applySizeProperty(SGNode* node, SGNode* parent, const std::string& name,
                                             const SGSize& size, SGBReader* reader)
{
    if (name == "preferedSize")
    {
        static_cast<SGScale9Sprite*>(node)->setPreferredSize(size);
    }
    else if (name != "contentSize")
    {
        SGNodeLoader::applySizeProperty(node, parent, name, size, reader);
    }
}

void SGScale9SpriteLoader::applyFloatProperty(SGNode* node, SGNode* parent, const std::string& name,
                                              float value, SGBReader* reader)
{
    auto* sprite = static_cast<SGScale9Sprite*>(node);
    if (name == "insetLeft")
    {
        sprite->setInsetLeft(value);
    }
    else if (name == "insetTop")
    {
        sprite->setInsetTop(value);
    }
    else if (name == "insetRight")
    {
        sprite->setInsetRight(value);
    }
    else if (name == "insetBottom")
    {
        sprite->setInsetBottom(value);
    }
    else
    {
        SGNodeLoader::applyFloatProperty(node, parent, name, value, reader);
    }
}

} // namespace engine2d::extension
