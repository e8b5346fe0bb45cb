/*
 * Checks grid actions by the mesh they leave on a node and, in a few tests, by the pixels drawn
 * from it. An action is started on the node, which gives the node its grid, then updated by hand
 * to a chosen progress; the test then reads vertices or tiles back from that grid. Most expected
 * positions are numbers worked out from the effect's formula on a 4 × 4 grid, where a step is 32
 * points. The node is red on its left half and green on its right, so a drawn frame shows whether
 * the picture was mirrored or hidden.
 */
#include "core/grid_nodes/SGAmplitudeActions.h"
#include "core/grid_nodes/SGGrid3D.h"
#include "core/grid_nodes/SGGrid3DEffects.h"
#include "core/grid_nodes/SGGridInstants.h"
#include "core/grid_nodes/SGTiledGridEffects.h"

#include "lib/engine2d/core/draw_nodes/drawn_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

// A node in the 128 × 128 scene whose grid the actions under test deform; actions are started
// and updated by hand, so the mesh is read at exact times.
class GridActionTest : public SpriteSceneTest
{
protected:
    // The base class must set up first, because the node is added to its scene.
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        node = SGNode::create();
        node->addChild(filledRect(0, 0, 64, 128, kRedF));
        node->addChild(filledRect(64, 0, 128, 128, kGreenF));
        scene->addChild(node);
    }

    // Starts the action and updates it once. The time is the fraction of the duration that has
    // passed, not seconds: an effect lasting 2 and one lasting 1 give the same mesh at 0.25. The
    // action comes back in its own type so a test can go on updating it.
    template <typename Action> Action* run(Action* action, float time)
    {
        action->startWithTarget(node);
        action->update(time);
        return action;
    }

    // The cast is unchecked: use this only after an action that gives the node an SGGrid3D, and
    // tile() only after one that gives it an SGTiledGrid3D.
    sgVertex3F vertex(float i, float j) const
    {
        return static_cast<SGGrid3D*>(node->getGrid())->getVertex(SGPoint(i, j));
    }

    sgQuad3 tile(float i, float j) const
    {
        return static_cast<SGTiledGrid3D*>(node->getGrid())->getTile(SGPoint(i, j));
    }

    // A hidden tile has its corners collapsed to the origin. Both ends of the diagonal are needed,
    // since tile (0, 0) has its bottom left corner at the origin even when shown; its top right
    // corner at (32, 32) tells the two apart.
    bool isOff(float i, float j) const
    {
        const sgQuad3 quad = tile(i, j);
        return quad.bl.x == 0 && quad.tr.x == 0 && quad.tr.y == 0 && quad.bl.y == 0;
    }

    SGNode* node = nullptr;
};

// One effect at one moment: make builds the action when its turn comes, point names a vertex by
// column and row, and expected is where that vertex must be, in points.
struct VertexCase
{
    const char* name;
    std::function<SGGrid3DAction*()> make;
    float time;
    SGPoint point;
    sgVertex3F expected;
};

TEST_F(GridActionTest, EffectsMoveVerticesAsTheirFormulasSay)
{
    const SGSize four(4, 4);
    const SGPoint middle(64, 64);
    // Some values traced: the 3D wave lifts vertex (1, 1) by 10 * cos(0.64) = 8.020958. The flat
    // wave moves x by the same amount to 40.020958, and y then follows from that moved x: 64 + 10
    // * cos(0.40020958) = 73.209794. The twirl only turns its corner, which stays 64 * sqrt(2)
    // from the middle. The ripple of radius 32 leaves (1, 2) flat because that vertex lies exactly
    // 32 from the centre.
    const VertexCase cases[] = {
        {"waves 3D", [&] { return SGWaves3D::create(1, four, 1, 10); }, 0.25f, {1, 1},
         {32, 32, 8.020958f}},
        {"waves", [&] { return SGWaves::create(1, four, 1, 10, true, true); }, 0.25f, {1, 2},
         {40.020958f, 73.209794f, 0}},
        {"liquid inside", [&] { return SGLiquid::create(1, four, 1, 10); }, 0.25f, {1, 1},
         {41.492354f, 41.492354f, 0}},
        {"liquid border", [&] { return SGLiquid::create(1, four, 1, 10); }, 0.25f, {0, 2},
         {0, 64, 0}},
        {"ripple centre", [&] { return SGRipple3D::create(1, four, middle, 40, 1, 10); }, 0.25f,
         {2, 2}, {64, 64, -6.536436f}},
        {"ripple inside", [&] { return SGRipple3D::create(1, four, middle, 40, 1, 10); }, 0.25f,
         {1, 2}, {32, 64, 0.278683f}},
        {"ripple at the radius", [&] { return SGRipple3D::create(1, four, middle, 32, 1, 10); },
         0.25f, {1, 2}, {32, 64, 0}},
        {"lens", [&] { return SGLens3D::create(1, four, middle, 40); }, 0.5f, {1, 2},
         {32, 64, 9.075677f}},
        {"lens centre", [&] { return SGLens3D::create(1, four, middle, 40); }, 0.5f, {2, 2},
         {64, 64, 0}},
        {"twirl", [&] { return SGTwirl::create(1, four, middle, 1, 10); }, 0.25f, {0, 0},
         {144.603832f, 105.170649f, 0}},
        {"shaky, range 0", [&] { return SGShaky3D::create(1, four, 0, true); }, 0.5f, {1, 3},
         {32, 96, 0}},
        {"flip X at the end", [&] { return SGFlipX3D::create(1); }, 1.0f, {0, 1}, {128, 128, 1}},
        {"flip X far edge", [&] { return SGFlipX3D::create(1); }, 1.0f, {1, 0}, {0, 0, -1}},
        {"flip Y at the end", [&] { return SGFlipY3D::create(1); }, 1.0f, {1, 0}, {128, 128, 1}},
        {"page turn at the start", [&] { return SGPageTurn3D::create(1, four); }, 0.0f, {3, 1},
         {96, 32, 0.5f}},
    };
    for (const VertexCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        run(c.make(), c.time);
        const sgVertex3F v = vertex(c.point.x, c.point.y);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3);
    }
}

