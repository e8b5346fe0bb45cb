#pragma once

#include "core/filters/SGFilteredSprite.h"

namespace engine2d
{
class SGSpriteFrame;
}

namespace engine2d::extension
{

// A sprite showing its source picture baked through a chain of filters: each filter is applied
// once, off-screen, to the previous result, and the last picture becomes the sprite's plain
// texture. Retains its source texture or frame. It shows nothing until filters are set or
// cleared.
class SGFilteredSpriteWithMulti : public SGFilteredSprite
{
public:
    // Each autoreleased, or null when the source cannot be had (a file the texture cache cannot
    // load, a null texture or frame, an unknown frame name).
    static SGFilteredSpriteWithMulti* create();
    static SGFilteredSpriteWithMulti* create(const char* fileName);
    static SGFilteredSpriteWithMulti* create(const char* fileName, const SGRect& rect);
    static SGFilteredSpriteWithMulti* createWithTexture(SGTexture2D* texture);
    static SGFilteredSpriteWithMulti* createWithTexture(SGTexture2D* texture, const SGRect& rect);
    static SGFilteredSpriteWithMulti* createWithSpriteFrame(SGSpriteFrame* frame);
    static SGFilteredSpriteWithMulti* createWithSpriteFrameName(const char* name);

    // Ignored: chains come through setFilters.
    void setFilter(SGFilter* filter) override;
    // Releases the filters and shows the source picture again.
    void clearFilter() override;
    void drawFilter() override;
    // Bakes the chain into a new texture the sprite then shows whole. False, changing nothing,
    // without filters, without a source, or when an off-screen pass fails.
    bool updateFilters() override;

    SGTexture2D* getSourceTexture() const;
    void setSourceTexture(SGTexture2D* texture);
    SGSpriteFrame* getSourceFrame() const;
    void setSourceFrame(SGSpriteFrame* frame);
    // The part of the source texture shown; (0, 0, texture content size) by default.
    const SGRect& getSourceRect() const;
    void setSourceRect(const SGRect& rect);

private:
    Retained<SGTexture2D> m_sourceTexture;
    Retained<SGSpriteFrame> m_sourceFrame;
    SGRect m_sourceRect;
};

} // namespace engine2d::extension
