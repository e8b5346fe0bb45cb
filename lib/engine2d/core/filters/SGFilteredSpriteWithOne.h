#pragma once

#include "core/filters/SGFilteredSprite.h"

namespace engine2d
{
class SGSpriteFrame;
}

namespace engine2d::extension
{

// A sprite drawn live through one filter: the filter's program becomes the sprite's shader
// program and the filter sets its uniforms at every draw.
class SGFilteredSpriteWithOne : public SGFilteredSprite
{
public:
    // Each autoreleased, or null when the initialisation fails.
    static SGFilteredSpriteWithOne* create();
    static SGFilteredSpriteWithOne* create(const char* fileName);
    static SGFilteredSpriteWithOne* create(const char* fileName, const SGRect& rect);
    static SGFilteredSpriteWithOne* createWithTexture(SGTexture2D* texture);
    static SGFilteredSpriteWithOne* createWithTexture(SGTexture2D* texture, const SGRect& rect);
    // Null for a null frame. A frame stored rotated in its sheet is first redrawn upright into
    // a texture of its own, which the sprite then shows whole.
    static SGFilteredSpriteWithOne* createWithSpriteFrame(SGSpriteFrame* frame);
    static SGFilteredSpriteWithOne* createWithSpriteFrameName(const char* name);

    // The first filter, whatever the index.
    SGFilter* getFilter(unsigned int index = 0) override;
    // The filter list becomes a new array holding this filter; a null filter changes nothing.
    void setFilter(SGFilter* filter) override;
    // Ignored: this sprite takes its one filter through setFilter.
    void setFilters(SGArray* filters) override;
    // Releases the filter and draws with the cache's "ShaderPositionTextureColor" again.
    void clearFilter() override;
    void drawFilter() override;
    // Lets the first filter prepare the sprite and draws with the filter's program when it has
    // one. False without a filter.
    bool updateFilters() override;
};

} // namespace engine2d::extension
