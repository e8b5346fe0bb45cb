/*
 * Builds a fading ribbon from the recent positions of a moving head and draws it as a triangle
 * strip. setPosition only stores the head; update, scheduled during initialisation, ages and
 * compacts the points, records the head if it has moved far enough and refreshes the strip, which
 * draw then submits. Parallel arrays share one point index: per point one age, one position, four
 * vertex floats, four texture floats and eight colour bytes. Nothing is recorded until a starting
 * position has been set.
 */
#include "core/misc_nodes/SGMotionStreak.h"

#include "core/layers/create_initialised.h"
#include "core/math/polyline_strip.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{

// Squared so that no root is needed; compare it only with squared limits such as m_minSeg.
float squaredDistance(const SGPoint& a, const SGPoint& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

SGMotionStreak* SGMotionStreak::create(float fade, float minSeg, float stroke,
                                       const sgColor3B& color, const char* imagePath)
{
    SGTexture2D* texture =
        imagePath != nullptr ? SGTextureCache::sharedTextureCache()->addImage(imagePath) : nullptr;
    return create(fade, minSeg, stroke, color, texture);
}

SGMotionStreak* SGMotionStreak::create(float fade, float minSeg, float stroke,
                                       const sgColor3B& color, SGTexture2D* texture)
{
    return createInitialised<SGMotionStreak>(
        [=](SGMotionStreak* streak)
        { return streak->initWithFadeDuration(fade, minSeg, stroke, color, texture); });
}

SGMotionStreak::SGMotionStreak() = default;
SGMotionStreak::~SGMotionStreak() = default;

bool SGMotionStreak::initWithFadeDuration(float fade, float minSeg, float stroke,
                                          const sgColor3B& color, SGTexture2D* texture)
{
    // Written as a negated comparison so that a NaN fade is rejected too.
    if (!(fade > 0.0f) || !SGNode::init())
    {
        return false;
    }
    // The base version is named because this class's own setPosition would move the head and mark
    // the starting position as set. With the node at the origin, the recorded points need no
    // offset of their own.
    SGNode::setPosition(SGPoint());
    setAnchorPoint(SGPoint());
    ignoreAnchorPointForPosition(true);
    m_startingPositionInitialized = false;
    m_positionR = SGPoint();
    m_fastMode = true;
    m_minSeg = minSeg == -1.0f ? stroke / 5.0f : minSeg;
    // Kept squared from here on to match squaredDistance: a stroke of 10 with minSeg −1 gives a
    // distance of 2, stored as 4.
    m_minSeg *= m_minSeg;
    m_stroke = stroke;
    m_fadeDelta = 1.0f / fade;
    // An update adds at most one point, so at 60 updates a second a fade of 0.5 s needs about 30
    // places, 32 with the two spare ones. The arrays never grow afterwards.
    m_maxPoints = static_cast<unsigned int>(fade * 60.0f) + 2;
    m_nuPoints = 0;
    m_pointState.assign(m_maxPoints, 0.0f);
    m_pointVertexes.assign(m_maxPoints, SGPoint());
    m_vertices.assign(size_t(m_maxPoints) * 4, 0.0f);
    m_texCoords.assign(size_t(m_maxPoints) * 4, 0.0f);
    m_colorPointer.assign(size_t(m_maxPoints) * 8, 0);

    m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_program = SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor);
    setTexture(texture);
    setColor(color);
    scheduleUpdate();
    return true;
}

void SGMotionStreak::setPosition(const SGPoint& position)
{
    m_startingPositionInitialized = true;
    m_positionR = position;
}

void SGMotionStreak::setPosition(float x, float y)
{
    setPosition(SGPoint(x, y));
}

void SGMotionStreak::update(float delta)
{
    if (!m_startingPositionInitialized)
    {
        return;
    }
    // Age the points, moving the survivors over the removed ones.
    const float fade = delta * m_fadeDelta;
    unsigned int removed = 0;
    for (unsigned int i = 0; i < m_nuPoints; ++i)
    {
        // Ages run from 1 down to 0 whatever the fade time: with a fade of 0.5 s, an update of 0.1
        // s takes off 0.2.
        m_pointState[i] -= fade;
        if (m_pointState[i] <= 0.0f)
        {
            ++removed;
            continue;
        }
        const unsigned int k = i - removed;
        if (removed > 0)
        {
            m_pointState[k] = m_pointState[i];
            m_pointVertexes[k] = m_pointVertexes[i];
            std::copy_n(&m_vertices[i * 4], 4, &m_vertices[k * 4]);
            // Three bytes for each of the point's two vertices; the alpha bytes at 3 and 7 are
            // written below from the age, for example 127 at age 0.5.
            std::copy_n(&m_colorPointer[i * 8], 3, &m_colorPointer[k * 8]);
            std::copy_n(&m_colorPointer[i * 8 + 4], 3, &m_colorPointer[k * 8 + 4]);
        }
        const auto alpha = static_cast<unsigned char>(m_pointState[k] * 255.0f);
        m_colorPointer[k * 8 + 3] = alpha;
        m_colorPointer[k * 8 + 7] = alpha;
    }
    m_nuPoints -= removed;

    // With the arrays full the head is not recorded; a place comes free once an old point has
    // faded out.
    bool append = m_nuPoints < m_maxPoints;
    if (append && m_nuPoints > 0)
    {
        const bool nearLast =
            squaredDistance(m_pointVertexes[m_nuPoints - 1], m_positionR) < m_minSeg;
        // The second last point is checked as well, against twice the squared limit, or about 1.41
        // times the distance. This keeps a head that doubles back from adding a point almost on
        // top of it.
        const bool nearSecondLast =
            m_nuPoints > 1 &&
            squaredDistance(m_pointVertexes[m_nuPoints - 2], m_positionR) < m_minSeg * 2;
        append = !nearLast && !nearSecondLast;
    }
    if (append)
    {
        appendHead();
    }
    // In this mode the whole outline is computed again from the points on each update; fast mode
    // computes only the vertices of a new point and moves older ones along with their points.
    if (!m_fastMode)
    {
        vertexLineToPolygon(m_pointVertexes.data(), m_stroke, m_vertices.data(), 0, m_nuPoints);
    }
    // The coordinates depend on the number of points alone, so they stay valid while one point
    // fades and another is added.
    if (m_nuPoints > 0 && m_nuPoints != m_previousNuPoints)
    {
        computeTexCoords();
    }
}

