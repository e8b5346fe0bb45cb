/*
 * Checks the sprite that draws its picture in grey. It covers what the factories refuse and then
 * draws grey and ordinary sprites of the same colours in one scene, to show that neither kind
 * disturbs the other's shading.
 */
#include "core/filters/SGGraySprite.h"

#include "core/sprite_nodes/SGSprite.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

using GraySpriteTest = SpriteSceneTest;

TEST_F(GraySpriteTest, FactoriesRefuseANullFrameAndKeepAZeroRectForATextureAlone)
{
    EXPECT_EQ(SGGraySprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SGGraySprite::createWithSpriteFrameName("no such frame"), nullptr);
    SGGraySprite* sprite = SGGraySprite::createWithTexture(plainTexture(kRed));
    ASSERT_NE(sprite, nullptr);
    // Without a rectangle the sprite has zero size, which is why the drawing test below passes one
    // explicitly.
    EXPECT_TRUE(sprite->getTextureRect().equals(SGRect()));
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize()));
}

TEST_F(GraySpriteTest, SeveralGraySpritesDrawGreyAmongColouredOnes)
{
    // Red (76 grey), green (150 grey), blue (29 grey), each created after the one before drew.
    const sgColor4B colours[] = {kRed, kGreen, kBlue};
    const int greys[] = {76, 150, 29};
    for (int k = 0; k < 3; ++k)
    {
        SGGraySprite* gray =
            SGGraySprite::createWithTexture(plainTexture(colours[k]), SGRect(0, 0, 4, 4));
        gray->setScale(8);
        gray->setPosition(SGPoint(20 + 40 * k, 32));
        scene->addChild(gray);
        SGSprite* coloured = SGSprite::createWithTexture(plainTexture(colours[k]));
        coloured->setScale(8);
        coloured->setPosition(SGPoint(20 + 40 * k, 96));
        scene->addChild(coloured);
        drawFrame();
    }
    // The probes wait until all six sprites have been drawn together, so a sprite spoiled by one
    // added later is caught too. For example, full red weighs about 0.299, and 255 * 0.299 is 76.
    for (int k = 0; k < 3; ++k)
    {
        const auto grey = static_cast<unsigned char>(greys[k]);
        EXPECT_TRUE(pixelNear(20 + 40 * k, 32, Rgba8{grey, grey, grey, 255}, 3)) << k;
        EXPECT_TRUE(pixelNear(20 + 40 * k, 96, rgba(colours[k]))) << k;
    }
}

} // namespace
