#include "core/textures/quad_vertex_pointers.h"

#include "core/shaders/vertex_attributes.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

namespace engine2d
{

namespace
{

// The base is a client address, or a byte offset into the bound array buffer; it stays an
// integer until GL takes it, as an offset is no address to compute with.
void pointAttributesAt(uintptr_t base)
{
    constexpr GLsizei kStride = sizeof(sgQuadVertex);
    const auto at = [base](size_t offset)
    {
        return reinterpret_cast<const void*>(base + offset);
    };
    glVertexAttribPointer(kSGVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kStride,
                          at(offsetof(sgQuadVertex, vertices)));
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          at(offsetof(sgQuadVertex, texCoords)));
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          at(offsetof(sgQuadVertex, colors)));
}

} // namespace

void pointAttributesAtQuadVertices(const sgQuadVertex* vertices)
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    pointAttributesAt(reinterpret_cast<uintptr_t>(vertices));
}

void pointAttributesAtBufferedQuads(size_t firstQuad)
{
    pointAttributesAt(firstQuad * sizeof(sgQuad));
}

} // namespace engine2d
