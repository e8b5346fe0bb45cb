#pragma once

#include "core/filters/SGSingleFloatParamFilter.h"

namespace engine2d::extension
{

// Filters that recompute each pixel's colour from its own sample. Every create returns an
// autoreleased filter; the single-parameter ones created without a value keep their default
// and load no program until a parameter is set.

// rgb × 2^exposure; exposure in [-10, 10], 0 by default.
class SGExposureFilter : public SGSingleFloatParamFilter
{
public:
    static SGExposureFilter* create();
    static SGExposureFilter* create(float exposure);
    SGExposureFilter();
    void setParameter(float exposure) override;
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;
};

// rgb + brightness; brightness in [-1, 1], 0 by default.
class SGBrightnessFilter : public SGSingleFloatParamFilter
{
public:
    static SGBrightnessFilter* create();
    static SGBrightnessFilter* create(float brightness);
    SGBrightnessFilter();
    void setParameter(float brightness) override;
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;
};

// (rgb - 0.5) × contrast + 0.5; contrast in [0, 4], 1 by default.
class SGContrastFilter : public SGSingleFloatParamFilter
{
public:
    static SGContrastFilter* create();
    static SGContrastFilter* create(float contrast);
    SGContrastFilter();
    void setParameter(float contrast) override;
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;
};

// Between the pixel's luminance (0) and its colour (1) and beyond; saturation in [0, 2], 1 by
// default.
class SGSaturationFilter : public SGSingleFloatParamFilter
{
public:
    static SGSaturationFilter* create();
    static SGSaturationFilter* create(float saturation);
    SGSaturationFilter();
    void setParameter(float saturation) override;
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;
};

// rgb ^ gamma per channel; gamma in [0, 3], 1 by default.
class SGGammaFilter : public SGSingleFloatParamFilter
{
public:
    static SGGammaFilter* create();
    static SGGammaFilter* create(float gamma);
    SGGammaFilter();
    void setParameter(float gamma) override;
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;
};

// Turns the hue; set in degrees, kept in radians (the degrees modulo 360), 0 by default.
class SGHueFilter : public SGSingleFloatParamFilter
{
public:
    static SGHueFilter* create();
    static SGHueFilter* create(float degrees);
    SGHueFilter();
    void setParameter(float degrees) override;
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;
};

// Scales the three channels by their own factors (unclamped, 1 by default).
class SGRGBFilter : public SGFilter
{
public:
    static SGRGBFilter* create();
    static SGRGBFilter* create(float red, float green, float blue);
    SGRGBFilter();
    void setParameter(float red, float green, float blue);
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;

    float getRed() const;
    float getGreen() const;
    float getBlue() const;

private:
    float m_red = 1.0f;
    float m_green = 1.0f;
    float m_blue = 1.0f;
};

// Lifts a haze that grows with the texture row: d = y × slope + distance, colour
// (sample - d) / (1 - d). Both in [-0.5, 0.5], 0 by default.
class SGHazeFilter : public SGFilter
{
public:
    static SGHazeFilter* create();
    static SGHazeFilter* create(float hazeDistance, float slope);
    SGHazeFilter();
    void setParameter(float hazeDistance, float slope);
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;

    float getHazeDistance() const;
    float getSlope() const;

private:
    float m_hazeDistance = 0.0f;
    float m_slope = 0.0f;
};

// Grey from a weighted sum of the four channels, times the vertex colour; alpha kept.
class SGGrayFilter : public SGFilter
{
public:
    // With the default weights (0.299, 0.587, 0.114, 0); loads the program at once.
    static SGGrayFilter* create();
    static SGGrayFilter* create(float r, float g, float b, float a);
    SGGrayFilter();
    // The weights of r, g, b and a, in that order.
    void setParameter(float r, float g, float b, float a);
    SGGLProgram* loadShader() override;
    void setAttributes(SGGLProgram* program) override;
    void setUniforms(SGGLProgram* program) override;

    const float* getWeights() const;

private:
    float m_weights[4] = {0.299f, 0.587f, 0.114f, 0.0f};
};

} // namespace engine2d::extension
