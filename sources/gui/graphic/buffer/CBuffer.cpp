/*
 * Collects textured quads in client memory, copies them to GL buffers and draws them as indexed
 * triangles. Appending cuts a quad to its clip, applies the matrix if one is set, and stores four
 * vertices and six indices. An upload copies the arrays and takes a snapshot of the counts and
 * segments. Drawing reads that snapshot, so the client arrays can be emptied and refilled without
 * changing what is drawn. The order for a frame is append, upload, bind the attributes, draw the
 * segments, unbind.
 */
#include "gui/graphic/buffer/CBuffer.h"

#include "gui/graphic/gl_calls.h"
#include "gui/graphic/shader/IShader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace gui
{

namespace
{
struct AttributeLayout
{
    const char* name;
    GLint size;
    GLenum type;
    GLboolean normalised;
    std::size_t offset;
};

const AttributeLayout kAttributes[3] = {
    {"in_vertex", 3, GL_FLOAT, GL_FALSE, offsetof(UIVertex, x)},
    {"in_texcoord0", 2, GL_FLOAT, GL_FALSE, offsetof(UIVertex, u)},
    {"in_color", 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UIVertex, color)},
};

// Resizes the GL buffer bound to target when it holds fewer than count elements, then writes
// the client data at offset 0.
void uploadArray(GLenum target, unsigned int& name, int& capacity, int count,
                 std::size_t elementBytes, const void* data)
{
    // Capacity counts elements, not bytes, and does not shrink here: with room for 600, an upload
    // of 400 rewrites the front of the buffer, while one of 900 replaces it with a new buffer of
    // exactly 900.
    if (capacity < count)
    {
        if (name != 0)
        {
            glCalls().deleteBuffers(1, &name);
        }
        glCalls().genBuffers(1, &name);
        glCalls().bindBuffer(target, name);
        glCalls().bufferData(target, static_cast<GLsizeiptr>(count * elementBytes), nullptr,
                             GL_DYNAMIC_DRAW);
        GUI_CHECK_GL("glBufferData");
        capacity = count;
        glCalls().bindBuffer(target, 0);
    }
    glCalls().bindBuffer(target, name);
    glCalls().bufferSubData(target, 0, static_cast<GLsizeiptr>(count * elementBytes), data);
    GUI_CHECK_GL("glBufferSubData");
    glCalls().bindBuffer(target, 0);
}
} // namespace

CBuffer::~CBuffer()
{
    clear(1);
}

void CBuffer::upload()
{
    if (m_indices.empty() || m_vertices.empty())
    {
        return;
    }
    uploadArray(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer, m_indexCapacity,
                static_cast<int>(m_indices.size()), sizeof(uint16_t), m_indices.data());
    m_uploadedIndexCount = static_cast<int>(m_indices.size());
    uploadArray(GL_ARRAY_BUFFER, m_vertexBuffer, m_vertexCapacity,
                static_cast<int>(m_vertices.size()), sizeof(UIVertex), m_vertices.data());
    m_uploadedVertexCount = static_cast<int>(m_vertices.size());
    m_uploadedSegments = m_segments;
}

void CBuffer::clear(int mode)
{
    if (mode != 1)
    {
        m_vertices.clear();
        m_indices.clear();
        m_segments.clear();
        return;
    }
    if (m_vertexBuffer != 0)
    {
        glCalls().deleteBuffers(1, &m_vertexBuffer);
        m_vertexBuffer = 0;
    }
    if (m_indexBuffer != 0)
    {
        glCalls().deleteBuffers(1, &m_indexBuffer);
        m_indexBuffer = 0;
    }
    // With the GL buffers gone, zero capacities make the next upload create new ones, and the
    // empty segment list makes a draw issue nothing.
    m_uploadedVertexCount = 0;
    m_vertexCapacity = 0;
    m_uploadedIndexCount = 0;
    m_indexCapacity = 0;
    m_uploadedSegments.clear();
    m_vertices.shrink_to_fit();
    m_indices.shrink_to_fit();
}

int CBuffer::getIndexCount() const
{
    return static_cast<int>(m_indices.size());
}

