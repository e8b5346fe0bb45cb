#pragma once

#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// The properties of every menu item: its handler and whether it is enabled. Makes no node of its
// own.
class SGMenuItemLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGMenuItemLoader* loader();

protected:
    SGMenuItemLoader();

    // Null: only the loaders of concrete item and control classes make nodes.
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
