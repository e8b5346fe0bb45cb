/*
 * Creates gradient layers and registers setters for both ends of the gradient, its vector and its
 * blend function. The base is SGLayerLoader rather than the colour layer's loader, so the tint
 * setters are not inherited and the blend function needs its own row.
 */
#include "extension/sgb/loaders/SGLayerGradientLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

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

SGLayerGradientLoader::SGLayerGradientLoader()
{
    // The vector is a plain pair of floats without a position type, unlike a node's position.
    addSetters({
        setter<Kind::kColor, SGLayerGradient>("startColor", &SGLayerGradient::setStartColor),
        setter<Kind::kColor, SGLayerGradient>("endColor", &SGLayerGradient::setEndColor),
        setter<Kind::kByte, SGLayerGradient>("startOpacity", &SGLayerGradient::setStartOpacity),
        setter<Kind::kByte, SGLayerGradient>("endOpacity", &SGLayerGradient::setEndOpacity),
        setter<Kind::kBlendFunc, SGLayerGradient>("blendFunc", &SGLayerGradient::setBlendFunc),
        setter<Kind::kPoint, SGLayerGradient>("vector", &SGLayerGradient::setVector),
    });
}

} // namespace engine2d::extension
