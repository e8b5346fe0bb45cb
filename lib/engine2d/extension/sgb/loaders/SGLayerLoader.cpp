#include "extension/sgb/loaders/SGLayerLoader.h"

namespace engine2d::extension
{

SGLayerLoader* SGLayerLoader::loader()
{
    auto* loader = new SGLayerLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGLayerLoader::createNode(SGNode*, SGBReader*)
{
    return SGLayer::create();
}

void SGLayerLoader::applyFlagProperty(SGNode* node, SGNode* parent, const std::string& name,
                                      bool flag, SGBReader* reader)
{
    auto* layer = static_cast<SGLayer*>(node);
    if (name == "isTouchEnabled")
    {
        layer->setTouchEnabled(flag);
    }
    else if (name == "isAccelerometerEnabled")
    {
        layer->setAccelerometerEnabled(flag);
    }
    else if (name != "isMouseEnabled" && name != "isKeyboardEnabled")
    {
        SGNodeLoader::applyFlagProperty(node, parent, name, flag, reader);
    }
}

} // namespace engine2d::extension
