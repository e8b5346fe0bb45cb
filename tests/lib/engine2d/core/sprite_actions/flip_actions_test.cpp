/*
 * Runs flip actions in sequences on a sprite and on a plain node, then runs the reversed pair on
 * the sprite to undo the flips. Drawing frames is what advances the actions, so the flags are
 * checked only after enough frames have passed.
 */
#include "core/sprite_actions/SGFlipX.h"
#include "core/sprite_actions/SGFlipY.h"
#include "core/actions/SGSequence.h"
#include "core/sprite_nodes/SGSprite.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using engine2d_test::SpriteSceneTest;

namespace
{

class FlipTest : public SpriteSceneTest
{
};

TEST_F(FlipTest, FlipsSpritesAndLeavesOtherNodesAlone)
{
    SGSprite* sprite = SGSprite::createWithTexture(
        makeTexture(2, 2, [](int, int) { return engine2d_test::kWhite; }));
    SGNode* plain = SGNode::create();
    scene->addChild(sprite);
    scene->addChild(plain);
    SGActionInstant* flipX = SGFlipX::create(true);
    SGActionInstant* flipY = SGFlipY::create(true);
    SGSequence* back = SGSequence::createWithTwoActions(flipX->reverse(), flipY->reverse());
    back->retain(); // the frames end the pool
    sprite->runAction(SGSequence::createWithTwoActions(flipX, flipY));
    // A plain node has no flip state to check; the test only asks that the sequence runs to its
    // end.
    plain->runAction(SGSequence::createWithTwoActions(flipX->reverse(), flipY->reverse()));
    // The director's first frame reports no time: the third ends the zero-length sequences.
    for (int frame = 0; frame < 3; ++frame)
    {
        drawFrame();
    }
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->isFlipY());
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);

    // The reverses flip back.
    sprite->runAction(back);
    // Balances the retain above, now that the sprite is running the sequence.
    back->release();
    // Two frames are enough this time, as the director's first frame without time is already past.
    drawFrame();
    drawFrame();
    EXPECT_FALSE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
}

} // namespace
