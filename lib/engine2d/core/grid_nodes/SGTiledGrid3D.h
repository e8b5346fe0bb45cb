#pragma once

#include "core/node/SGGridBase.h"
#include "core/textures/quad_records.h"

namespace engine2d
{

// One tile's corners in the tiled grid's vertex order (48 bytes).
struct sgQuad3
{
    sgVertex3F bl;
    sgVertex3F br;
    sgVertex3F tl;
    sgVertex3F tr;
};

static_assert(sizeof(sgQuad3) == 48, "a tile is twelve packed floats");

// A mesh of independent quads, one per tile (the tile at (x, y) has index height × x + y), so
// tiles can separate, shrink or vanish.
class SGTiledGrid3D : public SGGridBase
{
public:
    // Autoreleased; null when the grid cannot be made (logged).
    static SGTiledGrid3D* create(const SGSize& gridSize);
    static SGTiledGrid3D* create(const SGSize& gridSize, SGTexture2D* texture, bool flipped);

    void buildVertexPoints() override;

    // Tiles outside the grid read as all zero and are not written.
    sgQuad3 getBaseTile(const SGPoint& position) const;
    sgQuad3 getTile(const SGPoint& position) const;
    void setTileAt(const SGPoint& position, const sgQuad3& quad);

protected:
    unsigned long meshPointCount(const SGSize& gridSize) const override;

private:
    // The first float of the tile, or -1 outside the grid.
    long tileIndex(const SGPoint& position) const;
};

} // namespace engine2d
