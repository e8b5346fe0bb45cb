/*
 * Reads GL errors, integer state and extension names from the current context. queryGLInteger
 * leans on takeGLErrors twice: once to empty the queue, once to learn whether its own read failed.
 */
#include "core/renderer/gl_queries.h"

#include "core/log/SGLog.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine2d
{

namespace
{
// More than any real error queue holds; keeps the loop finite on a lost context.
constexpr int kMaxErrorsTaken = 32;
} // namespace

int takeGLErrors(const char* where)
{
    int count = 0;
    for (GLenum error = glGetError(); error != GL_NO_ERROR && count < kMaxErrorsTaken;
         error = glGetError())
    {
        if (where != nullptr)
        {
            SGLogError("OpenGL error 0x%04X in %s", error, where);
        }
        ++count;
    }
    return count;
}

bool queryGLInteger(unsigned int name, int& value)
{
    // Without this, an older error would be taken for a failure of the read below.
    takeGLErrors("the code before a GL state query");
    GLint read = 0;
    glGetIntegerv(name, &read);
    if (takeGLErrors(nullptr) != 0)
    {
        return false;
    }
    value = read;
    return true;
}

bool hasExtensionToken(const char* list, const char* name)
{
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    if (list == nullptr || length == 0)
    {
        return false;
    }
    for (const char* found = std::strstr(list, name); found != nullptr;
         found = std::strstr(found + length, name))
    {
        // Looking for GL_foo in "GL_foo_bar GL_foo", the first hit is followed by '_' and
        // rejected; the search resumes behind it and accepts the second.
        const bool startsToken = found == list || found[-1] == ' ';
        const bool endsToken = found[length] == ' ' || found[length] == '\0';
        if (startsToken && endsToken)
        {
            return true;
        }
    }
    return false;
}

bool hasGLExtension(const char* name)
{
    // glGetString returns null on failure, which counts as no extensions.
    return hasExtensionToken(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

} // namespace engine2d
