#pragma once

#include "core/filters/SGFilter.h"

namespace engine2d
{
class SGString;
}

namespace engine2d::extension
{

// Masks a sprite's picture by the alpha of a mask picture: no shader, the masked picture is
// composed off-screen once and becomes the sprite's texture. The mask is an image file or,
// flagged, a sprite frame name; the filter retains the name.
class SGMaskFilter : public SGFilter
{
public:
    // Each autoreleased. Without a name the filter changes nothing.
    static SGMaskFilter* create();
    // The mask is an image file.
    static SGMaskFilter* create(SGString* maskName);
    // The mask is a sprite frame of the shared frame cache.
    static SGMaskFilter* createWithSpriteFrameName(SGString* maskName);
    SGMaskFilter();
    ~SGMaskFilter() override;

    void setParameter(SGString* maskName);
    void setIsSpriteFrame(bool isSpriteFrame);

    // Draws the mask, then the sprite's own picture (its texture rectangle) keeping the mask's
    // alpha, into a picture of the sprite's content size, which the sprite then shows whole.
    // Nothing changes without a mask name or when the mask or the picture cannot be had.
    void initSprite(SGFilteredSprite* sprite) override;

    SGString* getMaskName() const;
    bool isSpriteFrame() const;

private:
    Retained<SGString> m_maskName;
    bool m_isSpriteFrame = false;
};

} // namespace engine2d::extension
