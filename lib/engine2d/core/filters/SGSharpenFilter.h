#pragma once

#include "core/filters/SGFilter.h"

namespace engine2d::extension
{

// Sharpens against the four neighbours a width and a height factor away (texture units).
// Given an amount, the factors follow from the sprite's size when a sprite takes the filter.
class SGSharpenFilter : public SGFilter
{
public:
    // Each autoreleased; none loads the program (initSprite does).
    static SGSharpenFilter* create();
    static SGSharpenFilter* create(float sharpness, int amount);
    static SGSharpenFilter* create(float sharpness, float widthFactor, float heightFactor);
    SGSharpenFilter();
    void setParameter(float sharpness, int amount);
    void setParameter(float sharpness, float widthFactor, float heightFactor);
    // With an amount, width factor = amount / content width and height factor = amount /
    // content height (each left as it was for an empty side); then loads the program.
    void initSprite(SGFilteredSprite* sprite) override;
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;

    float getSharpness() const;
    float getWidthFactor() const;
    float getHeightFactor() const;
    int getAmount() const;

private:
    float m_sharpness = 0.0f;
    float m_widthFactor = 0.0f;
    float m_heightFactor = 0.0f;
    int m_amount = 0;
};

} // namespace engine2d::extension