// The caller must have checked that m_nuPoints is below m_maxPoints, since the writes here are not
// bounds-checked. The count is raised last, because until then it is the index of the new point.
void SGMotionStreak::appendHead()
{
    m_pointVertexes[m_nuPoints] = m_positionR;
    m_pointState[m_nuPoints] = 1.0f;
    const sgColor3B& color = getDisplayedColor();
    unsigned char* colors = &m_colorPointer[size_t(m_nuPoints) * 8];
    for (int entry = 0; entry < 2; ++entry)
    {
        colors[entry * 4 + 0] = color.r;
        colors[entry * 4 + 1] = color.g;
        colors[entry * 4 + 2] = color.b;
        colors[entry * 4 + 3] = 255;
    }
    if (m_fastMode && m_nuPoints > 0)
    {
        // A ribbon edge needs a direction, and so two points. The first point therefore gets no
        // vertices here; the second fills in both, and each later one only its own.
        if (m_nuPoints > 1)
        {
            vertexLineToPolygon(m_pointVertexes.data(), m_stroke, m_vertices.data(), m_nuPoints,
                                1);
        }
        else
        {
            vertexLineToPolygon(m_pointVertexes.data(), m_stroke, m_vertices.data(), 0, 2);
        }
    }
    ++m_nuPoints;
}

void SGMotionStreak::computeTexCoords()
{
    // One image stretched along the whole ribbon.
    const float step = 1.0f / static_cast<float>(m_nuPoints);
    for (unsigned int i = 0; i < m_nuPoints; ++i)
    {
        const float v = step * static_cast<float>(i);
        m_texCoords[i * 4 + 0] = 0.0f;
        m_texCoords[i * 4 + 1] = v;
        m_texCoords[i * 4 + 2] = 1.0f;
        m_texCoords[i * 4 + 3] = v;
    }
    m_previousNuPoints = m_nuPoints;
}

void SGMotionStreak::draw()
{
    // One point gives two vertices, too few for a triangle.
    if (m_nuPoints <= 1 || m_program == nullptr)
    {
        return;
    }
    glStateEnableCapabilities(getGLStateFlags());
    m_program->makeCurrent();
    m_program->applyBuiltinUniforms();
    glStateEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
    glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    glStateBindTexture2D(m_texture ? m_texture->getName() : 0);
    // The pointers below refer to the vectors' own memory; with a buffer bound, GL would take them
    // as offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kSGVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_vertices.data());
    glVertexAttribPointer(kSGVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0,
                          m_texCoords.data());
    glVertexAttribPointer(kSGVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0,
                          m_colorPointer.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(m_nuPoints * 2));
    RenderServices::current()->addDrawCall();
}

// Recolours the recorded points as well, leaving their alpha to the ages. setColor alone reaches
// only points recorded later, through getDisplayedColor.
void SGMotionStreak::tintWithColor(const sgColor3B& color)
{
    setColor(color);
    for (unsigned int i = 0; i < m_nuPoints * 2; ++i)
    {
        m_colorPointer[i * 4 + 0] = color.r;
        m_colorPointer[i * 4 + 1] = color.g;
        m_colorPointer[i * 4 + 2] = color.b;
    }
}

void SGMotionStreak::reset()
{
    // The head and the starting flag stay, so the next update begins a new ribbon at the current
    // head.
    m_nuPoints = 0;
}

bool SGMotionStreak::isFastMode() const
{
    return m_fastMode;
}

void SGMotionStreak::setFastMode(bool fastMode)
{
    m_fastMode = fastMode;
}

bool SGMotionStreak::isStartingPositionInitialized() const
{
    return m_startingPositionInitialized;
}

void SGMotionStreak::setStartingPositionInitialized(bool initialized)
{
    m_startingPositionInitialized = initialized;
}

SGTexture2D* SGMotionStreak::getTexture()
{
    return m_texture.get();
}

void SGMotionStreak::setTexture(SGTexture2D* texture)
{
    if (texture != m_texture.get())
    {
        m_texture.reset(texture);
    }
}

void SGMotionStreak::setBlendFunc(sgBlendFunc blendFunc)
{
    m_blendFunc = blendFunc;
}

sgBlendFunc SGMotionStreak::getBlendFunc()
{
    return m_blendFunc;
}

uint8_t SGMotionStreak::getOpacity() const
{
    return 0;
}

void SGMotionStreak::setOpacity(uint8_t /*opacity*/) {}

void SGMotionStreak::setOpacityModifyRGB(bool /*modify*/) {}

bool SGMotionStreak::isOpacityModifyRGB() const
{
    return false;
}

unsigned int SGMotionStreak::getPointCount() const
{
    return m_nuPoints;
}

unsigned int SGMotionStreak::getMaxPoints() const
{
    return m_maxPoints;
}

float SGMotionStreak::getMinSegment() const
{
    // The squared distance, not the value passed at initialisation.
    return m_minSeg;
}

} // namespace engine2d