TEST_F(GridActionTest, ShakyOffsetsAreWholeAndInRange)
{
    run(SGShaky3D::create(1, SGSize(4, 4), 3, true), 0.5f);
    for (float i = 0; i <= 4; ++i)
    {
        const sgVertex3F v = vertex(i, 2);
        // Column i rests at x = 32 * i, so the rest is the shake. Range 3 allows the six whole
        // offsets from -3 to 2; the upper end is left out.
        const float dx = v.x - 32 * i;
        EXPECT_EQ(dx, static_cast<int>(dx));
        EXPECT_GE(dx, -3);
        EXPECT_LE(dx, 2);
    }
}

TEST_F(GridActionTest, LensKeepsItsMeshUntilItMoves)
{
    SGLens3D* lens = run(SGLens3D::create(1, SGSize(4, 4), SGPoint(64, 64), 40), 0.1f);
    auto* grid = static_cast<SGGrid3D*>(node->getGrid());
    // A marker the lens would overwrite if it recomputed its mesh: the vertex lies 32 from the
    // centre, inside the radius of 40. Setting the same position again must not cause a recompute,
    // but moving the centre to (60, 64) must.
    grid->setVertexAt(SGPoint(1, 2), sgVertex3F{1, 2, 3});
    lens->update(0.2f);
    EXPECT_EQ(vertex(1, 2).z, 3.0f);
    lens->setPosition(SGPoint(64, 64));
    lens->update(0.3f);
    EXPECT_EQ(vertex(1, 2).z, 3.0f);
    lens->setPosition(SGPoint(60, 64));
    lens->update(0.4f);
    EXPECT_NE(vertex(1, 2).z, 3.0f);
}

TEST_F(GridActionTest, ReusedGridContinuesFromTheDeformedMesh)
{
    run(SGWaves3D::create(1, SGSize(4, 4), 1, 10), 0.25f);
    SGGridBase* first = node->getGrid();
    SGReuseGrid::create(1)->startWithTarget(node);
    EXPECT_EQ(first->getReuseCount(), 1);
    // The second effect starts from the already raised mesh, so the two heights add up. Starting
    // it also uses up the reuse count, which is why the mark has to be set again below.
    run(SGWaves3D::create(1, SGSize(4, 4), 1, 10), 0.25f);
    EXPECT_EQ(node->getGrid(), first);
    EXPECT_EQ(first->getReuseCount(), 0);
    EXPECT_NEAR(vertex(1, 1).z, 2 * 8.020958f, 1e-3);

    // Marked for reuse but of another size: the grid stays and the effect leaves it alone.
    SGReuseGrid::create(1)->startWithTarget(node);
    run(SGWaves3D::create(1, SGSize(8, 8), 1, 10), 0.5f);
    EXPECT_EQ(node->getGrid(), first);
    EXPECT_NEAR(vertex(1, 1).z, 2 * 8.020958f, 1e-3);

    SGStopGrid::create()->startWithTarget(node);
    EXPECT_FALSE(first->isActive());
}

