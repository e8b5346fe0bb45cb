/*
 * Clips drawing to arbitrary shapes, nested if need be, by giving each nesting level one bit of
 * the stencil buffer. The order is: construct a level, call writeShape() to mark its bit, call
 * clipContent(), draw the content, destroy the level. The static level counter ties the objects
 * together, so they must be destroyed in reverse order of construction.
 */
#include "core/misc_nodes/stencil_clip.h"

#include "core/base/sg_color.h"
#include "core/draw_nodes/draw_primitives.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/pending_draws.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{

GLint stencilBitCount = -1;
GLint level = -1;

} // namespace

// The stencil GL state a level changes and puts back.
struct StencilClipLevel::SavedState
{
    GLboolean testEnabled = GL_FALSE;
    GLint writeMask = ~0;
    GLint func = GL_ALWAYS;
    GLint ref = 0;
    GLint valueMask = ~0;
    GLint fail = GL_KEEP;
    GLint passDepthFail = GL_KEEP;
    GLint passDepthPass = GL_KEEP;
};

int StencilClipLevel::stencilBits()
{
    // -1 means not asked yet; the first answer is kept for the rest of the run.
    if (stencilBitCount == -1)
    {
        glGetIntegerv(GL_STENCIL_BITS, &stencilBitCount);
    }
    return stencilBitCount;
}

int StencilClipLevel::currentLevel()
{
    return level;
}

StencilClipLevel::StencilClipLevel() : m_saved(new SavedState())
{
    flushPendingDraws();
    level += 1;
    // Level 0 gets mask 1, level 1 mask 2, level 2 mask 4. A shift by 32 or more would be
    // undefined, hence the zero. The bit exists in the buffer only while the level is below
    // stencilBits(): with 8 bits, levels 0 to 7.
    m_mask = level < 32 ? 1u << level : 0u;
    m_saved->testEnabled = glIsEnabled(GL_STENCIL_TEST);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &m_saved->writeMask);
    glGetIntegerv(GL_STENCIL_FUNC, &m_saved->func);
    glGetIntegerv(GL_STENCIL_REF, &m_saved->ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &m_saved->valueMask);
    glGetIntegerv(GL_STENCIL_FAIL, &m_saved->fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &m_saved->passDepthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &m_saved->passDepthPass);
    glEnable(GL_STENCIL_TEST);
    // Stencil writes now reach this level's bit only, so the outer levels' marks survive.
    glStencilMask(m_mask);
}

StencilClipLevel::~StencilClipLevel()
{
    // Content still held back must be drawn while the clip is in force.
    flushPendingDraws();
    glStencilFunc(static_cast<GLenum>(m_saved->func), m_saved->ref,
                  static_cast<GLuint>(m_saved->valueMask));
    glStencilOp(static_cast<GLenum>(m_saved->fail), static_cast<GLenum>(m_saved->passDepthFail),
                static_cast<GLenum>(m_saved->passDepthPass));
    glStencilMask(static_cast<GLuint>(m_saved->writeMask));
    if (!m_saved->testEnabled)
    {
        glDisable(GL_STENCIL_TEST);
    }
    delete m_saved;
    level -= 1;
}

void StencilClipLevel::writeShape(bool inverted, const std::function<void()>& drawShape)
{
    flushPendingDraws();
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    glDepthMask(GL_FALSE);

    // Every pixel of the window fails the test, clearing the bit (or setting it, inverted).
    glStencilFunc(GL_NEVER, static_cast<GLint>(m_mask), m_mask);
    glStencilOp(inverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    // With both matrices at identity, the corners -1 and 1 are the edges of clip space, so the
    // rectangle covers the viewport under any camera. Modelview is selected last, ready for
    // drawShape().
    matrixStackSetMode(kMatrixModeModelView);
    matrixStackPush();
    matrixStackLoadIdentity();
    matrixStackSetMode(kMatrixModeProjection);
    matrixStackPush();
    matrixStackLoadIdentity();
    drawFilledRect(SGPoint(-1, -1), SGPoint(1, 1), sgColor4F{1, 1, 1, 1});
    matrixStackPop();
    matrixStackSetMode(kMatrixModeModelView);
    matrixStackPop();

    // The shape's pixels flip the bit the other way.
    glStencilFunc(GL_NEVER, static_cast<GLint>(m_mask), m_mask);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    drawShape();
    // The shape's sprites are written under this stencil state, not the one that follows.
    flushPendingDraws();

    glDepthMask(depthWrite);
}

void StencilClipLevel::clipContent()
{
    flushPendingDraws();
    // Joins this bit with all lower ones: at level 2, 4 | 3 = 7, so a pixel passes only if bits 0,
    // 1 and 2 are all set.
    const GLuint maskAndBelow = m_mask | (m_mask - 1);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(maskAndBelow), maskAndBelow);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace engine2d
