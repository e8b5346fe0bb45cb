/*
 * Feeds the sharpening shaders with a strength and the distance to the neighbouring samples. The
 * distance is either given directly or derived from an amount, and in the second case it is known
 * only once initSprite sees a sprite. That method then loads the program, and setUniforms sends
 * the stored values.
 */
#include "core/filters/SGSharpenFilter.h"

#include "core/filters/SGFilteredSprite.h"
#include "core/filters/filter_create.h"
#include "core/filters/filter_programs.h"
#include "core/filters/filter_shaders.h"

namespace engine2d::extension
{

SGSharpenFilter* SGSharpenFilter::create()
{
    return createFilter<SGSharpenFilter>();
}

SGSharpenFilter* SGSharpenFilter::create(float sharpness, int amount)
{
    return createFilter<SGSharpenFilter>([&](auto* f) { f->setParameter(sharpness, amount); });
}

SGSharpenFilter* SGSharpenFilter::create(float sharpness, float widthFactor, float heightFactor)
{
    return createFilter<SGSharpenFilter>(
        [&](auto* f) { f->setParameter(sharpness, widthFactor, heightFactor); });
}

SGSharpenFilter::SGSharpenFilter() : SGFilter("sgFilterShader_sharpen")
{
}

// The factors keep their old values until initSprite derives them from the amount.
void SGSharpenFilter::setParameter(float sharpness, int amount)
{
    m_sharpness = sharpness;
    m_amount = amount;
}

// This overload does not change the amount; while that is 0, initSprite keeps the factors given
// here.
void SGSharpenFilter::setParameter(float sharpness, float widthFactor, float heightFactor)
{
    m_sharpness = sharpness;
    m_widthFactor = widthFactor;
    m_heightFactor = heightFactor;
}

void SGSharpenFilter::initSprite(SGFilteredSprite* sprite)
{
    // An amount of 2 on a 100 by 50 sprite gives the factors 0.02 and 0.04. They are stored in the
    // filter, so the next sprite that takes it replaces them.
    if (m_amount != 0 && sprite != nullptr)
    {
        const SGSize size = sprite->getContentSize();
        const auto amount = static_cast<float>(m_amount);
        // An empty side would divide by zero: its factor stays as it was.
        if (size.width > 0.0f)
        {
            m_widthFactor = 1.0f / size.width * amount;
        }
        if (size.height > 0.0f)
        {
            m_heightFactor = 1.0f / size.height * amount;
        }
    }
    loadProgram();
}

SGGLProgram* SGSharpenFilter::loadShader()
{
    return newFilterProgram(shaderName, kSharpenVert, kSharpenFrag);
}

void SGSharpenFilter::setAttributes(SGGLProgram* program)
{
    bindFilterAttributes(program, true);
}

void SGSharpenFilter::setUniforms(SGGLProgram* program)
{
    setFilterUniform(program, "u_sharpness", m_sharpness);
    setFilterUniform(program, "u_widthFactor", m_widthFactor);
    setFilterUniform(program, "u_heightFactor", m_heightFactor);
}

float SGSharpenFilter::getSharpness() const
{
    return m_sharpness;
}

float SGSharpenFilter::getWidthFactor() const
{
    return m_widthFactor;
}

float SGSharpenFilter::getHeightFactor() const
{
    return m_heightFactor;
}

int SGSharpenFilter::getAmount() const
{
    return m_amount;
}

} // namespace engine2d::extension