TEST_F(GridActionTest, AmplitudeWrappersRateTheInnerEffectAndForwardUpdates)
{
    // At 0.25 the accelerating wrapper gives a rate of 0.25, the decelerating one 1 - 0.25 = 0.75,
    // and the combined one 2 * 0.25 = 0.5 on its way up. The height of the inner wave scales by
    // that rate.
    run(SGAccelAmplitude::create(SGWaves3D::create(1, SGSize(4, 4), 1, 10), 1), 0.25f);
    EXPECT_NEAR(vertex(1, 1).z, 0.25f * 8.020958f, 1e-3);
    run(SGDeccelAmplitude::create(SGWaves3D::create(1, SGSize(4, 4), 1, 10), 1), 0.25f);
    EXPECT_NEAR(vertex(1, 1).z, 0.75f * 8.020958f, 1e-3);
    run(SGAccelDeccelAmplitude::create(SGWaves3D::create(1, SGSize(4, 4), 1, 10), 1), 0.25f);
    EXPECT_NEAR(vertex(1, 1).z, 0.5f * 8.020958f, 1e-3);
    EXPECT_EQ(SGAccelAmplitude::create(nullptr, 1), nullptr);
}

TEST_F(GridActionTest, CopiesAreOfTheirOwnClassAndReverseRunsBackwards)
{
    SGWaves3D* waves = SGWaves3D::create(2, SGSize(4, 4), 1, 10);
    waves->setAmplitudeRate(0.5f);
    auto* copy = static_cast<SGWaves3D*>(waves->copy());
    // The copy is built afresh from the creation values: it keeps the duration but not the rate of
    // 0.5 set afterwards, so its wave reaches full height.
    EXPECT_EQ(copy->getAmplitudeRate(), 1.0f);
    EXPECT_EQ(copy->getDuration(), 2.0f);
    run(copy, 0.25f);
    EXPECT_NEAR(vertex(1, 1).z, 8.020958f, 1e-3);
    // The caller owns what copy() returns and must release it.
    copy->release();
    EXPECT_NE(waves->reverse(), nullptr);
    // A flip turns a single tile, so other grid sizes are refused.
    EXPECT_EQ(SGFlipX3D::create(1)->initWithSize(SGSize(2, 1), 1), false);
}

TEST_F(GridActionTest, FlippedPictureIsDrawnMirrored)
{
    run(SGFlipX3D::create(1), 1.0f);
    drawFrame();
    EXPECT_TRUE(pixelNear(20, 64, kGreen8, 8));
    EXPECT_TRUE(pixelNear(100, 64, kRed8, 8));
}

TEST_F(GridActionTest, FadeOutsShowHideAndShrinkTiles)
{
    const SGSize four(4, 4);
    run(SGFadeOutTRTiles::create(1, four), 0.0f);
    EXPECT_FALSE(isOff(3, 3));
    EXPECT_EQ(tile(3, 3).bl.x, 96.0f);
    run(SGFadeOutBLTiles::create(1, four), 1.0f);
    // At the end one corner tile or one edge row is still shown: (0, 0) for the bottom left fade,
    // row 0 for the downward one.
    EXPECT_FALSE(isOff(0, 0));
    EXPECT_TRUE(isOff(1, 0));
    EXPECT_TRUE(isOff(3, 3));
    run(SGFadeOutDownTiles::create(1, four), 1.0f);
    EXPECT_FALSE(isOff(2, 0));
    EXPECT_TRUE(isOff(2, 1));
    // TR at t = 0.5: tile (2, 1) has distance (3 / 4)^6 and shrinks towards its centre.
    run(SGFadeOutTRTiles::create(1, four), 0.5f);
    // The tile spans (64, 32) to (96, 64). Each side moves in by (1 - 0.178) * 16 = 13.15, so the
    // left edge lands near 77.15 and the top near 50.85.
    const float shrink = (1 - 0.177978516f) * 32 / 2;
    EXPECT_NEAR(tile(2, 1).bl.x, 64 + shrink, 1e-3);
    EXPECT_NEAR(tile(2, 1).tr.y, 64 - shrink, 1e-3);
    run(SGFadeOutUpTiles::create(1, four), 0.5f);
    // The upward fade squeezes height alone: x stays at 32 while the bottom edge rises by (1 - (1
    // / 2)^6) * 16 = 15.75.
    EXPECT_EQ(tile(1, 1).bl.x, 32.0f);
    EXPECT_NEAR(tile(1, 1).bl.y, 32 + (1 - 0.015625f) * 16, 1e-3);
}

