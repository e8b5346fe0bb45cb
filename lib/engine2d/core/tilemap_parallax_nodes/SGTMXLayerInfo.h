#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

#include <cstdint>
#include <string>

namespace engine2d
{

class SGDictionary;

// One tile layer as the map reader found it: name, size in cells, flags, offset, properties
// and its gids (row-major, row 0 at the top). Owns the gid array while m_bOwnTiles is set.
class SGTMXLayerInfo : public SGObject
{
public:
    SGTMXLayerInfo();
    ~SGTMXLayerInfo() override;

    virtual SGDictionary* getProperties();
    // Retains the new dictionary.
    virtual void setProperties(SGDictionary* properties);

    // The gid array (new[]-allocated) with the number of gids it holds; the layer info takes
    // ownership and frees any array it owned before.
    void setTiles(uint32_t* tiles, uint64_t tileCount);
    uint32_t* getTiles() const;
    uint64_t getTileCount() const;
    // The gids for width × height cells, or null when the data is missing or shorter.
    uint32_t* tilesForLayerSize() const;

    std::string m_sName;
    SGSize m_tLayerSize;
    bool m_bVisible = true;
    uint8_t m_cOpacity = 255;
    bool m_bOwnTiles = true;
    unsigned int m_uMinGID = 100000;
    unsigned int m_uMaxGID = 0;
    SGPoint m_tOffset;

private:
    void freeTiles();

    Retained<SGDictionary> m_properties;
    uint32_t* m_tiles = nullptr;
    uint64_t m_tileCount = 0;
};

} // namespace engine2d
