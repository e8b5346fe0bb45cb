/*
 * A stub loader: initWithFile refuses every path without reading it, so the name and both sizes
 * stay at zero.
 */
#include "core/textures/pvr/SGTextureETC.h"

namespace engine2d
{

SGTextureETC::SGTextureETC() = default;

bool SGTextureETC::initWithFile(const char* path)
{
    (void)path;
    return false;
}

uint32_t SGTextureETC::getName() const
{
    return m_name;
}

uint32_t SGTextureETC::getWidth() const
{
    return m_width;
}

uint32_t SGTextureETC::getHeight() const
{
    return m_height;
}

} // namespace engine2d
