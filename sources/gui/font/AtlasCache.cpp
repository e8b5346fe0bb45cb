/*
 * Ends one use of a glyph record, settling what becomes of it at zero.
 */
#include "gui/font/AtlasCache.h"

namespace gui
{

void AtlasCache::releaseRef()
{
    if (users <= 0)
    {
        return;
    }
    if (--users > 0)
    {
        return;
    }
    if (owner != nullptr)
    {
        owner->insert(this);
    }
    else
    {
        delete this;
    }
}

} // namespace gui
