#include "core/misc_nodes/scissor_clip.h"

#include "core/renderer/pending_draws.h"

#include <GLES2/gl2.h>

namespace engine2d
{

// Both ends flush: sprites held back belong to the scissor state they were drawn under.
ScissorClipScope::ScissorClipScope()
{
    flushPendingDraws();
    m_wasEnabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, m_box);
}

ScissorClipScope::~ScissorClipScope()
{
    flushPendingDraws();
    glScissor(m_box[0], m_box[1], m_box[2], m_box[3]);
    if (m_wasEnabled)
    {
        glEnable(GL_SCISSOR_TEST);
    }
    else
    {
        glDisable(GL_SCISSOR_TEST);
    }
}

} // namespace engine2d
