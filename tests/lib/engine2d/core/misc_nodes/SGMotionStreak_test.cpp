#include "core/misc_nodes/SGMotionStreak.h"

#include "lib/engine2d/core/draw_nodes/drawn_scene.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

constexpr sgColor3B kRed3 = {255, 0, 0};

TEST_F(SpriteSceneTest, StreakSizesAndRefusedFades)
{
    SGMotionStreak* streak = SGMotionStreak::create(0.5f, -1, 10, kRed3, plainTexture(kWhite));
    ASSERT_NE(streak, nullptr);
    EXPECT_FLOAT_EQ(streak->getMinSegment(), 4.0f);
    EXPECT_EQ(streak->getMaxPoints(), 32u);
    EXPECT_TRUE(streak->isFastMode());
    EXPECT_EQ(streak->getOpacity(), 0);

    for (float fade : {0.0f, -1.0f})
    {
        SCOPED_TRACE(fade);
        EXPECT_EQ(SGMotionStreak::create(fade, -1, 10, kRed3, plainTexture(kWhite)), nullptr);
    }
}

TEST_F(SpriteSceneTest, StreakRecordsAgesAndFillsUp)
{
    SGMotionStreak* streak = SGMotionStreak::create(0.5f, 2, 10, kRed3, plainTexture(kWhite));
    streak->update(0.01f);
    EXPECT_EQ(streak->getPointCount(), 0u); // nothing before the first position

    streak->setPosition(SGPoint(10, 10));
    streak->update(0.01f);
    streak->setPosition(SGPoint(11, 10)); // within the minimum segment
    streak->update(0.01f);
    EXPECT_EQ(streak->getPointCount(), 1u);

    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
    streak->update(0.01f);
    EXPECT_EQ(streak->getPointCount(), 1u);

    // A head moving every update keeps at most the capacity.
    for (int i = 1; i <= 40; ++i)
    {
        streak->setPosition(SGPoint(10.0f + 5.0f * i, 10));
        streak->update(0.001f);
    }
    EXPECT_EQ(streak->getPointCount(), 32u);

    // Everything older than the fade time goes; the head comes back as the only point.
    streak->update(0.6f);
    EXPECT_EQ(streak->getPointCount(), 1u);
}

TEST_F(SpriteSceneTest, StreakFollowsAMovingHead)
{
    SGMotionStreak* streak = SGMotionStreak::create(2, -1, 10, kRed3, plainTexture(kWhite));
    scene->addChild(streak);
    for (int frame = 0; frame <= 20; ++frame)
    {
        streak->setPosition(SGPoint(20.0f + 4.0f * frame, 64));
        drawFrame();
    }
    EXPECT_GT(streak->getPointCount(), 10u);
    for (int x : {30, 60, 95})
    {
        SCOPED_TRACE(x);
        const Rgba8 trail = readPixel(x, 64);
        EXPECT_GT(trail.r, 150);
        EXPECT_EQ(trail.g, 0);
    }
    EXPECT_TRUE(pixelNear(60, 80, kBlack8));
    EXPECT_TRUE(pixelNear(115, 64, kBlack8)); // ahead of the head

    // Opacity changes nothing; only the ages fade the ribbon.
    streak->setOpacity(0);
    drawFrame();
    EXPECT_GT(readPixel(95, 64).r, 150);
}

} // namespace
