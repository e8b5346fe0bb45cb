/*
 * Builds a grid mesh whose neighbouring tiles share their corner points, and gives access to
 * single points by grid position. Building fills the positions, texture coordinates and triangle
 * indices, then keeps a copy of the positions as the rest shape. Effects read that copy and write
 * the live vertices, so the rest shape survives until the next build.
 */
#include "core/grid_nodes/SGGrid3D.h"

namespace engine2d
{

SGGrid3D* SGGrid3D::create(const SGSize& gridSize)
{
    auto* grid = new SGGrid3D();
    if (!grid->initWithGridSize(gridSize))
    {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

SGGrid3D* SGGrid3D::create(const SGSize& gridSize, SGTexture2D* texture, bool flipped)
{
    auto* grid = new SGGrid3D();
    if (!grid->initWithGridSizeAndTexture(gridSize, texture, flipped))
    {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

unsigned long SGGrid3D::meshPointCount(const SGSize& gridSize) const
{
    // There is one more point than tiles along each axis: a 2 x 3 grid has 3 x 4 = 12 points.
    return (static_cast<unsigned long>(gridSize.width) + 1) *
           (static_cast<unsigned long>(gridSize.height) + 1);
}

void SGGrid3D::buildVertexPoints()
{
    const auto width = static_cast<unsigned int>(getGridSize().width);
    const auto height = static_cast<unsigned int>(getGridSize().height);
    const unsigned long points = meshPointCount(getGridSize());
    const SGPoint step = getStep();
    m_vertices.assign(points * 3, 0.0f);
    m_texCoords.assign(points * 2, 0.0f);
    m_indices.assign(static_cast<size_t>(width) * height * 6, 0);

    for (unsigned int x = 0; x < width; ++x)
    {
        for (unsigned int y = 0; y < height; ++y)
        {
            const float x1 = static_cast<float>(x) * step.x;
            const float x2 = x1 + step.x;
            const float y1 = static_cast<float>(y) * step.y;
            const float y2 = y1 + step.y;
            // Points run column by column. With a height of 3, tile (1, 2) has a = 6, b = 10, c =
            // 11 and d = 7.
            const unsigned int a = x * (height + 1) + y;
            const unsigned int b = (x + 1) * (height + 1) + y;
            const unsigned int c = (x + 1) * (height + 1) + y + 1;
            const unsigned int d = x * (height + 1) + y + 1;
            // Tiles, unlike points, are stored row by row, six indices each.
            uint16_t* tile = &m_indices[(static_cast<size_t>(y) * width + x) * 6];
            // Two triangles that share the diagonal from b to d.
            const unsigned int order[6] = {a, b, d, b, c, d};
            for (int k = 0; k < 6; ++k)
            {
                // Indices are 16-bit, so they stay exact only for meshes of up to 65536 points.
                tile[k] = static_cast<uint16_t>(order[k]);
            }
            const unsigned int corners[4] = {a, b, c, d};
            const float cornerX[4] = {x1, x2, x2, x1};
            const float cornerY[4] = {y1, y1, y2, y2};
            for (int k = 0; k < 4; ++k)
            {
                // A shared corner is written once for each adjoining tile, at the same place up to
                // float rounding.
                float* vertex = &m_vertices[corners[k] * 3];
                vertex[0] = cornerX[k];
                vertex[1] = cornerY[k];
                vertex[2] = 0.0f;
                texCoordAt(cornerX[k], cornerY[k], &m_texCoords[corners[k] * 2]);
            }
        }
    }
    m_baseVertices = m_vertices;
}

long SGGrid3D::vertexIndex(const SGPoint& position) const
{
    const float width = getGridSize().width;
    const float height = getGridSize().height;
    // The upper bounds are inclusive because the last point lies on the far edge. Written as a
    // negation, the test also refuses NaN.
    if (!(position.x >= 0.0f && position.y >= 0.0f && position.x <= width &&
          position.y <= height))
    {
        return -1;
    }
    // Positions must be whole numbers to hit a point. With a height of 3, (1, 2) gives (1 x 4 + 2)
    // x 3 = 18.
    return static_cast<long>(position.x * (height + 1.0f) + position.y) * 3;
}

sgVertex3F SGGrid3D::getBaseVertex(const SGPoint& position) const
{
    const long index = vertexIndex(position);
    // The size test also covers buffers that are not built yet or are smaller than the current
    // grid size.
    if (index < 0 || static_cast<size_t>(index) + 3 > m_baseVertices.size())
    {
        return sgVertex3F();
    }
    return {m_baseVertices[index], m_baseVertices[index + 1], m_baseVertices[index + 2]};
}

sgVertex3F SGGrid3D::getVertex(const SGPoint& position) const
{
    const long index = vertexIndex(position);
    if (index < 0 || static_cast<size_t>(index) + 3 > m_vertices.size())
    {
        return sgVertex3F();
    }
    return {m_vertices[index], m_vertices[index + 1], m_vertices[index + 2]};
}

void SGGrid3D::setVertexAt(const SGPoint& position, const sgVertex3F& vertex)
{
    const long index = vertexIndex(position);
    if (index < 0 || static_cast<size_t>(index) + 3 > m_vertices.size())
    {
        return;
    }
    m_vertices[index] = vertex.x;
    m_vertices[index + 1] = vertex.y;
    m_vertices[index + 2] = vertex.z;
}

} // namespace engine2d
