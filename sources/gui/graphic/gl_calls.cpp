/*
 * Fills a table with the addresses of the GL functions and hands out one shared, writable copy of
 * it. glCalls keeps that copy as a static, and resetGLCalls overwrites it in place, so references
 * taken earlier see the restored entries. checkGLError reads errors through the same table, so a
 * swapped getError also decides what gets logged.
 */
#include "gui/graphic/gl_calls.h"

#include "core/log/SGLog.h"

#include <cstdio>

namespace gui
{

namespace
{
GLCalls realGLCalls()
{
    // The table starts zeroed, so an entry added to GLCalls but not assigned here stays null, and
    // calling it is undefined.
    GLCalls calls{};
    calls.getError = &glGetError;
    calls.getIntegerv = &glGetIntegerv;
    calls.enable = &glEnable;
    calls.disable = &glDisable;
    calls.viewport = &glViewport;
    calls.blendFunc = &glBlendFunc;
    calls.clearColor = &glClearColor;
    calls.clear = &glClear;
    calls.pixelStorei = &glPixelStorei;
    calls.readPixels = &glReadPixels;
    calls.drawElements = &glDrawElements;
    calls.genBuffers = &glGenBuffers;
    calls.deleteBuffers = &glDeleteBuffers;
    calls.bindBuffer = &glBindBuffer;
    calls.bufferData = &glBufferData;
    calls.bufferSubData = &glBufferSubData;
    calls.getAttribLocation = &glGetAttribLocation;
    calls.enableVertexAttribArray = &glEnableVertexAttribArray;
    calls.disableVertexAttribArray = &glDisableVertexAttribArray;
    calls.vertexAttribPointer = &glVertexAttribPointer;
    calls.useProgram = &glUseProgram;
    calls.getUniformLocation = &glGetUniformLocation;
    calls.uniformMatrix4fv = &glUniformMatrix4fv;
    calls.uniform1i = &glUniform1i;
    calls.uniform1f = &glUniform1f;
    calls.uniform4fv = &glUniform4fv;
    calls.genTextures = &glGenTextures;
    calls.deleteTextures = &glDeleteTextures;
    calls.isTexture = &glIsTexture;
    calls.bindTexture = &glBindTexture;
    calls.texParameteri = &glTexParameteri;
    calls.texImage2D = &glTexImage2D;
    calls.texSubImage2D = &glTexSubImage2D;
    calls.genFramebuffers = &glGenFramebuffers;
    calls.deleteFramebuffers = &glDeleteFramebuffers;
    calls.isFramebuffer = &glIsFramebuffer;
    calls.bindFramebuffer = &glBindFramebuffer;
    calls.framebufferTexture2D = &glFramebufferTexture2D;
    calls.framebufferRenderbuffer = &glFramebufferRenderbuffer;
    calls.checkFramebufferStatus = &glCheckFramebufferStatus;
    calls.genRenderbuffers = &glGenRenderbuffers;
    calls.deleteRenderbuffers = &glDeleteRenderbuffers;
    calls.isRenderbuffer = &glIsRenderbuffer;
    calls.bindRenderbuffer = &glBindRenderbuffer;
    calls.renderbufferStorage = &glRenderbufferStorage;
    return calls;
}
} // namespace

// Built on first use, so callers do not depend on the order in which static objects are
// initialised.
GLCalls& glCalls()
{
    static GLCalls calls = realGLCalls();
    return calls;
}

void resetGLCalls()
{
    glCalls() = realGLCalls();
}

void checkGLError(const char* file, int line, const char* call)
{
    // GL can hold several error flags and each getError call clears one. A replacement getError
    // must return GL_NO_ERROR in the end, or this loop never finishes.
    for (GLenum error = glCalls().getError(); error != GL_NO_ERROR; error = glCalls().getError())
    {
        char text[1024];
        // A longer message is cut to 1023 characters, which also drops its newline.
        std::snprintf(text, sizeof text, "[%s][%d] after %s() (0x%x)\n", file, line, call,
                      static_cast<unsigned int>(error));
        engine2d::SGLogError("%s", text);
    }
}

} // namespace gui
