/*
 * Draws points, lines, polygons and circles at once, straight from the caller's memory, with one
 * shared shader program. The public functions build their vertices and hand them to drawArrays,
 * which fetches the program on first use, sets its uniforms and counts the draw call. The colour
 * and program live in one shared state, so a colour set once holds for later calls until it is
 * changed.
 */
#include "core/draw_nodes/draw_primitives.h"

#include "core/base/Retained.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

namespace engine2d
{

namespace
{

struct PrimitiveState
{
    bool initialised = false;
    Retained<SGGLProgram> program;
    // GL ignores a uniform set at location -1.
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
    sgColor4F color = {1.0f, 1.0f, 1.0f, 1.0f};
    float pointSize = 1.0f;
};

// Never destroyed: the program goes in drawPrimitivesFree, while a GL context is current, and
// not at exit, when none may be.
PrimitiveState& state()
{
    static PrimitiveState& primitives = *new PrimitiveState();
    return primitives;
}

// Draws count points of vertices in the given colour; false when there is no program.
void drawArrays(GLenum mode, const SGPoint* vertices, unsigned int count, const sgColor4F& color)
{
    // Runs before each draw, so the primitives work without prior setup and again after
    // drawPrimitivesFree.
    drawPrimitivesInit();
    PrimitiveState& primitives = state();
    if (!primitives.program)
    {
        return;
    }
    primitives.program->makeCurrent();
    primitives.program->applyBuiltinUniforms();
    primitives.program->setUniformFloat4(primitives.colorLocation, color.r, color.g, color.b,
                                         color.a);
    if (mode == GL_POINTS)
    {
        primitives.program->setUniformFloat(primitives.pointSizeLocation, primitives.pointSize);
    }
    glStateEnableVertexAttribs(kSGVertexAttribFlag_Position);
    // With no buffer bound, GL takes the pointer as an address in main memory and reads it during
    // glDrawArrays, so callers may pass local arrays. Stride 0 means tightly packed: SGPoint must
    // hold just its two floats.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    RenderServices::current()->addDrawCall();
}

} // namespace

void drawPrimitivesInit()
{
    PrimitiveState& primitives = state();
    if (primitives.initialised)
    {
        return;
    }
    primitives.program.reset(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_Position_uColor));
    // The flag stays false on failure, so the next draw asks for the program again.
    if (!primitives.program)
    {
        return;
    }
    primitives.colorLocation = primitives.program->getUniformLocation("u_color");
    primitives.pointSizeLocation = primitives.program->getUniformLocation("u_pointSize");
    primitives.initialised = true;
}

// Drops the program and the flag together, so the uniform locations are looked up anew with the
// next program. The colour is kept.
void drawPrimitivesFree()
{
    PrimitiveState& primitives = state();
    primitives.program.reset();
    primitives.initialised = false;
}

void setDrawColor4F(float r, float g, float b, float a)
{
    state().color = {r, g, b, a};
}

void drawPoint(const SGPoint& point)
{
    drawArrays(GL_POINTS, &point, 1, state().color);
}

void drawLine(const SGPoint& origin, const SGPoint& destination)
{
    const SGPoint vertices[] = {origin, destination};
    drawArrays(GL_LINES, vertices, 2, state().color);
}

// Costs four draw calls, one per side.
void drawRectOutline(const SGPoint& origin, const SGPoint& destination)
{
    drawLine(SGPoint(origin.x, origin.y), SGPoint(destination.x, origin.y));
    drawLine(SGPoint(destination.x, origin.y), SGPoint(destination.x, destination.y));
    drawLine(SGPoint(destination.x, destination.y), SGPoint(origin.x, destination.y));
    drawLine(SGPoint(origin.x, destination.y), SGPoint(origin.x, origin.y));
}

void drawFilledRect(const SGPoint& origin, const SGPoint& destination, const sgColor4F& color)
{
    const SGPoint vertices[] = {origin, SGPoint(destination.x, origin.y), destination,
                                SGPoint(origin.x, destination.y)};
    drawFilledPolygon(vertices, 4, color);
}

// The fan spreads from the first vertex, so the outline must be convex, or at least wholly visible
// from that vertex.
void drawFilledPolygon(const SGPoint* vertices, unsigned int count, const sgColor4F& color)
{
    drawArrays(GL_TRIANGLE_FAN, vertices, count, color);
}

void drawPolygonOutline(const SGPoint* vertices, unsigned int count, bool closed)
{
    drawArrays(closed ? GL_LINE_LOOP : GL_LINE_STRIP, vertices, count, state().color);
}

// The angle is in radians and turns the starting point; the scales then stretch along the x and y
// axes. With 4 segments, radius 10, angle 0 and scales of 1 around the origin, the rim runs (10,
// 0), (0, 10), (-10, 0), (0, -10) and back to (10, 0).
void drawCircle(const SGPoint& center, float radius, float angle, unsigned int segments,
                bool drawLineToCenter, float scaleX, float scaleY, bool filled)
{
    if (segments == 0)
    {
        return;
    }
    std::vector<SGPoint> points(segments + 2);
    const float coefficient = 6.2831855f / static_cast<float>(segments);
    // The inclusive bound repeats the first rim point at the end, which closes the line strip.
    for (unsigned int i = 0; i <= segments; ++i)
    {
        const float a = coefficient * static_cast<float>(i) + angle;
        points[i] = SGPoint(center.x + std::cos(a) * radius * scaleX,
                            center.y + std::sin(a) * radius * scaleY);
    }
    // The centre is stored in any case but drawn only when count includes it: 6 points instead of
    // 5 for 4 segments.
    points[segments + 1] = center;
    const unsigned int count = segments + (drawLineToCenter ? 2 : 1);
    drawArrays(filled ? GL_TRIANGLE_FAN : GL_LINE_STRIP, points.data(), count, state().color);
}

} // namespace engine2d
