/*
 * Tests a timer that shows part of a sprite, either as a pie around its centre or as a bar,
 * through both its vertex list and the drawn pixels. The list is built when the percentage
 * changes; changes of type or direction may drop it but do not rebuild it. The tests therefore
 * often pass through another percentage before setting the one they want. Vertex positions are in
 * the sprite's own space, 0 to 64, while pixels are probed in the window, where the sprite covers
 * 32 to 96.
 */
#include "core/misc_nodes/SGProgressTimer.h"

#include "core/math/point_math.h"
#include "core/sprite_nodes/SGSprite.h"
#include "lib/engine2d/core/draw_nodes/drawn_scene.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

class ProgressTimerTest : public SpriteSceneTest
{
protected:
    // A timer over a 64 × 64 red sprite covering (32, 32) to (96, 96) of the window.
    SGProgressTimer* addTimer()
    {
        SGProgressTimer* timer =
            SGProgressTimer::create(SGSprite::createWithTexture(plainTexture(kRed, 64)));
        timer->setPosition(SGPoint(64, 64));
        scene->addChild(timer);
        return timer;
    }

    static SGPoint positionOf(const sgColoredVertex2D& vertex)
    {
        return SGPoint(vertex.x, vertex.y);
    }
};

TEST_F(ProgressTimerTest, RadialGeometryFollowsThePercentage)
{
    SGProgressTimer* timer = addTimer();
    struct Case
    {
        const char* name;
        bool reverse;
        float percentage;
        size_t vertices;
        SGPoint secondToLast;
        SGPoint hit;
    };
    // A radial list holds the centre, the top middle, the corners passed so far and the point
    // where the sweep meets the edge. That makes 3 vertices plus one per corner: 4 at 25 % and 3 +
    // 4 = 7 at 100 %.
    const Case cases[] = {
        {"0 %: centre and top middle twice", false, 0, 3, {32, 64}, {32, 64}},
        {"25 %: the top right corner, hit at three o'clock", false, 25, 4, {64, 64}, {64, 32}},
        {"reversed 25 %: the top left corner, hit at nine", true, 25, 4, {0, 64}, {0, 32}},
        {"100 %: every corner, back to twelve", false, 100, 7, {0, 64}, {32, 64}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        timer->setReverseProgress(c.reverse);
        // Setting the percentage the timer already has does not rebuild the list, so a different
        // value goes first: 1 before 0, and 0 before the others.
        timer->setPercentage(c.percentage == 0 ? 1 : 0);
        timer->setPercentage(c.percentage);
        const auto& vertices = timer->getVertices();
        ASSERT_EQ(vertices.size(), c.vertices);
        EXPECT_TRUE(positionOf(vertices[0]).equals(SGPoint(32, 32)));
        // The vertex before the hit is the last corner passed or, at 0 %, the top middle.
        EXPECT_TRUE(positionOf(vertices[c.vertices - 2]).equals(c.secondToLast));
        EXPECT_TRUE(sgpFuzzyEqual(positionOf(vertices.back()), c.hit, 0.001f));
    }
}

TEST_F(ProgressTimerTest, RadialPixelsAtQuarterSteps)
{
    SGProgressTimer* timer = addTimer();
    struct Case
    {
        float percentage;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // Each probe lies 16 from the sprite's centre both ways, on the diagonal of its quarter. At
    // 99.9 % the missing sliver is a third of a degree wide just before twelve o'clock, far from
    // the top left probe.
    const Case cases[] = {
        {0, false, false, false, false},  {25, true, false, false, false},
        {50, true, true, false, false},   {99.9f, true, true, true, true},
        {100, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.percentage);
        timer->setPercentage(c.percentage);
        drawFrame();
        EXPECT_TRUE(pixelNear(80, 80, c.topRight ? kRed8 : kBlack8));
        EXPECT_TRUE(pixelNear(80, 48, c.bottomRight ? kRed8 : kBlack8));
        EXPECT_TRUE(pixelNear(48, 48, c.bottomLeft ? kRed8 : kBlack8));
        EXPECT_TRUE(pixelNear(48, 80, c.topLeft ? kRed8 : kBlack8));
    }
}

TEST_F(ProgressTimerTest, BarsGrowFromTheirMidpoint)
{
    SGProgressTimer* timer = addTimer();
    timer->setType(kSGProgressTimerTypeBar);
    // Shown at 50 %, probed at x 36, 60 and 92 on row 40 and at y 36 and 92 on column 40.
    struct Case
    {
        const char* name;
        SGPoint midpoint;
        SGPoint rate;
        bool reverse;
        bool left, middle, right, bottom, top;
    };
    // Half of the 64 pixels is 32. Growing from the left covers x 32 to 64, so 36 and 60 are red
    // and 92 is black; from the centre it covers 48 to 80, so only 60 is red and column 40 stays
    // black. Reversed, the two outer parts 32 to 48 and 80 to 96 show instead.
    const Case cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, false, true, true, false, true, true},
        {"right to left", {1, 0.5f}, {1, 0}, false, false, false, true, false, false},
        {"bottom up", {0.5f, 0}, {0, 1}, false, true, true, true, true, false},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, false, false, true, false, false, false},
        {"reversed: the outer parts", {0.5f, 0.5f}, {1, 0}, true, true, false, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        // The previous case left the timer at 50, so without this step the next call would change
        // nothing and the new settings would not reach the vertices.
        timer->setPercentage(0);
        timer->setPercentage(50);
        drawFrame();
        EXPECT_TRUE(pixelNear(36, 40, c.left ? kRed8 : kBlack8));
        EXPECT_TRUE(pixelNear(60, 40, c.middle ? kRed8 : kBlack8));
        EXPECT_TRUE(pixelNear(92, 40, c.right ? kRed8 : kBlack8));
        EXPECT_TRUE(pixelNear(40, 36, c.bottom ? kRed8 : kBlack8));
        EXPECT_TRUE(pixelNear(40, 92, c.top ? kRed8 : kBlack8));
    }
}

