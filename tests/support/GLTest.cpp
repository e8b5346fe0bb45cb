/*
 * Gives each GL test the same starting state on one shared headless surface, reads pixels back and
 * saves frames for failed checks. SetUp has to succeed first, because it sets the surface that the
 * probes and frame helpers use without a null check. Both pixelNear and TearDown save through
 * saveFailureFrame, so a test keeps one failure image, named after itself.
 */
#include "support/GLTest.h"

#include "core/image/png_writer.h"
#include "core/renderer/gl_queries.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/SGShaderCache.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine2d_test
{

namespace
{
std::string currentTestName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // GoogleTest reports no current test when none is running.
    if (info == nullptr)
    {
        return "unknown";
    }
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests carry slashes in their names.
    for (char& c : name)
    {
        // A slash would be read as a folder in the image path, so "Sizes/GLDraw.Fills/0" becomes
        // "Sizes_GLDraw.Fills_0".
        if (c == '/')
        {
            c = '_';
        }
    }
    return name;
}

void resetCommonState(const engine2d::GLSurface& surface)
{
    surface.bindDefaultFramebuffer();
    glViewport(0, 0, surface.getPixelWidth(), surface.getPixelHeight());
    // glClear obeys the scissor box and the write masks. A scissor or a closed mask left by an
    // earlier test would keep old contents in the buffers, so these are reset before the clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFFFFFFFFu);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
} // namespace

bool operator==(const Rgba8& left, const Rgba8& right)
{
    return left.r == right.r && left.g == right.g && left.b == right.b && left.a == right.a;
}

std::ostream& operator<<(std::ostream& out, const Rgba8& colour)
{
    // The casts print numbers; a std::uint8_t would go to the stream as a character.
    return out << "(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ", "
               << int(colour.a) << ")";
}

engine2d::GLSurface* GLTest::sharedSurface()
{
    // Destroyed at exit, before the GL library's own exit handlers that were registered
    // while it was being made.
    static const std::unique_ptr<engine2d::GLSurface> surface = []
    {
        // This runs once per process: if no surface can be made, the null is kept and later calls
        // return it without another try.
        engine2d::GLSurfaceOptions options;
        options.kind = engine2d::GLSurfaceKind::kHeadless;
        options.width = kDefaultWidth;
        options.height = kDefaultHeight;
        return engine2d::GLSurface::create(options);
    }();
    return surface.get();
}

std::string GLTest::outputFolder()
{
    const char* folder = std::getenv("ENGINE2D_TEST_OUTPUT");
    // An empty variable counts as unset; otherwise the paths built from it would start at the root
    // folder.
    if (folder != nullptr && folder[0] != '\0')
    {
        return folder;
    }
    return ENGINE2D_TEST_OUTPUT_DIR;
}

void GLTest::SetUp()
{
    m_surface = sharedSurface();
    // A failed assertion here ends SetUp and skips the test body, but TearDown still runs, which
    // is why it checks for null.
    ASSERT_NE(m_surface, nullptr) << "no headless GL context";
    // The context must be current before the GL calls below, which act on whichever context is
    // current.
    ASSERT_TRUE(m_surface->makeCurrent());
    ASSERT_TRUE(m_surface->resize(kDefaultWidth, kDefaultHeight));
    // Tests share one process: shaders an earlier test built, maybe without a context or in
    // another one, are built again in this context, and the cached GL state is forgotten.
    engine2d::SGShaderCache::purgeSharedShaderCache();
    engine2d::glStateInvalidate();
    // Errors still pending are taken now, so that TearDown does not blame this test for them.
    engine2d::takeGLErrors("the GL test before this one");
    resetCommonState(*m_surface);
}

void GLTest::TearDown()
{
    if (m_surface == nullptr)
    {
        return;
    }
    EXPECT_EQ(engine2d::takeGLErrors(currentTestName().c_str()), 0)
        << "GL errors were left pending";
    // Checked after the error expectation, so leftover GL errors also get their frame saved.
    if (HasFailure() && !m_hasSavedFailureFrame)
    {
        saveFailureFrame();
    }
}

engine2d::GLSurface& GLTest::surface()
{
    return *m_surface;
}

bool GLTest::resizeSurface(int width, int height)
{
    if (!m_surface->resize(width, height))
    {
        return false;
    }
    // The viewport has to follow the new size. This also clears whatever the test drew before
    // resizing.
    resetCommonState(*m_surface);
    return true;
}

Rgba8 GLTest::readPixel(int x, int y)
{
    std::vector<std::uint8_t> rgba;
    Rgba8 pixel;
    // A failed read returns the all-zero colour, the same as a cleared pixel; pixelNear reports
    // such a failure instead.
    if (m_surface->readPixels(x, y, 1, 1, rgba))
    {
        pixel = Rgba8{rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    return pixel;
}

testing::AssertionResult GLTest::pixelNear(int x, int y, Rgba8 expected, int tolerance)
{
    std::vector<std::uint8_t> rgba;
    if (!m_surface->readPixels(x, y, 1, 1, rgba))
    {
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") cannot be read";
    }
    const Rgba8 actual{rgba[0], rgba[1], rgba[2], rgba[3]};
    // The channels become int before the subtraction, so 3 - 5 is -2 and not 254, and a tolerance
    // of 2 still accepts it.
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance &&
                      std::abs(actual.a - expected.a) <= tolerance;
    if (near)
    {
        return testing::AssertionSuccess();
    }
    // If an earlier check has already saved a frame, this does nothing and the path in the message
    // leads to that first frame.
    saveFailureFrame();
    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << actual << ", expected " << expected
           << " within " << tolerance << "; frame in " << failureImagePath();
}

std::string GLTest::saveFrame(const std::string& name)
{
    std::error_code error;
    // This overload reports through the error code instead of throwing. The code is not examined:
    // the result depends on the frame read and the PNG write.
    std::filesystem::create_directories(outputFolder(), error);
    std::vector<std::uint8_t> rgba;
    const std::string path = outputFolder() + "/" + name + ".png";
    if (!m_surface->readFrame(rgba) ||
        !engine2d::writePngRgba8(path, rgba.data(), m_surface->getPixelWidth(),
                                 m_surface->getPixelHeight()))
    {
        return std::string();
    }
    return path;
}

std::string GLTest::failureImagePath() const
{
    return outputFolder() + "/" + currentTestName() + ".png";
}

void GLTest::saveFailureFrame()
{
    // The first failure's frame is kept: later checks of the same test often just follow
    // from it.
    if (m_hasSavedFailureFrame)
    {
        return;
    }
    // Set before saving, so a save that fails is not tried again.
    m_hasSavedFailureFrame = true;
    saveFrame(currentTestName());
}

} // namespace engine2d_test
