#include "gui/graphic/render/ui_rendering.h"

#include "core/renderer/gl_state_cache.h"
#include "core/renderer/pending_draws.h"
#include "core/shaders/vertex_attributes.h"
#include "gui/graphic/buffer/CBuffer.h"
#include "gui/graphic/gl_calls.h"

namespace gui
{

namespace
{
GLint g_savedViewport[4] = {};
} // namespace

void setViewport(int x, int y, int width, int height)
{
    glCalls().viewport(x, y, width, height);
    GUI_CHECK_GL("glViewport");
}

int drawBuffer(CBuffer* buffer)
{
    if (buffer == nullptr || buffer->getUploadedIndexCount() == 0)
    {
        return 0;
    }
    return buffer->_drawSegments();
}

void beginUIRendering()
{
    // Sprites the engine holds back are drawn before the interface, which draws on top.
    engine2d::flushPendingDraws();
    GLCalls& gl = glCalls();
    gl.getIntegerv(GL_VIEWPORT, g_savedViewport);
    gl.disable(GL_DEPTH_TEST);
    gl.enable(GL_BLEND);
    for (GLuint attribute = 0; attribute < 3; ++attribute)
    {
        gl.disableVertexAttribArray(attribute);
    }
}

void endUIRendering()
{
    GLCalls& gl = glCalls();
    gl.viewport(g_savedViewport[0], g_savedViewport[1], g_savedViewport[2], g_savedViewport[3]);
    gl.blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint attribute = 0; attribute < 3; ++attribute)
    {
        gl.enableVertexAttribArray(attribute);
    }
    // Blending and the attribute arrays changed behind the engine's state cache; record the
    // state they are left in, so the engine's next draw does not skip a change it needs.
    engine2d::glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    engine2d::glStateEnableVertexAttribs(engine2d::kSGVertexAttribFlag_PosColorTex);
}

} // namespace gui
