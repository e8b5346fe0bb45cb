#pragma once

#include <GLES2/gl2.h>

namespace gui
{

// Every GL entry point the UI library calls, in one table. The library calls GL only through
// glCalls(), so a test can swap single entries to count or observe calls and put the real
// ones back with resetGLCalls(). Main (GL) thread only.
struct GLCalls
{
    GLenum (*getError)();
    void (*getIntegerv)(GLenum, GLint*);
    void (*enable)(GLenum);
    void (*disable)(GLenum);
    void (*viewport)(GLint, GLint, GLsizei, GLsizei);
    void (*blendFunc)(GLenum, GLenum);
    void (*clearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*clear)(GLbitfield);
    void (*pixelStorei)(GLenum, GLint);
    void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    void (*drawElements)(GLenum, GLsizei, GLenum, const void*);

    void (*genBuffers)(GLsizei, GLuint*);
    void (*deleteBuffers)(GLsizei, const GLuint*);
    void (*bindBuffer)(GLenum, GLuint);
    void (*bufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void (*bufferSubData)(GLenum, GLintptr, GLsizeiptr, const void*);

    GLint (*getAttribLocation)(GLuint, const GLchar*);
    void (*enableVertexAttribArray)(GLuint);
    void (*disableVertexAttribArray)(GLuint);
    void (*vertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);

    void (*useProgram)(GLuint);
    GLint (*getUniformLocation)(GLuint, const GLchar*);
    void (*uniformMatrix4fv)(GLint, GLsizei, GLboolean, const GLfloat*);
    void (*uniform1i)(GLint, GLint);
    void (*uniform1f)(GLint, GLfloat);
    void (*uniform4fv)(GLint, GLsizei, const GLfloat*);

    void (*genTextures)(GLsizei, GLuint*);
    void (*deleteTextures)(GLsizei, const GLuint*);
    GLboolean (*isTexture)(GLuint);
    void (*bindTexture)(GLenum, GLuint);
    void (*texParameteri)(GLenum, GLenum, GLint);
    void (*texImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void (*texSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                          const void*);

    void (*genFramebuffers)(GLsizei, GLuint*);
    void (*deleteFramebuffers)(GLsizei, const GLuint*);
    GLboolean (*isFramebuffer)(GLuint);
    void (*bindFramebuffer)(GLenum, GLuint);
    void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
    void (*framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint);
    GLenum (*checkFramebufferStatus)(GLenum);
    void (*genRenderbuffers)(GLsizei, GLuint*);
    void (*deleteRenderbuffers)(GLsizei, const GLuint*);
    GLboolean (*isRenderbuffer)(GLuint);
    void (*bindRenderbuffer)(GLenum, GLuint);
    void (*renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei);
};

// The table in use; starts with the real GL functions.
GLCalls& glCalls();
// Puts the real GL functions back into every entry.
void resetGLCalls();

// Reads glGetError until no error is pending and logs one line per error, naming the source
// file, the line and the label of the checked call.
void checkGLError(const char* file, int line, const char* call);

} // namespace gui

// Checks for GL errors after the call labelled `call`, at the caller's source position.
#define GUI_CHECK_GL(call) ::gui::checkGLError(__FILE__, __LINE__, call)
