#include "extension/sgb/loaders/SGLayerColorLoader.h"

namespace engine2d::extension
{

SGLayerColorLoader* SGLayerColorLoader::loader()
{
    auto* loader = new SGLayerColorLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGLayerColorLoader::createNode(SGNode*, SGBReader*)
{
    return SGLayerColor::create();
}

void SGLayerColorLoader::applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                                            const sgColor3B& color, SGBReader* reader)
{
    if (name == "color")
    {
        static_cast<SGLayerColor*>(node)->setColor(color);
        return;
    }
    SGLayerLoader::applyColorProperty(node, parent, name, color, reader);
}

void SGLayerColorLoader::applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                                           unsigned char value, SGBReader* reader)
{
    if (name == "opacity")
    {
        static_cast<SGLayerColor*>(node)->setOpacity(value);
        return;
    }
    SGLayerLoader::applyByteProperty(node, parent, name, value, reader);
}

void SGLayerColorLoader::applyBlendFuncProperty(SGNode* node, SGNode* parent,
                                                const std::string& name,
                                                const sgBlendFunc& blendFunc, SGBReader* reader)
{
    if (name == "blendFunc")
    {
        static_cast<SGLayerColor*>(node)->setBlendFunc(blendFunc);
        return;
    }
    SGLayerLoader::applyBlendFuncProperty(node, parent, name, blendFunc, reader);
}

} // namespace engine2d::extension
