#pragma once

#include "core/menu_nodes/SGMenuItemImage.h"
#include "extension/sgb/loaders/SGMenuItemLoader.h"

namespace engine2d::extension
{

// Makes image menu items, without images or target: the normal, selected and disabled frames.
class SGMenuItemImageLoader : public SGMenuItemLoader
{
public:
    // A new autoreleased loader.
    static SGMenuItemImageLoader* loader();

protected:
    SGMenuItemImageLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
