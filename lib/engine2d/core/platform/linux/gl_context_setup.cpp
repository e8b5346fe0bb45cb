#include "core/platform/linux/gl_context_setup.h"

#include "core/log/SGLog.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine2d
{

namespace
{
// More than any real error queue holds; keeps the loop finite on a lost context.
constexpr int kMaxErrorsTaken = 32;

// Parses the major version out of "OpenGL ES 3.2 Mesa ..."; 0 when the text has another
// shape (desktop GL, "OpenGL ES-CM 1.1", a null string).
int parseESMajorVersion(const char* version)
{
    static const char kPrefix[] = "OpenGL ES ";
    if (version == nullptr || std::strncmp(version, kPrefix, sizeof(kPrefix) - 1) != 0)
    {
        return 0;
    }
    const char* digits = version + sizeof(kPrefix) - 1;
    int major = 0;
    while (*digits >= '0' && *digits <= '9' && major < 1000)
    {
        major = major * 10 + (*digits - '0');
        ++digits;
    }
    return *digits == '.' ? major : 0;
}

const char* glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "(none)";
}
} // namespace

int takeGLErrors(const char* where)
{
    int count = 0;
    for (GLenum error = glGetError(); error != GL_NO_ERROR && count < kMaxErrorsTaken;
         error = glGetError())
    {
        if (where != nullptr)
        {
            SGLogFormat("OpenGL error 0x%04X in %s", error, where);
        }
        ++count;
    }
    return count;
}

bool queryGLInteger(unsigned int name, int& value)
{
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
    return hasExtensionToken(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

bool setUpCurrentGLContext(const char* backendName, int pixelWidth, int pixelHeight,
                           GLFramebufferBits& bits)
{
    const char* version = glText(GL_VERSION);
    const int major = parseESMajorVersion(version);
    if (major < 2)
    {
        SGLogFormat("%s: OpenGL ES 2.0 is required, the context reports \"%s\"", backendName,
                    version);
        takeGLErrors(nullptr);
        return false;
    }

    // Queries the context does not answer keep their zero; none leaves an error behind.
    queryGLInteger(GL_RED_BITS, bits.red);
    queryGLInteger(GL_GREEN_BITS, bits.green);
    queryGLInteger(GL_BLUE_BITS, bits.blue);
    queryGLInteger(GL_ALPHA_BITS, bits.alpha);
    queryGLInteger(GL_DEPTH_BITS, bits.depth);
    queryGLInteger(GL_STENCIL_BITS, bits.stencil);

    glViewport(0, 0, pixelWidth, pixelHeight);
    takeGLErrors(backendName);

    SGLogFormat("%s: %s, %s, %s", backendName, version, glText(GL_RENDERER), glText(GL_VENDOR));
    SGLogFormat("%s: %dx%d pixels, colour %d/%d/%d/%d, depth %d, stencil %d", backendName,
                pixelWidth, pixelHeight, bits.red, bits.green, bits.blue, bits.alpha, bits.depth,
                bits.stencil);
    return true;
}

} // namespace engine2d