TEST_F(GridActionTest, TurnOffTilesRepeatTheirOrderForTheSameSeed)
{
    const SGSize four(4, 4);
    std::vector<bool> first;
    std::vector<bool> second;
    for (std::vector<bool>* hidden : {&first, &second})
    {
        run(SGTurnOffTiles::create(1, four), 0.5f);
        for (float i = 0; i < 4; ++i)
        {
            for (float j = 0; j < 4; ++j)
            {
                hidden->push_back(isOff(i, j));
            }
        }
    }
    EXPECT_EQ(first, second);
    // Half the time hides half of the 16 tiles.
    EXPECT_EQ(std::count(first.begin(), first.end(), true), 8);
    run(SGTurnOffTiles::create(1, four, 7), 1.0f);
    EXPECT_TRUE(isOff(0, 0) && isOff(3, 3));
    run(SGTurnOffTiles::create(1, four, 7), 0.0f);
    EXPECT_FALSE(isOff(0, 0) || isOff(3, 3));
}

TEST_F(GridActionTest, ShuffledTilesEndOnEachOthersPlaces)
{
    run(SGShuffleTiles::create(1, SGSize(4, 2), 5), 1.0f);
    std::set<std::pair<float, float>> places;
    std::set<std::pair<float, float>> rest;
    int moved = 0;
    for (float i = 0; i < 4; ++i)
    {
        for (float j = 0; j < 2; ++j)
        {
            places.insert({tile(i, j).bl.x, tile(i, j).bl.y});
            rest.insert({32 * i, 64 * j});
            moved += tile(i, j).bl.x != 32 * i || tile(i, j).bl.y != 64 * j;
        }
    }
    // Sets drop duplicates, so two tiles on one place would leave fewer than 8 entries. Equality
    // therefore proves a permutation, and the count of moved tiles rules out the one that changes
    // nothing.
    EXPECT_EQ(places, rest);
    EXPECT_GT(moved, 0);
}

TEST_F(GridActionTest, TileMovesOfSplitsJumpsWavesAndShakes)
{
    run(SGSplitRows::create(1, 2), 1.0f);
    // Rows slide apart by the window's width: row 0 goes 128 to the left and row 1 goes 128 to the
    // right, taking its right edge to 256. Columns at half time have moved 64, the first down and
    // the second up.
    EXPECT_EQ(tile(0, 0).bl.x, -128.0f);
    EXPECT_EQ(tile(0, 1).br.x, 256.0f);
    run(SGSplitCols::create(1, 2), 0.5f);
    EXPECT_EQ(tile(0, 0).tl.y, 64.0f);
    EXPECT_EQ(tile(1, 0).bl.y, 64.0f);

    run(SGJumpTiles3D::create(1, SGSize(2, 2), 1, 10), 0.25f);
    // Neighbouring tiles jump in opposite directions: an even column plus row goes up, an odd one
    // down.
    EXPECT_NEAR(tile(0, 0).tr.z, 10, 1e-4);
    EXPECT_NEAR(tile(1, 0).tr.z, -10, 1e-4);
    EXPECT_NEAR(tile(1, 1).bl.z, 10, 1e-4);

    run(SGWavesTiles3D::create(1, SGSize(2, 2), 1, 10), 0.25f);
    EXPECT_NEAR(tile(1, 1).tr.z, 10 * std::cos(1.28f), 1e-3);
    // The tile rises as one flat piece, so its corners share one height.
    EXPECT_EQ(tile(1, 1).tr.z, tile(1, 1).bl.z);

    run(SGShakyTiles3D::create(1, SGSize(2, 2), 0, true), 0.5f);
    EXPECT_EQ(tile(1, 1).bl.x, 64.0f);
    SGShatteredTiles3D* shattered = run(SGShatteredTiles3D::create(1, SGSize(2, 2), 4, false), 0.1f);
    const sgQuad3 scattered = tile(1, 1);
    // Tiles are scattered once; a later update must leave them where they are.
    shattered->update(0.5f);
    EXPECT_EQ(tile(1, 1).bl.x, scattered.bl.x);
    EXPECT_EQ(tile(1, 1).tr.y, scattered.tr.y);
}

TEST_F(GridActionTest, TurnedOffTilesAreNotDrawn)
{
    // Held: the frame drains the autorelease pool.
    const Retained<SGTurnOffTiles> turnOff(run(SGTurnOffTiles::create(1, SGSize(2, 2)), 0.0f));
    drawFrame();
    EXPECT_TRUE(pixelNear(20, 64, kRed8, 8));
    turnOff->update(1.0f);
    drawFrame();
    EXPECT_TRUE(pixelNear(20, 64, kBlack8, 8));
    EXPECT_TRUE(pixelNear(100, 64, kBlack8, 8));
}

} // namespace