TEST_F(ProgressTimerTest, DirectionChangeTakesEffectAtTheNextUpdate)
{
    SGProgressTimer* timer = addTimer();
    timer->setType(kSGProgressTimerTypeBar);
    timer->setPercentage(50);
    ASSERT_EQ(timer->getVertices().size(), 4u);
    // The flag alone keeps the four-vertex list, which still draws as one strip.
    timer->setReverseDirection(true);
    EXPECT_EQ(timer->getVertices().size(), 4u);
    drawFrame();
    timer->setPercentage(60);
    // A reversed bar is made of two separate parts, one on each side of the gap, with four
    // vertices each.
    EXPECT_EQ(timer->getVertices().size(), 8u);
    timer->setReverseDirection(false);
    timer->setPercentage(70);
    EXPECT_EQ(timer->getVertices().size(), 4u);
    // setReverseProgress drops the list when the flag changes, and only then.
    timer->setReverseProgress(false);
    EXPECT_EQ(timer->getVertices().size(), 4u);
    timer->setReverseProgress(true);
    EXPECT_TRUE(timer->getVertices().empty());
    timer->setReverseProgress(false);

    // A radial list of the same length is rebuilt with the corners of the new direction.
    timer->setType(kSGProgressTimerTypeRadial);
    timer->setPercentage(30);
    // A copy, because the updates below change the timer's own list.
    const std::vector<sgColoredVertex2D> clockwise = timer->getVertices();
    timer->setReverseDirection(true);
    // Going to 31 and back makes 30 a change again. At 30 % the sweep has turned 108 degrees, past
    // the first corner at 45 but short of the next at 135, so both directions give four vertices.
    timer->setPercentage(31);
    timer->setPercentage(30);
    const std::vector<sgColoredVertex2D>& reversed = timer->getVertices();
    ASSERT_EQ(reversed.size(), clockwise.size());
    // Index 2 is the first corner passed: the top right one at x 64 clockwise, the top left one at
    // x 0 when reversed.
    EXPECT_NE(reversed[2].x, clockwise[2].x);
    timer->setReverseDirection(false);
    timer->setPercentage(70);
    timer->setType(kSGProgressTimerTypeBar);

    // A type change also waits for the next percentage.
    timer->setType(kSGProgressTimerTypeRadial);
    EXPECT_TRUE(timer->getVertices().empty());
    // The percentage is already 70, so this call is no change and the list stays empty.
    timer->setPercentage(70);
    EXPECT_TRUE(timer->getVertices().empty());
    // 150 is clamped to 100, which differs from 70 and so finally builds the radial list with all
    // four corners.
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.0f);
    EXPECT_EQ(timer->getVertices().size(), 7u);
}

TEST_F(ProgressTimerTest, WithoutSpriteNothingHappens)
{
    // A null sprite still gives a timer, and the setters and the draw below must each cope with
    // having none.
    SGProgressTimer* timer = SGProgressTimer::create(nullptr);
    ASSERT_NE(timer, nullptr);
    timer->setPercentage(50);
    timer->setColor(sgColor3B{1, 2, 3});
    timer->setOpacity(10);
    EXPECT_TRUE(timer->getVertices().empty());
    scene->addChild(timer);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, kBlack8));
}

TEST_F(ProgressTimerTest, ColourComesFromTheSprite)
{
    SGProgressTimer* timer = addTimer();
    timer->setPercentage(100);
    // The list is already built at this point, so the new colour has to be written into the
    // existing vertices without a change of percentage.
    timer->setColor(sgColor3B{0, 255, 0});
    EXPECT_EQ(timer->getColor(), (sgColor3B{0, 255, 0}));
    EXPECT_EQ(timer->getVertices().front().color, (sgColor4B{0, 255, 0, 255}));
}

} // namespace
