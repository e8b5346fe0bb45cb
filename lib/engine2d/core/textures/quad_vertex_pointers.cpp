#include "core/textures/quad_vertex_pointers.h"

#include "core/shaders/vertex_attributes.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace engine2d
{

void pointAttributesAtQuadVertices(const sgQuadVertex* vertices)
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const auto* base = reinterpret_cast<const unsigned char*>(vertices);
    constexpr GLsizei kStride = sizeof(sgQuadVertex);
    glVertexAttribPointer(kSGVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(sgQuadVertex, vertices));
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(sgQuadVertex, texCoords));
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          base + offsetof(sgQuadVertex, colors));
}

} // namespace engine2d
