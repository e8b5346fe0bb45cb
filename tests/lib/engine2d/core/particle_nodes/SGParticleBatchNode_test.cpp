// The particle batch node: atlas ranges as systems are added, reordered and removed, refused
// children, hidden dead particles and one draw for all.
#include "core/particle_nodes/SGParticleBatchNode.h"

#include "core/base/SGArray.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "core/textures/SGTextureAtlas.h"
#include "lib/engine2d/core/draw_nodes/drawn_scene.h"
#include "lib/engine2d/core/particle_nodes/particle_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

// Fixture for a batch whose systems can be told apart in the shared atlas: each system's quads
// carry their own texture coordinate, so a test can see whose quads lie at an index after ranges
// have moved.
class ParticleBatchTest : public ParticleSceneTest
{
protected:
    void SetUp() override
    {
        ParticleSceneTest::SetUp();
        texture = whiteTexture();
        // The capacity of 8 is less than the 25 quads of threeSystems(), so adding those systems
        // also makes the atlas grow.
        batch = SGParticleBatchNode::createWithTexture(texture, 8);
    }

    // A system of total particles whose texture coordinates are marked with u = mark.
    SGParticleSystemQuad* markedSystem(unsigned int total, float mark, int tag)
    {
        SGParticleSystemQuad* system = steadySystem(total, texture);
        // The rectangle has no width, so the left and right edges share one u. A mark of 0.25
        // gives x = 1, which is u = 0.25 on a texture 4 pixels wide.
        system->setTextureWithRect(texture, SGRect(mark * 4, 0, 0, 4));
        system->setTag(tag);
        return system;
    }

    // P, Q and R: 10, 10 and 5 particles, tags 1 to 3, marks 0.25, 0.5 and 0.75.
    std::tuple<SGParticleSystemQuad*, SGParticleSystemQuad*, SGParticleSystemQuad*> threeSystems()
    {
        return {markedSystem(10, 0.25f, 1), markedSystem(10, 0.5f, 2), markedSystem(5, 0.75f, 3)};
    }

    // "tag@atlasIndex" of each child in order.
    std::string ranges() const
    {
        // Reads as "2@0 1@10" when the system tagged 2 starts at quad 0 and the one tagged 1 at
        // quad 10.
        std::string text;
        for (unsigned int i = 0; i < batch->getChildrenCount(); ++i)
        {
            auto* system = static_cast<SGParticleSystem*>(
                static_cast<SGNode*>(batch->getChildren()->objectAtIndex(i)));
            text += (text.empty() ? "" : " ") + std::to_string(system->getTag()) + "@" +
                    std::to_string(system->getAtlasIndex());
        }
        return text;
    }

    // The texture mark of atlas quad i (its left u coordinate).
    float markAt(unsigned int i) const
    {
        return batch->getTextureAtlas()->getQuadArray()[i].tl.texCoords.u;
    }

    SGTexture2D* texture = nullptr;
    SGParticleBatchNode* batch = nullptr;
};

TEST_F(ParticleBatchTest, SystemsTakeConsecutiveRangesInZOrder)
{
    auto [p, q, r] = threeSystems();
    // With z-orders 1, 0 and 1, q goes in front of p although it was added later, while p and r
    // keep the order in which they were added. The ranges are therefore q 0 to 9, p 10 to 19 and r
    // 20 to 24.
    batch->addChild(p, 1);
    batch->addChild(q, 0);
    batch->addChild(r, 1);
    EXPECT_EQ(ranges(), "2@0 1@10 3@20");
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 25u);
    EXPECT_GE(batch->getTextureAtlas()->getQuadCapacity(), 25u);
    EXPECT_EQ(p->getBatchNode(), batch);
    EXPECT_EQ(p->getQuads(), nullptr) << "batched systems give up their own quads";

    // Each range holds its own system's quads, also when one came in before another.
    for (auto [index, mark] :
         {std::pair{0u, 0.5f}, {9u, 0.5f}, {10u, 0.25f}, {19u, 0.25f}, {20u, 0.75f}, {24u, 0.75f}})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(markAt(index), mark);
    }
}

TEST_F(ParticleBatchTest, RemovingASystemClosesItsRange)
{
    auto [p, q, r] = threeSystems();
    // All three share the default z-order, so the order of adding decides: q at 0, p at 10 and r
    // at 20.
    for (SGParticleSystemQuad* system : {q, p, r})
    {
        batch->addChild(system);
    }
    // Keeps p alive after the batch lets go of it, since the checks below still read it.
    const Retained<SGParticleSystemQuad> kept(p);
    batch->removeChild(p, true);
    EXPECT_EQ(ranges(), "2@0 3@10");
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 15u);
    // The five quads of r moved down from 20 to 10, so 10 to 14 are r's and 15 to 24 are left
    // over.
    EXPECT_EQ(markAt(10), 0.75f);
    EXPECT_EQ(markAt(15), 0.0f) << "the freed quads at the end are blank";
    EXPECT_EQ(markAt(24), 0.0f);
    EXPECT_EQ(p->getBatchNode(), nullptr);
    ASSERT_NE(p->getQuads(), nullptr) << "own quads again";
    EXPECT_EQ(p->getTexture(), texture);

    batch->removeChild(markedSystem(1, 0, 9), true); // not a child: nothing
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 15u);
    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 0u);
    EXPECT_EQ(q->getBatchNode(), nullptr);
}

