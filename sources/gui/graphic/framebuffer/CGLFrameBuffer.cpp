/*
 * Redirects GL drawing into a texture and can read pixels back into an image file. Beginning saves
 * the current bindings, attaches the texture and a depth buffer of the same size, and clears both
 * if the combination is complete; ending restores the bindings. There is one slot for saved
 * bindings per object, so a begin needs its end before the same object begins again. The read-back
 * works on whatever framebuffer is bound, so saving the texture's contents has to happen before
 * the end.
 */
#include "gui/graphic/framebuffer/CGLFrameBuffer.h"

#include "core/image/SGImage.h"
#include "core/log/SGLog.h"
#include "core/renderer/pending_draws.h"
#include "gui/graphic/gl_calls.h"
#include "gui/graphic/texture/ITexture.h"

#include <vector>

namespace gui
{

CGLFrameBuffer::CGLFrameBuffer()
{
    // Only names are made here; begin gives the depth buffer its storage, as the size depends on
    // the texture.
    glCalls().genFramebuffers(1, &m_framebuffer);
    GUI_CHECK_GL("glGenFramebuffersEXT fbo_id");
    glCalls().genRenderbuffers(1, &m_depthBuffer);
    GUI_CHECK_GL("glGenRenderbuffers zbuffer_id");
}

CGLFrameBuffer::~CGLFrameBuffer()
{
    if (glCalls().isFramebuffer(m_framebuffer))
    {
        glCalls().deleteFramebuffers(1, &m_framebuffer);
    }
    if (glCalls().isRenderbuffer(m_depthBuffer))
    {
        glCalls().deleteRenderbuffers(1, &m_depthBuffer);
    }
}

bool CGLFrameBuffer::begin(ITexture* texture)
{
    // Sprites the engine holds back belong to the framebuffer bound before.
    engine2d::flushPendingDraws();
    GLCalls& gl = glCalls();
    gl.getIntegerv(GL_FRAMEBUFFER_BINDING, &m_savedFramebuffer);
    gl.getIntegerv(GL_RENDERBUFFER_BINDING, &m_savedRenderbuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    GUI_CHECK_GL("glBindFramebufferEXT fbo_id");
    gl.bindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    GUI_CHECK_GL("glBindRenderbuffer zbuffer_id");
    // A null texture detaches the colour image and makes the depth buffer 0 x 0, which leaves the
    // framebuffer incomplete, so begin returns false.
    const GLuint colour = texture != nullptr ? texture->getGLName() : 0;
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    GUI_CHECK_GL("glFramebufferTexture2DEXT");
    const int width = texture != nullptr ? texture->getWidth() : 0;
    const int height = texture != nullptr ? texture->getHeight() : 0;
    // Storage is set anew on each begin, so one object can serve textures of different sizes.
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    GUI_CHECK_GL("glRenderbufferStorage");
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    GUI_CHECK_GL("glFramebufferRenderbuffer");
    const bool isComplete = _checkFramebufferStatus();
    if (isComplete)
    {
        gl.clearColor(0.0f, 0.0f, 0.0f, 0.0f);
        GUI_CHECK_GL("glClearColor");
        gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GUI_CHECK_GL("glClear");
    }
    return isComplete;
}

void CGLFrameBuffer::end()
{
    // Draws held back since begin belong in the texture, so they go out before the old framebuffer
    // is bound again.
    engine2d::flushPendingDraws();
    glCalls().bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_savedFramebuffer));
    GUI_CHECK_GL("glBindFramebufferEXT 0");
    glCalls().bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(m_savedRenderbuffer));
    GUI_CHECK_GL("glBindRenderbuffer 0");
}

bool CGLFrameBuffer::_checkFramebufferStatus()
{
    const GLenum status = glCalls().checkFramebufferStatus(GL_FRAMEBUFFER);
    GUI_CHECK_GL("glCheckFramebufferStatusEXT");
    switch (status)
    {
    case GL_FRAMEBUFFER_COMPLETE:
        return true;
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        engine2d::SGLogError("%s",
                              "[ERROR] Framebuffer incomplete: Attachment is NOT complete.\n");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        engine2d::SGLogError("%s",
                              "[ERROR] Framebuffer incomplete: No image is attached to FBO.\n");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        engine2d::SGLogError(
            "%s", "[ERROR] Framebuffer incomplete: Attached images have different dimensions.\n");
        break;
    case GL_FRAMEBUFFER_UNSUPPORTED:
        engine2d::SGLogError("%s", "[ERROR] Unsupported by FBO implementation.\n");
        break;
    // Also reached when the status query itself fails and returns 0.
    default:
        engine2d::SGLogError("%s", "[ERROR] Unknow error.\n");
        break;
    }
    return false;
}

bool CGLFrameBuffer::saveToFile(const std::string& path, int width, int height)
{
    // The limit keeps the byte count within int for the cast below: 16,384 * 16,384 * 4 =
    // 1,073,741,824, under the maximum of 2,147,483,647 for a 32-bit int.
    if (width <= 0 || height <= 0 || width > kMaxSaveSide || height > kMaxSaveSide)
    {
        engine2d::SGLogError("frame buffer: cannot save %s at %d x %d, sides must be 1 to %d",
                              path.c_str(), width, height, kMaxSaveSide);
        return false;
    }
    glCalls().pixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height) * 4u);
    glCalls().readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GUI_CHECK_GL("glReadPixels");
    // Rows come bottom row first and are written as they come.
    auto* image = new engine2d::SGImage();
    // A failed initialisation skips the file write, and both outcomes go on to the release below.
    bool isSaved = image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()),
                                            engine2d::SGImage::kFmtRawData, width, height, 8) &&
                   image->saveToFile(path.c_str(), false);
    image->release();
    return isSaved;
}

} // namespace gui
