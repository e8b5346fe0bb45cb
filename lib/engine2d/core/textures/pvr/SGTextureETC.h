#pragma once

#include "core/base/SGObject.h"

#include <cstdint>

namespace engine2d
{

// Loader of ETC-compressed ".pkm" textures. The GL here takes no ETC data, so no file loads.
class SGTextureETC : public SGObject
{
public:
    SGTextureETC();

    // Always false; reads nothing.
    bool initWithFile(const char* path);

    uint32_t getName() const;
    uint32_t getWidth() const;
    uint32_t getHeight() const;

private:
    uint32_t m_name = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

} // namespace engine2d
