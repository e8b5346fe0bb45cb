/*
 * Loads effect files from the test's folder into CEffectData and checks the descriptions field by
 * field, then checks how the cache hands those objects out. The first two tests own their data
 * object through new and release it at the end, while pointers from the cache are borrowed and not
 * released. Between them the tests cover full input, absent attributes, malformed or missing
 * files, and a file that appears after a failed lookup.
 */
#include "effects/data/CEffectData.h"
#include "effects/data/CEffectDataCache.h"
#include "effects/xml/CXmlReader.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

namespace
{

using EffectDataTest = effects_test::EffectTest;

// Mixes valid elements with unknown and other, which must leave no trace in the parsed result. The
// last picani has no attributes, so it shows a picture's defaults.
const char* const kFullEffect = R"(<effect loop="2" divide="3" frames="60" fps="24" box_x="5">
  <events><event type="3" frame="10" data="7"/><event type="1" frame="99"/>
          <event type="3" frame="20"/></events>
  <picani start_frame="5" end_frame="40" layer="-5" file="fx/fire.xml" fps="12" x="10" y="30"
          start="2" end="9" alpha_blend="1" tex_clolor_op="3" color="16744448" play_mode="1"
          loop="4" play_time="1.5">
    <alpha><k frame="0" alpha="300"/></alpha>
    <unknown/>
    <rotation><k frame="15" rot="90"/></rotation>
  </picani>
  <effect start_frame="2" end_frame="50" layer="4" efct_file="inner.xml" rel_x="3" rel_y="-12"
          loop_num="2"/>
  <sound start_frame="6" layer="1" file="boom.wav" loop="3"/>
  <other/>
  <picani/>
</effect>)";

TEST_F(EffectDataTest, EffectFileParsesIntoDescriptions)
{
    writeFile("full.xml", kFullEffect);
    auto* data = new qkfx::CEffectData();
    // The name resolves against the test folder, the one search path the fixture sets.
    ASSERT_TRUE(data->load("/full.xml")) << "leading slashes are skipped";
    EXPECT_EQ(data->getLoop(), 2);
    EXPECT_EQ(data->getDivide(), 3);
    EXPECT_EQ(data->getFrames(), 60);
    // The type-1 event at frame 99 is passed over, and the second type-3 event replaces both
    // values of the first: frame 10 becomes 20 and data 7 becomes -1.
    EXPECT_EQ(data->getEventFrame(), 20) << "the last type-3 event wins";
    EXPECT_EQ(data->getEventData(), -1) << "that event has no data";
    // Two pictures, one nested effect and one sound, kept in file order; the casts below depend on
    // that order.
    ASSERT_EQ(data->getChildren().size(), 4u);

    auto* picture = static_cast<qkfx::CPicEffectData*>(data->getChildren()[0].get());
    // Stops the test before fields are read through a cast to the wrong child type.
    ASSERT_EQ(picture->kind, qkfx::kChildPicture);
    EXPECT_EQ(picture->layer, 0) << "a negative layer is stored as 0";
    EXPECT_EQ(picture->file, "fx/fire.xml");
    EXPECT_EQ(picture->startFrame, 5);
    EXPECT_EQ(picture->endFrame, 40);
    EXPECT_EQ(picture->firstPicture, 2);
    EXPECT_EQ(picture->lastPicture, 9);
    EXPECT_EQ(picture->alphaBlend, 1);
    EXPECT_FLOAT_EQ(picture->frameRate, 12.0f);
    EXPECT_FLOAT_EQ(picture->x, 10.0f);
    EXPECT_FLOAT_EQ(picture->y, -30.0f) << "the file's y axis points down";
    // 16744448 is 0xFF8000, with red in the high byte: 255, 128, 0.
    EXPECT_EQ(picture->color, (engine2d::sgColor3B{255, 128, 0}));
    EXPECT_EQ(picture->playMode, 1);
    EXPECT_EQ(picture->loop, 4);
    EXPECT_FLOAT_EQ(picture->playTime, 1.5f);
    // The unknown element between alpha and rotation adds no control and leaves no gap in the
    // list.
    ASSERT_EQ(picture->controls.size(), 2u);
    EXPECT_EQ(picture->controls[0]->getType(), qkfx::kControlAlpha);
    EXPECT_EQ(picture->controls[1]->getType(), qkfx::kControlRotation);

    auto* puppet = static_cast<qkfx::CPuppetData*>(data->getChildren()[1].get());
    ASSERT_EQ(puppet->kind, qkfx::kChildPuppet);
    EXPECT_EQ(puppet->file, "inner.xml");
    EXPECT_EQ(puppet->layer, 4);
    EXPECT_FLOAT_EQ(puppet->offsetX, 3.0f);
    EXPECT_FLOAT_EQ(puppet->offsetY, 12.0f);
    EXPECT_EQ(puppet->color, (engine2d::sgColor3B{255, 255, 255})) << "no colour is white";
    EXPECT_EQ(puppet->loop, 2);
    // Without a play_time a nested effect gets this huge value, whereas the bare picture below
    // gets 0.
    EXPECT_FLOAT_EQ(puppet->playTime, 9999900.0f);

    auto* audio = static_cast<qkfx::CAudioData*>(data->getChildren()[2].get());
    ASSERT_EQ(audio->kind, qkfx::kChildAudio);
    EXPECT_EQ(audio->file, "boom.wav");
    EXPECT_EQ(audio->startFrame, 6);
    EXPECT_EQ(audio->loop, 3);

    auto* bare = static_cast<qkfx::CPicEffectData*>(data->getChildren()[3].get());
    EXPECT_EQ(bare->file, "");
    EXPECT_EQ(bare->playMode, 0);
    EXPECT_FLOAT_EQ(bare->playTime, 0.0f);
    EXPECT_TRUE(bare->controls.empty());
    data->release();
}

