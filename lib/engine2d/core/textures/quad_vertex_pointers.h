#pragma once

#include "core/textures/quad_records.h"

namespace engine2d
{

// Unbinds the array buffer and points the position, colour and texture-coordinate
// attributes at vertices in client memory, laid out as sgQuadVertex. Main (GL) thread only.
void pointAttributesAtQuadVertices(const sgQuadVertex* vertices);

} // namespace engine2d
