/*
 * Creates layers and registers their input flags, which the loaders derived from this one inherit.
 */
#include "extension/sgb/loaders/SGLayerLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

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

SGLayerLoader::SGLayerLoader()
{
    // Without the ignored rows, the mouse and keyboard flags would be treated as custom or
    // unexpected properties.
    addSetters({
        setter<Kind::kFlag, SGLayer>("isTouchEnabled", &SGLayer::setTouchEnabled),
        setter<Kind::kFlag, SGLayer>("isAccelerometerEnabled", &SGLayer::setAccelerometerEnabled),
        ignored(Kind::kFlag, "isMouseEnabled"),
        ignored(Kind::kFlag, "isKeyboardEnabled"),
    });
}

} // namespace engine2d::extension
