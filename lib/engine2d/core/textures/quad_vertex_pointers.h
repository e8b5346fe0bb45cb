#pragma once

#include "core/textures/quad_records.h"

#include <cstddef>

namespace engine2d
{

// Unbinds the array buffer and points the position, colour and texture-coordinate
// attributes at vertices in client memory, laid out as sgQuadVertex. Main (GL) thread only.
void pointAttributesAtQuadVertices(const sgQuadVertex* vertices);

// Points the same attributes at the quads in the bound array buffer, from the quad at the
// given index on. Main (GL) thread only.
void pointAttributesAtBufferedQuads(size_t firstQuad);

} // namespace engine2d
