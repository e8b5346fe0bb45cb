/*
 * Creates colour layers and adds the tint setters to those inherited from SGLayerLoader, so the
 * touch and accelerometer flags are accepted here too.
 */
#include "extension/sgb/loaders/SGLayerColorLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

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

SGLayerColorLoader::SGLayerColorLoader()
{
    addSetters(tintSetters<SGLayerColor>());
}

} // namespace engine2d::extension
