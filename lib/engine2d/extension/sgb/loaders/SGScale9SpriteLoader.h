#pragma once

#include "extension/scale9/SGScale9Sprite.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes nine-slice sprites: frame, colour, opacity, preferred size and insets. Their size comes
// from "preferedSize" (spelled so in documents), so "contentSize" and the blend function are
// accepted and ignored.
class SGScale9SpriteLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGScale9SpriteLoader* loader();

protected:
    SGScale9SpriteLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