int CBuffer::getUploadedIndexCount() const
{
    return m_uploadedIndexCount;
}

const uint16_t* CBuffer::getIndexData() const
{
    return m_indices.data();
}

void CBuffer::addQuad(const Block& block, const Atlasmap& atlas, const Block& clip)
{
    addQuad(block, atlas, clip, kColorWhite, kColorWhite, kColorWhite, kColorWhite);
}

void CBuffer::addQuad(const Block& block, const Atlasmap& atlas, const Block& clip,
                      const Color& color)
{
    addQuad(block, atlas, clip, color, color, color, color);
}

void CBuffer::addQuad(const Block& block, const Atlasmap& atlas, const Block& clip, const Color& c1,
                      const Color& c2, const Color& c3, const Color& c4)
{
    // Slivers under a tenth of a unit are dropped, which also keeps the divisions by width and
    // height below away from zero.
    if (block.width < 0.1f || block.height < 0.1f)
    {
        return;
    }
    const Block& area = _make_clip(clip);
    const float left = std::max(area.x, block.x);
    const float right = std::min(area.x + area.width, block.x + block.width);
    const float top = std::max(area.y, block.y);
    const float bottom = std::min(area.y + area.height, block.y + block.height);
    if (!(left < right && top < bottom))
    {
        return;
    }
    const Block cut{left, top, right - left, bottom - top};
    Atlasmap map = atlas;
    if (cut.x != block.x || cut.y != block.y || cut.width != block.width ||
        cut.height != block.height)
    {
        // The texture rectangle shrinks in proportion to the cut, measured on the old values.
        const float du = atlas.right - atlas.left;
        const float dv = atlas.bottom - atlas.top;
        // Each side moves by the share of the block cut off there. A block at x 0, 100 wide,
        // clipped to start at 25 with u from 0 to 1, gets a left u of 0 + 25 * 1 / 100 = 0.25, and
        // its right u stays 1.
        map.left += (left - block.x) * du / block.width;
        map.top += dv * (top - block.y) / block.height;
        map.right -= du * ((block.x + block.width) - right) / block.width;
        map.bottom -= dv * ((block.y + block.height) - bottom) / block.height;
    }

    const int vertexCount = static_cast<int>(m_vertices.size());
    // A quad stays within one segment. The first 16,384 quads fill a segment with 65,536 vertices;
    // the next would make 65,540, so it opens a new one starting at vertex 65,536 and index
    // 98,304.
    if (m_segments.empty() || vertexCount - m_segments.back().firstVertex + 4 > kMaxSegmentVertices)
    {
        m_segments.push_back({vertexCount, static_cast<int>(m_indices.size())});
    }
    // Counted from the segment's first vertex, so the last quad of a full segment starts at 65,532
    // and its highest index is 65,535, the largest value 16 bits hold.
    const auto n = static_cast<uint16_t>(vertexCount - m_segments.back().firstVertex);
    for (uint16_t offset : {0, 1, 2, 2, 3, 0})
    {
        m_indices.push_back(static_cast<uint16_t>(n + offset));
    }

    const UIVertex corners[4] = {
        {cut.x, cut.y + cut.height, 0.0f, map.left, map.bottom, c1},
        {cut.x + cut.width, cut.y + cut.height, 0.0f, map.right, map.bottom, c2},
        {cut.x + cut.width, cut.y, 0.0f, map.right, map.top, c3},
        {cut.x, cut.y, 0.0f, map.left, map.top, c4},
    };
    for (UIVertex corner : corners)
    {
        if (m_matrix != nullptr)
        {
            // Both inputs are saved first because corner.x is overwritten before corner.y is
            // worked out. The matrix is read column by column: elements 0 and 1 weight x, 4 and 5
            // weight y, 12 and 13 move the point. Clipping is already done, so the clip applies to
            // untransformed coordinates.
            const float x = corner.x;
            const float y = corner.y;
            corner.x = m_matrix[0] * x + m_matrix[4] * y + m_matrix[12];
            corner.y = m_matrix[1] * x + m_matrix[5] * y + m_matrix[13];
        }
        m_vertices.push_back(corner);
    }
}

