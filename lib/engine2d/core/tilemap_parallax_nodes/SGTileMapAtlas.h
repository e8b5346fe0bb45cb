#pragma once

#include "core/base/Retained.h"
#include "core/label_nodes/SGAtlasNode.h"
#include "core/tilemap_parallax_nodes/tga_image.h"

namespace engine2d
{

class SGDictionary;

// A tile map stored as a TGA image: every pixel is a cell, and a cell's red value picks a
// tile of the tile sheet (0 is an empty cell). One quad per non-empty cell. Owns the image
// and the map from cell ("x,y") to atlas index. Main (GL) thread only.
class SGTileMapAtlas : public SGAtlasNode
{
public:
    SGTileMapAtlas();
    ~SGTileMapAtlas() override;

    // Autoreleased; null when the image or the map cannot be read.
    static SGTileMapAtlas* create(const char* tile, const char* mapFile, int tileWidth,
                                  int tileHeight);

    using SGAtlasNode::initWithTileFile;
    // False, after logging, for a map that cannot be read, is not 24 or 32 bits deep, or has
    // more non-empty cells than an atlas holds.
    bool initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight);

    // The map pixel of the cell (red, green, blue); black outside the map or after
    // releaseMap.
    sgColor3B tileAt(const SGPoint& position);
    // Changes a non-empty cell's tile and quad; empty cells and cells outside stay as they
    // are.
    void setTile(const sgColor3B& tile, const SGPoint& position);
    // Frees the map image and the index; the quads still draw.
    void releaseMap();

    void updateAtlasValues() override;

    virtual sgImageTGA* getTGAInfo();
    // Takes ownership; the previous image is freed.
    virtual void setTGAInfo(sgImageTGA* info);

private:
    // Byte offset of the cell's 3-byte unit in the map, or -1 outside the map.
    long cellOffset(const SGPoint& position) const;
    void updateAtlasValueAt(const SGPoint& position, const sgColor3B& value, unsigned int index);

    sgImageTGA* m_tgaInfo = nullptr;
    Retained<SGDictionary> m_posToAtlasIndex;
    int m_itemsToRender = 0;
};

} // namespace engine2d
