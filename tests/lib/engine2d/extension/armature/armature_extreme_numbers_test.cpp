// Armature files whose numbers sit at or past the ends of their types load held in range and
// play without undefined behaviour (the sanitized build stops on any).
#include "lib/engine2d/extension/armature/ArmatureTest.h"

#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/armature_decoding.h"
#include "extension/armature/runtime/SGArmature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

// Replaces every MIN, MAX and HUGE in the template.
std::string withNumbers(std::string text, const std::string& huge)
{
    // Takes the template by value, so the constant stays intact and can be filled again with
    // another huge number. The tokens are handled in turn, each over the whole text.
    for (const auto& [token, value] :
         {std::pair<std::string, std::string>{"MIN", "-2147483648"},
          {"MAX", "2147483647"},
          {"HUGE", huge}})
    {
        // The search goes on behind the inserted value, not at its start, so inserted text is not
        // scanned again for the same token. After MIN becomes the 11 characters of -2147483648,
        // the next search starts 11 characters further on.
        for (size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + value.size()))
        {
            text.replace(at, token.size(), value);
        }
    }
    return text;
}

// Version 0.5: frames by index, and a bone's z adds its key frame's z.
// The armature record keeps the member order the binary form reads by position.
const char* const kJson = R"({"armature_data": [{"__type": "ArmatureData", "version": 0.5,
  "name": "extreme",
  "bone_data": [
    {"name": "root", "x": HUGE, "z": MIN, "cX": HUGE, "kX": HUGE,
     "display_data": [{"name": "a.png", "displayType": 0, "skin_data": [{"x": HUGE, "cX": HUGE}]}]},
    {"name": "tip", "parent": "root", "z": MAX,
     "display_data": [{"name": "b.png", "displayType": 0}]}]}],
 "animation_data": [{"name": "extreme", "mov_data": [
   {"name": "huge", "dr": MAX, "to": MIN, "drTW": MAX, "lp": true, "sc": HUGE, "twE": MIN,
    "mov_bone_data": [
      {"name": "root", "dl": HUGE, "frame_data": [
        {"fi": MIN, "z": MIN, "dI": MIN, "x": HUGE, "twE": MAX, "twEP": [HUGE]},
        {"fi": MAX, "z": MIN, "dI": MAX, "cX": HUGE, "evt": "end"}]},
      {"name": "tip", "dl": 0.5, "frame_data": [{"fi": 0, "z": MAX}, {"fi": MAX, "z": MAX}]}]},
   {"name": "small", "dr": 10, "to": 0, "drTW": 10, "lp": false, "sc": 1,
    "mov_bone_data": [{"name": "root", "frame_data": [
      {"fi": 0, "z": MIN, "x": HUGE}, {"fi": 9, "z": MAX, "evt": "end"}]}]}]}]})";

// The frames here give a duration and no index. The two frames of tip last 2147483647 each, which
// would add up to 4294967294, past the end of an int, if positions were summed without a limit.
// The text "nan" covers the value that is neither finite nor infinite.
const char* const kXml = R"(<skeleton version="2.0">
<armatures><armature name="extreme">
  <b name="root" z="MIN"><d name="a.png"/></b>
  <b name="tip" parent="root" z="MAX"><d name="b.png"/></b>
</armature></armatures>
<animations><animation name="extreme">
  <mov name="huge" dr="MAX" to="MIN" drTW="MAX" lp="1" twE="MIN">
    <b name="root" sc="HUGE" dl="HUGE">
      <f dr="MAX" z="MIN" dI="MIN" engine2d_x="HUGE" cX="nan" kX="HUGE" twR="HUGE" evt="end">
        <colorTransform a="MAX" aM="MAX" r="MIN" rM="MIN"/></f>
      <f dr="MIN" z="MAX" dI="MAX" cY="HUGE"/>
      <f dr="MAX" z="MIN"/>
    </b>
    <b name="tip" dl="0.5"><f dr="MAX" z="MAX"/><f dr="MAX" z="MAX"/></b>
  </mov>
  <mov name="small" dr="10" to="0" drTW="10" lp="0">
    <b name="root"><f dr="9" z="MIN"/><f dr="1" z="MAX" evt="end"/></b>
  </mov>
</animation></animations>
</skeleton>)";

using ArmatureExtremeNumbersTest = engine2d::test::ArmatureGLTest;

// The file's numbers reach ints of any value: compared without negating them.
bool isWithin(int value, int limit)
{
    // Both ends are included. The limit is what gets negated, since -2147483648 has no positive
    // counterpart in an int and negating it would overflow.
    return value >= -limit && value <= limit;
}

