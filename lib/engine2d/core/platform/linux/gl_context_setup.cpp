/*
 * Checks and records a freshly made GL context. The version string decides first: anything that
 * does not parse as OpenGL ES 2 or later is refused before other state is read or set. Then the
 * framebuffer bits are stored for the caller, the viewport is set, and the findings are logged.
 */
#include "core/platform/linux/gl_context_setup.h"

#include "core/log/SGLog.h"
#include "core/renderer/gl_queries.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine2d
{

namespace
{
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
    // "OpenGL ES 3.2 Mesa" stops at the dot with 3. The cap at 1000 keeps a long run of digits
    // from overflowing: "12345." stops at the 5 and gives 0.
    while (*digits >= '0' && *digits <= '9' && major < 1000)
    {
        major = major * 10 + (*digits - '0');
        ++digits;
    }
    return *digits == '.' ? major : 0;
}

// glGetString may return null; the substitute text can be logged with %s and parses as version 0.
const char* glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "(none)";
}
} // namespace

bool setUpCurrentGLContext(const char* backendName, int pixelWidth, int pixelHeight,
                           GLFramebufferBits& bits)
{
    const char* version = glText(GL_VERSION);
    const int major = parseESMajorVersion(version);
    if (major < 2)
    {
        SGLogError("%s: OpenGL ES 2.0 is required, the context reports \"%s\"", backendName,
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

    SGLogInfo("%s: %s, %s, %s", backendName, version, glText(GL_RENDERER), glText(GL_VENDOR));
    SGLogInfo("%s: %dx%d pixels, colour %d/%d/%d/%d, depth %d, stencil %d", backendName,
                pixelWidth, pixelHeight, bits.red, bits.green, bits.blue, bits.alpha, bits.depth,
                bits.stencil);
    return true;
}

} // namespace engine2d
