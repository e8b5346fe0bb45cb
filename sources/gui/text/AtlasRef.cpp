/*
 * Releases the held glyph handles one by one, then refills the list with empty slots.
 */
#include "gui/text/AtlasRef.h"

namespace gui
{

AtlasRef::~AtlasRef()
{
    _resetHandles(0);
}

void AtlasRef::_resetHandles(std::size_t count)
{
    for (IAtlasRef* handle : m_handles)
    {
        if (handle != nullptr)
        {
            handle->releaseRef();
        }
    }
    m_handles.assign(count, nullptr);
}

} // namespace gui
