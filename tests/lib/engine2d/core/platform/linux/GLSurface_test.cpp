/*
 * Creates drawing surfaces from an options struct and checks them through GL state, pixel reads
 * and the present counter. The plain tests call GLSurface::create themselves, while the fixture
 * tests draw on the surface that GLTest hands out. Most drawing follows one path: set a clear
 * colour, clear, then read pixels back and compare. Single pixels are addressed from the bottom
 * left as in GL, but rows read in bulk come top row first. The window test needs an X display and
 * skips itself without one.
 */
#include "core/platform/linux/GLSurface.h"

#include "support/GLTest.h"
#include "support/png_test_reader.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using engine2d::GLSurface;
using engine2d::GLSurfaceKind;
using engine2d::GLSurfaceOptions;
using engine2d_test::GLTest;
using engine2d_test::Rgba8;

namespace
{
// Width and height are in points; the scale turns them into pixels, so 40 x 30 at 2.0 makes a
// surface of 80 x 60 pixels.
GLSurfaceOptions headlessOptions(int width, int height, float scale = 1.0f)
{
    GLSurfaceOptions options;
    options.kind = GLSurfaceKind::kHeadless;
    options.width = width;
    options.height = height;
    options.headlessContentScale = scale;
    return options;
}

// Unsets an environment variable for one scope and puts its value back afterwards.
class UnsetEnvironment
{
public:
    explicit UnsetEnvironment(const char* name) : m_name(name)
    {
        const char* value = std::getenv(name);
        // An unset variable gives null and an empty one gives "". The flag keeps the two apart, so
        // the destructor does not create a variable that was not there before.
        m_hadValue = value != nullptr;
        // The value is copied before unsetenv, because the pointer from getenv need not stay valid
        // once the environment changes.
        m_value = m_hadValue ? value : "";
        unsetenv(name);
    }

    ~UnsetEnvironment()
    {
        if (m_hadValue)
        {
            setenv(m_name, m_value.c_str(), 1);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals passed
    // here do.
    const char* m_name;
    bool m_hadValue = false;
    std::string m_value;
};

const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kClear{0, 0, 0, 0};
} // namespace

TEST(HeadlessEglSurface, HasTheRequestedFormatAndSizes)
{
    const std::unique_ptr<GLSurface> surface = GLSurface::create(headlessOptions(40, 30, 2.0f));
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->getCapabilities().hasWindow);
    EXPECT_FALSE(surface->getCapabilities().hasVsync);
    EXPECT_EQ(surface->getPointWidth(), 40);
    EXPECT_EQ(surface->getPointHeight(), 30);
    EXPECT_EQ(surface->getPixelWidth(), 80);
    EXPECT_EQ(surface->getPixelHeight(), 60);
    EXPECT_FLOAT_EQ(surface->getContentScale(), 2.0f);

    const engine2d::GLFramebufferBits& bits = surface->getFramebufferBits();
    EXPECT_EQ(bits.red, 8);
    EXPECT_EQ(bits.green, 8);
    EXPECT_EQ(bits.blue, 8);
    EXPECT_EQ(bits.alpha, 8);
    EXPECT_EQ(bits.depth, 24);
    EXPECT_EQ(bits.stencil, 8);