// Checks the seven floating point fields of a pose. std::isfinite is false for both infinities and
// for NaN, so one call covers the overflowed and the unreadable numbers.
bool isFinite(const SGBaseData& data)
{
    return std::isfinite(data.x) && std::isfinite(data.y) && std::isfinite(data.skewX) &&
           std::isfinite(data.skewY) && std::isfinite(data.scaleX) &&
           std::isfinite(data.scaleY) && std::isfinite(data.tweenRotate);
}

// Writes the same extreme armature in three forms, then for each one loads it, checks the stored
// numbers against the limits and plays it. The play part has no expectations of its own: it passes
// when nothing stops the run.
TEST_F(ArmatureExtremeNumbersTest, LoadHeldInRangeAndPlay)
{
    // JSON cannot hold 1e309 (the parser refuses the document), but 1e300 is beyond a float;
    // the binary form holds numbers as texts, so it takes the XML's.
    writeText("extreme.json", withNumbers(kJson, "1e300"));
    writeText("extreme.xml", withNumbers(kXml, "1e309"));
    folder.write("extreme.csb", csbOfJson(withNumbers(kJson, "\"1e309\"")));

    for (const char* file : {"extreme.json", "extreme.xml", "extreme.csb"})
    {
        SCOPED_TRACE(file);
        // All three files use the name "extreme", so the data of the previous round must go before
        // the next load, or the checks could read the old entries.
        SGArmatureDataManager::purge();
        manager()->addArmatureFileInfo(file);

        const SGArmatureData* armature = manager()->getArmatureData("extreme");
        ASSERT_NE(armature, nullptr);
        const SGBoneData* root = armature->getBoneData("root");
        ASSERT_NE(root, nullptr);
        // The lowest int must end at the negative limit and the highest at the positive one.
        // Unlimited, adding a key frame's z to the bone's would give -4294967296 for root and
        // 4294967294 for tip, both outside an int.
        EXPECT_EQ(root->zOrder, -kMaxArmatureZOrder);
        EXPECT_EQ(armature->getBoneData("tip")->zOrder, kMaxArmatureZOrder);
        EXPECT_TRUE(isFinite(*root));

        SGMovementData* huge = manager()->getAnimationData("extreme")->getMovement("huge");
        ASSERT_NE(huge, nullptr);
        EXPECT_EQ(huge->duration, kMaxArmatureFrames);
        EXPECT_EQ(huge->durationTo, -kMaxArmatureFrames);
        EXPECT_EQ(huge->durationTween, kMaxArmatureFrames);
        EXPECT_TRUE(std::isfinite(huge->scale));
        for (const char* boneName : {"root", "tip"})
        {
            const SGMovementBoneData* track = huge->getMovementBoneData(boneName);
            ASSERT_NE(track, nullptr);
            EXPECT_TRUE(std::isfinite(track->delay) && std::isfinite(track->scale));
            EXPECT_LE(std::fabs(track->duration), static_cast<float>(kMaxArmatureFrames))
                << boneName;
            for (unsigned int i = 0; i < track->frameList.count(); ++i)
            {
                // Each key frame is checked on its own, and the streamed bone name and index tell
                // which one failed. Positions, durations and z have separate limits, while colour
                // channels must fit 0 to 255.
                const SGFrameData* frame = track->getFrameData(static_cast<int>(i));
                EXPECT_TRUE(isWithin(frame->frameID, kMaxArmatureFrames)) << boneName << i;
                EXPECT_TRUE(isWithin(frame->duration, kMaxArmatureFrames)) << boneName << i;
                EXPECT_TRUE(isWithin(frame->zOrder, kMaxArmatureZOrder)) << boneName << i;
                EXPECT_TRUE(isFinite(*frame)) << boneName << i;
                EXPECT_TRUE(frame->a >= 0 && frame->a <= 255 && frame->r >= 0 && frame->r <= 255);
            }
        }

        SGArmature* player = SGArmature::create("extreme");
        ASSERT_NE(player, nullptr);
        SGArmatureAnimation* animation = player->getAnimation();
        // "huge" comes both first and last, so the player changes from the extreme movement to the
        // ordinary one and back again.
        for (const char* movement : {"huge", "small", "huge"})
        {
            animation->play(movement);
            // At sixty frames a second these steps are 1, 30, 1 and 54 frames, so the ten frames
            // of "small" are overrun inside a single update.
            for (const float step : {1.0f / 60.0f, 0.5f, 1.0f / 60.0f, 0.9f})
            {
                player->update(step);
            }
            animation->gotoAndPlay(5);
            // One step at this speed covers about 1.7e28 seconds, far more frames than an int can
            // count. The speed goes back to 1 so that the next movement starts from normal timing.
            animation->setSpeedScale(1e30f);
            player->update(1.0f / 60.0f);
            animation->setSpeedScale(1.0f);
        }
    }
}

} // namespace
