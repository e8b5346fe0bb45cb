/*
 * Loads animation files written on the fly and checks what ends up in the shared animation cache.
 * The fixture writes one sprite sheet with frames a, b and c, and each test adds animation files
 * of different formats that may name this sheet. Loading such a file fills the sprite-frame cache
 * too, and the animations take their frames from there by name. Since both caches are shared, a
 * test that asks whether a file loaded its sheet first purges the sprite frames left by an earlier
 * one.
 */
#include "core/sprite_frames/SGAnimationCache.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "lib/engine2d/core/textures/texture_cache_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine2d::SGAnimation;
using engine2d::SGAnimationCache;
using engine2d::SGAnimationFrame;
using engine2d::SGSpriteFrameCache;

namespace
{

class AnimationCacheTest : public engine2d_test::TextureCacheTest
{
protected:
    void SetUp() override
    {
        TextureCacheTest::SetUp();
        // A sheet of frames a, b and c next to the animation files.
        folder.makeFolder("anims");
        // At 8 by 8 pixels the image has room for the three one-pixel frames at x 0, 1 and 2.
        writeImage("anims/sheet.png", 8, 8);
        // Each at its own x, which tells them apart in copies.
        std::string frames;
        int x = 0;
        for (const char* name : {"a", "b", "c"})
        {
            // The rectangle is written as text: a gets {{0,0},{1,1}}, b {{1,0},{1,1}} and c
            // {{2,0},{1,1}}. frameNames relies on these x values being different.
            frames += std::string("<key>") + name + "</key><dict><key>frame</key><string>{{" +
                      std::to_string(x++) + ",0},{1,1}}</string></dict>";
        }
        writeFile("anims/sheet.plist", "<dict><key>metadata</key><dict><key>format</key>"
                                       "<integer>2</integer></dict><key>frames</key><dict>" +
                                           frames + "</dict></dict>");
    }

    // Goes from users to what they use: animations first, then the sprite frames they refer to,
    // then what the base fixture clears.
    void purgeCaches() override
    {
        SGAnimationCache::purgeSharedAnimationCache();
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        TextureCacheTest::purgeCaches();
    }

    // Wraps the dictionary in the XML and plist elements, so callers pass only the root dict.
    void writeFile(const std::string& name, const std::string& rootDictionary)
    {
        folder.write(name, toBytes("<?xml version=\"1.0\"?><plist version=\"1.0\">" +
                                   rootDictionary + "</plist>"));
    }

    // An animation file of the format (no "properties" for 0) that loads the sheet.
    void writeAnimations(const std::string& name, int format, const std::string& animations)
    {
        std::string properties;
        if (format != 0)
        {
            // The sheet is named without its folder, so a file that lists it belongs in "anims/",
            // beside sheet.plist.
            properties = "<key>properties</key><dict><key>format</key><integer>" +
                         std::to_string(format) +
                         "</integer><key>spritesheets</key><array><string>sheet.plist</string>"
                         "</array></dict>";
        }
        writeFile(name, "<dict>" + properties + "<key>animations</key><dict>" + animations +
                            "</dict></dict>");
    }

    static SGAnimationCache* cache()
    {
        return SGAnimationCache::sharedAnimationCache();
    }

