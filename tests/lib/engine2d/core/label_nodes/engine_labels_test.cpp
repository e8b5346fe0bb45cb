#include "core/label_nodes/engine_labels.h"
#include "core/log/DebugLogSink.h"
#include "core/log/SGLog.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <gtest/gtest.h>

namespace engine2d_test
{
namespace
{

using namespace engine2d;

// The engine's own labels installed before the director gets its view, as at start-up.
class EngineLabelsTest : public SpriteSceneTest
{
protected:
    void SetUp() override
    {
        installEngineLabels();
        SpriteSceneTest::SetUp();
    }

    void TearDown() override
    {
        DebugLogSink::getInstance()->reset();
        SpriteSceneTest::TearDown();
        uninstallEngineLabels();
    }

    // Pixels brighter than mid grey inside the rectangle (GL window coordinates).
    int litPixels(int left, int bottom, int width, int height)
    {
        int lit = 0;
        for (int y = bottom; y < bottom + height; ++y)
        {
            for (int x = left; x < left + width; ++x)
            {
                lit += readPixel(x, y).g > 128 ? 1 : 0;
            }
        }
        return lit;
    }
};

TEST_F(EngineLabelsTest, StatisticsShowInTheBottomLeftCorner)
{
    director->setDisplayStats(true);
    for (int i = 0; i < 40; ++i)
    {
        drawFrame();
    }
    const std::string screenshot = saveFrame("engine_labels_statistics");
    EXPECT_FALSE(screenshot.empty());
    // Three lines of digits 17 points apart, each up to 5 glyphs of 12 pixels.
    EXPECT_GT(litPixels(0, 0, 60, 66), 100) << screenshot;
    EXPECT_EQ(litPixels(70, 0, 58, 128), 0) << screenshot;
    EXPECT_EQ(litPixels(0, 70, 128, 58), 0) << screenshot;
    EXPECT_GT(director->getFrameRate(), 0.0f);
}

TEST_F(EngineLabelsTest, DebugOverlayShowsLoggedLinesAtTheTop)
{
    DebugLogSink::getInstance()->setPrintToLabel(true);
    SGLogInfo("overlay line %d", 1);
    SGLogInfo("overlay line %d", 2);
    drawFrame();
    saveFrame("engine_labels_overlay");
    // The label is half the screen wide, centred, hanging 10 points below the top edge.
    EXPECT_GT(litPixels(32, 80, 64, 38), 20);
    EXPECT_EQ(litPixels(0, 118, 128, 10), 0);
    EXPECT_EQ(litPixels(0, 0, 30, 128), 0);
}

} // namespace
} // namespace engine2d_test
