/*
 * Builds and edits a mesh in which no two tiles share a point, so each can move alone. Positions,
 * texture coordinates and indices lie in flat arrays, tile after tile, column by column. tileIndex
 * turns a tile position into an offset in the position array, and the reading and writing methods
 * go through it. Writes reach only the current positions; the rest positions are set when the mesh
 * is built.
 */
#include "core/grid_nodes/SGTiledGrid3D.h"

#include <cstring>
#include <initializer_list>

namespace engine2d
{

namespace
{

// Four corners of three coordinates each.
constexpr unsigned int kFloatsPerTile = 12;

sgQuad3 quadAt(const std::vector<float>& vertices, long index)
{
    sgQuad3 quad;
    // An index of -1 must fail the first test, because the cast to size_t would turn it into a
    // huge number.
    if (index >= 0 && static_cast<size_t>(index) + kFloatsPerTile <= vertices.size())
    {
        const float* floats = &vertices[index];
        for (sgVertex3F* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
        {
            corner->x = floats[0];
            corner->y = floats[1];
            corner->z = floats[2];
            floats += 3;
        }
    }
    return quad;
}

} // namespace

SGTiledGrid3D* SGTiledGrid3D::create(const SGSize& gridSize)
{
    auto* grid = new SGTiledGrid3D();
    if (!grid->initWithGridSize(gridSize))
    {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

SGTiledGrid3D* SGTiledGrid3D::create(const SGSize& gridSize, SGTexture2D* texture, bool flipped)
{
    auto* grid = new SGTiledGrid3D();
    if (!grid->initWithGridSizeAndTexture(gridSize, texture, flipped))
    {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

// Neighbours share no points, so each tile costs four: 10 × 8 tiles need 320.
unsigned long SGTiledGrid3D::meshPointCount(const SGSize& gridSize) const
{
    return 4 * static_cast<unsigned long>(gridSize.width) *
           static_cast<unsigned long>(gridSize.height);
}

void SGTiledGrid3D::buildVertexPoints()
{
    const auto width = static_cast<unsigned int>(getGridSize().width);
    const auto height = static_cast<unsigned int>(getGridSize().height);
    const size_t tiles = static_cast<size_t>(width) * height;
    const SGPoint step = getStep();
    m_vertices.assign(tiles * kFloatsPerTile, 0.0f);
    m_texCoords.assign(tiles * 8, 0.0f);
    m_indices.assign(tiles * 6, 0);

    size_t tile = 0;
    for (unsigned int x = 0; x < width; ++x)
    {
        // The tile counter runs along with the loops and equals height × x + y, the same number
        // tileIndex computes. Changing the loop order would break that match.
        for (unsigned int y = 0; y < height; ++y, ++tile)
        {
            const float x1 = step.x * static_cast<float>(x);
            const float x2 = x1 + step.x;
            const float y1 = static_cast<float>(y) * step.y;
            const float y2 = y1 + step.y;
            // The corner order bl, br, tl, tr has to equal the member order of sgQuad3, since
            // setTileAt copies a quad over these floats as one block.
            const float cornerX[4] = {x1, x2, x1, x2};
            const float cornerY[4] = {y1, y1, y2, y2};
            for (int k = 0; k < 4; ++k)
            {
                float* vertex = &m_vertices[tile * kFloatsPerTile + k * 3];
                vertex[0] = cornerX[k];
                vertex[1] = cornerY[k];
                vertex[2] = 0.0f;
                texCoordAt(cornerX[k], cornerY[k], &m_texCoords[tile * 8 + k * 2]);
            }
            const auto first = static_cast<unsigned int>(tile * 4);
            // The two triangles share the diagonal from br to tl. Tile 1 starts at point 4 and
            // gets 4, 5, 6 and 5, 6, 7.
            const unsigned int order[6] = {first,     first + 1, first + 2,
                                           first + 1, first + 2, first + 3};
            for (int k = 0; k < 6; ++k)
            {
                // The narrowing relies on the point limit checked in initWithGridSizeAndTexture.
                m_indices[tile * 6 + k] = static_cast<uint16_t>(order[k]);
            }
        }
    }
    m_baseVertices = m_vertices;
}

long SGTiledGrid3D::tileIndex(const SGPoint& position) const
{
    const float width = getGridSize().width;
    const float height = getGridSize().height;
    // Written as a negated "inside" test so that NaN, which fails every comparison, is rejected
    // too.
    if (!(position.x >= 0.0f && position.y >= 0.0f && position.x < width &&
          position.y < height))
    {
        return -1;
    }
    // With height 3, tile (2, 1) is number 7 and starts at float 84. Positions have to be whole
    // numbers: with height 4, (1.5, 0) would give 6, which is tile (1, 2).
    return static_cast<long>(height * position.x + position.y) * kFloatsPerTile;
}

sgQuad3 SGTiledGrid3D::getBaseTile(const SGPoint& position) const
{
    return quadAt(m_baseVertices, tileIndex(position));
}

sgQuad3 SGTiledGrid3D::getTile(const SGPoint& position) const
{
    return quadAt(m_vertices, tileIndex(position));
}

void SGTiledGrid3D::setTileAt(const SGPoint& position, const sgQuad3& quad)
{
    const long index = tileIndex(position);
    if (index >= 0 && static_cast<size_t>(index) + kFloatsPerTile <= m_vertices.size())
    {
        std::memcpy(&m_vertices[index], &quad, sizeof quad);
    }
}

} // namespace engine2d
