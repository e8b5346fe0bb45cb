/*
 * Nine filters that each pair a vertex shader with a colour fragment shader and hold the values
 * for its uniforms. A setter stores the values, limited or converted where needed, and the program
 * comes from SGFilter::loadProgram, which calls loadShader and then setAttributes only when the
 * cache has nothing under the filter's key. When the sprite draws, drawUniforms calls setUniforms.
 * Filters of one class share a cached program, so the values stay in the filter and are sent again
 * before drawing.
 */
#include "core/filters/SGColorFilters.h"

#include "core/filters/filter_create.h"
#include "core/filters/filter_programs.h"
#include "core/filters/filter_shaders.h"
#include "core/shaders/vertex_shaders.h"
#include "core/renderer/SGGLProgram.h"

#include <cmath>

namespace engine2d::extension
{

// ----- Exposure

SGExposureFilter* SGExposureFilter::create()
{
    return createFilter<SGExposureFilter>();
}

SGExposureFilter* SGExposureFilter::create(float exposure)
{
    return createFilter<SGExposureFilter>([&](auto* f) { f->setParameter(exposure); });
}

SGExposureFilter::SGExposureFilter() : SGSingleFloatParamFilter("sgFilterShader_exposure", 0.0f)
{
}

void SGExposureFilter::setParameter(float exposure)
{
    // 12 is stored as 10, which multiplies rgb by 2^10 = 1024; 1 doubles it and -1 halves it.
    SGSingleFloatParamFilter::setParameter(clampParameter(exposure, -10.0f, 10.0f));
}

SGGLProgram* SGExposureFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureVert, kExposureFrag);
}

void SGExposureFilter::setAttributes(SGGLProgram* program)
{
    // The flag goes with the vertex shader: false with kPositionTextureVert, true with
    // kPositionTextureColorVert as in the gray filter. Change the two together.
    bindFilterAttributes(program, false);
}

// Needs the program to be current; SGFilteredSprite::draw sees to that before the call. The
// uniform name must match the one in the fragment shader.
void SGExposureFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_exposure", m_parameter);
}

// ----- Brightness

SGBrightnessFilter* SGBrightnessFilter::create()
{
    return createFilter<SGBrightnessFilter>();
}

SGBrightnessFilter* SGBrightnessFilter::create(float brightness)
{
    return createFilter<SGBrightnessFilter>([&](auto* f) { f->setParameter(brightness); });
}

SGBrightnessFilter::SGBrightnessFilter()
    : SGSingleFloatParamFilter("sgFilterShader_brightness", 0.0f)
{
}

void SGBrightnessFilter::setParameter(float brightness)
{
    // For samples between 0 and 1 a wider range would add nothing: adding 1 already brings every
    // channel to 1 or more, and adding -1 to 0 or less.
    SGSingleFloatParamFilter::setParameter(clampParameter(brightness, -1.0f, 1.0f));
}

SGGLProgram* SGBrightnessFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureVert, kBrightnessFrag);
}

void SGBrightnessFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, false);
}

void SGBrightnessFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_brightness", m_parameter);
}

// ----- Contrast

SGContrastFilter* SGContrastFilter::create()
{
    return createFilter<SGContrastFilter>();
}

SGContrastFilter* SGContrastFilter::create(float contrast)
{
    return createFilter<SGContrastFilter>([&](auto* f) { f->setParameter(contrast); });
}

SGContrastFilter::SGContrastFilter() : SGSingleFloatParamFilter("sgFilterShader_contrast", 1.0f)
{
}

void SGContrastFilter::setParameter(float contrast)
{
    // 0 flattens every channel to 0.5. At 4 a channel of 0.6 becomes (0.6 - 0.5) × 4 + 0.5 = 0.9.
    SGSingleFloatParamFilter::setParameter(clampParameter(contrast, 0.0f, 4.0f));
}

SGGLProgram* SGContrastFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureVert, kContrastFrag);
}

void SGContrastFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, false);
}

void SGContrastFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_contrast", m_parameter);
}

// ----- Saturation

SGSaturationFilter* SGSaturationFilter::create()
{
    return createFilter<SGSaturationFilter>();
}

SGSaturationFilter* SGSaturationFilter::create(float saturation)
{
    return createFilter<SGSaturationFilter>([&](auto* f) { f->setParameter(saturation); });
}

SGSaturationFilter::SGSaturationFilter()
    : SGSingleFloatParamFilter("sgFilterShader_saturation", 1.0f)
{
}

void SGSaturationFilter::setParameter(float saturation)
{
    SGSingleFloatParamFilter::setParameter(clampParameter(saturation, 0.0f, 2.0f));
}

SGGLProgram* SGSaturationFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureVert, kSaturationFrag);
}

void SGSaturationFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, false);
}

void SGSaturationFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_saturation", m_parameter);
}

// ----- Gamma

SGGammaFilter* SGGammaFilter::create()
{
    return createFilter<SGGammaFilter>();
}

SGGammaFilter* SGGammaFilter::create(float gamma)
{
    return createFilter<SGGammaFilter>([&](auto* f) { f->setParameter(gamma); });
}

SGGammaFilter::SGGammaFilter() : SGSingleFloatParamFilter("sgFilterShader_gamma", 1.0f)
{
}

void SGGammaFilter::setParameter(float gamma)
{
    // A larger exponent darkens: gamma 2 turns 0.5 into 0.25, while gamma 0.5 turns 0.25 into 0.5.
    SGSingleFloatParamFilter::setParameter(clampParameter(gamma, 0.0f, 3.0f));
}