    // The sprite-frame names of the animation's frames, "?" for frames not from the cache.
    static std::vector<std::string> frameNames(SGAnimation* animation)
    {
        // Recognises frames by comparing them with the cached ones, so the sheet must still be in
        // the sprite-frame cache when this is called; after a purge the names come out as "?".
        std::vector<std::string> names;
        for (engine2d::SGObject* object : *animation->getFrames())
        {
            auto* frame = static_cast<SGAnimationFrame*>(object);
            std::string name = "?";
            for (const char* candidate : {"a", "b", "c"})
            {
                auto* cached =
                    SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(candidate);
                // Compares x and texture rather than pointers, so a copied frame is recognised
                // too. The x values are small whole numbers, which floats hold exactly, and at
                // most one candidate can match.
                if (cached != nullptr &&
                    frame->getSpriteFrame()->getRect().origin.x == cached->getRect().origin.x &&
                    frame->getSpriteFrame()->getTexture() == cached->getTexture())
                {
                    name = candidate;
                }
            }
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(AnimationCacheTest, FormatTwoKeepsEveryAnimationWithItsUnitsLoopsAndInfo)
{
    // Three cases in one file: walk has a missing frame between two good ones, still has only a
    // missing frame, and frameless has no frames key at all.
    writeAnimations(
        "anims/v2.plist", 2,
        "<key>walk</key><dict><key>delayPerUnit</key><real>0.25</real>"
        "<key>restoreOriginalFrame</key><true/><key>frames</key><array>"
        "<dict><key>spriteframe</key><string>a</string><key>delayUnits</key><real>2</real>"
        "<key>notification</key><dict><key>step</key><string>left</string></dict></dict>"
        "<dict><key>spriteframe</key><string>missing</string></dict>"
        "<dict><key>spriteframe</key><string>b</string><key>delayUnits</key><real>1</real>"
        "</dict></array></dict>"
        "<key>still</key><dict><key>loops</key><integer>0</integer><key>frames</key><array>"
        "<dict><key>spriteframe</key><string>nothing</string></dict></array></dict>"
        "<key>frameless</key><dict><key>delayPerUnit</key><real>1</real></dict>");
    cache()->addAnimationsWithFile("anims/v2.plist");

    SGAnimation* walk = cache()->animationByName("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(frameNames(walk), (std::vector<std::string>{"a", "b"}));
    // The missing frame adds no units: 2 for a and 1 for b make 3, and 3 times 0.25 s per unit
    // gives the 0.75 s below.
    EXPECT_FLOAT_EQ(walk->getTotalDelayUnits(), 3.0f);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.75f);
    EXPECT_EQ(walk->getLoops(), 1u) << "no loops key plays once";
    EXPECT_TRUE(walk->getRestoreOriginalFrame());
    auto* first = static_cast<SGAnimationFrame*>(walk->getFrames()->objectAtIndex(0));
    ASSERT_NE(first->getUserInfo(), nullptr);
    // The frame's "notification" dictionary comes back as its user info.
    EXPECT_STREQ(first->getUserInfo()->valueForKey("step")->getCString(), "left");

    // All frames missing: still added, empty; loops 0 stays 0.
    SGAnimation* still = cache()->animationByName("still");
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->getFrames()->count(), 0u);
    EXPECT_EQ(still->getLoops(), 0u);
    // Without a frames key no animation is added, unlike still, whose list is there but yields
    // nothing.
    EXPECT_EQ(cache()->animationByName("frameless"), nullptr);

    cache()->removeAnimationByName("walk");
    // A null name is accepted and removes nothing.
    cache()->removeAnimationByName(nullptr);
    EXPECT_EQ(cache()->animationByName("walk"), nullptr);
}

TEST_F(AnimationCacheTest, FormatOneDropsAnimationsWithoutFramesAndOtherFormatsAddNone)
{
    // In format 1 frames are plain names and one delay applies to each. Blink keeps a and c, so it
    // lasts 2 times 0.5 s, or 1 s.
    const std::string animations =
        "<key>blink</key><dict><key>delay</key><real>0.5</real><key>frames</key><array>"
        "<string>a</string><string>missing</string><string>c</string></array></dict>"
        "<key>ghost</key><dict><key>delay</key><real>1</real><key>frames</key><array>"
        "<string>x</string><string>y</string></array></dict>";
    writeAnimations("anims/v1.plist", 1, animations);
    cache()->addAnimationsWithFile("anims/v1.plist");
    SGAnimation* blink = cache()->animationByName("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(frameNames(blink), (std::vector<std::string>{"a", "c"}));
    EXPECT_FLOAT_EQ(blink->getDuration(), 1.0f);
    // Neither x nor y exists, so ghost is dropped, where format 2 would keep an empty animation.
    EXPECT_EQ(cache()->animationByName("ghost"), nullptr);

    // A future format still loads its sheets but adds no animation.
    SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    writeAnimations("anims/v3.plist", 3,
                    "<key>later</key><dict><key>frames</key><array><string>a</string></array>"
                    "</dict>");
    cache()->addAnimationsWithFile("anims/v3.plist");
    EXPECT_EQ(cache()->animationByName("later"), nullptr);
    // The cache was purged before this load, so finding a proves that the format 3 file brought in
    // its sheet.
    EXPECT_NE(SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("a"), nullptr);

    // Without "properties" the file is format 1 and loads no sheets.
    SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    writeAnimations("bare.plist", 0, animations);
    cache()->addAnimationsWithFile("bare.plist");
    // Only the sprite frames tell the cases apart here: blink is already in the animation cache
    // from the format 1 file, so looking it up would prove nothing.
    EXPECT_EQ(SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("a"), nullptr);
    // No expectation follows: a file that doesn't exist and a null dictionary only have to return
    // without crashing.
    cache()->addAnimationsWithFile("missing.plist");
    cache()->addAnimationsWithDictionary(nullptr, nullptr);
}

} // namespace
