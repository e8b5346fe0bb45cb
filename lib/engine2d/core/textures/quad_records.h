#pragma once

#include "core/base/sg_color.h"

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

} // namespace engine2d
