/*
 * Draws the part of a sprite that a percentage selects, as a triangle fan for a pie or as one or
 * two strips for a bar. The sprite itself is not drawn: its quad, colour, texture and blend
 * function are read. A changed percentage triggers the rebuild of the vertex list, in which points
 * of the unit square are mapped to positions and texture coordinates, and draw submits the list as
 * it stands. Other changes at most clear the list or recolour it, so set type, sprite, midpoint
 * and rate before the percentage.
 */
#include "core/misc_nodes/SGProgressTimer.h"

#include "core/layers/create_initialised.h"
#include "core/math/point_math.h"
#include "core/math/scalar_math.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTexture2D.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace engine2d
{

namespace
{

// Start value for the search for the nearest edge; any real crossing is closer.
constexpr float kLargestFloat = 3.4028235e38f;

} // namespace

SGProgressTimer* SGProgressTimer::create(SGSprite* sprite)
{
    return createInitialised<SGProgressTimer>([sprite](SGProgressTimer* timer)
                                              { return timer->initWithTimerSprite(sprite); });
}

SGProgressTimer::SGProgressTimer() = default;
SGProgressTimer::~SGProgressTimer() = default;

bool SGProgressTimer::initWithTimerSprite(SGSprite* sprite)
{
    if (!SGNode::init())
    {
        return false;
    }
    // Equal to the initial value, so a new timer builds nothing here; its vertex list stays empty
    // until a different percentage is set.
    setPercentage(0.0f);
    m_vertexData.clear();
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    m_type = kSGProgressTimerTypeRadial;
    m_reverseDirection = false;
    setMidpoint(SGPoint(0.5f, 0.5f));
    setBarChangeRate(SGPoint(1.0f, 1.0f));
    setSprite(sprite);
    m_program = SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor);
    return true;
}

// ----- Fields

SGProgressTimerType SGProgressTimer::getType() const
{
    return m_type;
}

void SGProgressTimer::setType(SGProgressTimerType type)
{
    if (type != m_type)
    {
        // Vertices of one type make no sense under the other type's primitive. The empty list
        // keeps draw from using them, and the timer shows nothing until the percentage changes.
        dropGeometry();
        m_type = type;
    }
}

float SGProgressTimer::getPercentage() const
{
    return m_percentage;
}

void SGProgressTimer::setPercentage(float percentage)
{
    if (percentage != m_percentage)
    {
        m_percentage = clampf(percentage, 0.0f, 100.0f);
        refreshGeometry();
    }
}

SGSprite* SGProgressTimer::getSprite() const
{
    return m_sprite.get();
}

void SGProgressTimer::setSprite(SGSprite* sprite)
{
    if (sprite == m_sprite.get())
    {
        return;
    }
    m_sprite.reset(sprite);
    setContentSize(sprite != nullptr ? sprite->getContentSize() : SGSize());
    dropGeometry();
}

bool SGProgressTimer::isReverseDirection() const
{
    return m_reverseDirection;
}

void SGProgressTimer::setReverseDirection(bool reverse)
{
    m_reverseDirection = reverse;
}

void SGProgressTimer::setReverseProgress(bool reverse)
{
    if (reverse != m_reverseDirection)
    {
        m_reverseDirection = reverse;
        dropGeometry();
    }
}

SGPoint SGProgressTimer::getMidpoint() const
{
    return m_midpoint;
}

void SGProgressTimer::setMidpoint(const SGPoint& midpoint)
{
    m_midpoint = sgpClamp(midpoint, SGPoint(0, 0), SGPoint(1, 1));
}

SGPoint SGProgressTimer::getBarChangeRate() const
{
    return m_barChangeRate;
}

// Says per axis how much the percentage affects the bar: 0 keeps the full extent, 1 lets it grow
// from nothing. A rate of (1, 0) gives a horizontal bar of full height. The value is used at the
// next bar rebuild and is not clamped.
void SGProgressTimer::setBarChangeRate(const SGPoint& rate)
{
    m_barChangeRate = rate;
}

const std::vector<sgColoredVertex2D>& SGProgressTimer::getVertices() const
{
    return m_vertexData;
}

// ----- Colour, from the sprite

void SGProgressTimer::setColor(const sgColor3B& color)
{
    if (m_sprite)
    {
        // The sprite comes first, because the vertices take their colour from its quad.
        m_sprite->setColor(color);
        copySpriteColorToVertices();
    }
}

const sgColor3B& SGProgressTimer::getColor() const
{
    return m_sprite ? m_sprite->getColor() : SGNode::getColor();
}

void SGProgressTimer::setOpacity(uint8_t opacity)
{
    if (m_sprite)
    {
        m_sprite->setOpacity(opacity);
        copySpriteColorToVertices();
    }
}

uint8_t SGProgressTimer::getOpacity() const
{
    return m_sprite ? m_sprite->getOpacity() : SGNode::getOpacity();
}

void SGProgressTimer::copySpriteColorToVertices()
{
    if (!m_sprite)
    {
        return;
    }
    // The top left corner's colour stands for the whole sprite, so differing corner colours would
    // show as one flat colour.
    const sgColor4B color = m_sprite->getQuad().tl.colors;
    for (sgColoredVertex2D& vertex : m_vertexData)
    {
        vertex.color = color;
    }
}