TEST_F(EffectDataTest, RootDefaultsAndFailedLoads)
{
    writeFile("bare.xml", "<e/>");
    // The picani element is closed by the wrong tag, so the text is not well-formed XML.
    writeFile("broken.xml", "<e><picani></e>");
    auto* data = new qkfx::CEffectData();
    ASSERT_TRUE(data->load("bare.xml"));
    EXPECT_EQ(data->getLoop(), -1);
    EXPECT_EQ(data->getDivide(), 0);
    EXPECT_EQ(data->getFrames(), 0);
    EXPECT_EQ(data->getEventFrame(), -1);
    // With no event at all the data is 0, unlike the -1 of a type-3 event that lacks a data
    // attribute.
    EXPECT_EQ(data->getEventData(), 0);
    // The failing loads reuse an object that has already loaded a file, so an earlier success must
    // not carry over into the result.
    EXPECT_FALSE(data->load("broken.xml"));
    EXPECT_FALSE(data->load("missing.xml"));
    EXPECT_FALSE(data->load(nullptr));
    data->release();
}

TEST_F(EffectDataTest, CacheKeepsNamesAsGivenAndRetriesFailures)
{
    writeFile("a.xml", "<e frames=\"3\"/>");
    qkfx::CEffectDataCache* cache = qkfx::CEffectDataCache::getInstance();
    qkfx::CEffectData* plain = cache->getEffectData("a.xml");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(cache->getEffectData("a.xml"), plain);
    qkfx::CEffectData* slashed = cache->getEffectData("/a.xml");
    ASSERT_NE(slashed, nullptr);
    EXPECT_NE(slashed, plain) << "two names, two entries";
    // A count of 1 after two lookups shows that getEffectData adds no reference for its caller,
    // who must retain the object to keep it beyond the cache.
    EXPECT_EQ(plain->retainCount(), 1u) << "the cache holds the only reference";

    EXPECT_EQ(cache->getEffectData(""), nullptr);
    EXPECT_EQ(cache->getEffectData(nullptr), nullptr);
    EXPECT_EQ(cache->getEffectData("late.xml"), nullptr);
    // The file is written only after the first lookup has failed; had the cache stored that
    // failure, the next call would still return null.
    writeFile("late.xml", "<e/>");
    EXPECT_NE(cache->getEffectData("late.xml"), nullptr) << "a failure is not cached";
}

} // namespace
