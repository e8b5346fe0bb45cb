#pragma once

#include "core/sprite_nodes/SGSprite.h"

namespace engine2d
{

class SGSpriteFrame;

// A sprite that always draws its picture in grey, through the shader cache's shared
// "ShaderPositionTextureGray" program; otherwise an ordinary sprite.
class SGGraySprite : public SGSprite
{
public:
    // Each autoreleased, or null when the initialisation fails.
    static SGGraySprite* create();
    static SGGraySprite* create(const char* fileName);
    static SGGraySprite* create(const char* fileName, const SGRect& rect);
    // With the zero rectangle: nothing shows until a texture rectangle is set.
    static SGGraySprite* createWithTexture(SGTexture2D* texture);
    static SGGraySprite* createWithTexture(SGTexture2D* texture, const SGRect& rect);
    // Null for a null frame.
    static SGGraySprite* createWithSpriteFrame(SGSpriteFrame* frame);
    static SGGraySprite* createWithSpriteFrameName(const char* name);

    using SGSprite::initWithTexture;
    // The sprite's initialisation, then the grey program. The cached program is used as the
    // cache linked it: relinking the shared program for every sprite would only reset its
    // uniforms under the sprites already drawing with it.
    bool initWithTexture(SGTexture2D* texture, const SGRect& rect, bool rotated) override;
};

} // namespace engine2d