const Block& CBuffer::_make_clip(const Block& clip) const
{
    return m_clip != nullptr ? *m_clip : clip;
}

void CBuffer::bindAttributes(IShader* shader)
{
    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
    // is bound before the pointers are set.
    bindVertexBuffer();
    for (int i = 0; i < 3; ++i)
    {
        m_locations[i] = shader != nullptr ? glCalls().getAttribLocation(shader->getProgram(),
                                                                         kAttributes[i].name)
                                           : -1;
        GUI_CHECK_GL("glGetAttribLocation");
        if (m_locations[i] != -1)
        {
            glCalls().enableVertexAttribArray(static_cast<GLuint>(m_locations[i]));
            GUI_CHECK_GL("glEnableVertexAttribArray");
        }
    }
    _pointAttributes(0);
    bindIndexBuffer();
}

void CBuffer::_pointAttributes(int firstVertex)
{
    // With a buffer bound, the pointer argument is a byte offset into it: vertex 65,536 gives a
    // base of 65,536 * 24 = 1,572,864.
    const std::size_t base = static_cast<std::size_t>(firstVertex) * sizeof(UIVertex);
    for (int i = 0; i < 3; ++i)
    {
        if (m_locations[i] == -1)
        {
            continue;
        }
        const AttributeLayout& layout = kAttributes[i];
        glCalls().vertexAttribPointer(static_cast<GLuint>(m_locations[i]), layout.size, layout.type,
                                      layout.normalised, sizeof(UIVertex),
                                      reinterpret_cast<const void*>(base + layout.offset));
        GUI_CHECK_GL("glVertexAttribPointer");
    }
}

int CBuffer::_drawSegments()
{
    int drawCalls = 0;
    for (std::size_t i = 0; i < m_uploadedSegments.size(); ++i)
    {
        const Segment& segment = m_uploadedSegments[i];
        // A segment ends where the next begins, and the last ends at the uploaded index count. For
        // 20,000 quads, 120,000 indices, the first call draws 98,304 and the second the remaining
        // 21,696.
        const int end = i + 1 < m_uploadedSegments.size() ? m_uploadedSegments[i + 1].firstIndex
                                                          : m_uploadedIndexCount;
        if (end <= segment.firstIndex)
        {
            continue;
        }
        if (i > 0)
        {
            _pointAttributes(segment.firstVertex);
        }
        glCalls().drawElements(
            GL_TRIANGLES, end - segment.firstIndex, GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(segment.firstIndex) *
                                          sizeof(uint16_t)));
        GUI_CHECK_GL("glDrawElements");
        ++drawCalls;
    }
    if (m_uploadedSegments.size() > 1)
    {
        // The loop does not set pointers for the first segment, so they are put back for another
        // draw under the same binding.
        _pointAttributes(0);
    }
    return drawCalls;
}

void CBuffer::unbindAttributes(IShader* shader)
{
    for (int i = 0; i < 3; ++i)
    {
        const GLint location = shader != nullptr ? glCalls().getAttribLocation(shader->getProgram(),
                                                                               kAttributes[i].name)
                                                 : -1;
        if (location != -1)
        {
            glCalls().disableVertexAttribArray(static_cast<GLuint>(location));
            GUI_CHECK_GL("glDisableVertexAttribArray");
        }
    }
    unbindIndexBuffer();
    unbindVertexBuffer();
}

void CBuffer::setMatrix(const float* matrix)
{
    m_matrix = matrix;
}

void CBuffer::setClip(const Block* clip)
{
    // Kept by address and read at each addQuad, so the rectangle must stay alive until the clip is
    // replaced or cleared.
    m_clip = clip;
}

void CBuffer::bindIndexBuffer()
{
    glCalls().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
}

void CBuffer::bindVertexBuffer()
{
    glCalls().bindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
}

void CBuffer::unbindVertexBuffer()
{
    glCalls().bindBuffer(GL_ARRAY_BUFFER, 0);
}

void CBuffer::unbindIndexBuffer()
{
    glCalls().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

} // namespace gui