    // The screen framebuffer is the off-screen one, bound and complete.
    GLint bound = 0;
    // No makeCurrent call comes first: the test expects create to leave the new context current
    // with its framebuffer bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Zero would be the window system's own framebuffer, which a headless surface does not draw
    // to.
    EXPECT_NE(surface->getDefaultFramebuffer(), 0u);
    EXPECT_EQ(static_cast<GLuint>(bound), surface->getDefaultFramebuffer());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GLSurface, RefusesSizesAndScalesOutOfRange)
{
    struct Case
    {
        const char* name;
        GLSurfaceOptions options;
    };
    // Each case breaks one limit and keeps the other values valid. In the last one the side is
    // exactly at the cap in points and passes it only when doubled to pixels. The not-a-number
    // scale is separate from zero because it compares false with everything, so a plain "less than
    // or equal to zero" test would let it through.
    const Case cases[] = {
        {"zero width", headlessOptions(0, 10)},
        {"negative height", headlessOptions(10, -1)},
        {"side above the cap", headlessOptions(GLSurface::kMaxSide + 1, 10)},
        {"zero scale", headlessOptions(10, 10, 0.0f)},
        {"scale not a number", headlessOptions(10, 10, std::nanf(""))},
        {"scaled side above the cap", headlessOptions(GLSurface::kMaxSide, 10, 2.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GLSurface::create(c.options), nullptr);
    }
}

TEST(GLSurface, AutoDrawsOffScreenWithoutADisplay)
{
    // Both guards are declared before the surfaces, so the variables stay unset during both create
    // calls and return only after the surfaces are destroyed.
    UnsetEnvironment x11("DISPLAY");
    UnsetEnvironment wayland("WAYLAND_DISPLAY");
    GLSurfaceOptions options = headlessOptions(16, 16);
    options.kind = GLSurfaceKind::kAuto;
    const std::unique_ptr<GLSurface> surface = GLSurface::create(options);
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->getCapabilities().hasWindow);

    // Asking for a window never ends in an off-screen surface.
    options.kind = GLSurfaceKind::kWindow;
    const std::unique_ptr<GLSurface> window = GLSurface::create(options);
    // Null is an accepted outcome here, since opening a window may fail without a display. What
    // must not happen is a surface that reports no window.
    if (window != nullptr)
    {
        EXPECT_TRUE(window->getCapabilities().hasWindow);
    }
}

TEST(SdlWindowSurface, OpensDrawsAndPresentsUnderADisplay)
{
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none.
    if (display == nullptr || display[0] == '\0')
    {
        GTEST_SKIP() << "no DISPLAY: run under Xvfb to open a window";
    }
    GLSurfaceOptions options;
    options.kind = GLSurfaceKind::kWindow;
    options.width = 320;
    options.height = 240;
    const std::unique_ptr<GLSurface> surface = GLSurface::create(options);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->makeCurrent());
    EXPECT_TRUE(surface->getCapabilities().hasWindow);
    // In a window the screen is GL's framebuffer 0, unlike the headless surface with its own
    // framebuffer object.
    EXPECT_EQ(surface->getDefaultFramebuffer(), 0u);
    EXPECT_EQ(surface->getPointWidth(), 320);
    EXPECT_EQ(surface->getPointHeight(), 240);
    // The display decides the scale, so the expected value is worked out from the sizes the
    // surface reports instead of a fixed number.
    EXPECT_FLOAT_EQ(surface->getContentScale(),
                    static_cast<float>(surface->getPixelWidth()) / surface->getPointWidth());
    EXPECT_EQ(surface->getFramebufferBits().depth, 24);
    EXPECT_EQ(surface->getFramebufferBits().stencil, 8);

    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<std::uint8_t> rgba;
    // The pixel is read before present, because the contents of the back buffer are undefined
    // after a swap.
    ASSERT_TRUE(surface->readPixels(surface->getPixelWidth() / 2, surface->getPixelHeight() / 2, 1,
                                    1, rgba));
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_TRUE(surface->present());
    EXPECT_EQ(surface->getPresentCount(), 1u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLTest, ClearColourReadsBack)
{
    // Each channel is stored as its value times 255: 0.2 gives 51, 0.4 gives 102, 0.6 gives 153
    // and 0.8 gives 204. The probes allow a difference of 1 for rounding.
    glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Rgba8 expected{51, 102, 153, 204};
    // This comes from the width but also serves as a y coordinate, so the corner probes fit only
    // while the default height is no smaller than the width.
    const int last = kDefaultWidth - 1;
    for (const auto& probe : {std::pair<int, int>{0, 0},
                              {last, 0},
                              {0, last},
                              {last, last},
                              {kDefaultWidth / 2, kDefaultHeight / 3}})
    {
        EXPECT_TRUE(pixelNear(probe.first, probe.second, expected, 1));
    }
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(surface().readFrame(frame));
    ASSERT_EQ(frame.size(), size_t(kDefaultWidth) * kDefaultHeight * 4);
    // With the top row first, the last four bytes are the bottom right pixel, which is GL (last,
    // 0). Comparing its red byte ties the bulk read to the single read.
    EXPECT_EQ(frame[frame.size() - 4], readPixel(last, 0).r);
}

TEST_F(GLTest, ScissoredClearStaysInsideItsBox)
{
    glEnable(GL_SCISSOR_TEST);
    // The box starts at (10, 20) and is 30 wide and 40 high, so it covers x 10 to 39 and y 20 to
    // 59.
    glScissor(10, 20, 30, 40);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is context state and would go on clipping later clears if left enabled.
    glDisable(GL_SCISSOR_TEST);

    struct Probe
    {
        int x;
        int y;
        bool inside;
    };
    // The inside probes are the four corners and a middle point; the outside ones lie one pixel
    // past the left, bottom, right and top edges, where an off-by-one error would show.
    const Probe probes[] = {
        {10, 20, true}, {39, 20, true},  {10, 59, true},  {39, 59, true},  {25, 40, true},
        {9, 20, false}, {10, 19, false}, {40, 59, false}, {39, 60, false},
    };
    for (const Probe& p : probes)
    {
        // No tolerance is needed, as 0.0 and 1.0 convert to exactly 0 and 255.
        EXPECT_TRUE(pixelNear(p.x, p.y, p.inside ? kRed : kClear, 0));
    }

    // Whole frames come out top-down: GL row 20 is image row height - 1 - 20.
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(surface().readFrame(frame));
    const auto imageRed = [&frame](int column, int row)
    { return frame[(size_t(row) * kDefaultWidth + column) * 4] == 255; };
    EXPECT_TRUE(imageRed(10, kDefaultHeight - 1 - 20));
    EXPECT_TRUE(imageRed(39, kDefaultHeight - 1 - 59));
    // This is row 20 counted from the top, so red here would mean that the rows were not flipped.
    EXPECT_FALSE(imageRed(10, 20));

    std::vector<std::uint8_t> region;
    // The region takes x 9 to 10 and y 58 to 60, across the top left corner of the box, so swapped
    // columns or rows would change the bytes.
    ASSERT_TRUE(surface().readPixels(9, 58, 2, 3, region));
    // Rows come top row first.
    const std::vector<std::uint8_t> expected = {
        0, 0, 0, 0, 0,   0, 0, 0,   // y 60: both outside
        0, 0, 0, 0, 255, 0, 0, 255, // y 59: x 9 outside, x 10 inside
        0, 0, 0, 0, 255, 0, 0, 255, // y 58
    };
    EXPECT_EQ(region, expected);
}

TEST_F(GLTest, ReadingOutsideTheSurfaceIsRefused)
{
    struct Case
    {
        int x, y, width, height;
    };
    // Besides negative origins, the cases cover a region wider than the surface, one that starts
    // inside but crosses the right edge, an empty one, and one that starts just above the top row.
    const Case cases[] = {
        {-1, 0, 1, 1},
        {0, -1, 1, 1},
        {0, 0, kDefaultWidth + 1, 1},
        {kDefaultWidth - 1, 0, 2, 1},
        {0, 0, 0, 1},
        {0, kDefaultHeight, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
        // The buffer starts with a marker value, which shows that a refused read leaves the
        // caller's data alone.
        std::vector<std::uint8_t> rgba = {7};
        EXPECT_FALSE(surface().readPixels(c.x, c.y, c.width, c.height, rgba));
        EXPECT_EQ(rgba, std::vector<std::uint8_t>{7});
    }
}

TEST_F(GLTest, ResizeKeepsTheScreenFramebuffer)
{
    // The framebuffer's name has to survive a resize, or code that stored it would bind the wrong
    // one.
    const unsigned int framebuffer = surface().getDefaultFramebuffer();
    ASSERT_TRUE(resizeSurface(50, 30));
    EXPECT_EQ(surface().getDefaultFramebuffer(), framebuffer);
    EXPECT_EQ(surface().getPixelWidth(), 50);
    EXPECT_EQ(surface().getPixelHeight(), 30);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

    GLint depthBits = 0;
    GLint stencilBits = 0;
    // These queries answer for the framebuffer bound at the moment, so they also show that the
    // resized one is still bound and has kept its depth and stencil storage.
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(depthBits, 24);
    EXPECT_EQ(stencilBits, 8);

    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // (49, 29) is the last pixel of a 50 x 30 surface, reachable only if the storage really grew
    // or shrank to that size.
    EXPECT_TRUE(pixelNear(49, 29, Rgba8{0, 255, 0, 255}, 0));
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(surface().readFrame(frame));
    EXPECT_EQ(frame.size(), size_t(50) * 30 * 4);

    // A size the surface cannot take leaves the one it has.
    EXPECT_FALSE(surface().resize(0, 30));
    EXPECT_EQ(surface().getPixelWidth(), 50);
}

TEST_F(GLTest, PresentCountsFrames)
{
    // The count is compared with its earlier value, so the test does not depend on frames
    // presented before it.
    const std::uint64_t before = surface().getPresentCount();
    EXPECT_TRUE(surface().present());
    EXPECT_TRUE(surface().present());
    EXPECT_EQ(surface().getPresentCount(), before + 2);
}

TEST_F(GLTest, FailedProbeWritesTheFrame)
{
    const std::string path = failureImagePath();
    // An image left by an earlier run would satisfy the read below even if nothing were written
    // now.
    std::remove(path.c_str());
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // The pixel is red and blue is expected, far beyond the tolerance of 3. The result is kept in
    // a variable, so the intended mismatch can be inspected without failing this test.
    const testing::AssertionResult result = pixelNear(0, 0, Rgba8{0, 0, 255, 255}, 3);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find(path), std::string::npos);

    std::vector<std::uint8_t> image;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine2d_test::readPngRgba8(path, image, width, height));
    EXPECT_EQ(width, kDefaultWidth);
    EXPECT_EQ(height, kDefaultHeight);
    // The red pixel at GL (0, 0) is the bottom-left one of the image.
    const size_t bottomLeft = size_t(kDefaultHeight - 1) * kDefaultWidth * 4;
    EXPECT_EQ(image[bottomLeft], 255);
    // The top left pixel stays clear; red here would mean an image written bottom row first.
    EXPECT_EQ(image[0], 0);
    std::remove(path.c_str());
}