TEST_F(ParticleBatchTest, ReorderingMovesTheRangeWithItsQuads)
{
    auto [p, q, r] = threeSystems();
    batch->addChild(q, 0);
    batch->addChild(p, 1);
    batch->addChild(r, 1);
    batch->reorderChild(p, 1);
    EXPECT_EQ(ranges(), "2@0 1@10 3@20") << "the same z-order changes nothing";

    // Moving q from the front to the end shifts p to 0 and r to 10, and q's ten quads land at 15
    // to 24. The marks show that the quads travelled along with the indices.
    batch->reorderChild(q, 5);
    EXPECT_EQ(ranges(), "1@0 3@10 2@15");
    EXPECT_EQ(q->getZOrder(), 5);
    EXPECT_EQ(markAt(0), 0.25f);
    EXPECT_EQ(markAt(10), 0.75f);
    EXPECT_EQ(markAt(15), 0.5f);
    EXPECT_EQ(markAt(24), 0.5f);
}

TEST_F(ParticleBatchTest, RefusesWhatItCannotDraw)
{
    // The first child is no particle system, and the second uses another texture than the batch,
    // which one draw call could not serve.
    batch->addChild(SGNode::create());
    batch->addChild(steadySystem(4, quadrantTexture()));
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    batch->addChild(steadySystem(4, nullptr));
    EXPECT_EQ(batch->getChildrenCount(), 1u) << "a system without texture takes the batch's";

    // Index 99 lies far past the single child's place. The atlas still holds only the 4 quads of
    // the system added before.
    batch->insertChild(steadySystem(4, texture), 99);
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 4u);
    batch->disableParticle(100000); // past the atlas: ignored

    SGParticleBatchNode* unloaded = SGParticleBatchNode::create("missing.png");
    ASSERT_NE(unloaded, nullptr) << "an image that cannot load gives an atlas without texture";
    EXPECT_EQ(unloaded->getTexture(), nullptr);
    EXPECT_EQ(unloaded->getTextureAtlas()->getQuadCapacity(), 500u);
}

TEST_F(ParticleBatchTest, DeadParticlesCollapseAndOneCallDrawsAll)
{
    scene->addChild(fullScreen({0, 0, 0, 1}));
    scene->addChild(batch);
    SGParticleSystemQuad* left = steadySystem(2, texture);
    left->setPosition(SGPoint(32, 64));
    SGParticleSystemQuad* right = steadySystem(2, texture);
    right->setPosition(SGPoint(96, 64));
    batch->addChild(left);
    batch->addChild(right);
    left->addParticle();
    right->addParticle();
    // Set between the two addParticle() calls, so that only the second particle of the right
    // system is short-lived.
    right->setLife(0.05f);
    right->addParticle();
    // The scene enters during the first frame, after that frame's updates.
    drawFrame();
    drawFrame();

    EXPECT_TRUE(pixelNear(32, 64, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(96, 64, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(64, 64, kBlack8));

    // The short-lived one dies: its quad (the second of the right system) collapses.
    for (int frame = 0; frame < 4; ++frame)
    {
        drawFrame();
    }
    ASSERT_EQ(right->getParticleCount(), 1u);
    // The left system holds quads 0 and 1 and the right one starts at 2, so its second quad is 3.
    const sgQuad& dead = batch->getTextureAtlas()->getQuadArray()[3];
    // With all corners on one point the quad has no area and draws nothing, although it is still
    // part of the atlas.
    for (const sgQuadVertex* corner : {&dead.tl, &dead.bl, &dead.tr, &dead.br})
    {
        EXPECT_EQ(corner->vertices.x, 0.0f);
        EXPECT_EQ(corner->vertices.y, 0.0f);
    }
    EXPECT_TRUE(pixelNear(96, 64, {255, 255, 255, 255}));

    // A finished system that removes itself gives its range back.
    left->setAutoRemoveOnFinish(true);
    // The reset ends the living particle and the zero rate keeps new ones from coming, so the next
    // frame is enough for left to leave the batch.
    left->resetSystem();
    left->setEmissionRate(0);
    drawFrame();
    // The remaining child is right, which has no tag set and so reports -1. Its range moved from 2
    // to 0.
    EXPECT_EQ(ranges(), "-1@0");
    EXPECT_EQ(batch->getTextureAtlas()->getQuadCount(), 2u);
    EXPECT_TRUE(pixelNear(32, 64, kBlack8));
}

} // namespace
