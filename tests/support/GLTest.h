#pragma once

#include "core/platform/linux/GLSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace engine2d_test
{

struct Rgba8
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

bool operator==(const Rgba8& left, const Rgba8& right);
std::ostream& operator<<(std::ostream& out, const Rgba8& colour);

// Fixture of GL tests. The test binary has one headless EGL surface, made on first use and
// kept for the whole process; each test gets it current, at the default size, with the
// screen framebuffer bound, the common state reset and every buffer cleared to zero. Pixel
// probes compare with a tolerance; when a probe or any other check fails, the frame is
// written as a PNG to outputFolder(). A test must leave no GL error pending.
class GLTest : public testing::Test
{
public:
    static constexpr int kDefaultWidth = 128;
    static constexpr int kDefaultHeight = 128;

    // The process's headless surface; null, after logging, when none can be made.
    static engine2d::GLSurface* sharedSurface();

    // $ENGINE2D_TEST_OUTPUT, else the test-output folder of the build tree.
    static std::string outputFolder();

protected:
    void SetUp() override;
    void TearDown() override;

    engine2d::GLSurface& surface();

    // Another size for this test only; the next test starts at the default again.
    bool resizeSurface(int width, int height);

    // The pixel at GL window coordinates (origin bottom-left, as for glScissor).
    Rgba8 readPixel(int x, int y);

    // Whether every channel is within tolerance of the expected one. A mismatch writes the
    // frame's PNG and names its path.
    testing::AssertionResult pixelNear(int x, int y, Rgba8 expected, int tolerance = 2);

    // Writes the frame as <outputFolder>/<name>.png and returns the path; empty on failure.
    std::string saveFrame(const std::string& name);

    // The file a failed check of this test writes to.
    std::string failureImagePath() const;

private:
    void saveFailureFrame();

    engine2d::GLSurface* m_surface = nullptr;
    bool m_hasSavedFailureFrame = false;
};

} // namespace engine2d_test
