#pragma once

#include "core/color_layers/SGLayerColor.h"
#include "extension/sgb/loaders/SGLayerLoader.h"

namespace engine2d::extension
{

// Makes colour layers: colour, opacity and blend function.
class SGLayerColorLoader : public SGLayerLoader
{
public:
    // A new autoreleased loader.
    static SGLayerColorLoader* loader();

protected:
    SGLayerColorLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