// ----- Geometry

void SGProgressTimer::dropGeometry()
{
    m_vertexData.clear();
}

SGPoint SGProgressTimer::cornerAt(int index) const
{
    // Clockwise from the top right, or counter-clockwise from the top left.
    static const SGPoint clockwise[] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    static const SGPoint counterClockwise[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    if (index < 0 || index > 3)
    {
        return SGPoint();
    }
    return m_reverseDirection ? counterClockwise[index] : clockwise[index];
}

// Interpolates between the quad's bottom left and top right corners, which assumes an upright
// rectangle: with x from 10 to 50, an alpha.x of 0.25 gives 7.5 + 12.5 = 20.
SGPoint SGProgressTimer::vertexAt(const SGPoint& alpha) const
{
    if (!m_sprite)
    {
        return SGPoint();
    }
    const sgQuad& quad = m_sprite->getQuad();
    const SGPoint min(quad.bl.vertices.x, quad.bl.vertices.y);
    const SGPoint max(quad.tr.vertices.x, quad.tr.vertices.y);
    return SGPoint(min.x * (1 - alpha.x) + max.x * alpha.x,
                   min.y * (1 - alpha.y) + max.y * alpha.y);
}

SGPoint SGProgressTimer::texCoordAt(const SGPoint& alpha) const
{
    if (!m_sprite)
    {
        return SGPoint();
    }
    SGPoint p = alpha;
    if (m_sprite->isTextureRectRotated())
    {
        // In a rotated texture rectangle the sprite's horizontal runs along v and its vertical
        // along u, so the axes are swapped before interpolating: (1, 0) is looked up as (0, 1).
        p = SGPoint(p.y, p.x);
    }
    const sgQuad& quad = m_sprite->getQuad();
    const SGPoint min(quad.bl.texCoords.u, quad.bl.texCoords.v);
    const SGPoint max(quad.tr.texCoords.u, quad.tr.texCoords.v);
    return SGPoint(min.x * (1 - p.x) + max.x * p.x, min.y * (1 - p.y) + max.y * p.y);
}

// Leaves the colour alone, so new vertices also need copySpriteColorToVertices. The index must lie
// within the current list.
void SGProgressTimer::setVertex(size_t index, const SGPoint& alpha)
{
    const SGPoint position = vertexAt(alpha);
    const SGPoint texCoord = texCoordAt(alpha);
    sgColoredVertex2D& vertex = m_vertexData[index];
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.u = texCoord.x;
    vertex.v = texCoord.y;
}

void SGProgressTimer::refreshGeometry()
{
    if (m_type == kSGProgressTimerTypeRadial)
    {
        buildRadialGeometry();
    }
    else if (m_type == kSGProgressTimerTypeBar)
    {
        buildBarGeometry();
    }
}

// The fan consists of the midpoint, twelve o'clock, the corners already passed and the point where
// the sweep line meets the border. At 25 % around the centre, clockwise, the line meets the right
// edge at (1, 0.5) with index 1, giving four vertices: centre, (0.5, 1), (1, 1) and (1, 0.5).
void SGProgressTimer::buildRadialGeometry()
{
    if (!m_sprite)
    {
        return;
    }
    const float a = m_percentage / 100.0f;
    // A positive angle turns counter-clockwise, so a clockwise sweep of 25 % is made as a turn of
    // 75 %.
    const float angle = 6.2831855f * (m_reverseDirection ? a : 1.0f - a);
    const SGPoint topMid(m_midpoint.x, 1.0f);
    const SGPoint sweep = sgpRotateByAngle(topMid, m_midpoint, angle);

    SGPoint hit = topMid;
    int index = 0;
    if (a == 1.0f)
    {
        // Both ends of the range point straight up, where the first and last edge meet, so neither
        // is searched for. Full takes all four corners and seven vertices; zero keeps index 0 and
        // a fan without area.
        index = 4;
    }
    else if (a != 0.0f)
    {
        float best = kLargestFloat;
        for (int i = 0; i <= 4; ++i)
        {
            SGPoint edgeStart = cornerAt(i % 4);
            // Edge i runs from corner i back to the one before it, so an index of i means that
            // corners 0 to i − 1 have been passed.
            SGPoint edgeEnd = cornerAt((i + 3) % 4);
            // The top edge is split at twelve o'clock into the first and the last edge.
            if (i == 0)
            {
                edgeEnd = sgpLerp(edgeStart, edgeEnd, 1.0f - m_midpoint.x);
            }
            else if (i == 4)
            {
                edgeStart = sgpLerp(edgeStart, edgeEnd, 1.0f - m_midpoint.x);
            }
            float s = 0.0f;
            float t = 0.0f;
            if (!sgpLineIntersect(edgeStart, edgeEnd, m_midpoint, sweep, &s, &t))
            {
                continue;
            }
            // Both halves of the top edge lie on one line and give the same t; only s tells which
            // half is hit. The other edges need no such check, since the nearest crossing ahead is
            // on the border.
            if ((i == 0 || i == 4) && (s < 0.0f || s > 1.0f))
            {
                continue;
            }
            // A negative t lies behind the midpoint, on the side away from the sweep.
            if (t >= 0.0f && t < best)
            {
                best = t;
                index = i;
            }
        }
        hit = m_midpoint + (sweep - m_midpoint) * best;
    }

    const size_t needed = static_cast<size_t>(index) + 3;
    // The corners of the other direction are not reused.
    const bool rebuild = m_vertexData.size() != needed || m_geometryReversed != m_reverseDirection;
    // While the sweep stays on one edge, as from 25 to 30 % around the centre, the count is
    // unchanged and only the last vertex moves.
    if (rebuild)
    {
        m_vertexData.assign(needed, sgColoredVertex2D());
        m_geometryReversed = m_reverseDirection;
    }
    // Comes after the assignment above, which replaces the vertices and their colours with default
    // ones.
    copySpriteColorToVertices();
    if (rebuild)
    {
        setVertex(0, m_midpoint);
        setVertex(1, topMid);
        for (int i = 0; i < index; ++i)
        {
            setVertex(static_cast<size_t>(i) + 2, cornerAt(i));
        }
    }
    setVertex(needed - 1, hit);
}

// Computes the shown rectangle from lo to hi in unit space. At 50 % with midpoint (0, 0) and rate
// (1, 0), the extent is (0.5, 1), first from (−0.25, −0.5) to (0.25, 0.5), then shifted to (0, 0)
// and (0.5, 1): the left half.
void SGProgressTimer::buildBarGeometry()
{
    if (!m_sprite)
    {
        return;
    }
    const float a = m_percentage / 100.0f;
    const SGPoint rate = m_barChangeRate;
    const SGPoint offset((1 - rate.x) + a * rate.x, (1 - rate.y) + a * rate.y);
    SGPoint lo = m_midpoint - offset * 0.5f;
    SGPoint hi = m_midpoint + offset * 0.5f;
    // Shift the bar back inside the sprite.
    if (lo.x < 0)
    {
        // The far side moves by the same amount, so the bar keeps its extent and grows away from
        // the border.
        hi.x += -lo.x;
        lo.x = 0;
    }
    if (hi.x > 1)
    {
        lo.x -= hi.x - 1;
        hi.x = 1;
    }
    if (lo.y < 0)
    {
        hi.y += -lo.y;
        lo.y = 0;
    }
    if (hi.y > 1)
    {
        lo.y -= hi.y - 1;
        hi.y = 1;
    }

    size_t first = 0;
    m_geometryReversed = m_reverseDirection;
    if (!m_reverseDirection)
    {
        m_vertexData.resize(4);
    }
    else
    {
        // Two strips: from the left edge to the shown part and from it to the right edge.
        m_vertexData.resize(8);
        setVertex(0, SGPoint(0, 1));
        setVertex(1, SGPoint(0, 0));
        setVertex(6, SGPoint(1, 1));
        setVertex(7, SGPoint(1, 0));
        // The four shared vertices then close the left strip at 2 and 3 and open the right strip
        // at 4 and 5. In the example above the left strip has no width and the right one covers x
        // from 0.5 to 1.
        first = 2;
    }
    setVertex(first, SGPoint(lo.x, hi.y));
    setVertex(first + 1, SGPoint(lo.x, lo.y));
    setVertex(first + 2, SGPoint(hi.x, hi.y));
    setVertex(first + 3, SGPoint(hi.x, lo.y));
    copySpriteColorToVertices();
}

void SGProgressTimer::draw()
{
    if (m_vertexData.empty() || !m_sprite || m_program == nullptr)
    {
        return;
    }
    glStateEnableCapabilities(getGLStateFlags());
    m_program->makeCurrent();
    m_program->applyBuiltinUniforms();
    const sgBlendFunc blend = m_sprite->getBlendFunc();
    glStateBlendFunc(blend.src, blend.dst);
    glStateEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
    SGTexture2D* texture = m_sprite->getTexture();
    glStateBindTexture2D(texture != nullptr ? texture->getName() : 0);

    // The vertices are read from the vector's memory, which requires that no buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const auto* base = reinterpret_cast<const unsigned char*>(m_vertexData.data());
    constexpr GLsizei kStride = sizeof(sgColoredVertex2D);
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(sgColoredVertex2D, x));
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          base + offsetof(sgColoredVertex2D, color));
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(sgColoredVertex2D, u));
    const auto count = static_cast<GLsizei>(m_vertexData.size());
    if (m_type == kSGProgressTimerTypeRadial)
    {
        glDrawArrays(GL_TRIANGLE_FAN, 0, count);
        RenderServices::current()->addDrawCall();
    }
    else if (!m_geometryReversed)
    {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
        RenderServices::current()->addDrawCall();
    }
    else
    {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, count / 2);
        glDrawArrays(GL_TRIANGLE_STRIP, 4, count / 2);
        RenderServices::current()->addDrawCall();
        RenderServices::current()->addDrawCall();
    }
}

} // namespace engine2d
