/*
 * Builds the blur filters and feeds their shaders. A create with arguments passes createFilter a
 * lambda that calls setParameter; loadShader then pairs the vertex and fragment sources, and
 * setUniforms sends the stored values. The directional and zoom blurs load their program from
 * setParameter, while the motion blur waits for initSprite, because its step depends on the
 * sprite's width.
 */
#include "core/filters/SGBlurFilters.h"

#include "core/filters/SGFilteredSprite.h"
#include "core/filters/filter_create.h"
#include "core/filters/filter_programs.h"
#include "core/filters/filter_shaders.h"
#include "core/shaders/vertex_shaders.h"

#include <algorithm>
#include <cmath>

namespace engine2d::extension
{

namespace
{

// The Gaussian blurs take this resolution once on a sprite, whatever its size.
constexpr float kGaussianSpriteResolution = 1024.0f;

} // namespace

// ----- Blur base

SGBlurBaseFilter::SGBlurBaseFilter(const char* key) : SGSingleFloatParamFilter(key)
{
}

// The radius is stored before the program is loaded, and is not clamped: a negative one reaches
// the shader as given.
void SGBlurBaseFilter::setParameter(float radius)
{
    m_radius = radius;
    loadProgram();
}

void SGBlurBaseFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, true);
}

void SGBlurBaseFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_radius", m_radius);
}

float SGBlurBaseFilter::getRadius() const
{
    return m_radius;
}

// ----- Horizontal and vertical blur

SGHBlurFilter* SGHBlurFilter::create()
{
    return createFilter<SGHBlurFilter>();
}

SGHBlurFilter* SGHBlurFilter::create(float radius)
{
    // The lambda holds radius by reference, so it is valid only while this call runs; it must not
    // be kept for later.
    return createFilter<SGHBlurFilter>([&](auto* f) { f->setParameter(radius); });
}

SGHBlurFilter::SGHBlurFilter() : SGBlurBaseFilter("sgFilterShader_hblur")
{
}

SGGLProgram* SGHBlurFilter::loadShader()
{
    // Both directions share kBlurFrag and differ only in the vertex shader, so a change to that
    // fragment shader alters the horizontal and the vertical blur alike.
    return newFilterProgram(shaderName, kHBlurVert.c_str(), kBlurFrag);
}

SGVBlurFilter* SGVBlurFilter::create()
{
    return createFilter<SGVBlurFilter>();
}

SGVBlurFilter* SGVBlurFilter::create(float radius)
{
    return createFilter<SGVBlurFilter>([&](auto* f) { f->setParameter(radius); });
}

SGVBlurFilter::SGVBlurFilter() : SGBlurBaseFilter("sgFilterShader_vblur")
{
}

SGGLProgram* SGVBlurFilter::loadShader()
{
    return newFilterProgram(shaderName, kVBlurVert.c_str(), kBlurFrag);
}

// ----- Gaussian blurs

GaussianBlurFilter::GaussianBlurFilter(const char* key) : SGBlurBaseFilter(key)
{
}

void GaussianBlurFilter::initSprite(SGFilteredSprite*)
{
    // Changes the spacing of the samples: with radius 0.1 it goes from 0.1 / 800 = 0.000125 to 0.1
    // / 1024, about 0.000098. The shader sees it at the next setUniforms.
    m_resolution = kGaussianSpriteResolution;
}

// Replaces the base version without calling it, so the radius has to be sent here as well.
void GaussianBlurFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_radius", m_radius);
    setFilterUniform(program, "u_resolution", m_resolution);
}

float GaussianBlurFilter::getResolution() const
{
    return m_resolution;
}

SGGaussianHBlurFilter* SGGaussianHBlurFilter::create()
{
    return createFilter<SGGaussianHBlurFilter>();
}

SGGaussianHBlurFilter* SGGaussianHBlurFilter::create(float radius)
{
    return createFilter<SGGaussianHBlurFilter>([&](auto* f) { f->setParameter(radius); });
}

SGGaussianHBlurFilter::SGGaussianHBlurFilter() : GaussianBlurFilter("sgFilterShader_gaussian_hblur")
{
}

SGGLProgram* SGGaussianHBlurFilter::loadShader()
{
    // The reverse of the plain blurs: the vertex shader is shared and the direction lies in the
    // fragment shader.
    return newFilterProgram(shaderName, kPositionTextureColorVert, kGaussianHBlurFrag.c_str());
}

SGGaussianVBlurFilter* SGGaussianVBlurFilter::create()
{
    return createFilter<SGGaussianVBlurFilter>();
}

