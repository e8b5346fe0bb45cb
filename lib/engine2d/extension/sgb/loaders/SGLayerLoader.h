#pragma once

#include "core/layers/SGLayer.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes layers: touch and accelerometer flags; the mouse and keyboard flags are accepted and
// ignored.
class SGLayerLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGLayerLoader* loader();

protected:
    SGLayerLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
