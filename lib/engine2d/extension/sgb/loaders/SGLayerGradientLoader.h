#pragma once

#include "core/color_layers/SGLayerGradient.h"
#include "extension/sgb/loaders/SGLayerLoader.h"

namespace engine2d::extension
{

// Makes gradient layers: start and end colours and opacities, blend function and vector.
class SGLayerGradientLoader : public SGLayerLoader
{
public:
    // A new autoreleased loader.
    static SGLayerGradientLoader* loader();

protected:
    SGLayerGradientLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
