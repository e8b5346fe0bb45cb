#pragma once

#include "core/node/SGGridBase.h"
#include "core/textures/quad_records.h"

namespace engine2d
{

// A mesh of shared vertices: (width + 1) × (height + 1) points, the point at grid position
// (x, y) at index x × (height + 1) + y, so the picture bends without tearing.
class SGGrid3D : public SGGridBase
{
public:
    // Autoreleased; null when the grid cannot be made (logged).
    static SGGrid3D* create(const SGSize& gridSize);
    static SGGrid3D* create(const SGSize& gridSize, SGTexture2D* texture, bool flipped);

    void buildVertexPoints() override;

    // Points outside the grid read as (0, 0, 0) and are not written.
    sgVertex3F getBaseVertex(const SGPoint& position) const;
    sgVertex3F getVertex(const SGPoint& position) const;
    void setVertexAt(const SGPoint& position, const sgVertex3F& vertex);

protected:
    unsigned long meshPointCount(const SGSize& gridSize) const override;

private:
    // The first float of the point, or -1 outside the grid.
    long vertexIndex(const SGPoint& position) const;
};

} // namespace engine2d
