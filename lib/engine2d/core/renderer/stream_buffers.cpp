/*
 * Creates each buffer on its first use and keeps the two names, 0 meaning not made yet, with the
 * number of indices the element buffer holds.
 */
#include "core/renderer/stream_buffers.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{

GLuint vertexBuffer = 0;
GLuint indexBuffer = 0;
size_t indexCount = 0;

} // namespace

void streamVertexData(const void* data, size_t sizeBytes)
{
    if (vertexBuffer == 0)
    {
        glGenBuffers(1, &vertexBuffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // New storage each time (orphaning): the draws of the previous fill keep theirs.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeBytes), data, GL_STREAM_DRAW);
}

void bindStreamIndices(const uint16_t* indices, size_t count)
{
    if (indexBuffer == 0)
    {
        glGenBuffers(1, &indexBuffer);
        indexCount = 0;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // The buffer only grows: after an upload of 12 indices, a call for 6 just binds and a call for
    // 18 uploads all 18.
    if (count > indexCount)
    {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint16_t)),
                     indices, GL_STATIC_DRAW);
        indexCount = count;
    }
}

void deleteStreamBuffers()
{
    const GLuint buffers[2] = {vertexBuffer, indexBuffer};
    if (vertexBuffer != 0 || indexBuffer != 0)
    {
        // glDeleteBuffers ignores a zero name, so either buffer may be missing.
        glDeleteBuffers(2, buffers);
    }
    vertexBuffer = 0;
    indexBuffer = 0;
    indexCount = 0;
}

} // namespace engine2d
