#pragma once

#include "core/menu_nodes/SGMenu.h"
#include "extension/sgb/loaders/SGLayerLoader.h"

namespace engine2d::extension
{

// Makes empty menus; their items are the child records.
class SGMenuLoader : public SGLayerLoader
{
public:
    // A new autoreleased loader.
    static SGMenuLoader* loader();

protected:
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