SGGaussianVBlurFilter* SGGaussianVBlurFilter::create(float radius)
{
    return createFilter<SGGaussianVBlurFilter>([&](auto* f) { f->setParameter(radius); });
}

SGGaussianVBlurFilter::SGGaussianVBlurFilter() : GaussianBlurFilter("sgFilterShader_gaussian_vblur")
{
}

SGGLProgram* SGGaussianVBlurFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureColorVert, kGaussianVBlurFrag.c_str());
}

// ----- Zoom blur

SGZoomBlurFilter* SGZoomBlurFilter::create()
{
    // Keeps the defaults, size 1 around the centre (0.5, 0.5); setParameter is what loads the
    // program.
    return createFilter<SGZoomBlurFilter>();
}

SGZoomBlurFilter* SGZoomBlurFilter::create(float blurSize, float centerX, float centerY)
{
    return createFilter<SGZoomBlurFilter>([&](auto* f)
                                          { f->setParameter(blurSize, centerX, centerY); });
}

SGZoomBlurFilter::SGZoomBlurFilter() : SGFilter("sgFilterShader_zoom_blur")
{
}

void SGZoomBlurFilter::setParameter(float blurSize, float centerX, float centerY)
{
    m_blurSize = blurSize;
    m_centerX = centerX;
    m_centerY = centerY;
    loadProgram();
}

SGGLProgram* SGZoomBlurFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureVert, kZoomBlurFrag);
}

void SGZoomBlurFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, false);
}

void SGZoomBlurFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_blurSize", m_blurSize);
    // The two coordinates travel together as one two-component uniform.
    setFilterUniform(program, "u_blurCenter", m_centerX, m_centerY);
}

float SGZoomBlurFilter::getBlurSize() const
{
    return m_blurSize;
}

float SGZoomBlurFilter::getCenterX() const
{
    return m_centerX;
}

float SGZoomBlurFilter::getCenterY() const
{
    return m_centerY;
}

// ----- Motion blur

SGMotionBlurFilter* SGMotionBlurFilter::create()
{
    return createFilter<SGMotionBlurFilter>();
}

SGMotionBlurFilter* SGMotionBlurFilter::create(float blurSize, float angle)
{
    return createFilter<SGMotionBlurFilter>([&](auto* f) { f->setParameter(blurSize, angle); });
}

SGMotionBlurFilter::SGMotionBlurFilter() : SGFilter("sgFilterShader_motion_blur")
{
}

// Takes effect at the next initSprite: until then the texel step still comes from the earlier size
// and angle.
void SGMotionBlurFilter::setParameter(float blurSize, float angle)
{
    // A size of -2 is stored as 0, which makes both steps 0, so the samples coincide and nothing
    // is blurred.
    m_blurSize = std::max(blurSize, 0.0f);
    m_angle = angle;
}

void SGMotionBlurFilter::initSprite(SGFilteredSprite* sprite)
{
    // A null sprite counts as width 0 and takes the branch without a step.
    const float width = sprite != nullptr ? sprite->getContentSize().width : 0.0f;
    // Both components scale by the width, the vertical one included. An empty sprite gets no
    // step rather than a division by zero.
    if (width > 0.0f)
    {
        const double radians = radiansFromDegrees(m_angle);
        // Size 2 at 30 degrees on a sprite 100 wide gives 2 × 0.866 / 100 = 0.0173 across and 2 ×
        // 0.5 / 100 = 0.01 along y.
        m_texelStepX = static_cast<float>(m_blurSize * std::cos(radians)) / width;
        m_texelStepY = static_cast<float>(m_blurSize * std::sin(radians)) / width;
    }
    else
    {
        m_texelStepX = 0.0f;
        m_texelStepY = 0.0f;
    }
    // Runs after both branches, so a sprite without width still gets a program, with a zero step.
    loadProgram();
}

SGGLProgram* SGMotionBlurFilter::loadShader()
{
    return newFilterProgram(shaderName, kMotionBlurVert, kMotionBlurFrag);
}

void SGMotionBlurFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, false);
}

void SGMotionBlurFilter::setUniforms(SGGLProgram* program)
{
    // Only the derived step is sent; size and angle never reach the shader themselves.
    setFilterUniform(program, "u_directionalTexelStep", m_texelStepX, m_texelStepY);
}

float SGMotionBlurFilter::getBlurSize() const
{
    return m_blurSize;
}

float SGMotionBlurFilter::getAngle() const
{
    return m_angle;
}

// Zero until initSprite has run with a sprite wider than 0.
float SGMotionBlurFilter::getTexelStepX() const
{
    return m_texelStepX;
}

float SGMotionBlurFilter::getTexelStepY() const
{
    return m_texelStepY;
}

} // namespace engine2d::extension
