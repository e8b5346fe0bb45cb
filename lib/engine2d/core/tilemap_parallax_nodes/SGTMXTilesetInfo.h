#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGRect.h"
#include "core/math/SGSize.h"

#include <cstdint>
#include <string>

namespace engine2d
{

// One tileset of a map: the first gid it serves, its tile grid (size, spacing, margin) and
// its image. The image size is filled in by the layer that loads the image.
class SGTMXTilesetInfo : public SGObject
{
public:
    SGTMXTilesetInfo();
    ~SGTMXTilesetInfo() override;

    // The pixel rectangle of the gid's tile in the image (flag bits ignored); rows count down
    // from the top. A zero rectangle when the image holds no whole column of tiles.
    SGRect rectForGID(uint32_t gid) const;

    std::string m_sName;
    unsigned int m_uFirstGid = 0;
    SGSize m_tTileSize;
    unsigned int m_uSpacing = 0;
    unsigned int m_uMargin = 0;
    std::string m_sSourceImage;
    SGSize m_tImageSize;
};

} // namespace engine2d
