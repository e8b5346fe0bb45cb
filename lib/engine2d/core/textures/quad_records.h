#pragma once

#include "core/base/sg_color.h"

#include <cstdint>

namespace engine2d
{

struct sgVertex3F
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct sgTex2F
{
    float u = 0.0f;
    float v = 0.0f;
};

// One vertex of an atlas quad, laid out as the GL vertex buffer receives it (24 bytes).
struct sgQuadVertex
{
    sgVertex3F vertices;
    sgColor4B colors;
    sgTex2F texCoords;
};

// Four vertices drawn as two triangles (96 bytes): (tl, bl, tr) and (br, tr, bl).
struct sgQuad
{
    sgQuadVertex tl;
    sgQuadVertex bl;
    sgQuadVertex tr;
    sgQuadVertex br;
};

static_assert(sizeof(sgQuadVertex) == 24, "the vertex buffer layout needs 24-byte vertices");
static_assert(sizeof(sgQuad) == 96, "the vertex buffer layout needs 96-byte quads");

// Vertex indices of one quad's two triangles.
constexpr unsigned int kSGIndicesPerQuad = 6;

// The indices of quadCount quads from the first vertex: 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1 each.
// 16-bit indices reach 16384 quads.
inline void fillQuadIndices(uint16_t* indices, unsigned int quadCount)
{
    for (unsigned int i = 0; i < quadCount; ++i)
    {
        const auto first = static_cast<uint16_t>(i * 4);
        uint16_t* out = &indices[i * kSGIndicesPerQuad];
        out[0] = first;
        out[1] = static_cast<uint16_t>(first + 1);
        out[2] = static_cast<uint16_t>(first + 2);
        out[3] = static_cast<uint16_t>(first + 3);
        out[4] = static_cast<uint16_t>(first + 2);
        out[5] = static_cast<uint16_t>(first + 1);
    }
}

} // namespace engine2d