SGGLProgram* SGGammaFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureVert, kGammaFrag);
}

void SGGammaFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, false);
}

void SGGammaFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_gamma", m_parameter);
}

// ----- Hue

SGHueFilter* SGHueFilter::create()
{
    return createFilter<SGHueFilter>();
}

SGHueFilter* SGHueFilter::create(float degrees)
{
    return createFilter<SGHueFilter>([&](auto* f) { f->setParameter(degrees); });
}

SGHueFilter::SGHueFilter() : SGSingleFloatParamFilter("sgFilterShader_hue", 0.0f)
{
}

void SGHueFilter::setParameter(float degrees)
{
    // Whole turns are dropped instead of clamped, and fmod keeps the sign: 450 becomes 90 and is
    // stored as about 1.571, -90 as about -1.571. So m_parameter is in radians, not the degrees
    // passed in.
    SGSingleFloatParamFilter::setParameter(
        static_cast<float>(radiansFromDegrees(std::fmod(degrees, 360.0f))));
}

SGGLProgram* SGHueFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureVert, kHueFrag);
}

void SGHueFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, false);
}

void SGHueFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_hueAdjust", m_parameter);
}

// ----- RGB

SGRGBFilter* SGRGBFilter::create()
{
    return createFilter<SGRGBFilter>();
}

SGRGBFilter* SGRGBFilter::create(float red, float green, float blue)
{
    return createFilter<SGRGBFilter>([&](auto* f) { f->setParameter(red, green, blue); });
}

SGRGBFilter::SGRGBFilter() : SGFilter("sgFilterShader_rgb")
{
}

// Takes the factors as given: 0 removes a channel and 2 doubles it. On later calls loadProgram
// leaves the program already held in place, and the new factors reach the shader at the next draw.
void SGRGBFilter::setParameter(float red, float green, float blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
    loadProgram();
}

SGGLProgram* SGRGBFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureVert, kRGBFrag);
}

void SGRGBFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, false);
}

void SGRGBFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_redAdj", m_red);
    setFilterUniform(program, "u_greenAdj", m_green);
    setFilterUniform(program, "u_blueAdj", m_blue);
}

float SGRGBFilter::getRed() const
{
    return m_red;
}

float SGRGBFilter::getGreen() const
{
    return m_green;
}

float SGRGBFilter::getBlue() const
{
    return m_blue;
}

// ----- Haze

SGHazeFilter* SGHazeFilter::create()
{
    return createFilter<SGHazeFilter>();
}

SGHazeFilter* SGHazeFilter::create(float hazeDistance, float slope)
{
    return createFilter<SGHazeFilter>([&](auto* f) { f->setParameter(hazeDistance, slope); });
}

SGHazeFilter::SGHazeFilter() : SGFilter("sgFilterShader_haze")
{
}

void SGHazeFilter::setParameter(float hazeDistance, float slope)
{
    // With distance 0.2 and slope 0.1, row y = 0.5 gives d = 0.5 × 0.1 + 0.2 = 0.25, and a sample
    // of 0.7 becomes (0.7 - 0.25) / (1 - 0.25) = 0.6.
    m_hazeDistance = clampParameter(hazeDistance, -0.5f, 0.5f);
    m_slope = clampParameter(slope, -0.5f, 0.5f);
    loadProgram();
}

SGGLProgram* SGHazeFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureVert, kHazeFrag);
}

void SGHazeFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, false);
}

void SGHazeFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_hazeDistance", m_hazeDistance);
    setFilterUniform(program, "u_slope", m_slope);
}

float SGHazeFilter::getHazeDistance() const
{
    return m_hazeDistance;
}

float SGHazeFilter::getSlope() const
{
    return m_slope;
}

// ----- Gray

SGGrayFilter* SGGrayFilter::create()
{
    // The default weights are usable as they are, so the program is loaded here without a
    // setParameter call.
    return createFilter<SGGrayFilter>([](auto* f) { f->loadProgram(); });
}

SGGrayFilter* SGGrayFilter::create(float r, float g, float b, float a)
{
    return createFilter<SGGrayFilter>([&](auto* f) { f->setParameter(r, g, b, a); });
}

SGGrayFilter::SGGrayFilter() : SGFilter("sgFilterShader_gray")
{
}

void SGGrayFilter::setParameter(float r, float g, float b, float a)
{
    // The weights are neither clamped nor normalised: a sum above 1 can brighten the picture. With
    // the defaults, a sample (1, 0.5, 0) gives 0.299 + 0.2935 = 0.5925.
    m_weights[0] = r;
    m_weights[1] = g;
    m_weights[2] = b;
    m_weights[3] = a;
    loadProgram();
}

SGGLProgram* SGGrayFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureColorVert, kGrayFrag);
}

void SGGrayFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, true);
}

void SGGrayFilter::setUniforms(SGGLProgram* program)
{
    // The count of 1 means one vec4, so the four weights arrive as r, g, b, a in a single uniform.
    program->setUniformFloat4v(program->getUniformLocation("u_grayParam"), m_weights, 1);
}

// Points at the filter's own four floats: valid only while the filter lives, and later
// setParameter calls change what it shows.
const float* SGGrayFilter::getWeights() const
{
    return m_weights;
}

} // namespace engine2d::extension
