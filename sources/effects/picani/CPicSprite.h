#pragma once

#include "core/sprite_nodes/SGSprite.h"

namespace qkfx
{

// The sprite that shows a picture animation: a new texture keeps the blend factors it had.
class CPicSprite : public engine2d::SGSprite
{
public:
    // Autoreleased, without a texture; null when initialisation fails.
    static CPicSprite* create();

    void setTexture(engine2d::SGTexture2D* texture) override;
};

} // namespace qkfx
