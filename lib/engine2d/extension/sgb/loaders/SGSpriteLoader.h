#pragma once

#include "core/sprite_nodes/SGSprite.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes sprites: frame, flips, colour, opacity and blend function.
class SGSpriteLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGSpriteLoader* loader();

protected:
    SGSpriteLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
