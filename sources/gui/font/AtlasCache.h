#pragma once

#include "gui/gui_types.h"

#include <set>

namespace gui
{

// A counted handle on a glyph record; text images hold their glyphs through it.
class IAtlasRef
{
public:
    virtual ~IAtlasRef() = default;
    virtual void addRef() = 0;
    virtual void releaseRef() = 0;
};

class AtlasCache;
using ReleasedGlyphs = std::set<AtlasCache*>;

// A glyph record of a font cache: its box relative to the pen and the line top, its advance,
// its atlas cell and rectangle, and how many text images use it. When its last user lets go
// it joins its cache's released set, where its cell may be reused. A record whose cache is
// gone (detached) deletes itself when its last user lets go.
class AtlasCache : public IAtlasRef
{
public:
    explicit AtlasCache(ReleasedGlyphs* owner) : owner(owner)
    {
    }

    void addRef() override
    {
        ++users;
    }

    void releaseRef() override;

    // The cache goes while texts still hold the record: they keep it alive until they let go.
    void _detach()
    {
        owner = nullptr;
    }

    int advance = 0;
    Block box;
    Atlasmap atlasmap;
    int users = 0;
    int cell = 0;
    bool stale = false;
    ReleasedGlyphs* owner;
};

} // namespace gui
