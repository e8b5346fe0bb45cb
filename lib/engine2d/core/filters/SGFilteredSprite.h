#pragma once

#include "core/base/Retained.h"
#include "core/sprite_nodes/SGSprite.h"

namespace engine2d
{
class SGArray;
}

namespace engine2d::extension
{

class SGFilter;

// A sprite drawn through sprite filters, kept in a retained array (null when none). The two
// kinds decide what setting filters does: one filter drawn live, or a chain baked once.
class SGFilteredSprite : public SGSprite
{
public:
    // The sprite's draw with the filter's uniforms set on its program first.
    void draw() override;

    // The filter at the index; null without filters or past the end.
    virtual SGFilter* getFilter(unsigned int index = 0);
    // Nothing in the base.
    virtual void setFilter(SGFilter* filter);
    // The retained array; null when none.
    virtual SGArray* getFilters();
    // Retains the new array, releases the old one, then applies the filters.
    virtual void setFilters(SGArray* filters);
    // Releases the array.
    virtual void clearFilter();
    // Called by draw with the sprite's program current; nothing in the base.
    virtual void drawFilter();
    // Applies the filters to the sprite; false, changing nothing, without filters.
    virtual bool updateFilters();

protected:
    // The filter count, 0 without an array.
    unsigned int filterCount() const;

    Retained<SGArray> m_filters;
};

} // namespace engine2d::extension
