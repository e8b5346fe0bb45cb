/*
 * Keeps an animation's frames as separate textures and reports the GL name of the current one.
 * loadAnim stores paths, ensureLoaded loads them all and selects frame 0, and setCurIdx then
 * switches frames; m_current is -1 while nothing is loaded.
 */
#include "gui/graphic/texture/CAnimTexture.h"

#include "core/textures/SGTextureCache.h"

namespace gui
{

CAnimTexture::CAnimTexture(int count, int width, int height)
    : m_paths(static_cast<std::size_t>(count > 0 ? count : 0)), m_frames(m_paths.size())
{
    m_width = width;
    m_height = height;
}

CAnimTexture::~CAnimTexture()
{
    clear();
}

unsigned int CAnimTexture::getGLName() const
{
    if (m_current < 0 || !m_frames[static_cast<std::size_t>(m_current)])
    {
        return 0;
    }
    return m_frames[static_cast<std::size_t>(m_current)]->getName();
}

void CAnimTexture::updateSubImage(int, int, int, int, const unsigned char*)
{
}

bool CAnimTexture::isValid() const
{
    return m_current != -1;
}

void CAnimTexture::clear()
{
    m_current = -1;
    for (engine2d::Retained<engine2d::SGTexture2D>& frame : m_frames)
    {
        frame.reset();
    }
}

void CAnimTexture::ensureLoaded(const char*)
{
    // Without frames m_current stays -1, which keeps getGLName from indexing an empty vector.
    if (m_frames.empty())
    {
        return;
    }
    clear();
    engine2d::SGTextureCache* cache = engine2d::SGTextureCache::sharedTextureCache();
    for (std::size_t i = 0; i < m_paths.size(); ++i)
    {
        m_frames[i].reset(cache->addImage(m_paths[i].c_str()));
    }
    m_current = 0;
}

void CAnimTexture::loadAnim(const std::string& path, int index)
{
    if (index >= 0 && index < getCount())
    {
        // Only the path changes; a frame already loaded stays until the next ensureLoaded.
        m_paths[static_cast<std::size_t>(index)] = path;
    }
}

int CAnimTexture::getCount() const
{
    return static_cast<int>(m_paths.size());
}

void CAnimTexture::setCurIdx(int index)
{
    // Ignored before loading, since a set index would make isValid true.
    if (m_current != -1 && index >= 0 && index < getCount())
    {
        m_current = index;
    }
}

} // namespace gui
