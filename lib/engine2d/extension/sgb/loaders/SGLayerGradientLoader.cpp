#include "extension/sgb/loaders/SGLayerGradientLoader.h"

namespace engine2d::extension
{

SGLayerGradientLoader* SGLayerGradientLoader::loader()
{
    auto* loader = new SGLayerGradientLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGLayerGradientLoader::createNode(SGNode*, SGBReader*)
{
    return SGLayerGradient::create();
}

void SGLayerGradientLoader::applyColorProperty(SGNode* node, SGNode* parent,
                                               const std::string& name, const sgColor3B& color,
                                               SGBReader* reader)
{
    auto* gradient = static_cast<SGLayerGradient*>(node);
    if (name == "startColor")
    {
        gradient->setStartColor(color);
    }
    else if (name == "endColor")
    {
        gradient->setEndColor(color);
    }
    else
    {
        SGLayerLoader::applyColorProperty(node, parent, name, color, reader);
    }
}

void SGLayerGradientLoader::applyByteProperty(SGNode* node, SGNode* parent, const std::string& name,
                                              unsigned char value, SGBReader* reader)
{
    auto* gradient = static_cast<SGLayerGradient*>(node);
    if (name == "startOpacity")
    {
        gradient->setStartOpacity(value);
    }
    else if (name == "endOpacity")
    {
        gradient->setEndOpacity(value);
    }
    else
    {
        SGLayerLoader::applyByteProperty(node, parent, name, value, reader);
    }
}

void SGLayerGradientLoader::applyBlendFuncProperty(SGNode* node, SGNode* parent,
                                                   const std::string& name,
                                                   const sgBlendFunc& blendFunc, SGBReader* reader)
{
    if (name == "blendFunc")
    {
        static_cast<SGLayerGradient*>(node)->setBlendFunc(blendFunc);
        return;
    }
    SGLayerLoader::applyBlendFuncProperty(node, parent, name, blendFunc, reader);
}

void SGLayerGradientLoader::applyPointProperty(SGNode* node, SGNode* parent,
                                               const std::string& name, const SGPoint& point,
                                               SGBReader* reader)
{
    if (name == "vector")
    {
        static_cast<SGLayerGradient*>(node)->setVector(point);
        return;
    }
    SGLayerLoader::applyPointProperty(node, parent, name, point, reader);
}

} // namespace engine2d::extension
