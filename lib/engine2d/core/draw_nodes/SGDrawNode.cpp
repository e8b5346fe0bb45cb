/*
 * Collects triangles in a growing array in main memory and copies it to a GL buffer when it has
 * changed. The shape functions reserve room, check that they got it and append their vertices;
 * appending and clearing mark the array dirty, and the next draw uploads it before issuing one
 * draw call. Shapes therefore stay until clear is called and cost no upload while nothing changes.
 */
#include "core/draw_nodes/SGDrawNode.h"

#include "core/layers/create_initialised.h"
#include "core/math/point_math.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace engine2d
{

namespace
{

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
SGPoint perpendicular(const SGPoint& v)
{
    return SGPoint(-v.y, v.x);
}

} // namespace

SGDrawNode* SGDrawNode::create()
{
    return createInitialised<SGDrawNode>([](SGDrawNode* node) { return node->init(); });
}

SGDrawNode::SGDrawNode() = default;

// The array comes from realloc, so it goes back with free. Deleting the GL buffer needs the GL
// context to be current; a node whose init never got that far has m_vbo 0 and makes no GL call.
SGDrawNode::~SGDrawNode()
{
    std::free(m_buffer);
    if (m_vbo != 0)
    {
        glDeleteBuffers(1, &m_vbo);
    }
}

bool SGDrawNode::init()
{
    if (!SGNode::init())
    {
        return false;
    }
    m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_program =
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionLengthTextureColor);
    // From an empty buffer this allocates exactly 512 vertices, as the growth is the larger of the
    // old capacity and the request.
    reserveVertices(512);
    if (m_buffer == nullptr)
    {
        return false;
    }
    glGenBuffers(1, &m_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(sgColoredVertex2D) * m_bufferCapacity, m_buffer,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_dirty = true;
    return true;
}

// Adds the larger of the current capacity and n: a full buffer of 512 grows to 1024 for 18 more
// vertices, but to 3512 for 3000. Failure is not reported, so callers must compare the capacity
// again before they append.
void SGDrawNode::reserveVertices(unsigned int n)
{
    if (static_cast<unsigned int>(m_bufferCount) + n <= m_bufferCapacity && m_buffer != nullptr)
    {
        return;
    }
    const unsigned int capacity = m_bufferCapacity + std::max(m_bufferCapacity, n);
    auto* grown =
        static_cast<sgColoredVertex2D*>(std::realloc(m_buffer, sizeof(sgColoredVertex2D) * capacity));
    // A failed realloc leaves the old block valid; keeping m_buffer and the capacity as they were
    // preserves the shapes already added.
    if (grown == nullptr)
    {
        return;
    }
    m_buffer = grown;
    m_bufferCapacity = capacity;
}

// Does not check the capacity: the caller must have reserved the room, or this writes past the
// array.
void SGDrawNode::append(const SGPoint& position, const sgColor4B& color, const SGPoint& texCoord)
{
    sgColoredVertex2D& vertex = m_buffer[m_bufferCount++];
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.color = color;
    vertex.u = texCoord.x;
    vertex.v = texCoord.y;
    m_dirty = true;
}

// Two triangles form a square of side 2r around p. The texture coordinates run from -1 to 1 across
// it, so their length is 1 exactly at distance r from the centre and the corners beyond are
// dropped.
void SGDrawNode::drawDot(const SGPoint& p, float r, const sgColor4F& color)
{
    reserveVertices(6);
    if (static_cast<unsigned int>(m_bufferCount) + 6 > m_bufferCapacity)
    {
        return;
    }
    const sgColor4B c = colorBytesOf(color);
    append(SGPoint(p.x - r, p.y - r), c, SGPoint(-1, -1));
    append(SGPoint(p.x - r, p.y + r), c, SGPoint(-1, 1));
    append(SGPoint(p.x + r, p.y + r), c, SGPoint(1, 1));
    append(SGPoint(p.x - r, p.y - r), c, SGPoint(-1, -1));
    append(SGPoint(p.x + r, p.y + r), c, SGPoint(1, 1));
    append(SGPoint(p.x + r, p.y - r), c, SGPoint(1, -1));
}

void SGDrawNode::drawSegment(const SGPoint& a, const SGPoint& b, float w, const sgColor4F& color)
{
    reserveVertices(18);
    if (static_cast<unsigned int>(m_bufferCount) + 18 > m_bufferCapacity)
    {
        return;
    }
    // n is the unit normal on the left of the direction from a to b, and t points from b back
    // towards a. For a = (0, 0), b = (10, 0) and w = 2, n is (0, 1) and t is (-1, 0), so the end
    // cap reaches p0 = (12, -2) and p1 = (12, 2).
    const SGPoint n = sgpNormalize(perpendicular(b - a));
    const SGPoint t = perpendicular(n);
    const SGPoint nw = n * w;
    const SGPoint tw = t * w;
    const SGPoint p0 = b - (nw + tw);
    const SGPoint p1 = b + (nw - tw);
    const SGPoint p2 = b - nw;
    const SGPoint p3 = b + nw;
    const SGPoint p4 = a - nw;
    const SGPoint p5 = a + nw;
    const SGPoint p6 = a - (nw - tw);
    const SGPoint p7 = a + (nw + tw);
    const sgColor4B c = colorBytesOf(color);
    // Along the body the texture coordinates go from -n to n, so none is longer than 1 and the
    // whole band shows. The outer corners of the caps have length √2, which cuts each cap to a
    // half disc.
    const struct
    {
        SGPoint position;
        SGPoint texCoord;
    } corners[18] = {
        {p0, -(n + t)}, {p1, n - t}, {p2, -n}, // end cap
        {p3, n},        {p1, n - t}, {p2, -n},
        {p3, n},        {p4, -n},    {p2, -n}, // body
        {p3, n},        {p4, -n},    {p5, n},
        {p6, t - n},    {p4, -n},    {p5, n}, // start cap
        {p6, t - n},    {p7, n + t}, {p5, n},
    };
    for (const auto& corner : corners)
    {
        append(corner.position, c, corner.texCoord);
    }
}

void SGDrawNode::drawPolygon(const SGPoint* v, unsigned int count, const sgColor4F& fillColor,
                             float borderWidth, const sgColor4F& borderColor)
{
    // One vertex has no edge, and 9 × count − 6 would not be a vertex count.
    if (v == nullptr || count < 2)
    {
        return;
    }
    // The fill takes count - 2 triangles and the rim two per edge: 3 × (count - 2) + 6 × count. A
    // quadrilateral needs 30 vertices.
    const unsigned int needed = 9 * count - 6;
    reserveVertices(needed);
    if (static_cast<unsigned int>(m_bufferCount) + needed > m_bufferCapacity)
    {
        return;
    }
    struct Extrusion
    {
        SGPoint offset;
        SGPoint normal;
    };
    std::vector<Extrusion> extrusions(count);
    for (unsigned int i = 0; i < count; ++i)
    {
        // Adding count before subtracting 1 keeps the unsigned index from wrapping below zero; for
        // i = 0 it gives the last vertex.
        const SGPoint& previous = v[(count + i - 1) % count];
        const SGPoint& next = v[(i + 1) % count];
        const SGPoint na = sgpNormalize(perpendicular(v[i] - previous));
        const SGPoint nb = sgpNormalize(perpendicular(next - v[i]));
        const double dot = static_cast<double>(na.x) * nb.x + static_cast<double>(na.y) * nb.y;
        // Scales the sum of both normals so that the offset lies one unit from each adjoining
        // edge. For normals (1, 0) and (0, 1) the dot product is 0, the factor 1 and the offset
        // (1, 1).
        const auto factor = static_cast<float>(1.0 / (dot + 1.0));
        extrusions[i] = {(na + nb) * factor, nb};
    }

    const bool outline = borderColor.a > 0.0f && borderWidth > 0.0f;
    const float inset = outline ? 0.0f : 0.5f;
    const sgColor4B fill = colorBytesOf(fillColor);
    // A fan around v[0]: four vertices give the triangles 0, 1, 2 and 0, 2, 3. Written as i + 2 <
    // count, the test cannot underflow for small counts.
    for (unsigned int i = 0; i + 2 < count; ++i)
    {
        append(v[0] - extrusions[0].offset * inset, fill, SGPoint());
        append(v[i + 1] - extrusions[i + 1].offset * inset, fill, SGPoint());
        append(v[i + 2] - extrusions[i + 2].offset * inset, fill, SGPoint());
    }

    const float e = outline ? borderWidth : 0.5f;
    const sgColor4B edge = outline ? colorBytesOf(borderColor) : fill;
    for (unsigned int i = 0; i < count; ++i)
    {
        const unsigned int j = (i + 1) % count;
        const SGPoint normal = extrusions[i].normal;
        const SGPoint inner0 = v[i] - extrusions[i].offset * e;
        const SGPoint inner1 = v[j] - extrusions[j].offset * e;
        const SGPoint outer0 = v[i] + extrusions[i].offset * e;
        const SGPoint outer1 = v[j] + extrusions[j].offset * e;
        // With an outline the coordinates cross from -normal to normal, with length 0 in the
        // middle of the band; without one they start at 0 on the inner side and reach length 1 on
        // the outer.
        const SGPoint innerTex = outline ? -normal : SGPoint();
        append(inner0, edge, innerTex);
        append(inner1, edge, innerTex);
        append(outer1, edge, normal);
        append(inner0, edge, innerTex);
        append(outer0, edge, normal);
        append(outer1, edge, normal);
    }
}

// Keeps the allocated memory and its capacity for the next shapes.
void SGDrawNode::clear()
{
    m_bufferCount = 0;
    m_dirty = true;
}

sgBlendFunc SGDrawNode::getBlendFunc() const
{
    return m_blendFunc;
}

void SGDrawNode::setBlendFunc(const sgBlendFunc& blendFunc)
{
    m_blendFunc = blendFunc;
}

// The pointer goes stale when a later shape makes the buffer grow.
const sgColoredVertex2D* SGDrawNode::getVertices() const
{
    return m_buffer;
}

int SGDrawNode::getVertexCount() const
{
    return m_bufferCount;
}

void SGDrawNode::draw()
{
    if (m_program == nullptr)
    {
        return;
    }
    glStateEnableCapabilities(getGLStateFlags());
    m_program->makeCurrent();
    m_program->applyBuiltinUniforms();
    glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    flushAndDraw();
}

// The offsets count from the start of the bound array buffer, so m_vbo must be bound first. Colour
// bytes are normalised, 255 arriving in the shader as 1.0.
void SGDrawNode::pointAttributes()
{
    constexpr GLsizei kStride = sizeof(sgColoredVertex2D);
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(sgColoredVertex2D, x)));
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(sgColoredVertex2D, color)));
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(sgColoredVertex2D, u)));
}

void SGDrawNode::flushAndDraw()
{
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    if (m_dirty)
    {
        // Uploads the whole capacity, not just the vertices in use; the draw call below limits
        // itself to m_bufferCount.
        glBufferData(GL_ARRAY_BUFFER, sizeof(sgColoredVertex2D) * m_bufferCapacity, m_buffer,
                     GL_STREAM_DRAW);
        m_dirty = false;
    }
    glStateEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
    pointAttributes();
    glDrawArrays(GL_TRIANGLES, 0, m_bufferCount);
    // With the buffer left bound, later code that passes vertex pointers in main memory would have
    // them read as offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    RenderServices::current()->addDrawCall();
}

} // namespace engine2d
