/*
 * Holds a sprite's filter array and gives the filter a chance to set uniforms before the sprite's
 * normal draw. setFilters stores the array and calls the virtual updateFilters, where subclasses
 * apply it; draw calls drawFilter.
 */
#include "core/filters/SGFilteredSprite.h"

#include "core/base/SGArray.h"
#include "core/filters/SGFilter.h"
#include "core/renderer/SGGLProgram.h"

namespace engine2d::extension
{

void SGFilteredSprite::draw()
{
    SGGLProgram* program = getShaderProgram();
    // With a batch node the filter step is skipped and no uniforms are set here.
    if (program != nullptr && getBatchNode() == nullptr)
    {
        // Uniforms go to the current program, so this comes before drawFilter.
        program->makeCurrent();
        drawFilter();
    }
    SGSprite::draw();
}

SGFilter* SGFilteredSprite::getFilter(unsigned int index)
{
    if (index >= filterCount())
    {
        return nullptr;
    }
    // Scripts fill the array: anything that is not a filter counts as none.
    return dynamic_cast<SGFilter*>(m_filters->objectAtIndex(index));
}

void SGFilteredSprite::setFilter(SGFilter*)
{
}

SGArray* SGFilteredSprite::getFilters()
{
    return m_filters.get();
}

void SGFilteredSprite::setFilters(SGArray* filters)
{
    m_filters.reset(filters);
    updateFilters();
}

void SGFilteredSprite::clearFilter()
{
    m_filters.reset();
}

void SGFilteredSprite::drawFilter()
{
}

bool SGFilteredSprite::updateFilters()
{
    return false;
}

unsigned int SGFilteredSprite::filterCount() const
{
    return m_filters ? m_filters->count() : 0;
}

} // namespace engine2d::extension
