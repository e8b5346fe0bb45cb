/*
 * Redirects drawing into a texture by switching framebuffers and putting the caller's state back
 * afterwards. The saved binding and clear colour live in single members, so captures on one
 * grabber must not nest.
 */
#include "core/grid_nodes/SGGrabber.h"

#include "core/log/SGLog.h"
#include "core/renderer/pending_draws.h"
#include "core/textures/SGTexture2D.h"

#include <GLES2/gl2.h>

namespace engine2d
{

SGGrabber::SGGrabber()
{
    glGenFramebuffers(1, &m_framebuffer);
}

SGGrabber::~SGGrabber()
{
    glDeleteFramebuffers(1, &m_framebuffer);
}

bool SGGrabber::attachTexture(SGTexture2D* texture)
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previousFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           texture->getName(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The old binding returns before the status is judged, so success and failure leave GL alike.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previousFramebuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        SGLogError("SGGrabber: framebuffer incomplete (status 0x%x)", status);
        return false;
    }
    return true;
}

void SGGrabber::beginCapture(SGTexture2D* /*texture*/)
{
    // Draws queued so far belong to the old framebuffer and must go out before the switch.
    flushPendingDraws();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previousFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_savedClearColor);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SGGrabber::endCapture()
{
    // Likewise, queued draws of the capture must land in the texture before the old framebuffer is
    // bound again.
    flushPendingDraws();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previousFramebuffer));
    glClearColor(m_savedClearColor[0], m_savedClearColor[1], m_savedClearColor[2],
                 m_savedClearColor[3]);
}

} // namespace engine2d
