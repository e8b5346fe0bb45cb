#pragma once

#include "core/layers/SGBlendProtocol.h"

namespace engine2d
{

class SGTexture2D;

// Implemented by nodes that draw one texture: its texture and, through the blend protocol,
// how the texture blends with what is below.
class SGTextureProtocol : public SGBlendProtocol
{
public:
    virtual SGTexture2D* getTexture() = 0;
    virtual void setTexture(SGTexture2D* texture) = 0;
};

} // namespace engine2d
