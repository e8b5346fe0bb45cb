#pragma once

#include "core/filters/SGSingleFloatParamFilter.h"

namespace engine2d::extension
{

// Filters that average samples around each pixel. Every create returns an autoreleased
// filter.

// Base of the four directional blurs: they keep their radius (texture units, 0.1 by default)
// in a field of their own, not in the inherited single parameter.
class SGBlurBaseFilter : public SGSingleFloatParamFilter
{
public:
    explicit SGBlurBaseFilter(const char* key);

    // Stores the radius and loads the program.
    void setParameter(float radius) override;
    void setAttributes(SGGLProgram* program) override;
    // "u_radius".
    void setUniforms(SGGLProgram* program) override;

    float getRadius() const;

protected:
    float m_radius = 0.1f;
};

// Fifteen samples along x, radius / 7 apart, with Gaussian weights.
class SGHBlurFilter : public SGBlurBaseFilter
{
public:
    // Without a radius no program is loaded until one is set.
    static SGHBlurFilter* create();
    static SGHBlurFilter* create(float radius);
    SGHBlurFilter();
    SGGLProgram* loadShader() override;
};

// Fifteen samples along y, radius / 7 apart, with Gaussian weights.
class SGVBlurFilter : public SGBlurBaseFilter
{
public:
    static SGVBlurFilter* create();
    static SGVBlurFilter* create(float radius);
    SGVBlurFilter();
    SGGLProgram* loadShader() override;
};

// What the two Gaussian blurs share: nine samples radius / resolution apart (resolution 800
// by default), times the vertex colour.
class GaussianBlurFilter : public SGBlurBaseFilter
{
public:
    explicit GaussianBlurFilter(const char* key);
    // Sets the resolution to 1024 whatever the sprite; loads nothing.
    void initSprite(SGFilteredSprite* sprite) override;
    // "u_radius" and "u_resolution".
    void setUniforms(SGGLProgram* program) override;

    float getResolution() const;

private:
    float m_resolution = 800.0f;
};

// The Gaussian blur along x.
class SGGaussianHBlurFilter : public GaussianBlurFilter
{
public:
    static SGGaussianHBlurFilter* create();
    static SGGaussianHBlurFilter* create(float radius);
    SGGaussianHBlurFilter();
    SGGLProgram* loadShader() override;
};

// The Gaussian blur along y.
class SGGaussianVBlurFilter : public GaussianBlurFilter
{
public:
    static SGGaussianVBlurFilter* create();
    static SGGaussianVBlurFilter* create(float radius);
    SGGaussianVBlurFilter();
    SGGLProgram* loadShader() override;
};

// Nine samples on the line towards a centre (texture units), spread by the blur size.
class SGZoomBlurFilter : public SGFilter
{
public:
    static SGZoomBlurFilter* create();
    static SGZoomBlurFilter* create(float blurSize, float centerX, float centerY);
    SGZoomBlurFilter();
    void setParameter(float blurSize, float centerX, float centerY);
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;

    float getBlurSize() const;
    float getCenterX() const;
    float getCenterY() const;

private:
    float m_blurSize = 1.0f;
    float m_centerX = 0.5f;
    float m_centerY = 0.5f;
};

// Nine samples along a direction (degrees), the texel step derived from the sprite's size.
class SGMotionBlurFilter : public SGFilter
{
public:
    static SGMotionBlurFilter* create();
    static SGMotionBlurFilter* create(float blurSize, float angle);
    SGMotionBlurFilter();
    // Stores max(blur size, 0) and the angle; the program waits for initSprite.
    void setParameter(float blurSize, float angle);
    // The texel step (blur size × cos, blur size × sin of the angle), both divided by the
    // sprite's content width; then loads the program.
    void initSprite(SGFilteredSprite* sprite) override;
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;

    float getBlurSize() const;
    float getAngle() const;
    float getTexelStepX() const;
    float getTexelStepY() const;

private:
    float m_blurSize = 1.0f;
    float m_angle = 0.0f;
    float m_texelStepX = 0.0f;
    float m_texelStepY = 0.0f;
};

} // namespace engine2d::extension
