#pragma once

#include "gui/font/AtlasCache.h"

#include <vector>

namespace gui
{

// The glyph handles of a text, one per character (null where a character holds none).
// Every handle held is let go when the text changes and when the owner goes.
class AtlasRef
{
public:
    AtlasRef() = default;
    AtlasRef(const AtlasRef&) = delete;
    AtlasRef& operator=(const AtlasRef&) = delete;
    ~AtlasRef();

protected:
    // Lets go of every handle and leaves count empty slots.
    void _resetHandles(std::size_t count);

    std::vector<IAtlasRef*> m_handles;
};

} // namespace gui
