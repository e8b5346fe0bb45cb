/*
 * Draws a sprite with one fixed effect whose only uniform is a resolution. The order matters:
 * initSprite sets that resolution, 0 until then, and loads the program, and only afterwards can
 * drawUniforms send it.
 */
#include "core/filters/SGDropShadowFilter.h"

#include "core/filters/filter_create.h"
#include "core/filters/filter_programs.h"
#include "core/filters/filter_shaders.h"
#include "core/shaders/vertex_shaders.h"

namespace engine2d::extension
{

SGDropShadowFilter* SGDropShadowFilter::create()
{
    return createFilter<SGDropShadowFilter>();
}

SGDropShadowFilter* SGDropShadowFilter::create(float)
{
    return create();
}

SGDropShadowFilter::SGDropShadowFilter() : SGFilter("sgFilterShader_drop_shadow")
{
}

void SGDropShadowFilter::setParameter(float)
{
}

void SGDropShadowFilter::initSprite(SGFilteredSprite*)
{
    m_resolutionX = 480.0f;
    m_resolutionY = 320.0f;
    // This is the class's own request for the program; create and setParameter make none.
    loadProgram();
}

SGGLProgram* SGDropShadowFilter::loadShader()
{
    return newFilterProgram(shaderName, kPositionTextureColorVert, kDropShadowFrag);
}

void SGDropShadowFilter::setAttributes(SGGLProgram* program)
{
    // True because the vertex shader is the variant with a colour.
    bindFilterAttributes(program, true);
}

void SGDropShadowFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_resolution", m_resolutionX, m_resolutionY);
}

float SGDropShadowFilter::getResolutionX() const
{
    return m_resolutionX;
}

float SGDropShadowFilter::getResolutionY() const
{
    return m_resolutionY;
}

} // namespace engine2d::extension
