#pragma once

#include "core/filters/SGFilter.h"

namespace engine2d::extension
{

// A vignette around the centre of a fixed 480 × 320 window with a sepia tint; draws opaque.
class SGDropShadowFilter : public SGFilter
{
public:
    // Each autoreleased; the number is ignored.
    static SGDropShadowFilter* create();
    static SGDropShadowFilter* create(float ignored);
    SGDropShadowFilter();
    // Does nothing: the filter has no parameter.
    void setParameter(float ignored);
    // Sets the resolution to 480 × 320, whatever the sprite's size, and loads the program.
    void initSprite(SGFilteredSprite* sprite) override;
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;

    float getResolutionX() const;
    float getResolutionY() const;

private:
    float m_resolutionX = 0.0f;
    float m_resolutionY = 0.0f;
};

} // namespace engine2d::extension
